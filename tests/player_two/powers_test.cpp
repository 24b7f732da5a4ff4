#include <gtest/gtest.h>

#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "tests/opponents/expected_moves.h"
#include "tests/player_two/powers_fixture.h"

namespace duel::testing {
namespace {

namespace os = opponents::specials;
using specials::Do;

constexpr double kTol = 1e-6;

// ------------------------------------------------------------------ the rows as written

using specials::Entry;
using specials::Wall;
constexpr Wall whileNone = Wall::WhileNone;
constexpr Wall always = Wall::Always;
constexpr Entry none = Entry::None;

// Every side's held-beam rows are run in one table: tests/fighter/specials_beams_test.cpp.

TEST(PlayerTwoSpecialRows, TheSidesRulesDifferFromTheTwinsOnlyWhereTheyShould) {
  const specials::SideRules& p2 = ps::rules();
  const specials::SideRules& ia = os::kRules;
  EXPECT_EQ(p2.normal, states::EnemyState_Normal);
  EXPECT_EQ(ia.normal, states::IAState_Normal);
  EXPECT_FALSE(p2.cameraAtRelease);
  EXPECT_TRUE(ia.cameraAtRelease);
  for (double s : {25.0, 36.0}) {
    EXPECT_EQ(p2.heldSpeed(s), 18);
    EXPECT_EQ(p2.heldSpeed(-s), -18);
  }
  EXPECT_EQ(p2.heldSpeed(-30), -15);
  EXPECT_EQ(p2.heldSpeed(18), 18);
  EXPECT_EQ(ia.heldSpeed, nullptr);
  EXPECT_EQ(p2.side, ia.side);
  EXPECT_EQ(p2.closeUp, ia.closeUp);
  EXPECT_EQ(p2.hold1, ia.hold1);
  EXPECT_EQ(p2.hold2, ia.hold2);
  EXPECT_EQ(p2.otherHurt, ia.otherHurt);
  EXPECT_EQ(p2.firstMemberFliesRight, ia.firstMemberFliesRight);
  EXPECT_EQ(p2.levelAimsRight, ia.levelAimsRight);
}


// The rushes' frame written out; none dashes or places itself as its twin does.
struct RushFrame {
  std::string_view state;
  int pose;  // 1: pose 7, 2: pose 8
  specials::Stop stop;
  Wall wall;
  Entry entry;
};
constexpr specials::Stop still = specials::Stop::Both;
// clang-format off
constexpr RushFrame kRushes[] = {
    // state                             pose stop                    wall       entry
    {"EnemyState_Fighter1Form1Special2", 2,   still,                  always,    none},
    {"EnemyState_Fighter2Form1Special2", 2,   still,                  always,    none},
    // No still step: it keeps the speed it had.
    {"EnemyState_DashelSpecial2",        2,   specials::Stop::None,   whileNone, Entry::TeleportSet},
    {"EnemyState_TorvikIxa2Special2",    2,   still,                  always,    none},
    {"EnemyState_SelwykSpecial2",        2,   still,                  always,    none},
};
// clang-format on

TEST(PlayerTwoSpecialRows, RushesNeverDashAndKeepTheTwinsFrame) {
  expectSameStates("rushes", ps::rushRows(), kRushes);
  for (const specials::RushRow& r : ps::rushRows()) {
    const RushFrame* want = expected::find(kRushes, r.state);
    if (!want) continue;
    SCOPED_TRACE(r.state);
    const specials::RushRow* twin = os::rushRow(ps::twinOf(r.state));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(r.rules, &ps::rules());
    EXPECT_EQ(r.slot, want->pose);
    EXPECT_EQ(r.stop, want->stop);
    EXPECT_EQ(r.wall, want->wall);
    EXPECT_EQ(r.entry, want->entry);
    bool twinMoves = false;
    for (const specials::Event& ev : twin->events) twinMoves |= ev.what == Do::Dash;
    EXPECT_TRUE(twinMoves);
    for (const specials::Event& ev : r.events) {
      EXPECT_NE(ev.what, Do::Dash);
      EXPECT_NE(ev.what, Do::Place);
    }
  }
}

// Filled, and each pose has more images than the move waits for, or it would never come.
TEST_F(PlayerTwoSpecials, EverySpecialSlotIsFilledAndItsPoseIsLongEnough) {
  for (const PlayerTwoRow& row : playerTwoRoster())
    for (std::string_view name : {row.form0special1, row.form0special2, row.form1special1, row.form1special2}) {
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      begin(name);
      ASSERT_TRUE(special_.isSet());
      step();
      ASSERT_EQ(ia().action, *specials::poseOfSpecial(special_));
      EXPECT_GT(engine().sprites().get(ia().sprite()).imageCount, specials::lastImageWaitedFor(special_));
    }
  // Fighter1's form-1 beam is one state on both sides.
  const StateRef shared = opponentMove("EnemyState_Fighter1Form1Special1");
  EXPECT_EQ(shared.row<specials::BeamRow>(), os::beamRow("EnemyState_Fighter1Form1Special1"));
}

// ------------------------------------------------------------------ projectiles in play

// Every side's free-projectile rows are run in one table: tests/fighter/specials_projectiles_test.cpp.

// The twin's head flies level from the fighter's height; this one drops from 10 px above it.
TEST_F(PlayerTwoSpecials, QuenlarSpecial2StepsCloserAndItsHeadFalls) {
  begin("EnemyState_QuenlarIxaSpecial2", -300);
  bodiless(hero());
  runToImage(6);  // the step comes on image 5
  EXPECT_DOUBLE_EQ(ia().x, hero().x + 45 * ia().xscale);
  runSpecial();
  SpecialHead* h = head(3);
  ASSERT_NE(h, nullptr);
  const double y = h->y;
  step();
  EXPECT_DOUBLE_EQ(h->y - y, 15);
  EXPECT_DOUBLE_EQ(std::abs(h->hspeed), 18);
}

// On the first frame from image 1 (at 12 images a second, the fourth frame).
TEST_F(PlayerTwoSpecials, OrbecSpecial2ThrowsFromImage1WithoutKi) {
  begin("EnemyState_OrbecSpecial2", -300);
  runSpecial();
  EXPECT_GE(lastImage(), 1 - kTol);
  EXPECT_LT(imageBefore(), 1 - kTol);
  EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
  EXPECT_DOUBLE_EQ(ia().ki, 100);
  EXPECT_EQ(headCount(), 1);
}

// ------------------------------------------------------------------ rushes

class PlayerTwoRushes : public PlayerTwoSpecials {
 protected:
  void beginRush(std::string_view state, StateRef shows, double dx = -100) {
    begin(state, dx);
    bodiless(hero());  // only the drains lower its hp
    pin_ = shows;
  }
};

TEST_F(PlayerTwoRushes, Fighter1Form1Special2StaysPutAndBeamsDiagonallyAtHalfSpeed) {
  beginRush("EnemyState_Fighter1Form1Special2", states::PlayerState_Hurt3Special);
  const double x = ia().x;
  runSpecial();
  EXPECT_DOUBLE_EQ(ia().x, x);
  EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
  SpecialHead* h = head(3);
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->hspeed, -18);
  EXPECT_DOUBLE_EQ(h->vspeed, -15);
  EXPECT_TRUE(h->hasAura);

