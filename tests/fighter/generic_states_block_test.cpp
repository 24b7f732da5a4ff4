// Blocking and the special holds.
#include <gtest/gtest.h>

#include "tests/fighter/generic_states_fixture.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

using eng::Key;

// ------------------------------------------------------------------ block

TEST_F(GenericStates, BlockOnTheGroundUntilReleased) {
  startFight();
  press(Key::T);
  press(Key::G);  // block wins over a teleport pressed with it
  press(Key::W);  // and over a jump
  step();
  lift(Key::G);
  // Both keys were down for the one frame in which the block was chosen, so that frame alone
  // decides between the three.
  lift(Key::W);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
  // Up is negative, so a jump would show here as a speed below 0.
  EXPECT_GE(p1().yspeed, 0);
  // Entering the teleport clears this flag; still true, it shows that the teleport was not even
  // begun.
  EXPECT_TRUE(p1().canTeleport);
  step();
  EXPECT_EQ(p1().action, Action::Block);
  EXPECT_EQ(p1().xspeed, 0);
  step(5);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
  lift(Key::T);
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

TEST_F(GenericStates, BlockInTheAirFallsByGravityAndTurnsToTheGroundPose) {
  startFight();
  // The jump gets one frame to leave the ground before the block key goes down.
  tap(Key::W);
  press(Key::T);
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Block);
  // Read after the entry frame, so the difference below is the gravity of a single blocking frame,
  // 0.4 for this fighter.
  double before = p1().yspeed;
  step();
  EXPECT_EQ(p1().action, Action::AirBlock);
  EXPECT_NEAR(p1().yspeed - before, p1().grav, 1e-12);
  EXPECT_EQ(p1().xspeed, 0);
  // The count bounds the wait: a fighter that never lands fails the pose check below instead of
  // hanging the test.
  for (int k = 0; k < 100 && !p1().grounded; ++k) step();
  step();
  EXPECT_EQ(p1().action, Action::Block);
  // Released while the camera is in a close-up: missed, the block goes on.
  setMode(CameraMode::FollowOpponent);
  lift(Key::T);
  step();
  setMode(CameraMode::Fight);
  step(3);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
}

// ------------------------------------------------------------------ holds

struct HoldCase {
  const char* name;
  Side side;
  // Heads 1 and 2 keep the first hold going, 3 and 4 the second.
  int head;  // 1 to 4
  // The state put straight into the fighter, without the special that would lead to it.
  StateRef hold;
  Action pose;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class Holds : public GenericStates, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Holds, LastWhileAHeadOfThePairExists) {
  const HoldCase& c = GetParam();
  startFight();
  Fighter& user = c.side == Side::PlayerOne ? static_cast<Fighter&>(p1()) : static_cast<Fighter&>(p2());
  user.state = c.hold;
  user.xspeed = 0;
  eng::Instance& head = engine().create(specialHeadType(c.side, c.head), user.x, user.y);
  engine().create(specialGlowType(c.side), user.x, user.y);
  createSpecialWall(engine(), user.x, user.y);
  // Starts in the user's own close-up, so that the hold's first frame can be seen to end it and to
  // remove the wall.
  setMode(c.side == Side::PlayerOne ? CameraMode::FollowPlayerOne : CameraMode::FollowOpponent);
  step();
  EXPECT_EQ(user.action, c.pose);
  EXPECT_EQ(ref().special, CameraMode::Fight);
  EXPECT_FALSE(engine().exists<objSpecialWall>());
  // Nothing but the head's existence is needed for the hold to go on, and the glow stays with it.
  step(5);
  EXPECT_EQ(user.state, c.hold);
  EXPECT_TRUE(engine().exists(specialGlowType(c.side)));
  // The other pair's head does not keep this hold.
  const int otherPair = c.head <= 2 ? 3 : 1;
  // Made before the first head goes, so a head of this side exists throughout. With head 2 the
  // other is 3, with head 4 it is 1; a hold that accepted any head would wrongly last.
  engine().create(specialHeadType(c.side, otherPair), 100, 100);
  head.destroy();
  step();
  EXPECT_FALSE(engine().exists(specialGlowType(c.side)));
  if (c.side == Side::PlayerOne) {
    EXPECT_EQ(user.state, states::PlayerState_Normal);
  } else {
    // The opponent goes to the state in the IAState_Normal slot, which useRealStates fills with
    // GsState_Idle.
    EXPECT_EQ(user.state, DUEL_STATE(GsState_Idle));
    EXPECT_EQ(user.timer(fighter_timer::kDecision), 10);
  }
}

// Each number of a pair is used at least once, spread over the two sides, as the pairing is the
// same for both.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Holds,
    ::testing::Values(HoldCase{"P1Hold1Left", Side::PlayerOne, 1, states::PlayerState_Special1Hold, Action::Special1Hold},
                      HoldCase{"P1Hold1Right", Side::PlayerOne, 2, states::PlayerState_Special1Hold, Action::Special1Hold},
                      HoldCase{"P1Hold2", Side::PlayerOne, 4, states::PlayerState_Special2Hold, Action::Special2Hold},
                      HoldCase{"OppHold1", Side::Opponent, 1, states::EnemyState_Special1Hold, Action::Special1Hold},
                      HoldCase{"OppHold2", Side::Opponent, 3, states::EnemyState_Special2Hold, Action::Special2Hold}),
    CaseName{});

TEST_F(GenericStates, HoldWithNoHeadEndsOnItsFirstFrameAndOnlyTheSecondStopsWalking) {
  startFight();
  p1().state = states::PlayerState_Special1Hold;
  p2().state = states::EnemyState_Special2Hold;
  putInAir(p2(), 500);
  p2().xspeed = 2;
  p2().yspeed = -1;
  // GsState_Idle would zero xspeed and add 0.2 to yspeed. The 2 and -1 left after this step show
  // that the hold only put the idle state in place, and that it first runs in the next frame.
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));
  EXPECT_EQ(p2().xspeed, 2);  // the opponent's holds change no speed
  EXPECT_EQ(p2().yspeed, -1);

  // Without a head of the second pair this hold would end at once, like the two above.
  eng::Instance& head = engine().create(specialHeadType(Side::PlayerOne, 3), 100, 100);
  p1().state = states::PlayerState_Special2Hold;
  p1().xspeed = 7;
  step();
  EXPECT_EQ(p1().xspeed, 0);
  head.destroy();
}

}  // namespace
}  // namespace duel::testing
