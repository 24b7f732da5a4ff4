#include <gtest/gtest.h>

#include "art/catalogue.h"
#include "opponents/poses.h"
#include "tests/opponents/expected_moves.h"
#include "tests/opponents/powers_fixture.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;

// Every slot of every computer opponent holds its move, and every special's
// pose has more images than the special waits for.
TEST_F(OpponentSpecials, EverySlotIsFilledAndEveryPoseReachesItsLastImage) {
  setupOpponents(engine());
  EXPECT_TRUE(unfilledMoveSlots().empty()) << unfilledMoveSlots().front();
  for (const OpponentRow& r : opponentRoster()) {
    const auto& plan = plannedSlots(r);
    for (Slot s : {Slot::form0special1, Slot::form0special2, Slot::form1special1, Slot::form1special2}) {
      const std::string& state = plan[static_cast<std::size_t>(s)];
      if (state.empty()) continue;
      SCOPED_TRACE(::testing::Message() << r.name << " " << state);
      const StateRef special = opponentMove(state);
      const auto pose = specials::poseOfSpecial(special);
      ASSERT_TRUE(pose);
      const int form = s == Slot::form1special1 || s == Slot::form1special2 ? 1 : 0;
      const auto specs = poseSpecs(r, r.formMax == 0 ? 0 : form);
      ASSERT_TRUE(specs);
      const PoseTable poses = resolvePoses(engine(), *specs);
      const PoseRow& p = poses[static_cast<std::size_t>(actionCode(*pose))];
      EXPECT_GT(engine().sprites().get(p.sprite).imageCount, specials::lastImageWaitedFor(special));
    }
  }
  for (const specials::ProjectileRow& row : os::projectileRows()) {
    if (!row.shot.stillOn) continue;
    EXPECT_GT(engine().sprites().get(engine().sprites().require(row.shot.sprite)).imageCount, *row.shot.stillOn)
        << row.state;
  }
}

// ------------------------------------------------------------------ held beams

// Every side's held-beam rows are run in one table: tests/fighter/specials_beams_test.cpp.

TEST_F(OpponentSpecials, PlayerOneAtTheSameXGetsTheRightHandHead) {
  begin("IAState_Fighter1Form0Special1", 0);
  hero().x = ia().x;
  runSpecial();
  ASSERT_NE(head(2), nullptr);
  EXPECT_GT(head(2)->hspeed, 0);
}

// Beside player one on image 5 (right of it with a wall just beyond, else left),
// then 90 px past it on the release, beaming back toward it.
TEST_F(OpponentSpecials, RamselTezLeapsPastPlayerOneAndBeamsBack) {
  for (bool wallBeyond : {false, true}) {
    SCOPED_TRACE(wallBeyond ? "wall beyond player one" : "open room");
    begin("IAState_RamselTezSpecial2", -300);
    hero().x = wallBeyond ? wallFace(ia(), 1) - 60 : 700;
    const double p1x = hero().x;
    runToImage(6);
    EXPECT_DOUBLE_EQ(ia().x, p1x + (wallBeyond ? 30 : -30));
    EXPECT_FALSE(insideWall(ia()));
    runSpecial();
    EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
    EXPECT_DOUBLE_EQ(ia().ki, 0);
    EXPECT_EQ(startedInAll("soundDrask"), 0);
    EXPECT_EQ(startedInAll("soundDraskHold"), 1);
    EXPECT_FALSE(insideWall(ia()));
    if (!wallBeyond) {
      EXPECT_DOUBLE_EQ(ia().x, p1x + 60);
      ASSERT_NE(head(3), nullptr);  // flies left, back at player one
      EXPECT_DOUBLE_EQ(head(3)->x - head(3)->hspeed, ia().x - 152);
      EXPECT_DOUBLE_EQ(head(3)->hspeed, -25);
      EXPECT_DOUBLE_EQ(glow()->x, ia().x - 7);
    } else {
      EXPECT_DOUBLE_EQ(ia().x, p1x - 60);
      ASSERT_NE(head(4), nullptr);
      EXPECT_GT(head(4)->hspeed, 0);
    }
  }
}

