/*
 * Checks the player-two fighters' special moves, first as data and then in play. The row tests
 * compare beams, projectiles and rushes with the computer twins' rows field by field, so that a
 * difference has to be written down here to pass. The play tests set a move up by its state name
 * with begin(), run it with runSpecial(), and then read the state, ki, camera and any head it let
 * go. lastImage() and imageBefore() bracket the frame where it ended, which shows that it acted on
 * the first frame to reach its image. For rushes, pin_ also sets the state player one shows, which
 * decides whether the move goes through or gives up.
 */
#include <gtest/gtest.h>

#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "tests/player_two/supers_fixture.h"

namespace duel::testing {
namespace {

namespace os = opponent_specials;
using specials::Do;

// Images advance by fractions, so a comparison with a whole image needs a little room for
// rounding.
constexpr double kTol = 1e-6;

// ------------------------------------------------------------------ the rows against their twins

TEST(PlayerTwoSpecialRows, HeldBeamsAreTheirTwinsWithTheSidesRules) {
  ASSERT_EQ(ps::beamRows().size(), 6u);
  for (const os::BeamRow& r : ps::beamRows()) {
    SCOPED_TRACE(r.state);
    const os::BeamRow* twin = os::beamRow(ps::twinOf(r.state));
    // A state whose twin cannot be found stops here, before the pointer is used.
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(r.state.starts_with("EnemyState_"));
    // The prefixes EnemyState_ and IAState_ are 11 and 8 characters long; what follows them must
    // be the same.
    EXPECT_EQ(r.state.substr(11), twin->state.substr(8));
    // Compared by address: the rows have to share the side's one rules object, not hold an equal
    // copy.
    EXPECT_EQ(r.rules, &ps::rules());
    EXPECT_EQ(twin->rules, &os::kRules);
    // Only Fighter1's form-0 beam comes a frame's image later.
    EXPECT_EQ(r.release, r.state == "EnemyState_Fighter1Form0Special1" ? 8 : twin->release);
    EXPECT_EQ(r.slot, twin->slot);
    EXPECT_EQ(r.wall, twin->wall);
    EXPECT_EQ(r.charge, twin->charge);
    EXPECT_EQ(r.cameraBack, twin->cameraBack);
    EXPECT_EQ(r.shot.head, twin->shot.head);
    EXPECT_EQ(r.shot.glow, twin->shot.glow);
    EXPECT_EQ(r.shot.speed, twin->shot.speed);
    EXPECT_EQ(r.shot.headLeft, twin->shot.headLeft);
    EXPECT_EQ(r.shot.trailRight, twin->shot.trailRight);
    EXPECT_EQ(r.shot.glowSprite, twin->shot.glowSprite);
  }
}

TEST(PlayerTwoSpecialRows, TheSidesRulesDifferFromTheTwinsOnlyWhereTheyShould) {
  const specials::SideRules& p2 = ps::rules();
  const specials::SideRules& ia = os::kRules;
  EXPECT_EQ(p2.normal, states::EnemyState_Normal);
  EXPECT_EQ(ia.normal, states::IAState_Normal);
  // With this off, the camera is still on the fighter at the release and returns on the hold's
  // first frame, as the play tests below check.
  EXPECT_FALSE(p2.cameraAtRelease);
  EXPECT_TRUE(ia.cameraAtRelease);
  // Both 25 and 36 become 18, in either direction, so this is no plain halving.
  for (double s : {25.0, 36.0}) {
    EXPECT_EQ(p2.heldSpeed(s), 18);
    EXPECT_EQ(p2.heldSpeed(-s), -18);
  }
  // Here the result is half, and the next line shows that 18 itself passes through unchanged.
  EXPECT_EQ(p2.heldSpeed(-30), -15);
  EXPECT_EQ(p2.heldSpeed(18), 18);
  // The twin's side has no such function at all, so the pointer must be null and may not be
  // called.
  EXPECT_EQ(ia.heldSpeed, nullptr);
  EXPECT_EQ(p2.side, ia.side);
  EXPECT_EQ(p2.closeUp, ia.closeUp);
  EXPECT_EQ(p2.hold1, ia.hold1);
  EXPECT_EQ(p2.hold2, ia.hold2);
  EXPECT_EQ(p2.otherHurt, ia.otherHurt);
  EXPECT_EQ(p2.firstMemberFliesRight, ia.firstMemberFliesRight);
  EXPECT_EQ(p2.levelAimsRight, ia.levelAimsRight);
}

struct ProjectileCase {
  std::string_view state;
  // sx is a size without direction, the sign coming from the side player one is on. sy is signed,
  // positive being downward: 15 makes the head fall, -15 makes it rise.
  double sx, sy, dy;  // what the head takes
  // step is compared only for rows whose placement is Step, so the zeros elsewhere say nothing
  // about those rows. release is the image on which the head is let go.
  double step, release;
  // When false, the move leaves the ki at 100.
  bool spends;
};

// clang-format off
constexpr ProjectileCase kProjectiles[] = {
    {"EnemyState_Fighter1Form0Special2", 18,  15, -10, 0,  13, true},
    {"EnemyState_Fighter2Form0Special1", 11,   0,   0, 0,   6, true},
    {"EnemyState_Fighter2Form0Special2", 18,  15,  -6, 0,   7, true},
    {"EnemyState_Fighter2Form1Special1", 11,   0,   0, 0,   5, true},
    {"EnemyState_QuenlarIxaSpecial2",    18,  15, -10, 45, 10, true},
    {"EnemyState_DashelSpecial1",        18,  15,  -6, 0,  10, true},
    {"EnemyState_TorvikIxaSpecial2",     18,  15,  -6, 0,  10, true},
    {"EnemyState_OrbecSpecial1",         18, -15,  -6, 0,   7, true},
    {"EnemyState_OrbecSpecial2",          0,   0,   0, 0,   1, false},
    {"EnemyState_LucraneForm0Special1",  18,   0,  -6, 0,   7, true},
    {"EnemyState_LucraneForm1Special1",  18,  15,  -6, 0,   6, true},
    {"EnemyState_LucraneForm1Special2",  18,   0,  20, 0,   9, false},
};
// clang-format on

TEST(PlayerTwoSpecialRows, ProjectilesAreTheirTwinsWithTheTablesChanges) {
  // Equal sizes, together with the lookup by name below, mean that a new row needs a new case
  // here.
  ASSERT_EQ(ps::projectileRows().size(), std::size(kProjectiles));
  for (const ProjectileCase& c : kProjectiles) {
    SCOPED_TRACE(c.state);
    const os::ProjectileRow* twin = os::projectileRow(ps::twinOf(c.state));
    ASSERT_NE(twin, nullptr);
    const os::ProjectileRow* r = nullptr;
    for (const os::ProjectileRow& row : ps::projectileRows())
      if (row.state == c.state) r = &row;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rules, &ps::rules());
    // What differs.
    EXPECT_EQ(r->shot.sx, c.sx);
    EXPECT_EQ(r->shot.sy, c.sy);
    EXPECT_EQ(r->shot.dy, c.dy);
    EXPECT_EQ(r->release, c.release);
    EXPECT_EQ(r->spends, c.spends);
    // The twins spend without exception, so the two false entries in the table are real
    // differences between the sides.
    EXPECT_TRUE(twin->spends);
    if (r->placement == os::Placement::Step) {
      EXPECT_EQ(r->step, c.step);
    }
    // What does not.
    EXPECT_EQ(r->slot, twin->slot);
    EXPECT_EQ(r->pair, twin->pair);
    EXPECT_EQ(r->placement, twin->placement);
    EXPECT_EQ(r->cameraBack, twin->cameraBack);
    EXPECT_EQ(r->wall, twin->wall);
    EXPECT_EQ(r->charge, twin->charge);
    EXPECT_EQ(r->sound, twin->sound);
    EXPECT_EQ(r->shot.dx, twin->shot.dx);
    EXPECT_EQ(r->shot.sprite, twin->shot.sprite);
    EXPECT_EQ(r->shot.left.x, twin->shot.left.x);
    EXPECT_EQ(r->shot.left.y, twin->shot.left.y);
    EXPECT_EQ(r->shot.fightersOwnScale, twin->shot.fightersOwnScale);
    EXPECT_EQ(r->shot.stillOn, twin->shot.stillOn);
    EXPECT_EQ(r->shot.flash, twin->shot.flash);
  }
}

TEST(PlayerTwoSpecialRows, RushesNeverDashAndKeepTheTwinsFrame) {
  ASSERT_EQ(ps::rushRows().size(), 5u);
  for (const specials::RushRow& r : ps::rushRows()) {
    SCOPED_TRACE(r.state);
    const specials::RushRow* twin = os::rushRow(ps::twinOf(r.state));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(r.rules, &ps::rules());
    EXPECT_EQ(r.slot, twin->slot);
    EXPECT_EQ(r.wall, twin->wall);
    EXPECT_EQ(r.entry, twin->entry);
    // Stop::None lets the fighter keep the speed it came in with; the Dashel test below plays this
    // out.
    EXPECT_EQ(r.stop, r.state == "EnemyState_DashelSpecial2" ? specials::Stop::None : specials::Stop::Both);
    // Makes sure that each twin does dash; otherwise the absence of a dash on this side would be
    // no difference.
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
      // An empty name is a slot without a special, so there is nothing to begin.
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      begin(name);
      ASSERT_TRUE(special_.isSet());
      step();
      // Has to hold before the next check, which counts the images of whatever sprite is showing.
      ASSERT_EQ(ia().action, *os::poseOfSpecial(special_));
      // Strictly more, since images count from 0: waiting for image 8 takes nine images.
      EXPECT_GT(engine().sprites().get(ia().sprite()).imageCount, os::lastImageWaitedFor(special_));
    }
  // Fighter1's form-1 beam is one state on both sides.
  const StateRef shared = opponentMove("EnemyState_Fighter1Form1Special1");
  EXPECT_EQ(shared.row<os::BeamRow>(), os::beamRow("EnemyState_Fighter1Form1Special1"));
}

// ------------------------------------------------------------------ held beams and projectiles in play

class PlayerTwoBeams : public PlayerTwoSpecials, public ::testing::WithParamInterface<os::BeamRow> {};

// Heads at 18 whatever the twin's speed; the camera stays on the fighter
// through the release frame and comes back on the hold's first frame.
TEST_P(PlayerTwoBeams, ReleaseAtHalfSpeedTheCameraBackOnlyInTheHold) {
  const os::BeamRow& r = GetParam();
  // Played to both sides because the head's number, the sign of its speed and its trail sprite
  // each depend on the direction.
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "player one to the right" : "player one to the left");
    begin(r.state, right ? 400 : -400);
    runSpecial();
    EXPECT_GE(lastImage(), r.release - kTol);
    // Together with the line above, this pins the release to the first frame at or past the row's
    // image: for 8, the frame before was still under 8.
    EXPECT_LT(imageBefore(), r.release - kTol);
    EXPECT_EQ(ia().state, r.slot == 1 ? states::EnemyState_Special1Hold : states::EnemyState_Special2Hold);
    EXPECT_DOUBLE_EQ(ia().ki, 0);
    EXPECT_EQ(ref().special, CameraMode::FollowOpponent);
    // Slot 1 uses heads 1 and 2, slot 2 uses 3 and 4, the higher of each pair flying right.
    SpecialHead* h = head((r.slot == 1 ? 1 : 3) + (right ? 1 : 0));
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->hspeed, right ? 18 : -18);
    EXPECT_EQ(name(h->aura), art::trailSprite(right ? r.shot.trailRight : r.shot.trailLeft));
    // The hold's first frame, on which the camera has to come back.
    step();
    EXPECT_EQ(ref().special, CameraMode::Fight);
  }
}

