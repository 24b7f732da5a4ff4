// The normal states of both sides: facing, walking, jumps and the way into every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fighter/generic_states_fixture.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

using eng::Key;

// ------------------------------------------------------------------ facing

TEST(GenericStateFacing, StrictComparisonsWithEqualAndNearlyEqualXGivingMinusOne) {
  // No fight is started here: both fighters are plain local objects, and x is the one field the
  // test sets on them.
  objGsHero self, other;
  self.x = 500;
  struct Case {
    double otherX;
    int p1Move, p1Hurt, oppMove, oppHurt;
  };
  // Once the two x values clearly differ, the move and hurt columns are opposites, and the
  // opponent's pair mirrors player one's: with self at 500 and other at 400 the row reads 1, -1,
  // -1, 1. At equal x that symmetry ends and all four answers are -1. A gap of 1e-9 still counts
  // as equal, so a hurt facing cannot be written as the negated move facing.
  const Case cases[] = {
      {400, 1, -1, -1, 1},
      {600, -1, 1, 1, -1},
      {500, -1, -1, -1, -1},
      {500 + 1e-9, -1, -1, -1, -1},  // a sum of steps that only just differs
      {500 - 1e-9, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherX);
    other.x = c.otherX;
    EXPECT_EQ(facingForPlayerOneMove(self, other), c.p1Move);
    EXPECT_EQ(facingForPlayerOneHurt(self, other), c.p1Hurt);
    EXPECT_EQ(facingForOpponentMove(self, other), c.oppMove);
    EXPECT_EQ(facingForOpponentHurt(self, other), c.oppHurt);
  }
}

TEST(GenericStateRegistry, PutsTheRealStatesWhereTheRefereeLooks) {
  // The table behind sharedStates() is global, so it is copied, blanked and put back. Blanking it
  // means that an entry left by an earlier test cannot satisfy the checks. EXPECT lets the test
  // run on after a failure, so the restoring line at the end is still reached.
  SharedStates saved = sharedStates();
  sharedStates() = SharedStates{};
  const StateRef idle = DUEL_STATE(GsState_Idle);
  sharedStates().IAState_Normal = idle;
  registerGenericStates();
  const SharedStates& s = sharedStates();
  EXPECT_EQ(s.PlayerState_Normal, states::PlayerState_Normal);
  EXPECT_EQ(s.PlayerState_Dead, states::PlayerState_Dead);
  EXPECT_EQ(s.PlayerState_Win, states::PlayerState_Win);
  EXPECT_EQ(s.EnemyState_Normal, states::EnemyState_Normal);
  EXPECT_EQ(s.EnemyState_Dead, states::EnemyState_Dead);
  EXPECT_EQ(s.EnemyState_Win, states::EnemyState_Win);
  EXPECT_EQ(s.IAState_Normal, idle);  // the computer opponents' own
  sharedStates() = saved;
}

// ------------------------------------------------------------------ PlayerState_Normal

TEST_F(GenericStates, IntroShowsTheEntranceUpToItsLastImageAndIgnoresTheControls) {
  enterFight(rooms::Fight_LocalVS);
  press(Key::D);
  press(Key::W);
  for (int k = 0; k < 60; ++k) {
    step();
    ASSERT_EQ(ref().special, CameraMode::Intro);
    EXPECT_EQ(p1().action, Action::Entrance);
    EXPECT_EQ(p1().x, 700);
    EXPECT_EQ(p1().y, kStandY);
  }
  const int last = p1().imageCount() - 1;
  // With a sprite of one image the last-image check would pass without any animation, so more than
  // one image is required first.
  ASSERT_GT(last, 0);
  EXPECT_EQ(p1().image(), last);
  EXPECT_EQ(p1().imageSpeed, 0);
}

TEST_F(GenericStates, FirstLandingRestoresTheJumpAndPlaysTheLandingSound) {
  enterFight(rooms::Fight_LocalVS);
  press(Key::W);  // the keyboard jump is held
  EXPECT_EQ(p1().jump_current, 0);
  skipIntro();
  // The first fight frame: no jump before the first landing, which plays its sound.
  EXPECT_TRUE(started("soundGrounded"));
  EXPECT_FALSE(started("soundJump"));
  EXPECT_EQ(p1().jump_current, 1);
  EXPECT_EQ(p1().action, Action::Idle);
  // W has been down since before the intro. Landing raised jump_current from 0 to 1, and this step
  // spends it on a jump without a new press.
  step();
  EXPECT_TRUE(started("soundJump"));
  EXPECT_EQ(p1().jump_current, 0);
  EXPECT_LT(p1().yspeed, 0);
}

