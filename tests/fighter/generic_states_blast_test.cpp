// Blasts and the teleport.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/fighter/generic_states_fixture.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

using eng::Key;

// ------------------------------------------------------------------ blasts

// Blasts of player one's own kind that exist now.
std::vector<eng::Instance*> blastsOf(eng::Engine& e, BlastKind kind) { return e.all(blastType(kind)); }

// The first step takes the press, enters the state, clears canShoot and sets the shoot timer to
// 30. The loop counts its frames from there, so after five waiting frames the first blast appears
// in frame 6, and the next ones in 13 and 20.
TEST_F(GenericStates, BlastsFiveFramesAfterEntryThenEverySevenWhileHeld) {
  startFight();
  press(Key::F);
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Shoot);
  EXPECT_FALSE(p1().canShoot);
  EXPECT_EQ(p1().timer(fighter_timer::kShoot), 30);
  std::set<std::uint64_t> seen;
  std::vector<int> fired;
  eng::InstanceId first;
  std::vector<double> firstX;
  // Twenty-one frames take in the third blast at 20 and stop short of a fourth, which would be due
  // at 27.
  for (int frame = 1; frame <= 21; ++frame) {
    step();
    if (frame == 1) {
      EXPECT_EQ(p1().action, Action::Shoot);
    }
    EXPECT_EQ(p1().xspeed, 0);
    for (eng::Instance* b : blastsOf(engine(), BlastKind::objBullet1)) {
      // A blast is listed again in each frame it lives, so its id is remembered and it counts
      // once, in the frame where it first shows.
      if (!seen.insert(b->id().value()).second) continue;
      fired.push_back(frame);
      EXPECT_TRUE(started("soundKi"));
      EXPECT_DOUBLE_EQ(b->y, p1().y - 5);
      if (!first.valid()) first = b->id();
    }
    // Followed by id: the blast goes once it reaches the opponent.
    const eng::Instance* b = first.valid() ? engine().find(first) : nullptr;
    if (b && b->live()) firstX.push_back(b->x);
  }
  EXPECT_EQ(fired, (std::vector<int>{6, 13, 20}));
  // Three blasts at 5 ki each: 100 - 15 = 85.
  EXPECT_EQ(p1().ki, 85);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet2).empty());
  // 80 pixels out of the hand, then 30 a frame.
  ASSERT_GE(firstX.size(), 3u);
  EXPECT_DOUBLE_EQ(firstX[0], 700 + 80);
  EXPECT_DOUBLE_EQ(firstX[1] - firstX[0], 30);
  EXPECT_DOUBLE_EQ(firstX[2] - firstX[1], 30);
  lift(Key::F);
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

TEST_F(GenericStates, BlastsHeldAtAnOpponentStandingRightInFrontHurtItEveryOne) {
  startFight();
  // Closer than the blast's first 80 px: each one met the opponent on its way out.
  p1().x = 1070;
  p2().x = 1100;
  press(Key::F);
  // One frame to enter the state, then the 21 that hold three blasts.
  step(22);
  lift(Key::F);
  EXPECT_EQ(p1().ki, 85);  // three blasts
  EXPECT_NEAR(p2().hp, 100 - 3 * 0.8, 1e-9);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet1).empty());
}

TEST_F(GenericStates, ExactlyFiveKiFiresOneBlastThenReturns) {
  startFight();
  p1().ki = 5;
  p1().x = 1100;
  p2().x = 700;  // the opponent on the left: the left-flying blast
  press(Key::F);
  // The entry frame and five waiting frames; the blast comes in the step after these.
  step(6);
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
  step();
  EXPECT_EQ(blastsOf(engine(), BlastKind::objBullet2).size(), 1u);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet1).empty());
  EXPECT_EQ(p1().ki, 0);
  // With ki at 0 the state ends one frame after the blast although F is still down, and the ten
  // frames further on show that the held key does not start it again.
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  step(10);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  lift(Key::F);
}