// Cutting off the 11 characters of EnemyState_ leaves a test name without an underscore, such as
// Fighter1Form0Special1.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerTwoBeams, ::testing::ValuesIn(ps::beamRows().begin(), ps::beamRows().end()),
                         [](const auto& info) { return std::string(info.param.state.substr(11)); });

class PlayerTwoProjectiles : public PlayerTwoSpecials, public ::testing::WithParamInterface<ProjectileCase> {};

TEST_P(PlayerTwoProjectiles, ThrowsAtTheTablesSpeedsAndKeepsTheCameraToTheHold) {
  const ProjectileCase& c = GetParam();
  begin(c.state, -300);
  bodiless(hero());
  runSpecial();
  ComputerOpponent& f = ia();
  EXPECT_GE(lastImage(), c.release - kTol);
  EXPECT_LT(imageBefore(), c.release - kTol);
  EXPECT_DOUBLE_EQ(f.ki, c.spends ? 0 : 100);
  EXPECT_EQ(ref().special, CameraMode::FollowOpponent);
  ASSERT_EQ(headCount(), 1);
  SpecialHead* h = nullptr;
  // Just one head exists, as asserted above, so the first one found under the four numbers is the
  // one thrown.
  for (int m = 1; m <= 4 && !h; ++m) h = head(m);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->hasAura);
  // Worked out from the positions after the move, as a row may have placed the fighter elsewhere
  // since begin(). Standing level with player one counts as right.
  const bool right = !(hero().x < f.x - kTol);
  EXPECT_DOUBLE_EQ(h->hspeed, (right ? 1 : -1) * c.sx);
  EXPECT_DOUBLE_EQ(h->vspeed, c.sy);
  // The head has already moved once by its own speed, so that is taken off to get back to its
  // starting height. With dy -10 it starts 10 px above the chest line.
  EXPECT_DOUBLE_EQ(h->y - h->vspeed, f.y + c.dy + art::kChestBelowOrigin);
  step();
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerTwoProjectiles, ::testing::ValuesIn(kProjectiles),
                         [](const auto& info) { return std::string(info.param.state.substr(11)); });

