/*
 * Plays special moves frame by frame in a headless fight and checks where the fighter stands, when
 * it fires, what it fires and which state follows. A typical test begins a special with the
 * opponent at a chosen x, takes away the opponent's body, steps until the state changes, and then
 * inspects the heads, ki, camera and sounds. Projectile specials are driven by a table of expected
 * values, run once with the opponent on each side. Single tests cover the edges: walls, equal x
 * positions, hits during casting or holding, and a state borrowed from another character.
 */
#include <gtest/gtest.h>

#include "art/catalogue.h"
#include "art/sounds.h"
#include "tests/player_one/expected_rows.h"
#include "tests/player_one/specials_fixture.h"

namespace duel::testing {
namespace {

using specials::BeamRow;
using specials::ProjectileRow;

constexpr std::string_view kSound2 = art::kSpecialSound2;

// Every special slot of every character is filled, and every pose waits for images it has.
TEST_F(SpecialsTest, EverySpecialSlotIsFilledAndItsPoseReachesItsLastImage) {
  // Other kinds of move may stay empty; a slot fails here when its name contains "special".
  for (const std::string& slot : player_one::emptyMoveSlots())
    EXPECT_EQ(slot.find("special"), std::string::npos) << slot;
  requireSpecialArt(engine());
  for (const player_one::RosterRow& r : player_one::kRoster) {
    PlayerOneCharacter& f = make(r.number);
    for (int form = 0; form <= r.formMax; ++form)
      for (int n = 0; n < 2; ++n) {
        // Relies on a form's two special slots being neighbours in the enum: for form 1, n = 1
        // gives form1special1 + 1, its second special.
        const player_one::Slot slot = player_one::slotAt(
            static_cast<int>(form == 0 ? player_one::Slot::form0special1 : player_one::Slot::form1special1) + n);
        const StateRef s = f.*player_one::slotMember(slot);
        SCOPED_TRACE(::testing::Message() << r.object << " form " << form << " " << s.name());
        // Asserted, not expected, because the next line dereferences the optional.
        ASSERT_TRUE(specials::poseOfSpecial(s).has_value());
        const auto entry = player_one::poseEntry(r, form, actionCode(*specials::poseOfSpecial(s)));
        ASSERT_TRUE(entry);
        // Images count from 0, so a special that waits for image 5 needs a sprite of at least 6
        // images; hence greater-than, not greater-or-equal.
        EXPECT_GT(engine().sprites().get(engine().sprites().require(entry->sprite)).imageCount,
                  specials::lastImageWaitedFor(s));
      }
    f.destroy();
  }
  // Still projectiles show an image their sprite has.
  for (const ProjectileRow& row : sp::projectileRows())
    if (row.shot.stillOn) {
      // The same strict bound: a projectile held on image 4 needs 5 images or more.
      EXPECT_GT(engine().sprites().get(engine().sprites().require(row.shot.sprite)).imageCount, *row.shot.stillOn)
          << row.state;
    }
}

TEST_F(SpecialsTest, GullanBorrowsAProjectileAndWendrelsSecondSpecial) {
  fight(fighter_numbers::objGullan1);
  EXPECT_EQ(hero().form0special1.name(), "PlayerState_Fighter2Form0Special1");
  EXPECT_EQ(hero().form0special2.name(), "PlayerState_WendrelSpecial2");
  // The state is entered by hand here, so the fixture's record of the special under test has to be
  // set along with it.
  special_ = hero().form0special1;
  hero().state = special_;
  const int n = runSpecial();
  // 19 frames. The 6 is the release image that the projectile table below lists for
  // PlayerState_Fighter2Form0Special1, so the borrowed state keeps its timing while the sprite
  // checked below is Gullan's.
  EXPECT_EQ(n, 3 * 6 + 1);
  EXPECT_EQ(hero().state, states::PlayerState_Special1Hold);
  EXPECT_EQ(spriteName(hero()), "GullanSpecial1");
}

// ------------------------------------------------------------------ held beams

using namespace fighter_numbers;
constexpr bool yes = true;
constexpr bool no = false;
constexpr Sounds none = Sounds::none;
constexpr Sounds chargeUp = Sounds::chargeUp;
constexpr Sounds teleport = Sounds::teleportSet;

// Takes 1 or 2, as in the table's hold column; a value other than 1 means the second hold.
StateRef holdAfter(int special) {
  return special == 1 ? states::PlayerState_Special1Hold : states::PlayerState_Special2Hold;
}

// Every side's held-beam rows are run in one table: tests/fighter/specials_beams_test.cpp.

TEST_F(SpecialsTest, BeamAfterAJumpNeverEndsInsideAWall) {
  struct Case {
    double foeX;
    double placedAt;  // from the opponent, on image 5
    double endsAt;    // from the opponent, on release
  };
  // Open stage: 30 px before it, then 60 past. Wall 100 px past it: the other way round.
  // Opponent against the left wall: placed on its right and no jump into the wall.
  for (const Case c : {Case{900, -30, 60}, Case{1660, 30, -60}, Case{60, 30, 30}}) {
    SCOPED_TRACE(c.foeX);
    // Traced with these numbers: an opponent at 900 puts the fighter at 870 and then 960; one at
    // 1660 puts it at 1690 and then 1600; one at 60 puts it at 90, where it stays.
    begin("PlayerState_RamselTezSpecial2", c.foeX);
    foeWithoutBody();
    runner.run(static_cast<std::uint64_t>(framesTo(5)));
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.placedAt);
    EXPECT_DOUBLE_EQ(hero().y, foe().y);
    EXPECT_FALSE(insideWall(hero()));
    runSpecial();
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.endsAt);
    EXPECT_FALSE(insideWall(hero()));
    ASSERT_EQ(headCount(), 1);
    // Head 3 flies right, so it is expected when the opponent is to the right at release. That
    // holds for the second case, 1600 against 1660; in the other two the fighter has ended up on
    // the opponent's right.
    EXPECT_EQ(head(3) != nullptr, clearlyAbove(foe().x, hero().x));
  }
}