// A hit before the release: nothing flies, no ki is spent.
TEST_F(OpponentSpecials, AHitDuringTheWindUpSpendsNothing) {
  begin("IAState_QuenlarIxaSpecial1");
  runToImage(5);
  ia().state = states::EnemyState_Damage;
  for (int k = 0; k < 40; ++k) runner.step();
  EXPECT_EQ(headCount(), 0);
  EXPECT_DOUBLE_EQ(ia().ki, 100);
}

// ------------------------------------------------------------------ free projectiles

// Every side's free-projectile rows are run in one table: tests/fighter/specials_projectiles_test.cpp.

// Above: 50 px beyond player one and 40 above, or on the near side with a wall
// 60 px beyond it; beside: the same with 60 and 70 at the fighter's height.
TEST_F(OpponentSpecials, PlacementsBeyondPlayerOne) {
  struct Case {
    std::string_view state;
    bool wallBeyond;
    double dx, dy;
  };
  for (const Case& c : {Case{"IAState_Fighter1Form0Special2", false, -50, -40},
                        Case{"IAState_Fighter1Form0Special2", true, 50, -40},
                        Case{"IAState_NerithSpecial2", false, -60, 0},
                        Case{"IAState_NerithSpecial2", true, 60, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.state << (c.wallBeyond ? " wall" : " open"));
    begin(c.state);
    // Player one on the fighter's left, the left wall just beyond it or far away.
    hero().x = c.wallBeyond ? wallFace(ia(), -1) + 40 : 700;
    const double p1x = hero().x, y = ia().y;
    step();
    EXPECT_DOUBLE_EQ(ia().x, p1x + c.dx);
    EXPECT_DOUBLE_EQ(ia().y, c.dy ? hero().y + c.dy : y);
  }
}

TEST_F(OpponentSpecials, StepPlacesTheFighterInFrontOfPlayerOneOnImageFive) {
  begin("IAState_ImvaraSpecial2");
  runToImage(5);
  const double scale = ia().xscale;
  step();
  EXPECT_DOUBLE_EQ(ia().x, hero().x + 45 * scale);
}

// Dashel's projectile is of the other pair: it is free the frame after the release.
TEST_F(OpponentSpecials, DashelsFirstSpecialFreesTheFighterWhileItsProjectileFlies) {
  begin("IAState_DashelSpecial1");
  bodiless(hero());
  runSpecial();
  runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_EQ(ia().timer(fighter_timer::kDecision), 10);
  EXPECT_EQ(headCount(), 1);
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

// A missing projectile keeps its user in the hold until its four seconds end.
TEST_F(OpponentSpecials, AStillProjectileHoldsItsUserForFourSeconds) {
  begin("IAState_PyndorSpecial1", -600);
  runSpecial();
  int frames = 0;
  while (ia().state == states::EnemyState_Special1Hold && frames < 400) {
    runner.step();
    ++frames;
  }
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_NEAR(frames, 4 * eng::kFramesPerSecond, 2);
}

// ------------------------------------------------------------------ the clash

// An opponent's beam meets player one's head-on: both sides' objects clash.
TEST_F(OpponentSpecials, OpponentBeamsClashWithPlayerOnes) {
  begin("IAState_Fighter1Form0Special1", -600);
  runSpecial();
  SpecialHead* theirs = head(1);
  ASSERT_NE(theirs, nullptr);
  auto& mine = static_cast<SpecialHead&>(
      engine().create(specialHeadType(Side::PlayerOne, 1), hero().x + 100, theirs->y));
  mine.show(engine().sprites().require("drask4"));
  mine.hspeed = 25;
  hero().state = states::PlayerState_Special1Hold;  // or player one's head would go at once
  int frames = 0;
  while (headCount() > 0 && frames < 60) {
    runner.step();
    ++frames;
  }
  EXPECT_EQ(headCount(), 0) << "the opponent's head never met player one's";
  EXPECT_LT(frames, 20);
  EXPECT_TRUE(engine().exists<objExplosion>());
  EXPECT_EQ(engine().count(specialHeadType(Side::PlayerOne, 1)), 0);
  EXPECT_LT(hero().x, ia().x - 165);  // met between the fighters
  EXPECT_DOUBLE_EQ(ia().ki, 0);
}

}  // namespace
}  // namespace duel::testing