  beginRush("EnemyState_Fighter1Form1Special2", states::PlayerState_Normal);
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 12 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 100);
}

TEST_F(PlayerTwoRushes, Fighter2Form1Special2LooksAtImage8AndDropsASolmara) {
  beginRush("EnemyState_Fighter2Form1Special2", states::PlayerState_Normal);
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 8 - kTol);
  EXPECT_LT(lastImage(), 9);
  EXPECT_EQ(ref().special, CameraMode::Fight);
  EXPECT_DOUBLE_EQ(ia().ki, 100);

  beginRush("EnemyState_Fighter2Form1Special2", states::PlayerState_Hurt2Special);
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
  EXPECT_GE(lastImage(), 18 - kTol);
  EXPECT_LT(imageBefore(), 18 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  ASSERT_EQ(headCount(), 1);
  SpecialHead* h = nullptr;
  for (int m : {3, 4})
    if (head(m)) h = head(m);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->hasAura);
  EXPECT_EQ(name(h->sprite()), "Solmara");
  EXPECT_EQ(glow(), nullptr);
  // Toward player one, from beyond it after the far step.
  EXPECT_DOUBLE_EQ(h->hspeed, hero().x < ia().x ? -18 : 18);
  const double x = h->x, y = h->y;
  step();
  EXPECT_DOUBLE_EQ(h->y - y, 15);
  EXPECT_DOUBLE_EQ(std::abs(h->x - x), 18);
}

// Without the still step the fighter keeps drifting at the speed it came in with.
TEST_F(PlayerTwoRushes, DashelSpecial2KeepsItsSpeedDrainsSlowlyAndEndsInCameraMode0) {
  beginRush("EnemyState_DashelSpecial2", states::PlayerState_Hurt, -250);
  ia().xspeed = -2;
  const double x = ia().x, hp = hero().hp;
  const int frames = runSpecial();
  EXPECT_DOUBLE_EQ(ia().xspeed, -2);
  EXPECT_NEAR(ia().x, x - 2.0 * frames, kTol);
  int drained = 0;
  for (double image : images_) drained += image > 14 + kTol && image < 25 - kTol;
  EXPECT_GT(drained, 0);
  EXPECT_NEAR(hp - hero().hp, 0.1 * drained, 1e-9);
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  // Left alone here, the camera would stay in mode 2.
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(PlayerTwoRushes, TorvikIxa2Special2EndsInCameraMode0) {
  beginRush("EnemyState_TorvikIxa2Special2", states::PlayerState_Hurt);
  const double x = ia().x;
  runSpecial();
  EXPECT_DOUBLE_EQ(ia().x, x);
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 13 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(PlayerTwoRushes, SelwykSpecial2GivesUpAtImage12WhenPlayerOneHasLeftItsLaunch) {
  beginRush("EnemyState_SelwykSpecial2", states::PlayerState_Hurt3Special);
  runToImage(12);
  pin_ = states::PlayerState_Normal;
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 12 - kTol);
  EXPECT_LT(lastImage(), 13 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 0);  // spent at the first look
  EXPECT_EQ(headCount(), 0);

  beginRush("EnemyState_SelwykSpecial2", states::PlayerState_Hurt3Special);
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
  EXPECT_GE(lastImage(), 13 - kTol);
  SpecialHead* h = head(3);
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->hspeed, -18);
  EXPECT_DOUBLE_EQ(h->vspeed, -15);
}

}  // namespace
}  // namespace duel::testing