TEST_F(SpecialsTest, OpponentAtTheSameXGetsTheLeftHead) {
  begin("PlayerState_Fighter1Form0Special1", 700);
  foeWithoutBody();
  // Exact equality is the point: a tie counts as the opponent being on the left, which gives head
  // 2 and a negative speed.
  foe().x = hero().x;
  runSpecial();
  EXPECT_NE(head(2), nullptr);
  EXPECT_LT(head(2)->hspeed, 0);
}

TEST_F(SpecialsTest, AHitDuringTheCastingSpendsNothingAndFiresNothing) {
  begin("PlayerState_QuenlarIxaSpecial1");
  foeWithoutBody();
  runner.run(10);
  // The followed camera and the special wall show that the casting is really under way before the
  // hit lands.
  EXPECT_EQ(cameraMode(engine()), CameraMode::FollowPlayerOne);
  EXPECT_TRUE(engine().exists<objSpecialWall>());
  hitHero();
  runner.run(60);
  // 60 frames leave time for a shot that was wrongly still pending to appear before the heads are
  // counted.
  EXPECT_NE(hero().state, special_);
  EXPECT_GE(hero().ki, 100);  // hits only add ki
  EXPECT_EQ(headCount(), 0);
}

TEST_F(SpecialsTest, AHitEndsTheHold) {
  begin("PlayerState_Fighter1Form0Special1");
  foeWithoutBody();
  runSpecial();
  ASSERT_EQ(hero().state, states::PlayerState_Special1Hold);
  // The hold's own work happens on the frame after the release, so the camera and wall can be
  // checked only after one more step.
  step();
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);  // the hold sets it
  EXPECT_FALSE(engine().exists<objSpecialWall>());
  // Read after the release has taken its cost, so the last check shows that leaving the hold early
  // takes nothing more.
  const double ki = hero().ki;
  hitHero();
  step();
  EXPECT_NE(hero().state, states::PlayerState_Special1Hold);
  EXPECT_GE(hero().ki, ki);  // spent once, not refunded
}

// ------------------------------------------------------------------ projectiles

enum class Placed { stays, dropIn, farSide, dashIn };
// How the projectile's xscale is set: 1, -1, or the fighter's own xscale at release.
enum class Mirror { none, mirrored, fightersOwn };

