// Dead and win, on both sides.
#include <gtest/gtest.h>

#include "tests/fighter/generic_states_fixture.h"

namespace duel::testing {
namespace {

// The referee's wait from the last dead or win pose to the end of the fight, and
// what the opponent side's end states hold its timers at: five seconds.
constexpr int kFiveSeconds = 150;

TEST_F(GenericStates, DeathInTheAirFallsInFormZeroAndLandsIntoTheDeadPose) {
  startFight();
  // Also clears yspeed, so the speeds below are built up from 0 by the dead state alone.
  putInAir(p1(), 500);
  p1().form = 1;
  p1().hp = 0;
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Dead);
  EXPECT_EQ(p1().action, Action::Damage2);
  EXPECT_EQ(p1().form, 0);
  EXPECT_EQ(p1().facing, 1);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds);
  // The fall takes three times the gravity each frame: 1.2 now and 2.4 after the next step.
  EXPECT_NEAR(p1().yspeed, 3 * 0.4, 1e-12);
  // The push adds up as well, 0.2 a frame away from the opponent on the right.
  EXPECT_NEAR(p1().xspeed, -0.2, 1e-12);
  step();
  EXPECT_NEAR(p1().xspeed, -0.4, 1e-12);
  EXPECT_NEAR(p1().yspeed, 2 * 3 * 0.4, 1e-12);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds - 1);
  int frames = 0;
  while (p1().action != Action::Dead && frames < 60) {
    step();
    ++frames;
  }
  ASSERT_EQ(p1().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  // The timer had been counting down since the death, so a full 150 here means that the landing
  // armed it afresh.
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds);
  EXPECT_EQ(p1().xspeed, 0);
  // Long enough for the dead animation to reach its last image, where it must stay.
  step(30);
  EXPECT_EQ(p1().sprite(), engine().sprites().find("Fighter1Form0Dead"));
  EXPECT_EQ(p1().image(), p1().imageCount() - 1);
  // showPose leaves the rate of this pose alone, so the 0 is the dead state's own doing.
  EXPECT_EQ(p1().imageSpeed, 0);
  EXPECT_EQ(p1().state, states::PlayerState_Dead);
  EXPECT_EQ(p2().action, Action::Win);
}

TEST_F(GenericStates, DeathWhileAlreadyLaunchedKeepsTheFormAndStartsTheTimerOnLanding) {
  startFight();
  putInAir(p1(), 560);
  p1().form = 1;
  // Already in the launch pose, the fighter skips the part of the entry that resets the form and
  // arms the referee's timer.
  p1().action = Action::Damage2;
  p2().action = Action::Win;  // so the winner's entry arms nothing either
  // Cleared, so that a value found later can come only from this death.
  ref().setTimer(kRefereeEndTimer, 0);
  p1().hp = 0;
  step();
  EXPECT_EQ(p1().form, 1);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), 0);
  for (int k = 0; k < 60 && p1().action != Action::Dead; ++k) step();
  EXPECT_EQ(p1().action, Action::Dead);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds);
}

TEST_F(GenericStates, WinnerHoldsStillAndTheOpponentsTimersNeverRunOut) {
  startFight();
  // Both would run out in the second frame; the first frame's step holds them.
  p2().setTimer(fighter_timer::kHurt, 2);
  p2().setTimer(fighter_timer::kDecision, 2);
  p1().xspeed = 4;
  p2().hp = 0;
  // One step settles both sides: the loser is on the ground and takes the dead pose without a
  // fall, and the winner stops.
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Win);
  ASSERT_EQ(p2().state, states::EnemyState_Dead);
  EXPECT_EQ(p1().action, Action::Win);
  EXPECT_EQ(p1().xspeed, 0);
  EXPECT_EQ(p1().yspeed, 0);
  EXPECT_EQ(p2().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds);
  step(40);
  // 150 - 40 = 110; a state that armed the timer in each frame would still show 150.
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kFiveSeconds - 40);  // armed on entry only
  EXPECT_EQ(p1().sprite(), engine().sprites().find("Fighter1Form0Win"));
  EXPECT_EQ(p1().image(), p1().imageCount() - 1);
  EXPECT_EQ(p1().imageSpeed, 0);
  EXPECT_EQ(p2().image(), p2().imageCount() - 1);
  // All timers are checked, not just the two set above: each one reads 150 after 41 frames, and
  // none has reached onTimer.
  for (int t = 0; t < fighter_timer::kCount; ++t) {
    EXPECT_EQ(p2().timer(t), kFiveSeconds) << t;
    EXPECT_EQ(p2().timerRuns[static_cast<std::size_t>(t)], 0) << t;
  }
}

TEST_F(GenericStates, OpponentWinsAndHoldsItsTimers) {
  startFight();
  // Would run out in the second frame and put EnemyState_Normal in place of the win, were it not
  // held.
  p2().setTimer(fighter_timer::kHurt, 2);
  p1().hp = 0;
  step();
  ASSERT_EQ(p2().state, states::EnemyState_Win);
  EXPECT_EQ(p2().action, Action::Win);
  EXPECT_EQ(p1().action, Action::Dead);
  // Covers the win animation up to its last image and many more frames than the timer had left.
  step(40);
  EXPECT_EQ(p2().image(), p2().imageCount() - 1);
  EXPECT_EQ(p2().imageSpeed, 0);
  for (int t = 0; t < fighter_timer::kCount; ++t) {
    EXPECT_EQ(p2().timer(t), kFiveSeconds) << t;
    EXPECT_EQ(p2().timerRuns[static_cast<std::size_t>(t)], 0) << t;
  }
}

TEST_F(GenericStates, OpponentDyingInTheAirIsPushedAwayFasterAndLands) {
  startFight();
  putInAir(p2(), 500);
  p2().form = 1;
  p2().hp = 0;
  step();
  ASSERT_EQ(p2().state, states::EnemyState_Dead);
  EXPECT_EQ(p2().action, Action::Damage2);
  EXPECT_EQ(p2().form, 0);
  EXPECT_EQ(p2().facing, 1);  // player one on the left
  // Three times player one's 0.2 a frame, and to the right, away from player one.
  EXPECT_NEAR(p2().xspeed, 0.6, 1e-12);
  EXPECT_NEAR(p2().yspeed, 3 * 0.2, 1e-12);
  step();
  EXPECT_NEAR(p2().xspeed, 1.2, 1e-12);
  // The slower fall needs more frames than player one's, hence the higher bound.
  for (int k = 0; k < 80 && p2().action != Action::Dead; ++k) step();
  EXPECT_EQ(p2().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  EXPECT_EQ(p2().xspeed, 0);
}

}  // namespace
}  // namespace duel::testing
