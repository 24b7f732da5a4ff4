/*
 * Checks what a single touch does to a fighter: health, ki, state, timers, sounds, combo, camera
 * and effects. The expected values sit in tables; a test gives both fighters known values, calls
 * spawn or hitWith, then compares. hitWith stores a creation callback in a static, puts the
 * attacker in TestState_Spawn and runs one frame, in which the object appears and the hit lands.
 * Starting values must therefore be set before that call and results read after it. The fixture is
 * set up once per test, not per row, so the loops restore what the previous row changed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fighter/generic_states.h"
#include "fighter/hit_table.h"
#include "fighter/hitting.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

using K = HitKind;

// The attacker's state creates the touching object during its step, as a move does.
std::function<void(eng::Engine&)>& pendingSpawn() {
  // A state function receives only its Fighter, so the callback has to reach it through a static.
  // It is filled by hitWith and emptied by TestState_Spawn.
  static std::function<void(eng::Engine&)> spawn;
  return spawn;
}
StateRef& stateAfterSpawn() {
  // The state the attacker had when hitWith was called, kept here while TestState_Spawn takes its
  // place for one step.
  static StateRef state;
  return state;
}
// Goes back to the attacker's own state first, so the hit lands during that move.
void TestState_Spawn(Fighter& f) {
  // This assignment has to come before the callback: the combo test's callbacks set the attacker's
  // state themselves, and restoring afterwards would overwrite their choice.
  f.state = stateAfterSpawn();
  // The exchange empties the slot before the callback runs, so one hitWith creates its objects
  // once. The condition matters because calling an empty std::function throws
  // std::bad_function_call.
  if (auto spawn = std::exchange(pendingSpawn(), nullptr)) spawn(f.engine());
}
// These three do nothing when run. The tests need only their identity: a fighter put in one counts
// as being in that attack.
void TestState_Attack3(Fighter&) {}
void TestState_Attack4(Fighter&) {}
void TestState_Attack5(Fighter&) {}

// Fixture for all the tests below: two fighters in a running fight, plus the helpers that make one
// touch the other.
class HitTableTest : public FightTest {
 protected:
  void SetUp() override {
    enterFightWithBodies();
    // Side by side, overlapping bodies are not needed: the objects are placed on the victim.
    hero().x = 800;
    foe().x = 1000;
    // Both fighters get the same three attack states, so the combo tests can use one table of
    // moves for either attacker.
    for (Fighter* f : {static_cast<Fighter*>(&hero()), static_cast<Fighter*>(&foe())}) {
      f->attack3 = DUEL_STATE(TestState_Attack3);
      f->attack4 = DUEL_STATE(TestState_Attack4);
      f->attack5 = DUEL_STATE(TestState_Attack5);
    }
    g().hp = 100;
  }

  // Runs one frame in which `attacker` creates what `make` makes on the victim.
  void hitWith(Fighter& attacker, std::function<void(eng::Engine&)> make) {
    // Must be saved before attacker.state is replaced below, or TestState_Spawn would restore
    // itself. For the same reason a test sets the attacker's move before calling this. The
    // callback is used up inside the step, so callers may capture their locals by reference.
    stateAfterSpawn() = attacker.state;
    pendingSpawn() = std::move(make);
    attacker.state = DUEL_STATE(TestState_Spawn);
    runner.step();
  }

  // Builds the callback for one touch and runs it through hitWith. The victim's position is read
  // now and copied into the lambda, so the object appears where the victim stood before the step.
  // The attacker's side picks the blast kind and the projectile type; a hitbox kind comes straight
  // from the touch, so the caller must name one that fits the attacker.
  void spawn(Fighter& attacker, Fighter& victim, Touch t) {
    const Side side = &attacker == static_cast<Fighter*>(&hero()) ? Side::PlayerOne : Side::Opponent;
    const double x = victim.x, y = victim.y;
    hitWith(attacker, [=](eng::Engine& e) {
      switch (t.what) {
        case Touch::What::Hitbox:
          createHitbox(e, t.kind, x, y, e.sprites().require("Fighter1Form0Hitbox1"), 0, 1);
          break;
        case Touch::What::Blast: {
          const BlastKind k = side == Side::PlayerOne ? BlastKind::objBullet1 : BlastKind::objBullet4;
          createBlast(e, k, x, y, 0);
          break;
        }
        case Touch::What::HeldBeam:
        case Touch::What::FreeProjectile: {
          auto& head = static_cast<SpecialObject&>(e.create(specialHeadType(side, 1), x, y));
          head.setSprite(e.sprites().require("drask4"));
          // The one difference between the two projectile touches: a held beam has the aura, a
          // free projectile does not.
          head.hasAura = t.what == Touch::What::HeldBeam;
          break;
        }
      }
    });
  }
};

// One row of expected results. Damage is taken from the victim's health, and the two ki values are
// gains for victim and attacker. For example, objHitbox1 unblocked on player one with 90 health
// and 50 ki on both sides leaves 88 health, 55 ki for player one, 52.5 for the opponent, and a
// timer of 12.
struct Expect {
  Touch touch;
  double damage, kiVictim, kiAttacker;
  StateRef state;
  int timer;
  const char* sound;
};

// Player one's rows, unblocked and blocked, as the game's rules give them.
const Expect kOnPlayerOne[] = {
    {kBlast, 0.8, 2, 0, states::PlayerState_Hurt, 10, "soundKiExplotion"},
    {K::objPlayer2Hitbox4Special, 1.5, 6, 3, states::PlayerState_Hurt3Special, 36, "soundHit4"},
    {K::objPlayer2Hitbox4, 1.5, 6, 3, states::PlayerState_Hurt4, 18, "soundHit4"},
    {K::objPlayer2Hitbox3, 1.5, 6, 3, states::PlayerState_Hurt3, 18, "soundHit3"},
    {K::objPlayer2Hitbox2Special, 1.1, 4, 2, states::PlayerState_Hurt2Special, 24, "soundHit2"},
    {K::objPlayer2Hitbox2, 1.1, 4, 2, states::PlayerState_Hurt2, 10, "soundHit2"},
    {K::objHitbox1Special, 2, 5, 2.5, states::PlayerState_Hurt, 20, "soundHit1"},
    {K::objHitbox1, 2, 5, 2.5, states::PlayerState_Hurt, 12, "soundHit1"},
    {kHeldBeam, 1.6, 2.5, 0, states::PlayerState_Hurt, 14, "soundHit1"},
    {kFreeProjectile, 20, 20, 0, states::PlayerState_Hurt2, 10, "soundHit2"},
};
// Must have as many rows as kOnPlayerOne: the first test picks between the two arrays with a
// conditional expression, which yields an array to loop over only when both have the same type,
// length included.
const Expect kOnPlayerOneBlocked[] = {
    {kBlast, 0.3, 1, 0, states::PlayerState_BlockDamage, 10, "soundKiExplotion"},
    {K::objPlayer2Hitbox4Special, 0.8, 3, 1.5, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {K::objPlayer2Hitbox4, 0.8, 3, 1.5, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {K::objPlayer2Hitbox3, 0.8, 3, 1.5, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {K::objPlayer2Hitbox2Special, 0.5, 2, 1, states::PlayerState_BlockDamage, 20, "soundBlock"},
    {K::objPlayer2Hitbox2, 0.5, 2, 1, states::PlayerState_BlockDamage, 20, "soundBlock"},
    {K::objHitbox1Special, 0.8, 2, 1, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {K::objHitbox1, 0.8, 2, 1, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {kHeldBeam, 0.6, 1, 0, states::PlayerState_BlockDamage, 10, "soundBlock"},
    {kFreeProjectile, 5, 13, 0, states::PlayerState_BlockDamage, 10, "soundBlock"},
};
// The opponent's rows; the timer is the computer opponent's, the player-two length beside it.
struct ExpectOpponent {
  Expect e;
  int playerTwoTimer;
};
const ExpectOpponent kOnOpponent[] = {
    {{kBlast, 0.8, 2, 0, states::EnemyState_Damage, 10, "soundKiExplotion"}, 8},
    {{K::objHitbox4Special, 1.5, 6, 3, states::EnemyState_Damage3Special, 45, "soundHit4"}, 40},
    {{K::objHitbox4, 1.5, 6, 3, states::EnemyState_Damage3, 20, "soundHit4"}, 15},
    {{K::objHitbox3, 1.5, 6, 3, states::EnemyState_Damage1, 20, "soundHit2"}, 15},
    {{K::objHitbox2Special, 1.1, 4, 2, states::EnemyState_Damage2Special, 20, "soundHit3"}, 9},
    {{K::objHitbox2, 1.1, 4, 2, states::EnemyState_Damage2, 13, "soundHit3"}, 5},
    {{K::objHitboxSpecial, 2, 5, 2.5, states::EnemyState_Damage, 35, "soundHit1"}, 15},
    {{K::objHitbox, 2, 5, 2.5, states::EnemyState_Damage, 22, "soundHit1"}, 6},
    {{kHeldBeam, 1.6, 2.5, 0, states::EnemyState_Damage, 20, "soundHit1"}, 20},
    {{kFreeProjectile, 20, 20, 0, states::EnemyState_Damage2, 10, "soundHit2"}, 10},
};

// Names a touch for the failure trace. The kind is read only for hitboxes, and the last return is
// reached only by a value outside the four cases.
std::string label(Touch t) {
  switch (t.what) {
    case Touch::What::Hitbox: return std::string(hitKindInfo(t.kind).name);
    case Touch::What::Blast: return "blast";
    case Touch::What::HeldBeam: return "held beam";
    case Touch::What::FreeProjectile: return "free projectile";
  }
  return "?";
}

TEST_F(HitTableTest, EveryRowOnPlayerOneUnblockedAndBlocked) {
  for (bool blocked : {false, true}) {
    const auto& rows = blocked ? kOnPlayerOneBlocked : kOnPlayerOne;
    for (const Expect& x : rows) {
      SCOPED_TRACE(label(x.touch) + (blocked ? " blocked" : ""));
      // Health, ki and tournament health start at different numbers, so a change applied to the
      // wrong one shows up.
      hero().hp = 90;
      hero().ki = 50;
      foe().ki = 50;
      hero().canHurt = true;
      g().hp = 80;
      hero().state = blocked ? states::PlayerState_Block : DUEL_STATE(TestState_Normal);
      // Both timers start at zero so that the check on the other timer below proves the hit
      // touched only the one that belongs to its row.
      hero().setTimer(fighter_timer::kHurt, 0);
      hero().setTimer(fighter_timer::kBlockDamage, 0);
      spawn(foe(), hero(), x.touch);
      EXPECT_DOUBLE_EQ(hero().hp, 90 - x.damage);
      EXPECT_DOUBLE_EQ(g().hp, 80 - x.damage);  // the tournament health, blocked or not
      EXPECT_DOUBLE_EQ(hero().ki, 50 + x.kiVictim);
      EXPECT_DOUBLE_EQ(foe().ki, 50 + x.kiAttacker);
      EXPECT_EQ(hero().state, x.state);
      EXPECT_EQ(hero().timer(blocked ? fighter_timer::kBlockDamage : fighter_timer::kHurt), x.timer);
      EXPECT_EQ(hero().timer(blocked ? fighter_timer::kHurt : fighter_timer::kBlockDamage), 0);
      EXPECT_TRUE(started(x.sound));
      // Hitboxes and projectiles are gone; a held beam stays.
      const bool stays = x.touch.what == Touch::What::HeldBeam;
      EXPECT_EQ(engine().exists(hittingRoot(Side::Opponent)), stays);
      // A held beam outlives its row, so it is removed here; otherwise it would still lie on
      // player one during the next row.
      engine().destroyAll(hittingRoot(Side::Opponent));
      runner.step();
    }
  }
}

TEST_F(HitTableTest, EveryRowOnTheOpponentByKindOfOpponent) {
  for (bool computer : {true, false}) {
    for (const ExpectOpponent& row : kOnOpponent) {
      const Expect& x = row.e;
      SCOPED_TRACE(label(x.touch) + (computer ? " on a computer opponent" : " on a player-two fighter"));
      // Selects which of the row's two timer lengths is expected below.
      foe().isIA = computer;
      foe().hp = 90;
      foe().ki = 50;
      foe().canHurt = true;
      hero().ki = 50;
      g().hp = 80;
      foe().state = DUEL_STATE(TestState_Normal);
      spawn(hero(), foe(), x.touch);
      EXPECT_DOUBLE_EQ(foe().hp, 90 - x.damage);
      EXPECT_DOUBLE_EQ(g().hp, 80);  // never the tournament health
      EXPECT_DOUBLE_EQ(foe().ki, 50 + x.kiVictim);
      EXPECT_DOUBLE_EQ(hero().ki, 50 + x.kiAttacker);
      EXPECT_EQ(foe().state, x.state);
      EXPECT_EQ(foe().timer(fighter_timer::kHurt), computer ? x.timer : row.playerTwoTimer);
      EXPECT_TRUE(started(x.sound));
      engine().destroyAll(hittingRoot(Side::PlayerOne));
      runner.step();
    }
  }
}

// A fighter's origin lies above its head: every hit shows 45 px below it, on the chest
// (a blast's burst at the blast's own x).
TEST_F(HitTableTest, HitsShowOnTheVictimsChest) {
  spawn(foe(), hero(), K::objHitbox1);
  ASSERT_EQ(engine().count<objHit>(), 1);
  EXPECT_EQ(engine().first<objHit>()->x, hero().x);
  EXPECT_EQ(engine().first<objHit>()->y, hero().y + 45);
  EXPECT_EQ(engine().first<objHit>()->sprite(), engine().sprites().find("sHit"));
  EXPECT_TRUE(engine().explosions().empty());

  spawn(hero(), foe(), kBlast);
  ASSERT_EQ(engine().explosions().size(), 1u);
  EXPECT_EQ(engine().explosions()[0].y, foe().y + 45);
  EXPECT_EQ(engine().explosions()[0].color, eng::Color(255, 255, 0));
  EXPECT_EQ(engine().explosions()[0].size, 0.5);

  // Clears the mark left by the first hit, so that the count of one and first<objHit> below refer
  // to the projectile's own mark.
  engine().destroyAll(eng::typeOf<objHit>());
  spawn(hero(), foe(), kFreeProjectile);
  ASSERT_EQ(engine().count<objHit>(), 1);
  EXPECT_EQ(engine().first<objHit>()->x, foe().x);
  EXPECT_EQ(engine().first<objHit>()->y, foe().y + 45);
  EXPECT_EQ(engine().first<objHit>()->sprite(), engine().sprites().find("sExplosion2"));
}

// Attack3 takes the combo from 0 to 1, Attack4 from 1 to 2, and Attack5 from 2 back to 0 with the
// combo sound. A hit in another state leaves a combo of 2 at 2.
TEST_F(HitTableTest, ComboCountingFollowsTheAttackersMove) {
  struct Case {
    StateRef move;
    int before, after;
    bool comboSound;
  };
  const Case cases[] = {
      {DUEL_STATE(TestState_Attack3), 0, 1, false},
      {DUEL_STATE(TestState_Attack4), 1, 2, false},
      {DUEL_STATE(TestState_Attack5), 2, 0, true},
      {DUEL_STATE(TestState_Normal), 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move.name());
    // Player one attacking: objHitbox2 counts.
    hero().combo = c.before;
    hitWith(hero(), [&](eng::Engine& e) {
      createHitbox(e, K::objHitbox2, foe().x, foe().y, e.sprites().require("Fighter1Form0Hitbox1"), 0, 1);
      // Takes effect because TestState_Spawn has already restored the old state, so the hit lands
      // while the attacker is in this move.
      hero().state = c.move;
    });
    EXPECT_EQ(hero().combo, c.after);
    EXPECT_EQ(started("soundCombo"), c.comboSound);
    // The opponent attacking counts its own combo in the same way.
    foe().combo = c.before;
    hitWith(foe(), [&](eng::Engine& e) {
      createHitbox(e, K::objPlayer2Hitbox2, hero().x, hero().y, e.sprites().require("Fighter1Form0Hitbox1"), 0, 1);
      foe().state = c.move;
    });
    EXPECT_EQ(foe().combo, c.after);
    hero().state = DUEL_STATE(TestState_Normal);
    foe().state = DUEL_STATE(TestState_Normal);
    runner.step();
  }
}

TEST_F(HitTableTest, BlastsBlockedHitsAndTheLaunchingRushKindCountNoCombo) {
  struct Case {
    bool playerOneAttacks;
    Touch touch;
    bool victimBlocks;
  };
  const Case cases[] = {
      {true, kBlast, false},
      {false, kBlast, false},
      {false, K::objPlayer2Hitbox4Special, false},
      {false, K::objPlayer2Hitbox2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(label(c.touch) + (c.victimBlocks ? " blocked" : ""));
    Fighter& attacker = c.playerOneAttacks ? static_cast<Fighter&>(hero()) : static_cast<Fighter&>(foe());
    Fighter& victim = c.playerOneAttacks ? static_cast<Fighter&>(foe()) : static_cast<Fighter&>(hero());
    attacker.combo = 0;
    // Attack3 at combo 0 is where a counting hit would give 1, as the previous test shows, so a
    // result of 0 comes from the kind of touch or the block. objPlayer2Hitbox2 does count when
    // unblocked.
    attacker.state = DUEL_STATE(TestState_Attack3);
    victim.state = c.victimBlocks ? states::PlayerState_Block : DUEL_STATE(TestState_Normal);
    spawn(attacker, victim, c.touch);
    EXPECT_EQ(attacker.combo, 0);
    attacker.state = DUEL_STATE(TestState_Normal);
    victim.state = DUEL_STATE(TestState_Normal);
    engine().destroyAll(hittingRoot(Side::Opponent));
    engine().destroyAll(hittingRoot(Side::PlayerOne));
    runner.step();
  }
}

// The close-up and the wall are checked apart because they can differ: a free projectile on the
// opponent ends the close-up but leaves the wall standing, while on player one it changes neither.
TEST_F(HitTableTest, UnblockedHitsEndACloseUpExceptAFreeProjectileOnPlayerOne) {
  struct Case {
    bool onPlayerOne;
    Touch touch;
    bool endsCloseUp;
    bool removesWall;
  };
  const Case cases[] = {
      {true, K::objHitbox1, true, true},     {true, kBlast, true, true},
      {true, kHeldBeam, true, true},         {true, kFreeProjectile, false, false},
      {false, K::objHitbox4, true, true},    {false, kHeldBeam, true, true},
      {false, kFreeProjectile, true, false},  // every contact on the opponent sets mode 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(label(c.touch) + (c.onPlayerOne ? " on player one" : " on the opponent"));
    Fighter& victim = c.onPlayerOne ? static_cast<Fighter&>(hero()) : static_cast<Fighter&>(foe());
    Fighter& attacker = c.onPlayerOne ? static_cast<Fighter&>(foe()) : static_cast<Fighter&>(hero());
    victim.state = DUEL_STATE(TestState_Normal);
    victim.canHurt = true;
    setCameraMode(engine(), CameraMode::FollowOpponent);
    createSpecialWall(engine(), attacker.x, attacker.y);
    spawn(attacker, victim, c.touch);
    EXPECT_EQ(ref().special == CameraMode::Fight, c.endsCloseUp);
    EXPECT_EQ(engine().exists<objSpecialWall>(), !c.removesWall);
    engine().destroyAll(hittingRoot(Side::Opponent));
    engine().destroyAll(hittingRoot(Side::PlayerOne));
    setCameraMode(engine(), CameraMode::Fight);
    runner.step();
  }
}

TEST_F(HitTableTest, AHeldBeamHurtsOnlyWhileCanHurtIsSet) {
  foe().state = DUEL_STATE(TestState_Normal);
  spawn(hero(), foe(), kHeldBeam);
  // A held beam lives while its owner holds.
  hero().action = Action::Special1Hold;
  hero().state = states::PlayerState_Special1Hold;
  EXPECT_DOUBLE_EQ(foe().hp, 100 - 1.6);
  EXPECT_FALSE(foe().canHurt);
  // This is the beam's own timer, separate from kHurt, for which the table expects 20.
  EXPECT_EQ(foe().timer(fighter_timer::kBeamHurt), 14);
  // The beam stays on the fighter: the next frames do nothing more until timer 4 runs out.
  setCameraMode(engine(), CameraMode::FollowPlayerOne);
  runner.step();
  EXPECT_DOUBLE_EQ(foe().hp, 100 - 1.6);
  EXPECT_EQ(ref().special, CameraMode::Fight);  // a contact on the opponent still ends the close-up
  EXPECT_FALSE(started("soundHit1"));
}

// Both hits cost health, 100 - 1.5 - 2 = 96.5, but state and timer are overwritten: the first
// would leave Hurt3 with 18, the second leaves Hurt with 12.
TEST_F(HitTableTest, SeveralObjectsInOneFrameRunInCreationOrderAndTheLastDecides) {
  hitWith(foe(), [&](eng::Engine& e) {
    const eng::SpriteId shape = e.sprites().require("Fighter1Form0Hitbox1");
    createHitbox(e, K::objPlayer2Hitbox3, hero().x, hero().y, shape, 0, 1);
    createHitbox(e, K::objHitbox1, hero().x, hero().y, shape, 0, 1);
  });
  EXPECT_DOUBLE_EQ(hero().hp, 100 - 1.5 - 2);
  EXPECT_EQ(hero().state, states::PlayerState_Hurt);
  EXPECT_EQ(hero().timer(fighter_timer::kHurt), 12);
}

// Each of the three states takes the unblocked 2 damage of objHitbox1, giving 98. From block
// damage the same hit costs the blocked 0.8, giving 99.2.
TEST_F(HitTableTest, OnlyTheBlockStatesBlockHoldsAndHurtsTakeTheFullRow) {
  for (StateRef held : {states::PlayerState_Special1Hold, states::PlayerState_Hurt2, states::PlayerState_Shoot}) {
    SCOPED_TRACE(held.name());
    hero().hp = 100;
    hero().state = held;
    spawn(foe(), hero(), K::objHitbox1);
    EXPECT_DOUBLE_EQ(hero().hp, 98);
    EXPECT_EQ(hero().state, states::PlayerState_Hurt);
  }
  // A second hit during block damage is blocked again.
  hero().hp = 100;
  hero().state = states::PlayerState_BlockDamage;
  spawn(foe(), hero(), K::objHitbox1);
  EXPECT_DOUBLE_EQ(hero().hp, 99.2);
  EXPECT_EQ(hero().state, states::PlayerState_BlockDamage);
}

TEST_F(HitTableTest, AHitStopsTheChargeSoundsOnPlayerOne) {
  playSoundAlways(engine(), "soundChargeBlue", 0, true);
  // Without this check the last expectation would also pass if the sound had never started.
  ASSERT_TRUE(soundPlaying(engine(), "soundChargeBlue"));
  spawn(foe(), hero(), kBlast);
  EXPECT_FALSE(soundPlaying(engine(), "soundChargeBlue"));
}

}  // namespace
}  // namespace duel::testing