// Hand-written expectations for one projectile special, kept apart from the game's own rows so
// that a changed value there shows up as a failure. Horizontal values are given for firing right
// and change sign when firing left; vertical ones are used as they stand.
struct ProjectileWant {
  std::string_view state;
  Holder heldBy;
  Stops stop;
  Placed placement;
  // Distance left between fighter and opponent after the dash, on the side it came from: with K 35
  // and the opponent at 1100 the fighter lands at 1065.
  double dashK;  // dash-in only, on image 5
  Sounds entry;
  double release;
  bool thalm;  // the release sound: soundThalm, else the drask release
  bool sound2;
  // Separate from the pair because the two can differ: PlayerState_DashelSpecial1 waits in hold 1
  // but fires from pair 2.
  int hold;    // the special hold it waits in
  int pair;    // the pair of heads it fires
  double dx, dy, sx, sy;
  std::string_view sprite;
  // Chosen by the direction of fire, not by the opponent's starting side. The two differ after a
  // placement beyond the opponent, where the shot goes back.
  Mirror right, left;
  bool upsideDown;
  // Empty means an animated projectile, for which the test asks just for a non-zero image rate.
  std::optional<double> stillOn;  // shows this image at rate 0
  bool flash;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ProjectileWant& p, std::ostream* os) { *os << caseName(p.state); }

// Short names, here and below, that keep each table row on one line; thalm and drask are the two
// values of the release sound column.
constexpr Stops both = Stops::both;
constexpr Stops xOnly = Stops::xOnly;
constexpr Placed stays = Placed::stays;
constexpr Placed dropIn = Placed::dropIn;
constexpr Placed farSide = Placed::farSide;
constexpr Placed dashIn = Placed::dashIn;
constexpr bool thalm = true;
constexpr bool drask = false;
constexpr Mirror plain = Mirror::none;
constexpr Mirror mirrored = Mirror::mirrored;
constexpr Mirror ownScale = Mirror::fightersOwn;
constexpr std::optional<double> moving = std::nullopt;