// The expected rise matches an upward speed that drops by 0.55 a frame in both groups, whatever
// grav is. From 11.1714 the fighter climbs for 21 frames: 21 * 11.1714 - 0.55 * 210 = 119.10. From
// 7.8994 it climbs for 15 frames: 118.49 - 0.55 * 105 = 60.74.
struct JumpCase {
  const char* name;
  double grav;
  double speed;  // upward
  double rise;   // pixels from the floor to the top of the arc
};

// GoogleTest finds this overload through the namespace of JumpCase and prints the name instead of
// the raw bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class Jumps : public GenericStates, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, RiseByGravityGroupThenFallBackAndLand) {
  const JumpCase& c = GetParam();
  startFight();
  p1().grav = c.grav;
  tap(Key::W);
  EXPECT_TRUE(started("soundJump"));
  EXPECT_NEAR(p1().yspeed, -c.speed, 1e-4);
  EXPECT_EQ(p1().action, Action::Rise);
  double top = p1().y;
  bool fell = false;
  int frames = 0;
  while (!started("soundGrounded") && frames < 100) {
    step();
    ++frames;
    top = std::min(top, p1().y);
    // The frame in which the arc turns is left out. One more drop of 0.55 from the last upward
    // speed of 0.1714 gives 0.3786 downward, which is under the limit, so the falling pose is
    // first demanded a frame later.
    if (!p1().grounded && p1().yspeed > 0.55 + 1e-9) {
      EXPECT_EQ(p1().action, Action::Fall);
      fell = true;
    }
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(kStandY - top, c.rise, 0.01);
  ASSERT_TRUE(started("soundGrounded"));
  EXPECT_EQ(p1().jump_current, p1().jump_number);
  EXPECT_NEAR(p1().y, kStandY, 1.0);
  EXPECT_EQ(p1().action, Action::Idle);
}

INSTANTIATE_TEST_SUITE_P(GravityGroups, Jumps,
                         ::testing::Values(JumpCase{"gravity 0.4", 0.4, 11.1714, 119.10},
                                           JumpCase{"gravity 0.2", 0.2, 7.8994, 60.74}),
                         CaseName{});

TEST_F(GenericStates, WalksAtSixteenPixelsAFrameAndBothDirectionsCancel) {
  struct Case {
    std::vector<Key> held;
    double xspeed;
    Action action;
  };
  const Case cases[] = {
      {{Key::D}, 16, Action::WalkRight},
      {{Key::A}, -16, Action::WalkLeft},
      {{Key::A, Key::D}, 0, Action::Idle},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xspeed);
    for (Key k : c.held) press(k);
    step();
    EXPECT_EQ(p1().xspeed, c.xspeed);
    EXPECT_EQ(p1().action, c.action);
    // Speed and position are checked apart: the first step sets xspeed, then one whole further
    // step must move x by exactly that amount.
    const double before = p1().x;
    step();
    EXPECT_EQ(p1().x - before, c.xspeed);
    for (Key k : c.held) lift(k);
    step();
    EXPECT_EQ(p1().xspeed, 0);
  }
}

