#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "arena/rooms.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tests/opponents/expected_moves.h"
#include "tests/opponents/powers_fixture.h"

namespace duel::testing {
namespace {

constexpr double kTol = 1e-6;

enum class Ends { Normal, Hold1, Hold2 };
enum class Follow { None, Diagonal, Beam, Projectile };

struct RushCase {
  std::string_view state;
  double test;     // the image player one's state is looked at (first look)
  StateRef hurt;   // what it must show
  Ends ends;
  Follow follow;
  double drain;    // per frame, 0: none
  double drainFrom, drainTo;  // strictly between (Torvik: below drainTo on frames without its hitbox)
};

const StateRef kHurt = states::PlayerState_Hurt;
const StateRef kHurt2 = states::PlayerState_Hurt2Special;
const StateRef kHurt3 = states::PlayerState_Hurt3Special;

// clang-format off
const RushCase kRushes[] = {
    {"IAState_Fighter1Form1Special2", 12, kHurt3, Ends::Hold2,  Follow::Diagonal,   0,    0, 0},
    {"IAState_Fighter2Form1Special2",  6, kHurt2, Ends::Hold2,  Follow::Projectile, 0,    0, 0},
    {"IAState_TorvikIxa2Special2",     2, kHurt,  Ends::Normal, Follow::None,       0.1, -1, 11},
    {"IAState_DashelSpecial2",         3, kHurt,  Ends::Normal, Follow::None,       0.35, 14, 25},
    {"IAState_SelwykSpecial2",         3, kHurt3, Ends::Hold2,  Follow::Diagonal,   0,    0, 0},
    {"IAState_NerithUlmSpecial2",      5, kHurt,  Ends::Normal, Follow::None,       0.35, 5, 15},
    {"IAState_RamselTezSpecial1",      8, kHurt,  Ends::Hold1,  Follow::Beam,       0,    0, 0},
    {"IAState_RamselWixSpecial1",      7, kHurt,  Ends::Hold1,  Follow::Beam,       0,    0, 0},
    {"IAState_RamselWixSpecial2",      6, kHurt,  Ends::Hold2,  Follow::Beam,       0,    0, 0},
};
// clang-format on

void PrintTo(const RushCase& c, std::ostream* os) { *os << c.state; }

class RushCases : public OpponentSpecials, public ::testing::WithParamInterface<RushCase> {
 protected:
  void beginRush(const RushCase& c, StateRef playerOneShows) {
    begin(c.state, -300);
    bodiless(hero());  // only the drains lower its hp
    pin_ = playerOneShows;
  }
};

// Player one not in the hurt the strike causes (untouched, or blocking it):
// the rush ends on the frame of the test, camera back to 0, no ki spent.
TEST_P(RushCases, MissedOrBlockedEndsAtTheTestWithNothingSpent) {
  const RushCase& c = GetParam();
  for (StateRef shows : {states::PlayerState_Normal, states::PlayerState_BlockDamage}) {
    SCOPED_TRACE(shows.name());
    beginRush(c, shows);
    runSpecial();
    EXPECT_EQ(ia().state, states::IAState_Normal);
    EXPECT_GE(lastImage(), c.test - kTol);
    EXPECT_LT(lastImage(), c.test + 1);
    EXPECT_EQ(ref().special, CameraMode::Fight);
    EXPECT_DOUBLE_EQ(ia().ki, 100);
    EXPECT_EQ(headCount(), 0);
    EXPECT_FALSE(insideWall(ia()));
  }
}

// Player one shows the hurt: the rush goes on to its end, spends its 100 ki
// once, drains player one's own hp (never the match's) and fires its follow-up.
TEST_P(RushCases, ConfirmedRunsToItsEnd) {
  const RushCase& c = GetParam();
  beginRush(c, c.hurt);
  const double hp = hero().hp, matchHp = g().hp;
  runSpecial();
  ComputerOpponent& f = ia();
  switch (c.ends) {
    case Ends::Normal: EXPECT_EQ(f.state, states::IAState_Normal); break;
    case Ends::Hold1: EXPECT_EQ(f.state, states::EnemyState_Special1Hold); break;
    case Ends::Hold2: EXPECT_EQ(f.state, states::EnemyState_Special2Hold); break;
  }
  EXPECT_DOUBLE_EQ(f.ki, 0);
  EXPECT_DOUBLE_EQ(g().hp, matchHp);
  EXPECT_FALSE(insideWall(f));

  if (c.drain > 0 && c.drainFrom >= 0) {
    int frames = 0;
    for (double image : images_) frames += image > c.drainFrom + kTol && image < c.drainTo - kTol;
    EXPECT_GT(frames, 0);
    EXPECT_NEAR(hero().hp, hp - frames * c.drain, 1e-9);
  } else if (c.drain > 0) {
    const double drained = (hp - hero().hp) / c.drain;
    EXPECT_GE(drained, 1 - kTol);
    EXPECT_NEAR(drained, std::round(drained), 1e-6);
  } else {
    EXPECT_DOUBLE_EQ(hero().hp, hp);
  }

  const int member = (c.ends == Ends::Hold1 ? 1 : 3) + (clearlyBelow(hero().x, f.x) ? 0 : 1);
  SpecialHead* h = head(member);
  switch (c.follow) {
    case Follow::None: EXPECT_EQ(headCount(), 0); break;
    case Follow::Diagonal:
      ASSERT_NE(h, nullptr);
      EXPECT_TRUE(h->hasAura);
      EXPECT_DOUBLE_EQ(h->vspeed, -30);
      EXPECT_DOUBLE_EQ(std::abs(h->hspeed), 36);
      EXPECT_DOUBLE_EQ(h->y - h->vspeed, f.y - 103 + kChest);
      EXPECT_EQ(name(h->aura), "draskTrailRight");
      EXPECT_EQ(h->auraAngle, h->hspeed > 0 ? 40 : 140);
      EXPECT_EQ(h->angle, h->hspeed > 0 ? 220 : 140);
      ASSERT_NE(glow(), nullptr);
      EXPECT_DOUBLE_EQ(glow()->y, f.y - 15 + kChest);
      EXPECT_TRUE(probe_.lastFrameStarted("soundThalm"));
      break;
    case Follow::Beam:
      ASSERT_NE(h, nullptr);
      EXPECT_TRUE(h->hasAura);
      EXPECT_DOUBLE_EQ(std::abs(h->hspeed), 25);
      EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + (h->hspeed > 0 ? 165 : -165));
      EXPECT_EQ(name(h->sprite()), h->hspeed > 0 ? "drask4" : "drask5");
      EXPECT_TRUE(probe_.lastFrameStarted("soundDraskHold"));
      break;
    case Follow::Projectile:
      ASSERT_NE(h, nullptr);
      EXPECT_FALSE(h->hasAura);
      EXPECT_DOUBLE_EQ(std::abs(h->hspeed), 36);
      EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + (h->hspeed > 0 ? 20 : -20));
      EXPECT_DOUBLE_EQ(h->y, f.y - 6 + kChest);
      EXPECT_EQ(name(h->sprite()), "sFighter2Special");
      EXPECT_EQ(glow(), nullptr);
      EXPECT_TRUE(engine().exists<objFlash2>());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RushCases, ::testing::ValuesIn(kRushes),
                         [](const auto& info) { return std::string(info.param.state); });

TEST(OpponentSpecialRows, EveryRushIsWrittenHere) { expectSameStates("rushes", os::rushRows(), kRushes); }

// ------------------------------------------------------------------ single rushes

// Against the real player one, whose launch ends on the frame of image 14 at
// 30 frames a second: the beam test runs from image 13, where player one is
// still launched, and beams.
TEST(OpponentSpecialsRealFight, SelwykBeamsAfterItsOwnLaunch) {
  eng::HeadlessRunner runner(setupGame, 5);
  runner.step();
  eng::Engine& e = runner.engine();
  enterFightDirectly(e, DirectFight{FighterNumber(0), fighter_numbers::objIASelwyk, 0, false});
  runner.step();
  ASSERT_EQ(e.room(), rooms::Fight_LocalVS);
  ASSERT_NE(referee(e), nullptr);
  for (int k = 0; k < 300 && referee(e)->special != CameraMode::Fight; ++k) runner.step();
  ASSERT_TRUE(playerOne(e) && opponent(e));
  objPlayer1& p1 = *playerOne(e);
  objPlayer2& f = *opponent(e);
  for (int k = 0; k < 60 && !(p1.grounded && f.grounded); ++k) runner.step();
  f.setTimer(fighter_timer::kDecision, 0);
  p1.x = f.x - 300;
  f.ki = 100;
  const StateRef special = opponentMove("IAState_SelwykSpecial2");
  f.state = special;
  bool launched = false;
  for (int k = 0; k < 200 && f.state == special; ++k) {
    runner.step();
    launched = launched || p1.state == states::PlayerState_Hurt3Special;
  }
  EXPECT_TRUE(launched);
  EXPECT_EQ(f.state, states::EnemyState_Special2Hold);
  EXPECT_LT(f.ki, 10);  // spent at the test, nothing at the beam
}

// Player one has come down by the beam's test: the ki is gone, no beam, and the camera is back.
TEST_F(OpponentSpecials, SelwykWithoutItsLaunchAtTheBeamGoesBackInCameraZero) {
  begin("IAState_SelwykSpecial2", -300);
  bodiless(hero());
  pin_ = states::PlayerState_Hurt3Special;
  runToImage(13);
  pin_ = states::PlayerState_Normal;
  setCameraMode(engine(), CameraMode::FollowOpponent);
  runSpecial();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  EXPECT_EQ(headCount(), 0);
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

// Dashel's drain goes on while player one is not hurt, making no hitbox then.
TEST_F(OpponentSpecials, DashelDrainsEvenWhilePlayerOneIsNotHurt) {
  begin("IAState_DashelSpecial2", -300);
  bodiless(hero());
  pin_ = states::PlayerState_Hurt;
  runToImage(15);
  pin_ = states::PlayerState_Normal;
  engine().destroyAll(hitKindType(HitKind::objHitbox1));
  const double hp = hero().hp;
  step();
  EXPECT_NEAR(hero().hp, hp - 0.35, 1e-9);
  EXPECT_EQ(ia().state, special_);
  EXPECT_EQ(ref().special, CameraMode::FollowOpponent);  // set again by the test
}

// The dash and the placements never leave the fighter inside a wall, however
// close to one player one stands.
TEST_F(OpponentSpecials, RushPlacementsStayOutOfTheWalls) {
  for (std::string_view state : {"IAState_DashelSpecial2", "IAState_RamselWixSpecial2"}) {
    for (double dir : {-1.0, 1.0}) {
      SCOPED_TRACE(::testing::Message() << state << " wall " << (dir < 0 ? "left" : "right"));
      begin(state, -300);
      pin_ = states::PlayerState_Hurt;
      hero().x = wallFace(ia(), dir) - dir * 5;
      bodiless(hero());
      // Facing away from player one, the dash lands on its far side, in the wall.
      ia().xscale = dir < 0 ? 1 : -1;
      for (int k = 0; k < 120 && ia().state == special_; ++k) {
        step();
        ASSERT_FALSE(insideWall(ia())) << "image " << images_.back();
      }
    }
  }
}

// Wix's second rush places itself beside player one again on image 17 and holds it still until the beam.
TEST_F(OpponentSpecials, RamselWixHoldsPlayerOneBeforeItsBeam) {
  begin("IAState_RamselWixSpecial2", -300);
  bodiless(hero());
  pin_ = states::PlayerState_Hurt;
  runToImage(18);
  hero().xspeed = 5;
  hero().yspeed = -5;
  step();
  EXPECT_DOUBLE_EQ(hero().xspeed, 0);
  EXPECT_DOUBLE_EQ(hero().yspeed, 0);
  EXPECT_DOUBLE_EQ(std::abs(ia().x - hero().x), 30);
}

}  // namespace
}  // namespace duel::testing