// clang-format off
const ProjectileWant kProjectiles[] = {
    // state                              held by                         stop   placement K  entry     release sound snd2 hold pair dx dy sx sy sprite                  right  left      upside still flash
    {"PlayerState_Fighter1Form0Special2", held(objPlayer1Fighter1, 0, 2), both,  dropIn,   0, teleport, 13, drask, no,  2, 2, 10, -10, 36,  30, "Solmara",               plain, plain,    no,  moving, yes},
    {"PlayerState_Fighter2Form0Special1", held(objPlayer1Fighter2, 0, 1), both,  stays,    0, none,      6, thalm, yes, 1, 1, 10,   0, 22,   0, "sFighter2Special",      plain, plain,    no,  moving, no},
    {"PlayerState_Fighter2Form1Special1", held(objPlayer1Fighter2, 1, 1), both,  stays,    0, none,      5, thalm, yes, 1, 1, 10,   0, 22,   0, "sFighter2Special",      plain, plain,    no,  moving, no},
    {"PlayerState_Fighter2Form0Special2", held(objPlayer1Fighter2, 0, 2), xOnly, dropIn,   0, none,      7, thalm, yes, 2, 2, 20,   6, 36,  30, "sFighter2Special2",     plain, mirrored, no,  moving, no},
    {"PlayerState_QuenlarIxaSpecial2",    held(objQuenlarIxa1, 0, 2),     both,  dashIn,  35, teleport, 10, drask, yes, 2, 2, 10,   0, 18,   0, "Solmara",               plain, plain,    no,  moving, yes},
    {"PlayerState_DashelSpecial1",        held(objDashel1, 0, 1),         both,  dropIn,   0, none,     10, thalm, yes, 1, 2, 20,   6, 36,  30, "sDashelSpecial",        plain, plain,    no,  moving, no},
    {"PlayerState_TorvikIxaSpecial2",     held(objTorvikIxa1, 0, 2),      both,  dropIn,   0, none,     10, thalm, yes, 2, 2, 20,   6, 36,  30, "sFighter2Special2",     plain, mirrored, no,  moving, no},
    {"PlayerState_OrbecSpecial1",         held(objOrbec1, 0, 1),          both,  stays,    0, chargeUp,  7, drask, no,  1, 1, 10,  -6, 18, -15, "sFighter2Special",      plain, mirrored, yes, moving, no},
    {"PlayerState_OrbecSpecial2",         held(objOrbec1, 0, 2),          both,  stays,    0, chargeUp,  4, drask, yes, 2, 2,  0,   0,  0,   0, "OrbecSpecial2",         ownScale, ownScale, no, 4,   no},
    {"PlayerState_LucraneForm0Special1",  held(objLucrane1, 0, 1),        both,  stays,    0, chargeUp,  7, drask, no,  1, 1, 10,  -6, 36,   0, "sFighter2Special",      plain, mirrored, yes, moving, no},
    {"PlayerState_LucraneForm1Special1",  held(objLucrane1, 1, 1),        both,  dropIn,   0, none,      6, thalm, yes, 1, 1, 20,   6, 36,  30, "sFighter2Special2",     plain, mirrored, no,  moving, no},
    {"PlayerState_LucraneForm1Special2",  held(objLucrane1, 1, 2),        both,  stays,    0, chargeUp,  9, drask, yes, 2, 2,  0,  20, 36,   0, "LucraneSpecialAttack2", plain, mirrored, no,  4,      no},
    {"PlayerState_RamselOrn4Special2",    held(objRamselOrn41, 0, 2),     both,  stays,    0, chargeUp, 10, drask, yes, 2, 2,  0,   0, 18,   0, "RamselOrn4Special",     plain, mirrored, no,  0,      no},
    {"PlayerState_NerithSpecial2",        held(objNerith1, 0, 2),         xOnly, farSide,  0, none,     10, thalm, yes, 2, 2, 10,   0, 20,   0, "NerithSpecial",         plain, mirrored, no,  moving, no},
    {"PlayerState_KarthulSpecial1",       held(objKarthul1, 0, 1),        both,  stays,    0, none,      7, thalm, no,  1, 1, 10,   0, 18,   0, "KarthulSpecial",        plain, mirrored, no,  moving, no},
    {"PlayerState_KarthulSpecial2",       held(objKarthul1, 0, 2),        xOnly, dropIn,   0, none,     11, thalm, no,  2, 2, 10,   0, 18,  15, "ImvaraSpecial",         plain, mirrored, no,  moving, no},
    {"PlayerState_ImvaraSpecial1",        held(objImvara1, 0, 1),         both,  stays,    0, none,     10, thalm, no,  1, 1, 10,   0, 18,   0, "ImvaraSpecial",         plain, plain,    no,  moving, no},
    {"PlayerState_ImvaraSpecial2",        held(objImvara1, 0, 2),         both,  dashIn,  45, teleport,  8, drask, no,  2, 2, 10,   0, 18,   0, "ImvaraSpecial",         plain, plain,    no,  moving, yes},
    {"PlayerState_PyndorSpecial1",        held(objPyndor1, 0, 1),         both,  stays,    0, chargeUp,  8, drask, no,  1, 1, 35,   0,  0,   0, "PyndorSpecial",         plain, mirrored, no,  moving, yes},
    {"PlayerState_PyndorSpecial2",        held(objPyndor1, 0, 2),         both,  stays,    0, chargeUp, 11, drask, no,  2, 2, 25,   0, 11,   0, "PyndorSpecial3",        plain, plain,    no,  moving, yes},
    {"PlayerState_WendrelSpecial1",       held(objWendrel1, 0, 1),        both,  stays,    0, none,      6, thalm, yes, 1, 1,  5,   0, 22,   0, "sFighter2Special",      plain, plain,    no,  moving, no},
    {"PlayerState_WendrelSpecial2",       held(objWendrel1, 0, 2),        xOnly, stays,    0, none,      7, thalm, yes, 2, 2, 10,   0, 18,   0, "sWendrelSpecial",       plain, mirrored, no,  moving, no},
};
// clang-format on

TEST(PlayerOneProjectileTable, EveryRowHasItsExpectations) {
  // The parameterised test visits just the rows of kProjectiles, so a projectile added to the game
  // alone would go unnoticed without this comparison of the two lists.
  expectSameStates("Projectiles", sp::projectileRows(), kProjectiles);
}

class ProjectileRows : public SpecialsTest, public ::testing::WithParamInterface<ProjectileWant> {};

