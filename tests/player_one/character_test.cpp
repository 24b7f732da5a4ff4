/*
 * Checks how a player-one fighter starts out, what its timers change when they run out, and how
 * one step moves it. The earlier tests create a fighter without an opponent, where its state does
 * not run, so timer effects can be read directly. The PlayerOneStep tests enter a fight room and
 * give the fighter CountingState, which counts its runs in gRuns and copies gWalk into xspeed;
 * SetUp zeroes both globals because they outlive the fixture.
 */
#include <gtest/gtest.h>

#include "arena/walls.h"
#include "art/sounds.h"
#include "fighter/body.h"
#include "fighter/generic_states.h"
#include "match/fight_rooms.h"
#include "tests/player_one/fixture.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using player_one::kRoster;

TEST_F(PlayerOneTest, CreationValuesOfAllSixteen) {
  const eng::SoundId sound1 = engine().sounds().find(art::kSpecialSound1);
  const eng::SoundId sound2 = engine().sounds().find(art::kSpecialSound2);
  ASSERT_TRUE(sound1.valid());
  ASSERT_TRUE(sound2.valid());
  ASSERT_NE(sound1, sound2);
  for (const player_one::RosterRow& row : kRoster) {
    SCOPED_TRACE(row.object);
    PlayerOneCharacter& f = make(row.number);
    EXPECT_EQ(f.state, states::PlayerState_Normal);
    EXPECT_EQ(f.action, Action::Idle);
    EXPECT_EQ(f.facing, 1);
    EXPECT_FALSE(f.grounded);
    EXPECT_EQ(f.xspeed, 0);
    EXPECT_EQ(f.yspeed, 0);
    EXPECT_EQ(f.lastSpeed, 0);
    EXPECT_EQ(f.hp, 100);
    EXPECT_EQ(f.ki, 100);
    EXPECT_EQ(f.form, 0);
    EXPECT_EQ(f.formMax, row.formMax);
    EXPECT_EQ(f.combo, 0);
    EXPECT_TRUE(f.canShoot && f.canAttack && f.canHurt && f.canTeleport);
    EXPECT_FALSE(f.canAttack2 || f.canAttack3);
    EXPECT_EQ(f.run_speed, 10);
    EXPECT_EQ(f.grav, row.grav);
    EXPECT_EQ(f.jump_height, 240);
    EXPECT_EQ(f.jump_number, 1);
    EXPECT_EQ(f.jump_current, 0);
    EXPECT_EQ(f.inputs(), InputFlags{});
    EXPECT_EQ(f.sspecial1, sound1);
    EXPECT_EQ(f.sspecial1hold, sound2);
    for (int t = 0; t < fighter_timer::kCount; ++t) EXPECT_EQ(f.timer(t), 0) << "timer " << t;
    for (int i = 0; i < player_one::kSlotCount; ++i) {
      const player_one::Slot s = player_one::slotAt(i);
      // slotMember yields a pointer to member, so one loop can read the different slots; the
      // expected state is looked up by the name the roster row intends for that slot.
      EXPECT_EQ(f.*player_one::slotMember(s), player_one::findMoveState(player_one::intendedState(row, s)))
          << player_one::slotName(s);
    }
    // Stands idle until its first pose selection.
    EXPECT_EQ(spriteName(f), std::string(row.formTag0) + "Idle");
    f.destroy();
  }
}

// Does nothing and differs from PlayerState_Normal, so the timer 3 case would notice a timer that
// resets the state the way timers 2 and 6 do.
void MarkerState(Fighter&) {}
const StateRef kMarker = DUEL_STATE(MarkerState);

