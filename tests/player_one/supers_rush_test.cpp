#include <gtest/gtest.h>

#include "art/fighters.h"

#include "tests/player_one/supers_fixture.h"

namespace duel::testing {
namespace {

struct Rush {
  std::string_view state;
  double confirmImage;  // where a miss ends it
  double spendImage;    // where a confirmed rush spends its ki
  double endImage;      // where a confirmed rush leaves
  StateRef endsIn;
  int head;             // the member it fires with the opponent to its right; 0: none
  double drainFrom = 0, drainTo = 0;  // the drain window, strictly between
};

const StateRef hold1 = states::PlayerState_Special1Hold;
const StateRef hold2 = states::PlayerState_Special2Hold;
const StateRef normal = states::PlayerState_Normal;

const Rush kRushes[] = {
    {"PlayerState_Fighter1Form1Special2", 12, 13, 13, hold2, 3},
    // Its projectile, thrown from beside the opponent, hits at once.
    {"PlayerState_Fighter2Form1Special2", 5, 11, 11, hold2, 0},
    {"PlayerState_SelwykSpecial2", 3, 3, 14, hold2, 3},
    {"PlayerState_RamselTezSpecial1", 8, 17, 17, hold1, 1},
    {"PlayerState_RamselWixSpecial1", 7, 20, 20, hold1, 1},
    {"PlayerState_RamselWixSpecial2", 6, 21, 21, hold2, 3},
    {"PlayerState_DashelSpecial2", 3, 26, 26, normal, 0, 14, 25},
    {"PlayerState_NerithUlmSpecial2", 5, 16, 16, normal, 0, 5, 15},
    {"PlayerState_TorvikIxa2Special2", 2, 2, 13, normal, 0},
};

class Rushes : public SpecialsTest, public ::testing::WithParamInterface<Rush> {};

TEST_P(Rushes, AMissEndsItOnTheConfirmationImage) {
  const Rush& c = GetParam();
  begin(c.state);
  foeWithoutBody();
  const int n = runSpecial();
  EXPECT_EQ(n, framesTo(c.confirmImage));
  EXPECT_EQ(hero().state, normal);
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  EXPECT_DOUBLE_EQ(hero().ki, 100);  // nothing spent on a failed confirmation
  EXPECT_EQ(headCount(), 0);
  // The normal state reads the controls again.
  const double x = hero().x;
  runner.keyDown(eng::Key::D);
  for (int k = 0; k < 4; ++k) step();
  runner.keyUp(eng::Key::D);
  EXPECT_GT(hero().x, x);
}

TEST_P(Rushes, AConfirmedHitGoesOnToItsEnd) {
  const Rush& c = GetParam();
  begin(c.state);
  const double startHp = foe().hp;
  std::vector<double> hp;
  int n = 0;
  for (; n < 400 && hero().state == special_; ++n) {
    step();
    hp.push_back(foe().hp);
  }
  EXPECT_EQ(n, framesTo(c.endImage));
  EXPECT_EQ(hero().state, c.endsIn);
  EXPECT_EQ(framesSpending(), std::vector<int>{framesTo(c.spendImage)});
  EXPECT_LT(foe().hp, startHp);
  EXPECT_DOUBLE_EQ(globals(engine()).hp, 100);  // only player one's own hits touch it
  if (c.head) {
    ASSERT_EQ(headCount(), 1);
    EXPECT_NE(head(c.head), nullptr);
  } else if (c.endsIn == normal) {
    EXPECT_EQ(headCount(), 0);
    // A multi-hit rush leaves the camera following both, whatever it set after its confirmation.
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  }
  if (c.drainTo > 0) {
    // Frames strictly inside the window each take 0.35 from the opponent's own hp.
    const int first = framesTo(c.drainFrom);  // the frame on image drainFrom
    const int last = framesTo(c.drainTo) - 1;
    const int frames = last - first;
    EXPECT_NEAR(hp[static_cast<std::size_t>(first - 1)] - hp[static_cast<std::size_t>(last - 1)], frames * sp::kDrain,
                1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Rushes, ::testing::ValuesIn(kRushes),
                         [](const auto& info) { return std::string(info.param.state.substr(12)); });

TEST_F(SpecialsTest, DashelsRushHoldsTheCloseUpWhileItDrains) {
  begin("PlayerState_DashelSpecial2");
  runner.run(static_cast<std::uint64_t>(framesTo(3)));
  EXPECT_EQ(foe().state, states::EnemyState_Damage);
  EXPECT_EQ(cameraMode(engine()), CameraMode::FollowPlayerOne);  // set again after the hit
  runSpecial();
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
}

TEST_F(SpecialsTest, SelwykReleasesOnlyWhileTheOpponentIsStillHurt) {
  for (bool stillHurt : {true, false}) {
    SCOPED_TRACE(stillHurt);
    begin("PlayerState_SelwykSpecial2");
    for (int k = 0; k < framesTo(3); ++k) step();
    ASSERT_EQ(hero().state, special_);
    EXPECT_EQ(framesSpending(), std::vector<int>{framesTo(3)});
    if (!stillHurt) foe().state = DUEL_STATE(TestState_Normal);
    const int n = framesTo(3) + runSpecial();
    EXPECT_EQ(n, framesTo(14));
    EXPECT_EQ(hero().state, stillHurt ? hold2 : normal);
    EXPECT_EQ(framesSpending(), std::vector<int>{framesTo(3)});  // not given back on a late miss
    EXPECT_EQ(headCount(), stillHurt ? 1 : 0);
  }
}

TEST_F(SpecialsTest, DiagonalBeamClimbsTowardTheOpponent) {
  begin("PlayerState_Fighter1Form1Special2");
  probe_.forgetSounds();
  runSpecial();
  ASSERT_EQ(hero().state, hold2);
  EXPECT_TRUE(lastFrameStarted(art::kSpecialSound2));
  EXPECT_TRUE(lastFrameStarted("soundDraskHold"));
  SpecialHead* h = head(3);
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->hspeed, 36);
  EXPECT_DOUBLE_EQ(h->vspeed, -30);
  EXPECT_DOUBLE_EQ(h->x - h->hspeed, hero().x + 140);
  EXPECT_DOUBLE_EQ(h->y - h->vspeed, hero().y - 103 + art::kChestBelowOrigin);
  EXPECT_EQ(h->angle, 220);
  EXPECT_EQ(h->auraAngle, 40);
  EXPECT_EQ(name(h->aura), "draskTrailRight");
  ASSERT_NE(glow(), nullptr);
  EXPECT_DOUBLE_EQ(glow()->x, hero().x + 35);
  EXPECT_DOUBLE_EQ(glow()->y, hero().y - 15 + art::kChestBelowOrigin);
  EXPECT_EQ(glow()->angle, 40);
  EXPECT_TRUE(engine().exists<objFlash2>());
}

TEST_F(SpecialsTest, Fighter2sRushStepsPastTheOpponentAndFacesIt) {
  begin("PlayerState_Fighter2Form1Special2");
  runner.run(static_cast<std::uint64_t>(framesTo(5)));
  ASSERT_EQ(hero().state, special_);
  EXPECT_DOUBLE_EQ(hero().x, foe().x + 30);
  EXPECT_EQ(hero().xscale, 1);
  foeWithoutBody();  // so the projectile thrown from beside it flies on
  runSpecial();
  SpecialHead* h = head(4);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->hasAura);
  EXPECT_DOUBLE_EQ(h->hspeed, -36);
  EXPECT_EQ(h->xscale, -1);
}

TEST_F(SpecialsTest, RamselWixsRushNeverPlacesTheFighterInsideAWall) {
  struct Case {
    double foeX;
    double placed;  // from the opponent
  };
  for (const Case c : {Case{900, -30}, Case{1660, 30}, Case{60, 30}}) {
    SCOPED_TRACE(c.foeX);
    begin("PlayerState_RamselWixSpecial2", c.foeX);
    foeWithoutBody();
    runner.run(static_cast<std::uint64_t>(framesTo(4)));
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.placed);
    EXPECT_FALSE(insideWall(hero()));
  }
}

// A dash lands on the near side of the opponent; with the fighter pressed
// against a wall and the opponent close, that place is inside the wall.
TEST_F(SpecialsTest, RushDashesNeverLeaveTheFighterInsideAWall) {
  for (std::string_view state : {"PlayerState_SelwykSpecial2", "PlayerState_DashelSpecial2"}) {
    for (double dir : {-1.0, 1.0}) {
      SCOPED_TRACE(::testing::Message() << state << " wall " << dir);
      begin(state);
      foeWithoutBody();
      double face = hero().x;
      while (!engine().placeMeeting(hero(), face + dir, hero().y, eng::typeOf<objPared>())) face += dir;
      hero().x = face;
      foe().x = face - dir * 30;
      for (int k = 0; k < 120 && hero().state == special_; ++k) {
        step();
        ASSERT_FALSE(insideWall(hero())) << "frame " << k + 1;
      }
    }
  }
}

// The objHitbox of this rush is made in camera mode 1 and still hits in its creation frame.
TEST_F(SpecialsTest, TorvikIxa2sRushHitsWithHitboxesMadeInTheCloseUp) {
  begin("PlayerState_TorvikIxa2Special2");
  runner.run(static_cast<std::uint64_t>(framesTo(2) - 1));
  EXPECT_EQ(foe().state, states::EnemyState_Damage);
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);  // the hit ended the close-up
  runSpecial();
  EXPECT_EQ(hero().state, normal);
}

}  // namespace
}  // namespace duel::testing
