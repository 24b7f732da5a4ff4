#include "fighter/super_objects.h"

#include <cstdio>
#include <cstdlib>

#include "fighter/generic_states.h"
#include "platform/json.h"

namespace duel {

namespace {

constexpr int kHeadDepth = -1;

bool inHold(const Fighter* owner, Side side, int hold) {
  return owner && owner->state == holdState(side, hold);
}

// The handler of `own`'s side for its object touching `touched` of the other side.
void clash(SpecialObject& own, const SpecialObject& touched) {
  eng::Engine& e = own.engine();
  const eng::View& view = e.view();
  createFlash(e, view.port.left, view.y);
  createClashExplosion(e, touched.x, touched.y);
  own.destroy();
  e.takeOutOfPlay(specialParent(touched.side));
}

}  // namespace

Fighter* specialOwner(const eng::Engine& engine, Side side) {
  if (side == Side::PlayerOne) return playerOne(engine);
  return opponent(engine);
}

int holdOfHead(int member) {
  if (member < 1 || member > 4) {
    std::fprintf(stderr, "duel: special-move head %d is out of range\n", member);
    std::abort();
  }
  return member <= 2 ? 1 : 2;
}

StateRef holdState(Side side, int hold) {
  if (side == Side::PlayerOne) return hold == 1 ? states::PlayerState_Special1Hold : states::PlayerState_Special2Hold;
  return hold == 1 ? states::EnemyState_Special1Hold : states::EnemyState_Special2Hold;
}

// ------------------------------------------------------------------ heads

void SpecialHead::onCreate() {
  setTimer(kHeadLifeTimer, kHeadLifeFrames);
  // In front of its own trail, which is made after it.
  depth = kHeadDepth;
  if (side == Side::PlayerOne && pairMember == 2) imageSpeed = kPlayerOneHead2Rate;
}

void SpecialHead::show(eng::SpriteId image) {
  if (side == Side::PlayerOne && pairMember == 2) {
    setSprite(image);
  } else {
    setSpriteWithRate(image);
  }
}

void SpecialHead::onStep() {
  if (!hasAura) return;
  eng::Engine& e = engine();
  const eng::ObjectType& pieces = specialAuraType(side, pairMember);
  // Laid before the engine moves the head on, so the trail reaches back to where it started.
  if (!e.placeMeeting(*this, x, y, pieces)) {
    auto& piece = static_cast<SpecialAura&>(e.create(pieces, x, y));
    piece.setSpriteWithRate(aura);
    piece.auraAngle = auraAngle;
    // Turned at once: it is drawn and touched before its own first step.
    piece.angle = auraAngle;
  }
  if (!inHold(specialOwner(e, side), side, holdOfHead(pairMember))) destroy();
}

void SpecialHead::onTimer(int index) {
  if (index == kHeadLifeTimer) destroy();
}

void SpecialHead::traceFields(eng::JsonObject& out) const {
  SpecialObject::traceFields(out);
  out.add("auraAngle", auraAngle);
}

// ------------------------------------------------------------------ trail pieces and glows

void SpecialAura::onStep() {
  angle = auraAngle;
  if (!engine().exists(specialHeadType(side, pairMember))) destroy();
}

void SpecialGlow::onStep() {
  const Fighter* owner = specialOwner(engine(), side);
  if (!inHold(owner, side, 1) && !inHold(owner, side, 2)) destroy();
}

void SpecialObject::traceFields(eng::JsonObject& out) const { out.add("hasAura", hasAura); }

// ------------------------------------------------------------------ the clash

void declareClash(eng::ObjectType& playerOneParent) {
  // The clash runs from player one's side alone, so player one's handler is
  // the one that runs whichever object came into the room first. After it the
  // opponent side has nothing in play, so the opponent side's handler (the
  // same routine the other way round) would never find a partner.
  playerOneParent.onCollision(specialParent(Side::Opponent), [](eng::Instance& self, eng::Instance& other) {
    auto& mine = static_cast<SpecialObject&>(self);
    const auto& theirs = static_cast<const SpecialObject&>(other);
    // A free projectile that the hit table removed in this frame has spent
    // itself on the fighter: it clashes with nothing and nothing clashes with
    // it. The runtime already drops a removed object's own handlers (player
    // one's projectile); this makes the opponent's projectile, which the
    // runtime still offers as a partner, behave the same.
    if (theirs.destroyed()) return;
    clash(mine, theirs);
  });
}

}  // namespace duel