// The twin's head flies level from the fighter's height; this one drops from 10 px above it.
TEST_F(PlayerTwoSpecials, QuenlarSpecial2StepsCloserAndItsHeadFalls) {
  begin("EnemyState_QuenlarIxaSpecial2", -300);
  bodiless(hero());
  // One image past the step, so the placement has certainly been made by the time x is read.
  runToImage(os::kStepImage + 1);
  // At xscale 1 the fighter stands 45 px to the right of player one, at -1 as far to the left.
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
  // The full 100 is still there: this throw costs nothing.
  EXPECT_DOUBLE_EQ(ia().ki, 100);
  EXPECT_EQ(headCount(), 1);
}

// ------------------------------------------------------------------ rushes

class PlayerTwoRushes : public PlayerTwoSpecials {
 protected:
  // Sets up a rush and the state player one will show while it runs. A hurt state suited to the
  // move lets it go through, PlayerState_Normal makes it give up, and a test may change pin_
  // halfway to fail a later look.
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
  // Negative is upward, so the beam rises to the left.
  EXPECT_DOUBLE_EQ(h->vspeed, -15);
  EXPECT_TRUE(h->hasAura);

  // The same rush with player one not hurt: it gives up at image 12, goes straight to the normal
  // state without a hold, and keeps its ki.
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
  // The upper bound matters as much as the lower: giving up has to happen at the look on image 8,
  // not later in the pose.
  EXPECT_LT(lastImage(), 9);
  EXPECT_EQ(ref().special, CameraMode::Fight);
  EXPECT_DOUBLE_EQ(ia().ki, 100);