// The fighter alone in the room runs no state, so what a timer assigns stays to be seen.
TEST_F(PlayerOneTest, TimerExpiries) {
  struct Case {
    int timer;
    std::function<void(Fighter&)> before;
    std::function<void(const Fighter&)> check;
  };
  const Case cases[] = {
      {0, [](Fighter& f) { f.canShoot = false; }, [](const Fighter& f) { EXPECT_TRUE(f.canShoot); }},
      {1,
       [](Fighter& f) {
         f.canAttack = false;
         f.canAttack2 = f.canAttack3 = true;
         f.combo = 2;
       },
       [](const Fighter& f) {
         EXPECT_TRUE(f.canAttack);
         EXPECT_FALSE(f.canAttack2);
         EXPECT_FALSE(f.canAttack3);
         EXPECT_EQ(f.combo, 0);
       }},
      {2, [](Fighter& f) { f.state = states::PlayerState_Hurt; },
       [](const Fighter& f) { EXPECT_EQ(f.state, states::PlayerState_Normal); }},
      {3, [](Fighter& f) { f.state = kMarker; }, [](const Fighter& f) { EXPECT_EQ(f.state, kMarker); }},
      {4, [](Fighter& f) { f.canHurt = false; }, [](const Fighter& f) { EXPECT_TRUE(f.canHurt); }},
      {5, [](Fighter& f) { f.canTeleport = false; }, [](const Fighter& f) { EXPECT_TRUE(f.canTeleport); }},
      {6,
       [](Fighter& f) {
         f.canHurt = false;
         f.state = states::PlayerState_BlockDamage;
       },
       [](const Fighter& f) {
         EXPECT_TRUE(f.canHurt);
         EXPECT_EQ(f.state, states::PlayerState_Normal);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    PlayerOneCharacter& f = make(objOrbec1);
    c.before(f);
    // A count of 1 runs out in the very next step, so a single step shows the timer's effect.
    f.setTimer(c.timer, 1);
    runner.step();
    c.check(f);
    f.destroy();
  }
}

// A connected pad takes the place of the keyboard even with nothing pressed on it: T held blocks
// when no pad is there, but not once pad 0 or pad 4 is connected.
TEST_F(PlayerOneTest, TimerSixReturnsToBlockOnlyWhileTheReadDevicesBlockIsHeld) {
  struct Case {
    const char* name;
    std::function<void(eng::HeadlessRunner&)> devices;
    bool blocks;
  };
  const Case cases[] = {
      {"T held", [](eng::HeadlessRunner& r) { r.keyDown(eng::Key::T); }, true},
      {"nothing held", [](eng::HeadlessRunner&) {}, false},
      {"pad 0 connected, T held",
       [](eng::HeadlessRunner& r) {
         r.padConnect(0);
         r.keyDown(eng::Key::T);
       },
       false},
      {"pad 0 block held",
       [](eng::HeadlessRunner& r) {
         r.padConnect(0);
         r.padButton(0, eng::PadButton::B, true);  // face button 2
       },
       true},
      {"pad 4 block held, T up",
       [](eng::HeadlessRunner& r) {
         r.padConnect(4);
         r.padButton(4, eng::PadButton::B, true);
       },
       true},
      {"pad 4 connected, T held",
       [](eng::HeadlessRunner& r) {
         r.padConnect(4);
         r.keyDown(eng::Key::T);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys and pad connections stay set on a runner, so each case gets its own. The fixture's
    // make() creates in the shared runner, hence the direct create call below.
    eng::HeadlessRunner fresh(setupWithPlayerOne, 7);
    prepareRunner(fresh);
    auto& f = static_cast<PlayerOneCharacter&>(fresh.engine().create(playerOneType(objDashel1), 700, 679));
    c.devices(fresh);
    // This step passes with the devices set, before the state and timer are; the timer then runs
    // out in the next one.
    fresh.step();
    f.state = states::PlayerState_BlockDamage;
    f.canHurt = false;
    f.setTimer(fighter_timer::kBlockDamage, 1);
    fresh.step();
    EXPECT_TRUE(f.canHurt);
    EXPECT_EQ(f.state, c.blocks ? states::PlayerState_Block : states::PlayerState_Normal);
  }
}

// The step through a fight room, with states of the test's own driving the speeds.
int gRuns = 0;
double gWalk = 0;
void CountingState(Fighter& f) {
  ++gRuns;
  // Written on each run, so a speed that a test puts into xspeed by hand lasts only until the
  // state next runs.
  f.xspeed = gWalk;
}
const StateRef kCounting = DUEL_STATE(CountingState);

class PlayerOneStep : public PlayerOneTest {
 protected:
  void SetUp() override {
    gRuns = 0;
    gWalk = 0;
    enterFight(objPlayer1Fighter1);
    hero().state = kCounting;
  }
  bool meetsWall(double px, double py) {
    return engine().placeMeeting(hero(), px, py, eng::typeOf<objPared>()) != nullptr;
  }
};

TEST_F(PlayerOneStep, RunsTheStateAndSelectsThePoseWhileTheOpponentExists) {
  runner.step();
  EXPECT_EQ(gRuns, 1);
  EXPECT_EQ(spriteName(hero()), "Fighter1Form0Idle");
  EXPECT_EQ(hero().xscale, -1);  // the opponent stands to the right
  EXPECT_TRUE(hero().grounded);
}

TEST_F(PlayerOneStep, WalkingIntoAWallStopsWhereOneMoreFivePixelStepWouldTouchIt) {
  gWalk = -16;
  runner.run(60);
  // The pair pins the gap: with a probe of 5, a place 5 to the left touches the wall and one 4 to
  // the left does not.
  EXPECT_TRUE(meetsWall(hero().x - kWallProbe, hero().y));
  EXPECT_FALSE(meetsWall(hero().x - kWallProbe + 1, hero().y));
  EXPECT_EQ(hero().lastSpeed, -16);
  // Again from there: nothing moves, the speed is zeroed.
  const double x = hero().x;
  gWalk = 0;
  // Movement uses the speed found when the step begins, and the state runs after it. So this value
  // still counts although gWalk is 0, and the 16 set further down moves the fighter by exactly 16.
  hero().xspeed = -16;
  runner.step();
  EXPECT_EQ(hero().x, x);
  EXPECT_EQ(hero().lastSpeed, -16);
  // Walking away is not held back.
  hero().xspeed = 16;
  runner.step();
  EXPECT_EQ(hero().x, x + 16);
}

TEST_F(PlayerOneStep, WalkingIntoTheOpponentStopsShortOfIt) {
  gWalk = 16;
  runner.run(40);
  const eng::Instance::Shape me = hero().shape(), them = foe().shape();
  // With a probe of 5 the two checks allow a gap of at least 4 and less than 5 pixels between the
  // boxes.
  EXPECT_GT(me.box.right + kWallProbe, them.box.left) << "one more 5-pixel step would touch";
  EXPECT_LE(me.box.right + kWallProbe - 1, them.box.left);
  EXPECT_EQ(hero().lastSpeed, 16);
}

TEST_F(PlayerOneStep, LandingOnTheOpponentPushesBackByTheLastSpeed) {
  hero().x = foe().x;
  hero().y = foe().y - 100;
  hero().lastSpeed = 16;  // it last walked right
  hero().yspeed = 30;
  runner.step();
  // The push goes against lastSpeed: 16 to the right before the landing puts the fighter 16 to the
  // left of the opponent.
  EXPECT_EQ(hero().x, foe().x - 16);
  EXPECT_EQ(hero().yspeed, 0);
  EXPECT_EQ(hero().shape().box.bottom, foe().shape().box.top) << "crept down onto it";
}

TEST_F(PlayerOneStep, WithoutAnOpponentItNeitherWalksNorRunsItsStateButStillFalls) {
  foe().destroy();
  runner.step();
  ASSERT_FALSE(engine().exists<objPlayer2>());
  gRuns = 0;
  hero().y = 500;
  hero().xspeed = 8;
  hero().yspeed = 6;
  // A new action would bring another sprite if a pose were selected, so the unchanged sprite below
  // shows that none was. Likewise xspeed 8 would carry it 480 pixels in 60 steps.
  hero().action = Action::Shoot;
  const double x = hero().x;
  const eng::SpriteId shown = hero().sprite();
  runner.run(60);
  EXPECT_EQ(gRuns, 0);
  EXPECT_EQ(hero().x, x);
  EXPECT_EQ(hero().sprite(), shown);
  EXPECT_EQ(hero().yspeed, 0);
  EXPECT_EQ(hero().shape().box.bottom, kFloorTop) << "landed on the floor";
  EXPECT_TRUE(hero().grounded);
}

TEST_F(PlayerOneStep, PausingStillCompletesTheStep) {
  runner.keyDown(eng::Key::Escape);
  runner.step();
  EXPECT_EQ(gRuns, 1);
  EXPECT_EQ(engine().room(), rooms::PauseMenu);
  EXPECT_TRUE(globals(engine()).Rpersistent);
}

TEST_F(PlayerOneStep, EnergyIsClampedBeforeTheStateRuns) {
  // The step keeps ki from 0 to 300: 340 comes down to 300 and -5 comes up to 0. CountingState
  // itself leaves ki alone.
  hero().ki = 340;
  runner.step();
  EXPECT_EQ(hero().ki, 300);
  hero().ki = -5;
  runner.step();
  EXPECT_EQ(hero().ki, 0);
}

}  // namespace
}  // namespace duel::testing