TEST_F(GenericStates, BlastsWaitInACloseUpAndAReleaseThereIsMissed) {
  startFight();
  press(Key::F);
  step();
  setMode(CameraMode::FollowOpponent);
  lift(Key::F);
  // With the fight running, these 20 frames would bring three blasts and cost 15 ki, so ki still
  // at 100 shows that none was fired.
  step(20);
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
  EXPECT_EQ(p1().ki, 100);
  setMode(CameraMode::Fight);
  // F has been up since the close-up, yet a frame back in fight mode does not end the state: the
  // release itself has to fall in a frame where the fight runs.
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
}

// ------------------------------------------------------------------ teleport

struct TeleportCase {
  const char* name;
  double heroX, foeX;
  // 40 pixels past the opponent as seen from heroX, or 40 pixels on the near side when a wall
  // leaves no room behind.
  double expectedX;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failed
// case instead of the raw bytes of the struct.
void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.name; }

class Teleports : public GenericStates, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleports, PlacesFortyPixelsBehindOrInFrontOfAWall) {
  const TeleportCase& c = GetParam();
  startFight();
  p1().x = c.heroX;
  p2().x = c.foeX;
  press(Key::G);
  // This step only enters the state and takes the permission. The move, its sound, the 30 ki and
  // the return to Normal come together in the next one.
  step();
  lift(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Teleport);
  EXPECT_FALSE(p1().canTeleport);
  EXPECT_EQ(p1().x, c.heroX);
  step();
  EXPECT_TRUE(started("soundTeleport"));
  EXPECT_EQ(p1().x, c.expectedX);
  EXPECT_EQ(p1().y, kStandY);
  EXPECT_EQ(p1().ki, 70);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p1().timer(fighter_timer::kTeleport), 50);
  // After 49 frames the timer of 50 stands at 1; one more runs it out, and onTimer sets
  // canTeleport.
  step(49);
  EXPECT_FALSE(p1().canTeleport);
  step();
  EXPECT_TRUE(p1().canTeleport);
}

// Seen from 700, an opponent at 1100 gives 1100 + 40 = 1140. At equal x the spot is on the left:
// 900 - 40 = 860. Behind an opponent at 1740 would be 1780, so the near side, 1700, is taken; at
// 60 the 20 becomes 100 in the same way.
INSTANTIATE_TEST_SUITE_P(Placements, Teleports,
                         ::testing::Values(TeleportCase{"opponent right", 700, 1100, 1140},
                                           TeleportCase{"opponent left", 1100, 700, 660},
                                           TeleportCase{"same x", 900, 900, 860},
                                           TeleportCase{"right wall behind", 700, 1740, 1700},
                                           TeleportCase{"left wall behind", 1100, 60, 100}),
                         CaseName{});

TEST_F(GenericStates, TeleportNeedsKiAndPermission) {
  startFight();
  // One short of the 30 that a teleport costs.
  p1().ki = 29;
  tap(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  p1().ki = 100;
  p1().canTeleport = false;
  tap(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p1().x, 700);
}

TEST_F(GenericStates, TeleportCutByAHitInACloseUpGivesThePermissionBack) {
  startFight();
  tap(Key::G);
  ASSERT_EQ(p1().state, states::PlayerState_Teleport);
  setMode(CameraMode::FollowOpponent);
  step(3);
  EXPECT_EQ(p1().action, Action::Teleport);
  EXPECT_EQ(p1().x, 700);
  // A hit replaces the waiting teleport.
  p1().state = states::PlayerState_Hurt;
  // The state is set by hand, so its timer must be too: running out is what brings Normal back,
  // through onTimer.
  p1().setTimer(fighter_timer::kHurt, 5);
  setMode(CameraMode::Fight);
  step(10);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  // The price is paid with the move and not on entry, so a teleport cut short costs nothing.
  EXPECT_EQ(p1().ki, 100);
  step(40);
  EXPECT_TRUE(p1().canTeleport);
}

}  // namespace
}  // namespace duel::testing
