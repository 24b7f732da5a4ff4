// What every side's release does at close range: every free projectile hits
// the other fighter it is thrown at from right beside it.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "match/hitting.h"
#include "opponents/supers.h"
#include "player_one/supers.h"
#include "player_two/supers.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

namespace sp = duel::specials;
namespace p1 = duel::player_one::specials;
namespace os = duel::opponent_specials;
namespace p2 = duel::player_two_specials;

// The free-projectile row of the hit table.
constexpr double kProjectileDamage = 20;

std::function<void(Fighter&)>& pendingRelease() {
  static std::function<void(Fighter&)> release;
  return release;
}
// The move's release, run in the owner's step as the special states run it.
void CloseState_Release(Fighter& f) {
  f.state = DUEL_STATE(TestState_Normal);
  if (auto release = std::exchange(pendingRelease(), nullptr)) release(f);
}

struct Throw {
  std::string state;
  Side side;
  const sp::SideRules* rules;
  int pair;
  sp::ProjectileShot shot;
};

// The closing projectiles of a side's rushes.
void addRushes(std::span<const sp::RushRow> rows, Side side, std::vector<Throw>& throws) {
  for (const sp::RushRow& r : rows)
    if (r.projectile) throws.push_back({std::string(r.state), side, r.rules, 2, *r.projectile});
}

const std::vector<Throw>& throws() {
  static const std::vector<Throw> all = [] {
    std::vector<Throw> out;
    for (const p1::ProjectileRow& r : p1::projectileRows())
      out.push_back({std::string(r.state), Side::PlayerOne, &p1::kRules, p1::number(r.heads), r.shot});
    addRushes(p1::rushRows(), Side::PlayerOne, out);
    for (const os::ProjectileRow& r : os::projectileRows())
      out.push_back({std::string(r.state), Side::Opponent, r.rules, r.pair, r.shot});
    addRushes(os::rushRows(), Side::Opponent, out);
    for (const os::ProjectileRow& r : p2::projectileRows())
      out.push_back({std::string(r.state), Side::Opponent, r.rules, r.pair, r.shot});
    addRushes(p2::rushRows(), Side::Opponent, out);
    // Heads that stay where their fighter stands are not thrown: they wait to be walked into.
    std::erase_if(out, [](const Throw& t) { return t.shot.dx == 0 && t.shot.sx == 0 && t.shot.sy == 0; });
    return out;
  }();
  return all;
}

class CloseRange : public FightTest {
 protected:
  void SetUp() override {
    enterFight(rooms::Fight_LocalVS);
    skipIntro();
    body_ = engine().sprites().require("Fighter1Form0Idle");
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

// ------------------------------------------------------------------ free projectiles

class ThrownProjectiles : public CloseRange, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const Throw& shot() const { return throws()[GetParam()]; }
};

TEST_P(ThrownProjectiles, HitTheOtherFighterThrownAtFromRightBesideIt) {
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