// Runs a row with the opponent on either side and follows it in order: placement on the first
// frame, the frames up to the release, then the state, sounds and single head that the release
// leaves behind.
TEST_P(ProjectileRows, PlacementReleaseFrameTheProjectileAndTheSpeedStop) {
  const ProjectileWant& r = GetParam();
  for (bool right : {true, false}) {
    const std::string at = std::string(r.state) + (right ? ", opponent to the right" : ", opponent to the left");
    // The fighter starts at 700, so the opponent is 400 px away on either side, with room for a
    // placement 50 px beyond it.
    begin(r.heldBy, r.state, right ? 1100 : 300);
    foeWithoutBody();
    // Clears what was heard during the set-up, so that the entry sounds checked later come from
    // the special itself.
    probe_.forgetSounds();
    // Taken before the first step because that step may already move the fighter; a far-side
    // placement must keep this height.
    const double startY = hero().y;
    step();
    PlayerOneCharacter& f = hero();
    EXPECT_EQ(cameraMode(engine()), CameraMode::FollowPlayerOne) << at;
    EXPECT_TRUE(engine().exists<objSpecialWall>()) << at;
    switch (r.placement) {
      case Placed::dropIn:
      case Placed::farSide:
        // Beyond the opponent, which has no wall behind it here.
        EXPECT_DOUBLE_EQ(f.x, foe().x + (right ? 50 : -50)) << at << ": placement";
        // A drop-in ends 40 px off the opponent's height, while a far-side placement changes x
        // alone.
        EXPECT_DOUBLE_EQ(f.y, r.placement == Placed::dropIn ? foe().y - 40 : startY) << at << ": placement height";
        break;
      case Placed::dashIn:
      // A dash-in has not moved yet on the first frame; its jump is checked after the loop.
      case Placed::stays: EXPECT_DOUBLE_EQ(f.x, 700) << at << ": placement"; break;
    }
    // Starts at 1 for the step already taken, so after the loop n is the total number of steps. A
    // special that never releases stops at 401 and fails the frame check instead of hanging the
    // test.
    int n = 1, dashedOn = 0;
    for (; n <= 400 && f.state == special_; ++n) {
      const double x = f.x;
      step();
      // n is raised only after the body, so the step just taken is number n + 1. Zero stands for
      // "not moved yet", which keeps the first move and ignores later ones.
      if (!dashedOn && f.x != x) dashedOn = n + 1;
    }
    EXPECT_EQ(n, framesTo(r.release)) << at << ": release image " << r.release;
    if (r.placement == Placed::dashIn) {
      EXPECT_EQ(dashedOn, framesTo(5)) << at << ": dash-in image";
      EXPECT_DOUBLE_EQ(f.x, foe().x + (right ? -r.dashK : r.dashK)) << at << ": dash-in K";
    }
    EXPECT_EQ(f.state, holdAfter(r.hold)) << at << ": hold";
    // The release has taken all the ki, and with the state check above this ties the cost to the
    // firing.
    EXPECT_DOUBLE_EQ(f.ki, 0) << at << ": ki";
    EXPECT_TRUE(lastFrameStarted(r.thalm ? "soundThalm" : "soundDraskHold")) << at << ": release sound";
    // Compared with the flag instead of just expected, so a second sound that should be absent
    // fails too.
    EXPECT_EQ(lastFrameStarted(kSound2), r.sound2) << at << ": sound 2";
    expectEntrySounds(r.entry, at);

    // After a placement beyond the opponent the opponent's side is the other one.
    const bool firesRight = r.placement == Placed::dropIn || r.placement == Placed::farSide ? !right : right;
    // Heads 1 and 2 are the first pair and 3 and 4 the second, right before left. DashelSpecial1
    // with the opponent to the right lands beyond it and fires left from pair 2: 3 + 1 = head 4.
    const int member = (r.pair == 1 ? 1 : 3) + (firesRight ? 0 : 1);
    ASSERT_EQ(headCount(), 1) << at;
    SpecialHead* h = head(member);
    ASSERT_NE(h, nullptr) << at << ": head " << member;
    const double dir = firesRight ? 1 : -1;
    EXPECT_FALSE(h->hasAura) << at;
    EXPECT_DOUBLE_EQ(h->hspeed, dir * r.sx) << at << ": horizontal speed";
    EXPECT_DOUBLE_EQ(h->vspeed, r.sy) << at << ": vertical speed";
    // The head has already moved once by the time it is seen, so its speed is taken off to get the
    // starting point. Fighter2Form0Special1 firing right from 700 is seen at 732; 732 - 22 = 710,
    // which is 700 plus the offset of 10.
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * r.dx) << at << ": horizontal offset";
    EXPECT_DOUBLE_EQ(h->y - h->vspeed, f.y + r.dy + kChest) << at << ": vertical offset";
    EXPECT_EQ(name(h->sprite()), r.sprite) << at << ": sprite";
    // Uses the direction of fire, so a drop-in with the opponent to the right is checked against
    // the left column.
    const Mirror m = firesRight ? r.right : r.left;
    EXPECT_EQ(h->xscale, m == Mirror::fightersOwn ? f.xscale : m == Mirror::mirrored ? -1 : 1) << at << ": mirroring";
    EXPECT_EQ(h->yscale, r.upsideDown ? -1 : 1) << at << ": upside down";
    if (r.stillOn) {
      EXPECT_EQ(h->imageSpeed, 0) << at << ": still";
      EXPECT_DOUBLE_EQ(h->image(), *r.stillOn) << at << ": still image";
    } else {
      EXPECT_NE(h->imageSpeed, 0) << at << ": still";
    }
    EXPECT_EQ(engine().exists<objFlash2>(), r.flash) << at << ": flash";
    EXPECT_EQ(glow(), nullptr) << at;
  }
  // Once per row, outside the loop, since it takes no side.
  expectSpeedStop(r.heldBy, r.state, r.stop);
}