  beginRush("EnemyState_Fighter2Form1Special2", states::PlayerState_Hurt2Special);
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Special2Hold);
  EXPECT_GE(lastImage(), 18 - kTol);
  EXPECT_LT(imageBefore(), 18 - kTol);
  // Spent only when the rush goes through; the run above, which gave up, kept its 100.
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  ASSERT_EQ(headCount(), 1);
  SpecialHead* h = nullptr;
  // Slot 2's heads are tried in both directions, since the fighter may end up on either side of
  // player one.
  for (int m : {3, 4})
    if (head(m)) h = head(m);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->hasAura);
  EXPECT_EQ(name(h->sprite()), "Solmara");
  EXPECT_EQ(body(), nullptr);
  // Toward player one, from beyond it after the far step.
  EXPECT_DOUBLE_EQ(h->hspeed, hero().x < ia().x ? -18 : 18);
  // Measured over one more frame, to show that the head really travels at 18 across and 15 down.
  const double x = h->x, y = h->y;
  step();
  EXPECT_DOUBLE_EQ(h->y - y, 15);
  EXPECT_DOUBLE_EQ(std::abs(h->x - x), 18);
}

// Without the still step the fighter keeps drifting at the speed it came in with.
TEST_F(PlayerTwoRushes, DashelSpecial2KeepsItsSpeedDrainsSlowlyAndEndsInCameraMode0) {
  beginRush("EnemyState_DashelSpecial2", states::PlayerState_Hurt, -250);
  // Set after the move has begun and before its first frame, so any stop in the row would wipe it
  // out.
  ia().xspeed = -2;
  const double x = ia().x, hp = hero().hp;
  const int frames = runSpecial();
  EXPECT_DOUBLE_EQ(ia().xspeed, -2);
  // Two px to the left on each frame run: 50 frames would carry it 100 px.
  EXPECT_NEAR(ia().x, x - 2.0 * frames, kTol);
  int drained = 0;
  // Counts the frames whose image lies strictly between 14 and 25; each must take 0.1 hp, so 30
  // such frames would cost 3.
  for (double image : images_) drained += image > 14 + kTol && image < 25 - kTol;
  // With no frame counted, the hp check below would compare zero with zero and prove nothing.
  EXPECT_GT(drained, 0);
  EXPECT_NEAR(hp - hero().hp, 0.1 * drained, 1e-9);
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  // The Part leaves the camera alone here, which would keep it in mode 2.
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(PlayerTwoRushes, TorvikIxa2Special2EndsInCameraMode0) {
  beginRush("EnemyState_TorvikIxa2Special2", states::PlayerState_Hurt);
  const double x = ia().x;
  runSpecial();
  // Unlike Dashel's rush, this one has to leave the fighter exactly where it stood.
  EXPECT_DOUBLE_EQ(ia().x, x);
  // It ends in the normal state without passing through a hold, so the camera has to be back
  // already when the move is over.
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 13 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 0);
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(PlayerTwoRushes, SelwykSpecial2GivesUpAtImage12WhenPlayerOneHasLeftItsLaunch) {
  beginRush("EnemyState_SelwykSpecial2", states::PlayerState_Hurt3Special);
  // The first look has passed by now. Changing pin_ here makes only the second look, at image 12,
  // find player one out of the launch.
  runToImage(12);
  pin_ = states::PlayerState_Normal;
  runSpecial();
  EXPECT_EQ(ia().state, states::EnemyState_Normal);
  EXPECT_GE(lastImage(), 12 - kTol);
  // Stays under 13, the image where the successful run below lets its beam go.
  EXPECT_LT(lastImage(), 13 - kTol);
  EXPECT_DOUBLE_EQ(ia().ki, 0);  // spent at the first look
  EXPECT_EQ(headCount(), 0);

  // With the launch shown all the way through, the same rush gets past image 12 and releases from
  // 13, up and to the left.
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
