// What every side's release does at close range: every held beam hurts the
// other fighter anywhere between the hands and the head from its first frame,
// and every free projectile hits one it is thrown at from right beside it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fighter/generic_states.h"
#include "fighter/powers.h"
#include "fighter/power_objects.h"
#include "opponents/powers.h"
#include "player_one/powers.h"
#include "player_two/powers.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

namespace sp = duel::specials;
namespace p1 = duel::player_one::specials;
namespace os = duel::opponents::specials;
namespace p2 = duel::player_two::specials;

// The held-beam and free-projectile rows of the hit table.
constexpr double kBeamDamage = 1.6;
constexpr double kProjectileDamage = 20;

// The diagonal beams: the hand 15 px above the fighter's origin, the head 103
// above it and 105 further across.
constexpr double kDiagonalHandRise = 15, kDiagonalHeadRise = 103, kDiagonalAcross = 105;

std::function<void(Fighter&)>& pendingRelease() {
  static std::function<void(Fighter&)> release;
  return release;
}
// The move's release, run in the owner's step as the special states run it.
void CloseState_Release(Fighter& f) {
  f.state = DUEL_STATE(TestState_Normal);
  if (auto release = std::exchange(pendingRelease(), nullptr)) release(f);
}

struct HeldBeam {
  std::string state;  // the special that releases it
  Side side;
  const sp::SideRules* rules;
  int pair;
  std::optional<sp::BeamShot> straight;  // or the diagonal beam with these offsets:
  double headOffset = 0, handOffset = 0;
};

struct Throw {
  std::string state;
  Side side;
  const sp::SideRules* rules;
  int pair;
  sp::ProjectileShot shot;
};

// The closing beams and projectiles of a side's rushes.
void addRushes(std::span<const sp::RushRow> rows, Side side, std::vector<HeldBeam>* beams, std::vector<Throw>* throws) {
  for (const sp::RushRow& r : rows) {
    for (const sp::Event& ev : r.events) {
      if (beams && ev.what == sp::Do::Beam)
        beams->push_back({std::string(r.state), side, r.rules, ev.pair, sp::kStraightBeam});
      if (beams && ev.what == sp::Do::Diagonal)
        beams->push_back({std::string(r.state), side, r.rules, 2, std::nullopt, ev.diagonal.head, ev.diagonal.glow});
    }
    if (throws && r.projectile) throws->push_back({std::string(r.state), side, r.rules, 2, *r.projectile});
  }
}

const std::vector<HeldBeam>& heldBeams() {
  static const std::vector<HeldBeam> all = [] {
    std::vector<HeldBeam> out;
    for (const sp::BeamRow& r : p1::beamRows())
      out.push_back({std::string(r.state), Side::PlayerOne, r.rules, r.slot, r.shot});
    addRushes(p1::rushRows(), Side::PlayerOne, &out, nullptr);
    for (const sp::BeamRow& r : os::beamRows()) out.push_back({std::string(r.state), Side::Opponent, r.rules, r.slot, r.shot});
    addRushes(os::rushRows(), Side::Opponent, &out, nullptr);
    for (const sp::BeamRow& r : p2::beamRows()) out.push_back({std::string(r.state), Side::Opponent, r.rules, r.slot, r.shot});
    addRushes(p2::rushRows(), Side::Opponent, &out, nullptr);
    return out;
  }();
  return all;
}

const std::vector<Throw>& throws() {
  static const std::vector<Throw> all = [] {
    std::vector<Throw> out;
    for (const sp::ProjectileRow& r : p1::projectileRows())
      out.push_back({std::string(r.state), Side::PlayerOne, r.rules, r.pair, r.shot});
    addRushes(p1::rushRows(), Side::PlayerOne, nullptr, &out);
    for (const sp::ProjectileRow& r : os::projectileRows())
      out.push_back({std::string(r.state), Side::Opponent, r.rules, r.pair, r.shot});
    addRushes(os::rushRows(), Side::Opponent, nullptr, &out);
    for (const sp::ProjectileRow& r : p2::projectileRows())
      out.push_back({std::string(r.state), Side::Opponent, r.rules, r.pair, r.shot});
    addRushes(p2::rushRows(), Side::Opponent, nullptr, &out);
    // Heads that stay where their fighter stands are not thrown: they wait to be walked into.
    std::erase_if(out, [](const Throw& t) { return t.shot.dx == 0 && t.shot.sx == 0 && t.shot.sy == 0; });
    return out;
  }();
  return all;
}

class CloseRange : public FightTest {
 protected:
  void SetUp() override {
    enterFightWithBodies();
    body_ = hero().sprite();
  }

  Fighter& of(Side s) { return s == Side::PlayerOne ? static_cast<Fighter&>(hero()) : static_cast<Fighter&>(foe()); }
  static Side other(Side s) { return s == Side::PlayerOne ? Side::Opponent : Side::PlayerOne; }

  // Both standing, with bodies, nothing of an earlier case left; the victim `dx` across, `dy` down from the owner.
  void stand(Fighter& owner, Fighter& victim, double dx, double dy) {
    for (Side s : {Side::PlayerOne, Side::Opponent}) engine().destroyAll(specialParent(s));
    destroySpecialWalls(engine());
    runner.step();
    for (Fighter* f : {&owner, &victim}) {
      f->setSprite(body_);
      f->state = DUEL_STATE(TestState_Normal);
      f->hp = 100;
      f->ki = 300;
      f->canHurt = true;
      f->xspeed = f->yspeed = 0;
    }
    g().hp = 100;
    owner.x = 900;
    owner.y = kFighterStartY;
    victim.x = owner.x + dx;
    victim.y = owner.y + dy;
  }