INSTANTIATE_TEST_SUITE_P(PlayerOne, ProjectileRows, ::testing::ValuesIn(kProjectiles),
                         [](const ::testing::TestParamInfo<ProjectileWant>& info) {
                           // Test names must be unique within the suite and made of letters,
                           // digits and underscores, so two rows for one state would clash here.
                           return caseName(info.param.state);
                         });

TEST_F(SpecialsTest, DropInWithAWallBeyondTheOpponentStaysOnTheNearSide) {
  for (double foeX : {1730.0, 70.0}) {
    SCOPED_TRACE(foeX);
    // Landing 50 px beyond would mean x 1780 or 20. The fighter is expected at 1680 or 120
    // instead, between the opponent and the middle of the stage.
    begin("PlayerState_KarthulSpecial2", foeX);
    foeWithoutBody();
    step();
    const double near = foeX > 700 ? -50 : 50;
    EXPECT_DOUBLE_EQ(hero().x - foe().x, near);
    runSpecial();
    ASSERT_EQ(headCount(), 1);
    // Thrown forward, toward the opponent.
    EXPECT_EQ(head(3) != nullptr, foeX > 700);
  }
}

TEST_F(SpecialsTest, FighterAtTheOpponentsXCountsAsRightOfIt) {
  begin("PlayerState_TorvikIxaSpecial2", 700);
  foeWithoutBody();
  // Set after begin so the tie is exact when the first step chooses the side. Counted as standing
  // right of the opponent, the fighter crosses to its left, 50 px away, and fires right with head
  // 3.
  foe().x = hero().x;
  step();
  EXPECT_DOUBLE_EQ(hero().x, foe().x - 50);
  runSpecial();
  EXPECT_NE(head(3), nullptr);
}

TEST_F(SpecialsTest, DashelsFirstSpecialFreesTheFighterWhileItsProjectileFlies) {
  begin("PlayerState_DashelSpecial1");
  foeWithoutBody();
  runSpecial();
  ASSERT_EQ(hero().state, states::PlayerState_Special1Hold);
  // Pair 2 although this is a first special; the left head, because the drop-in has carried the
  // fighter past the opponent.
  ASSERT_NE(head(4), nullptr);
  // One step is enough to leave the hold, and the head must outlive it: the shot does not depend
  // on the fighter staying in that state.
  step();
  EXPECT_EQ(hero().state, states::PlayerState_Normal);
  EXPECT_NE(head(4), nullptr);
}

}  // namespace
}  // namespace duel::testing