TEST_F(GenericStates, GroundedControlsChooseTheMoveSlotInOrder) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool canAttack;
    int combo;
    double ki;
    int form;
    int move;  // 0: stays in PlayerState_Normal
  };
  const Case cases[] = {
      {"attack", {Key::R}, true, 0, 100, 0, 1},
      {"attack outside the window", {Key::R}, false, 0, 100, 0, 0},
      {"fourth hit", {Key::R}, false, 1, 100, 0, 4},
      {"fifth hit", {Key::R}, false, 2, 100, 0, 5},
      {"attack before the combo", {Key::R}, true, 2, 100, 0, 1},
      {"charge", {Key::Y}, true, 0, 100, 0, 8},
      {"special 1 form 0", {Key::Z}, true, 0, 100, 0, 10},
      {"special 2 form 0", {Key::X}, true, 0, 100, 0, 11},
      {"special 1 form 1", {Key::Z}, true, 0, 100, 1, 12},
      {"special 2 form 1", {Key::X}, true, 0, 100, 1, 13},
      {"special short of ki", {Key::Z}, true, 0, 99, 0, 0},
      {"transform", {Key::H}, true, 0, 100, 0, 9},
      {"transform short of ki", {Key::H}, true, 0, 99.5, 0, 0},
      {"transform in the last form", {Key::H}, true, 0, 100, 1, 0},
      {"attack before charge", {Key::R, Key::Y}, true, 0, 100, 0, 1},
      {"transform before attack", {Key::H, Key::R}, true, 0, 100, 0, 9},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p1().state = states::PlayerState_Normal;
    p1().canAttack = c.canAttack;
    p1().combo = c.combo;
    p1().ki = c.ki;
    p1().form = c.form;
    for (Key k : c.keys) press(k);
    step();
    for (Key k : c.keys) lift(k);
    // One step picks the move and the next one runs it. Wiping the mark between them keeps the
    // previous row's number from being read as this row's result.
    lastMove = 0;
    step();  // the chosen state runs in the next step
    EXPECT_EQ(lastMove, c.move);
    if (c.move == 0) {
      EXPECT_EQ(p1().state, states::PlayerState_Normal);
    }
  }
}

TEST_F(GenericStates, AirAttacksAndTheJumpFrameAttack) {
  startFight();
  // Jump and attack in one grounded frame: the rising branch takes the air hit.
  press(Key::W);
  // The state after this step shows the air attack although the fighter began the frame on the
  // floor, and the negative yspeed shows that the jump was not lost.
  press(Key::R);
  step();
  lift(Key::W);
  lift(Key::R);
  EXPECT_EQ(p1().state, DUEL_STATE(GsMove_AirAttack));
  EXPECT_LT(p1().yspeed, 0);

  struct Case {
    const char* name;
    bool down;
    bool canAttack;
    StateRef expected;
  };
  const Case cases[] = {
      {"air hit", false, true, DUEL_STATE(GsMove_AirAttack)},
      {"down attack", true, true, DUEL_STATE(GsMove_AttackDown)},
      {"down attack outside the window", true, false, DUEL_STATE(GsMove_AttackDown)},
      {"no air hit outside the window", false, false, states::PlayerState_Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putInAir(p1(), 400);
    // This has to follow putInAir, which sets yspeed to 0.
    p1().yspeed = 3;  // falling
    p1().state = states::PlayerState_Normal;
    p1().canAttack = c.canAttack;
    if (c.down) press(Key::S);
    press(Key::R);
    step();
    lift(Key::R);
    if (c.down) lift(Key::S);
    EXPECT_EQ(p1().state, c.expected);
  }
  p1().state = states::PlayerState_Normal;
}

TEST_F(GenericStates, StopsEveryChargeSoundThatPlays) {
  startFight();
  playSoundAlways(engine(), "soundChargeOrn", 1, true);
  playSoundAlways(engine(), "soundChargeBlue", 1, true);
  step();
  EXPECT_FALSE(soundPlaying(engine(), "soundChargeOrn"));
  EXPECT_FALSE(soundPlaying(engine(), "soundChargeBlue"));
  // Nothing is playing any more, so this step must send no stop call at all; stopping blindly in
  // every frame would fail here.
  step();
  for (const eng::SoundCall& call : runner.lastSoundCalls()) EXPECT_NE(call.kind, eng::SoundCall::Kind::Stop);
}

TEST_F(GenericStates, StandsOnTheOpponentWithoutFallingThroughIt) {
  startFight();
  // The same x as player one puts the opponent right under the fall. y grows downward, so a box
  // bottom no greater than the other's top means that player one is still above it.
  p2().x = 700;
  p1().y = 500;
  for (int k = 0; k < 40; ++k) {
    step();
    EXPECT_LE(p1().shape().box.bottom, p2().shape().box.top + 1e-6);
  }
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

// ------------------------------------------------------------------ EnemyState_Normal

TEST_F(GenericStates, OpponentNormalHandsOverToTheComputersIdleAtOnce) {
  startFight();
  p2().state = states::EnemyState_Normal;
  // A leftover walking speed, so that the zero checked after the step has something to clear.
  p2().xspeed = 3;
  step();
  EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));
  EXPECT_EQ(p2().xspeed, 0);
}

}  // namespace
}  // namespace duel::testing