  // The release frame.
  void release(Fighter& owner, std::function<void(Fighter&)> fire) {
    pendingRelease() = std::move(fire);
    owner.state = DUEL_STATE(CloseState_Release);
    runner.step();
  }

  int heads(Side s) {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += engine().count(specialHeadType(s, k));
    return n;
  }

  eng::SpriteId body_;
};

// ------------------------------------------------------------------ held beams

class ReleasedBeams : public CloseRange, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const HeldBeam& beam() const { return heldBeams()[GetParam()]; }

  void fire(Fighter& f) {
    const HeldBeam& b = beam();
    sp::beginRelease(f, *b.rules, b.pair, false, sp::Release::DraskHold, true);
    if (b.straight) sp::fireBeam(f, *b.rules, b.pair, *b.straight);
    else sp::fireDiagonal(f, *b.rules, b.headOffset, b.handOffset);
  }

  // How far below the owner's origin a victim `d` px across stands with its chest on the beam's way.
  double onTheWay(double d) const {
    const HeldBeam& b = beam();
    if (b.straight) return 0;
    return -(kDiagonalHandRise + (d - b.handOffset) * (kDiagonalHeadRise - kDiagonalHandRise) / kDiagonalAcross);
  }
};

TEST_P(ReleasedBeams, HurtFromTheFirstFrameAnywhereFromHandsToHead) {
  const HeldBeam& b = beam();
  Fighter& owner = of(b.side);
  Fighter& victim = of(other(b.side));
  for (double dir : {1.0, -1.0}) {
    // Beside the hand, where neither the hand's glow nor the head reach, and
    // just short of where the head starts.
    for (double d : {30.0, 60.0, 120.0}) {
      SCOPED_TRACE(::testing::Message() << (dir > 0 ? "to the right, " : "to the left, ") << d << " px");
      stand(owner, victim, dir * d, onTheWay(d));
      release(owner, [this](Fighter& f) { fire(f); });
      EXPECT_EQ(owner.state, holdState(b.side, b.pair));
      EXPECT_EQ(heads(b.side), 1);
      EXPECT_NEAR(victim.hp, 100 - kBeamDamage, 1e-9) << "in the release frame";
      if (b.side == Side::Opponent) {
        EXPECT_NEAR(g().hp, 100 - kBeamDamage, 1e-9);
      }
      // Held on: the beam stays, and the canHurt gate keeps it to that one hurt.
      runner.run(5);
      EXPECT_EQ(heads(b.side), 1);
      EXPECT_EQ(owner.state, holdState(b.side, b.pair));
      EXPECT_NEAR(victim.hp, 100 - kBeamDamage, 1e-9);
    }
  }
}

TEST_P(ReleasedBeams, WithNobodyInFrontFlyTheirLifeAndEndTheHold) {
  const HeldBeam& b = beam();
  Fighter& owner = of(b.side);
  Fighter& victim = of(other(b.side));
  stand(owner, victim, 60, onTheWay(60));
  victim.setSprite(eng::SpriteId::none());  // only shows the way
  release(owner, [this](Fighter& f) { fire(f); });
  ASSERT_EQ(heads(b.side), 1);
  SpecialHead* head = nullptr;
  for (int k = 1; k <= 4 && !head; ++k) head = static_cast<SpecialHead*>(engine().first(specialHeadType(b.side, k)));
  ASSERT_NE(head, nullptr);
  const eng::InstanceId id = head->id();
  const double x = head->x, y = head->y, vx = head->hspeed, vy = head->vspeed;
  EXPECT_GT(vx, 0);
  int frames = 1;  // the release frame
  for (; frames < 200 && engine().find(id); ++frames) {
    EXPECT_NEAR(head->x, x + (frames - 1) * vx, 1e-6);
    EXPECT_NEAR(head->y, y + (frames - 1) * vy, 1e-6);
    runner.step();
  }
  // Four seconds from its creation, then the hold and the beam's body go.
  EXPECT_EQ(frames, 4 * 30 + 1);
  runner.step();
  EXPECT_NE(owner.state, holdState(b.side, b.pair));
  runner.step();
  EXPECT_FALSE(engine().exists(specialParent(b.side)));
  EXPECT_EQ(victim.hp, 100);
}

INSTANTIATE_TEST_SUITE_P(EverySide, ReleasedBeams, ::testing::Range<std::size_t>(0, heldBeams().size()),
                         [](const auto& info) {
                           const HeldBeam& b = heldBeams()[info.param];
                           return b.state + (b.straight ? "" : "_Diagonal");
                         });

// ------------------------------------------------------------------ free projectiles

class ThrownProjectiles : public CloseRange, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const Throw& shot() const { return throws()[GetParam()]; }
};

TEST_P(ThrownProjectiles, HitAFighterRightBesideTheThrower) {
  const Throw& t = shot();
  Fighter& owner = of(t.side);
  Fighter& victim = of(other(t.side));
  for (double dir : {1.0, -1.0}) {
    for (double d : {0.0, 10.0, 30.0}) {
      SCOPED_TRACE(::testing::Message() << (dir > 0 ? "to the right, " : "to the left, ") << d << " px");
      stand(owner, victim, dir * d, 0);
      release(owner, [&t](Fighter& f) {
        sp::beginRelease(f, *t.rules, t.pair, false, sp::Release::Thalm, true);
        sp::fireProjectile(f, *t.rules, t.pair, t.shot);
      });
      EXPECT_NEAR(victim.hp, 100 - kProjectileDamage, 1e-9) << "in the frame it is thrown";
      EXPECT_EQ(heads(t.side), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySide, ThrownProjectiles, ::testing::Range<std::size_t>(0, throws().size()),
                         [](const auto& info) { return throws()[info.param].state; });

}  // namespace
}  // namespace duel::testing
