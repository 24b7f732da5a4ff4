#include <gtest/gtest.h>

#include "arena/walls.h"
#include "art/sounds.h"

#include "tests/player_one/expected_rows.h"
#include "tests/player_one/powers_fixture.h"

namespace duel::testing {
namespace {

struct Rush {
  std::string_view state;
  Holder heldBy;
  Stops stop;
  Sounds entry;
  double dashImage;     // where it dashes up to the opponent ...
  double dashAcross;    // ... and stands this many px before it
  double confirmImage;  // where a miss ends it
  double spendImage;    // where a confirmed rush spends its ki
  double endImage;      // where a confirmed rush leaves
  StateRef endsIn;
  int head;             // the member it fires with the opponent to its right; 0: none
  double drainFrom = 0, drainTo = 0;  // the drain window, strictly between
};

void PrintTo(const Rush& r, std::ostream* os) { *os << caseName(r.state); }

using namespace fighter_numbers;
const StateRef hold1 = states::PlayerState_Special1Hold;
const StateRef hold2 = states::PlayerState_Special2Hold;
const StateRef normal = states::PlayerState_Normal;
constexpr Stops both = Stops::both;
constexpr Stops xOnly = Stops::xOnly;
constexpr Sounds none = Sounds::none;
constexpr Sounds chargeUp = Sounds::chargeUp;
constexpr Sounds teleport = Sounds::teleportSet;

// clang-format off
const Rush kRushes[] = {
    // state                              held by                         stop   entry     dash on px confirm spend end ends in head  drain
    {"PlayerState_Fighter1Form1Special2", held(objPlayer1Fighter1, 1, 2), both,  chargeUp, 5, 45, 12, 13, 13, hold2,  3},
    // Its projectile, thrown from beside the opponent, hits at once.
    {"PlayerState_Fighter2Form1Special2", held(objPlayer1Fighter2, 1, 2), both,  none,     2, 45,  5, 11, 11, hold2,  0},
    {"PlayerState_SelwykSpecial2",        held(objSelwyk1, 0, 2),         both,  chargeUp, 1, 45,  3,  3, 14, hold2,  3},
    {"PlayerState_RamselTezSpecial1",     held(objRamselTez1, 0, 1),      both,  teleport, 5, 45,  8, 17, 17, hold1,  1},
    {"PlayerState_RamselWixSpecial1",     held(objRamselTez1, 1, 1),      xOnly, teleport, 4, 45,  7, 20, 20, hold1,  1},
    // Placed 30 px left of the opponent, with no wall 100 px to its right.
    {"PlayerState_RamselWixSpecial2",     held(objRamselTez1, 1, 2),      both,  teleport, 4, 30,  6, 21, 21, hold2,  3},
    {"PlayerState_DashelSpecial2",        held(objDashel1, 0, 2),         both,  teleport, 1, 35,  3, 26, 26, normal, 0, 14, 25},
    {"PlayerState_NerithUlmSpecial2",     held(objNerith1, 1, 2),         xOnly, teleport, 2, 35,  5, 16, 16, normal, 0,  5, 15},
    {"PlayerState_TorvikIxa2Special2",    held(objTorvikIxa1, 1, 2),      both,  none,     1, 35,  2,  2, 13, normal, 0},
};
// clang-format on

TEST(PlayerOneRushTable, EveryRowHasItsExpectations) { expectSameStates("Rushes", sp::rushRows(), kRushes); }

class Rushes : public SpecialsTest, public ::testing::WithParamInterface<Rush> {};

TEST_P(Rushes, AMissEndsItOnTheConfirmationImage) {
  const Rush& c = GetParam();
  const std::string at(c.state);
  begin(c.heldBy, c.state);
  foeWithoutBody();
  probe_.forgetSounds();
  int n = 0, dashedOn = 0;
  double dashedTo = 0;
  while (n < 400 && hero().state == special_) {
    const double x = hero().x;
    step();
    ++n;
    if (!dashedOn && hero().x != x) {
      dashedOn = n;
      dashedTo = hero().x;
    }
  }
  EXPECT_EQ(n, framesTo(c.confirmImage)) << at << ": confirmation image " << c.confirmImage;
  EXPECT_EQ(dashedOn, framesTo(c.dashImage)) << at << ": dash image " << c.dashImage;
  EXPECT_DOUBLE_EQ(dashedTo, foe().x - c.dashAcross) << at << ": dash distance";
  expectEntrySounds(c.entry, at);
  EXPECT_EQ(hero().state, normal) << at;
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight) << at;
  EXPECT_DOUBLE_EQ(hero().ki, 100) << at;  // nothing spent on a failed confirmation
  EXPECT_EQ(headCount(), 0) << at;
  // The normal state reads the controls again.
  const double x = hero().x;
  runner.keyDown(eng::Key::D);
  for (int k = 0; k < 4; ++k) step();
  runner.keyUp(eng::Key::D);
  EXPECT_GT(hero().x, x) << at;

  expectSpeedStop(c.heldBy, c.state, c.stop);
}

TEST_P(Rushes, AConfirmedHitGoesOnToItsEnd) {
  const Rush& c = GetParam();
  const std::string at(c.state);
  begin(c.heldBy, c.state);
  const double startHp = foe().hp;
  std::vector<double> hp;
  int n = 0;
  for (; n < 400 && hero().state == special_; ++n) {
    step();
    hp.push_back(foe().hp);
  }
  EXPECT_EQ(n, framesTo(c.endImage)) << at << ": end image " << c.endImage;
  EXPECT_EQ(hero().state, c.endsIn) << at << ": ends in";
  EXPECT_EQ(framesSpending(), std::vector<int>{framesTo(c.spendImage)}) << at << ": ki spent on image " << c.spendImage;
  EXPECT_LT(foe().hp, startHp) << at;
  EXPECT_DOUBLE_EQ(globals(engine()).hp, 100) << at;  // only player one's own hits touch it
  if (c.head) {
    ASSERT_EQ(headCount(), 1) << at;
    EXPECT_NE(head(c.head), nullptr) << at << ": head " << c.head;
  } else if (c.endsIn == normal) {
    EXPECT_EQ(headCount(), 0) << at;
    // A multi-hit rush leaves the camera following both, whatever it set after its confirmation.
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight) << at;
  }
  if (c.drainTo > 0) {
    // Frames strictly inside the window each take 0.35 from the opponent's own hp.
    const int first = framesTo(c.drainFrom);  // the frame on image drainFrom
    const int last = framesTo(c.drainTo) - 1;
    const int frames = last - first;
    EXPECT_NEAR(hp[static_cast<std::size_t>(first - 1)] - hp[static_cast<std::size_t>(last - 1)], frames * 0.35,
                1e-9)
        << at << ": drain between images " << c.drainFrom << " and " << c.drainTo;
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerOne, Rushes, ::testing::ValuesIn(kRushes),
                         [](const ::testing::TestParamInfo<Rush>& info) { return caseName(info.param.state); });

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
  EXPECT_DOUBLE_EQ(h->y - h->vspeed, hero().y - 103 + kChest);
  EXPECT_EQ(h->angle, 220);
  EXPECT_EQ(h->auraAngle, 40);
  EXPECT_EQ(name(h->aura), "draskTrailRight");
  ASSERT_NE(glow(), nullptr);
  EXPECT_DOUBLE_EQ(glow()->x, hero().x + 35);
  EXPECT_DOUBLE_EQ(glow()->y, hero().y - 15 + kChest);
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
