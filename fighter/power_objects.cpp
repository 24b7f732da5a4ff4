#include "fighter/power_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fighter/generic_states.h"
#include "fighter/shown_at.h"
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
  const BodyPoint at = shownAt(touched);
  createClashExplosion(e, at.x, at.y);
  own.destroy();
  e.takeOutOfPlay(specialParent(touched.side));
}

SpecialAura& layPiece(const SpecialHead& head, double x, double y) {
  auto& piece = static_cast<SpecialAura&>(head.engine().create(specialAuraType(head.side, head.pairMember), x, y));
  piece.setSpriteWithRate(head.aura);
  piece.auraAngle = head.auraAngle;
  // Turned at once: it is drawn and touched before its own first step.
  piece.angle = head.auraAngle;
  return piece;
}

// How far `shape`, laid at (x, y), reaches back and ahead along the unit way (ux, uy).
struct Reach {
  double back = 0, ahead = 0;
};
Reach reachAlong(const eng::Instance::Shape& shape, double x, double y, double ux, double uy) {
  if (!shape.present) return {};
  const eng::RectF& b = shape.box;
  const std::array<double, 8> corners =
      shape.rotated ? shape.quad : std::array<double, 8>{b.left, b.top, b.right, b.top, b.right, b.bottom, b.left, b.bottom};
  double lo = 0, hi = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const double along = (corners[2 * k] - x) * ux + (corners[2 * k + 1] - y) * uy;
    lo = std::min(lo, along);
    hi = std::max(hi, along);
  }
  return {-lo, hi};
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

void layBeamBody(SpecialHead& head, double handX, double handY) {
  const double wayX = head.x - handX, wayY = head.y - handY;
  const double length = std::hypot(wayX, wayY);
  if (!(length > 0) || !head.aura.valid()) return;
  const double ux = wayX / length, uy = wayY / length;
  SpecialAura* piece = &layPiece(head, handX, handY);
  const Reach reach = reachAlong(piece->shape(), handX, handY, ux, uy);
  const double spacing = reach.back + reach.ahead;
  // Each piece closes up on the one before; the first ends at the hand.
  for (double at = std::min(reach.back, length);; at = std::min(at + spacing, length)) {
    piece->x = handX + ux * at;
    piece->y = handY + uy * at;
    if (at >= length || !(spacing > 0)) break;
    piece = &layPiece(head, handX, handY);
  }
}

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
  if (!inHold(specialOwner(e, side), side, holdOfHead(pairMember))) {
    destroy();
    return;
  }
  // Laid where the engine moves the head on to, whenever the head would come
  // clear of its trail there: the trail always reaches up to the head.
  const double nextX = x + hspeed, nextY = y + vspeed;
  if (!e.placeMeeting(*this, nextX, nextY, pieces)) layPiece(*this, nextX, nextY);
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
