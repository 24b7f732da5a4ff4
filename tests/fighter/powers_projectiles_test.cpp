// The free projectiles of every side, one table with the side in its first
// column: each row is held to the game's row, then run in a real fight with
// the other fighter to the right and to the left, and what the release frame
// threw is held to it.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "art/sounds.h"
#include "tests/fighter/powers_sides.h"
#include "tests/same_states.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using specials::Place;
using namespace side_tables;

// How a head shows on one side: upright, mirrored, or at the fighter's own scale.
enum class Mirror { plain, mirrored, fightersOwn };
// Which heads fly upside down.
enum class Flip { upright, upsideDown, leftOnly };

// The table fills this struct by position, so the field order must match the columns. Neighbours
// of one type, such as slot and pair or sx and sy, would swap without a compile error, and only
// the tests would show it.
struct ProjectileCase {
  SideOf side;
  // A view into a string literal of the table. ValuesIn copies the cases, and the copies stay
  // valid because a literal lives as long as the program.
  std::string_view state;
  FighterNumber heldBy;
  int form;
  // Slot and pair are separate because they can differ: the Dashel rows wait in the hold of slot 1
  // but throw pair 2.
  int slot;  // the special's pose and the hold it waits in
  int pair;  // the pair of heads it throws
  // The horizontal speed is stopped on every row; this says whether the vertical speed is stopped
  // with it. Only player-one rows use xOnly.
  Stops stop;
  Place placement;
  // A distance, so it has no sign here; expectThrow adds or subtracts it by where the other
  // fighter stands. Rows that stay in place hold 0, and it is not compared for them.
  double k;  // beyond the other fighter (above, beyond) or in front of it (dash-in, on image 5)
  Sounds entry;
  // An image number, not a frame count. The release falls on the first frame that runs on this
  // image or a later one.
  double release;
  std::string_view releaseSound;
  bool sound2;
  bool cameraBack;  // the camera back to the fight on the release frame
  Wall wall;
  bool spends;
  double dx, dy, sx, sy;  // the right-hand head's; the left one takes -dx and -sx
  std::string_view sprite;
  Mirror right, left;
  Flip flip;
  // Whether a value is held matters, not only which one: the RamselOrn4 rows hold 0, a head frozen
  // on image 0, while an empty optional is a head that keeps animating.
  std::optional<double> stillOn;  // shows this image at rate 0
  bool flash;
};

// Short names for the scoped enumerators, so that a table row fits on one line. The checks below
// compare against the same names.
constexpr Stops both = Stops::both;
constexpr Stops xOnly = Stops::xOnly;
constexpr Place stays = Place::Stays;
constexpr Place above = Place::Above;
constexpr Place beyond = Place::Beyond;
// The fighter keeps its place on the first frame and moves in front of the other fighter only when
// its pose reaches image 5.
constexpr Place dashIn = Place::DashIn;
constexpr Mirror plain = Mirror::plain;
constexpr Mirror mirrored = Mirror::mirrored;
// The head copies the fighter's xscale instead of taking a fixed 1 or -1, so its expected scale
// can only be worked out from the running fight.
constexpr Mirror ownScale = Mirror::fightersOwn;
constexpr Flip upright = Flip::upright;
constexpr Flip upsideDown = Flip::upsideDown;
constexpr Flip leftUpsideDown = Flip::leftOnly;
constexpr std::optional<double> moving = std::nullopt;

// f: form, s: the slot, p: the pair, F: the release image, 2: sound 2, cam:
// the camera back on the release frame, ki: spent. The player-two heads fly
// at about half their twins' speeds, and their camera stays close up until the hold.
// clang-format off
const ProjectileCase kProjectiles[] = {
    // side state                             held by             f  s  p  stop   place   K   entry     F   sound  2    cam  wall       ki   DX  DY   H   V    sprite                   right     left      flip            still   flash
    {P1, "PlayerState_Fighter1Form0Special2", objPlayer1Fighter1, 0, 2, 2, both,  above,  50, teleport, 13, drask, no,  no,  whileNone, yes, 10, -10, 36, 30,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P1, "PlayerState_Fighter2Form0Special1", objPlayer1Fighter2, 0, 1, 1, both,  stays,  0,  none,     6,  thalm, yes, no,  whileNone, yes, 10, 0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {P1, "PlayerState_Fighter2Form1Special1", objPlayer1Fighter2, 1, 1, 1, both,  stays,  0,  none,     5,  thalm, yes, no,  whileNone, yes, 10, 0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {P1, "PlayerState_Fighter2Form0Special2", objPlayer1Fighter2, 0, 2, 2, xOnly, above,  50, none,     7,  thalm, yes, no,  whileNone, yes, 20, 6,   36, 30,  "sFighter2Special2",     plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_QuenlarIxaSpecial2",    objQuenlarIxa1,     0, 2, 2, both,  dashIn, 35, teleport, 10, drask, yes, no,  whileNone, yes, 10, 0,   18, 0,   "Solmara",               plain,    plain,    upright,        moving, yes},
    {P1, "PlayerState_DashelSpecial1",        objDashel1,         0, 1, 2, both,  above,  50, none,     10, thalm, yes, no,  whileNone, yes, 20, 6,   36, 30,  "sDashelSpecial",        plain,    plain,    upright,        moving, no},
    {P1, "PlayerState_TorvikIxaSpecial2",     objTorvikIxa1,      0, 2, 2, both,  above,  50, none,     10, thalm, yes, no,  whileNone, yes, 20, 6,   36, 30,  "sFighter2Special2",     plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_OrbecSpecial1",         objOrbec1,          0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  whileNone, yes, 10, -6,  18, -15, "sFighter2Special",      plain,    mirrored, upsideDown,     moving, no},
    {P1, "PlayerState_OrbecSpecial2",         objOrbec1,          0, 2, 2, both,  stays,  0,  chargeUp, 4,  drask, yes, no,  whileNone, yes, 0,  0,   0,  0,   "OrbecSpecial2",         ownScale, ownScale, upright,        4,      no},
    {P1, "PlayerState_LucraneForm0Special1",  objLucrane1,        0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  whileNone, yes, 10, -6,  36, 0,   "sFighter2Special",      plain,    mirrored, upsideDown,     moving, no},
    {P1, "PlayerState_LucraneForm1Special1",  objLucrane1,        1, 1, 1, both,  above,  50, none,     6,  thalm, yes, no,  whileNone, yes, 20, 6,   36, 30,  "sFighter2Special2",     plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_LucraneForm1Special2",  objLucrane1,        1, 2, 2, both,  stays,  0,  chargeUp, 9,  drask, yes, no,  whileNone, yes, 0,  20,  36, 0,   "LucraneSpecialAttack2", plain,    mirrored, upright,        4,      no},
    {P1, "PlayerState_RamselOrn4Special2",    objRamselOrn41,     0, 2, 2, both,  stays,  0,  chargeUp, 10, drask, yes, no,  whileNone, yes, 0,  0,   18, 0,   "RamselOrn4Special",     plain,    mirrored, upright,        0,      no},
    {P1, "PlayerState_NerithSpecial2",        objNerith1,         0, 2, 2, xOnly, beyond, 50, none,     10, thalm, yes, no,  whileNone, yes, 10, 0,   20, 0,   "NerithSpecial",         plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_KarthulSpecial1",       objKarthul1,        0, 1, 1, both,  stays,  0,  none,     7,  thalm, no,  no,  whileNone, yes, 10, 0,   18, 0,   "KarthulSpecial",        plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_KarthulSpecial2",       objKarthul1,        0, 2, 2, xOnly, above,  50, none,     11, thalm, no,  no,  whileNone, yes, 10, 0,   18, 15,  "ImvaraSpecial",         plain,    mirrored, upright,        moving, no},
    {P1, "PlayerState_ImvaraSpecial1",        objImvara1,         0, 1, 1, both,  stays,  0,  none,     10, thalm, no,  no,  whileNone, yes, 10, 0,   18, 0,   "ImvaraSpecial",         plain,    plain,    upright,        moving, no},
    {P1, "PlayerState_ImvaraSpecial2",        objImvara1,         0, 2, 2, both,  dashIn, 45, teleport, 8,  drask, no,  no,  whileNone, yes, 10, 0,   18, 0,   "ImvaraSpecial",         plain,    plain,    upright,        moving, yes},
    {P1, "PlayerState_PyndorSpecial1",        objPyndor1,         0, 1, 1, both,  stays,  0,  chargeUp, 8,  drask, no,  no,  whileNone, yes, 35, 0,   0,  0,   "PyndorSpecial",         plain,    mirrored, upright,        moving, yes},
    {P1, "PlayerState_PyndorSpecial2",        objPyndor1,         0, 2, 2, both,  stays,  0,  chargeUp, 11, drask, no,  no,  whileNone, yes, 25, 0,   11, 0,   "PyndorSpecial3",        plain,    plain,    upright,        moving, yes},
    {P1, "PlayerState_WendrelSpecial1",       objWendrel1,        0, 1, 1, both,  stays,  0,  none,     6,  thalm, yes, no,  whileNone, yes, 5,  0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {P1, "PlayerState_WendrelSpecial2",       objWendrel1,        0, 2, 2, xOnly, stays,  0,  none,     7,  thalm, yes, no,  whileNone, yes, 10, 0,   18, 0,   "sWendrelSpecial",       plain,    mirrored, upright,        moving, no},
    {IA, "IAState_Fighter1Form0Special2",     objIAFighter1,      0, 2, 2, both,  above,  50, chargeUp, 13, drask, no,  no,  whileNone, yes, 10, -10, 36, 30,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_Fighter2Form0Special1",     objIAFighter2,      0, 1, 1, both,  stays,  0,  none,     6,  thalm, no,  no,  always,    yes, 10, 0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {IA, "IAState_Fighter2Form0Special2",     objIAFighter2,      0, 2, 2, both,  above,  50, none,     7,  thalm, no,  no,  always,    yes, 20, -6,  36, 30,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_Fighter2Form1Special1",     objIAFighter2,      1, 1, 1, both,  stays,  0,  none,     5,  thalm, no,  no,  always,    yes, 10, 0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {IA, "IAState_TorvikIxaSpecial2",         objIATorvikIxa,     0, 2, 2, both,  above,  50, none,     10, thalm, no,  yes, always,    yes, 20, -6,  36, 30,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_LucraneForm0Special1",      objIALucrane,       0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  always,    yes, 10, -6,  36, 0,   "sFighter2Special",      plain,    mirrored, leftUpsideDown, moving, no},
    {IA, "IAState_LucraneForm1Special1",      objIALucrane,       1, 1, 1, both,  above,  50, chargeUp, 6,  thalm, no,  no,  always,    yes, 20, -6,  36, 30,  "sFighter2Special2",     plain,    plain,    upright,        moving, yes},
    {IA, "IAState_LucraneForm1Special2",      objIALucrane,       1, 2, 2, both,  stays,  0,  none,     9,  thalm, no,  no,  always,    yes, 0,  20,  36, 0,   "LucraneSpecialAttack2", plain,    mirrored, upright,        4,      no},
    {IA, "IAState_QuenlarIxaSpecial2",        objIAQuenlarIxa,    0, 2, 2, both,  dashIn, 35, chargeUp, 10, drask, no,  yes, whileNone, yes, 10, 0,   36, 0,   "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_DashelSpecial1",            objIADashel,        0, 1, 2, both,  above,  50, none,     9,  thalm, no,  yes, always,    yes, 20, -6,  36, 30,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_OrbecSpecial1",             objIAOrbec,         0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  always,    yes, 10, -6,  36, -30, "sFighter2Special",      plain,    mirrored, leftUpsideDown, moving, no},
    {IA, "IAState_OrbecSpecial2",             objIAOrbec,         0, 2, 2, both,  stays,  0,  none,     4,  thalm, no,  no,  always,    yes, 0,  0,   0,  0,   "OrbecSpecial2",         ownScale, ownScale, upright,        4,      no},
    {IA, "IAState_RamselOrn4Special2",        objIARamselOrn4,    0, 2, 2, both,  stays,  0,  none,     10, thalm, no,  no,  always,    yes, 0,  20,  18, 0,   "RamselOrn4Special",     plain,    mirrored, upright,        0,      no},
    {IA, "IAState_NerithSpecial2",            objIANerith,        0, 2, 2, both,  beyond, 60, none,     10, thalm, no,  no,  always,    yes, 10, 0,   20, 0,   "NerithSpecial",         plain,    plain,    upright,        moving, yes},
    {IA, "IAState_KarthulSpecial1",           objIAKarthul,       0, 1, 1, both,  stays,  0,  none,     7,  thalm, no,  no,  always,    yes, 10, 0,   18, 0,   "KarthulSpecial",        plain,    mirrored, upright,        moving, no},
    {IA, "IAState_KarthulSpecial2",           objIAKarthul,       0, 2, 2, both,  above,  50, none,     11, thalm, no,  no,  always,    yes, 10, 0,   18, 15,  "ImvaraSpecial",         plain,    plain,    upright,        moving, yes},
    {IA, "IAState_ImvaraSpecial1",            objIAImvara,        0, 1, 1, both,  stays,  0,  none,     10, thalm, no,  no,  always,    yes, 10, 0,   18, 0,   "ImvaraSpecial",         plain,    plain,    upright,        moving, no},
    {IA, "IAState_ImvaraSpecial2",            objIAImvara,        0, 2, 2, both,  dashIn, 45, chargeUp, 8,  drask, no,  no,  whileNone, yes, 10, 0,   18, 0,   "Solmara",               plain,    plain,    upright,        moving, yes},
    {IA, "IAState_PyndorSpecial1",            objIAPyndor,        0, 1, 1, both,  stays,  0,  chargeUp, 8,  drask, no,  no,  whileNone, yes, 35, 0,   0,  0,   "PyndorSpecial",         plain,    mirrored, upright,        moving, yes},
    {IA, "IAState_PyndorSpecial2",            objIAPyndor,        0, 2, 2, both,  stays,  0,  chargeUp, 11, drask, no,  no,  whileNone, yes, 25, 0,   11, 0,   "PyndorSpecial3",        plain,    plain,    upright,        moving, yes},
    {IA, "IAState_WendrelSpecial1",           objIAWendrel,       0, 1, 1, both,  stays,  0,  none,     6,  thalm, no,  no,  always,    yes, 5,  0,   22, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {IA, "IAState_WendrelSpecial2",           objIAWendrel,       0, 2, 2, both,  stays,  0,  none,     7,  thalm, no,  no,  always,    yes, 10, 0,   18, 0,   "sWendrelSpecial",       plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_Fighter1Form0Special2",  objPlayer2Fighter1, 0, 2, 2, both,  above,  50, chargeUp, 13, drask, no,  no,  whileNone, yes, 10, -10, 18, 15,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_Fighter2Form0Special1",  objPlayer2Fighter2, 0, 1, 1, both,  stays,  0,  none,     6,  thalm, no,  no,  always,    yes, 10, 0,   11, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {P2, "EnemyState_Fighter2Form0Special2",  objPlayer2Fighter2, 0, 2, 2, both,  above,  50, none,     7,  thalm, no,  no,  always,    yes, 20, -6,  18, 15,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_Fighter2Form1Special1",  objPlayer2Fighter2, 1, 1, 1, both,  stays,  0,  none,     5,  thalm, no,  no,  always,    yes, 10, 0,   11, 0,   "sFighter2Special",      plain,    plain,    upright,        moving, no},
    {P2, "EnemyState_QuenlarIxaSpecial2",     objQuenlarIxa2,     0, 2, 2, both,  dashIn, 45, chargeUp, 10, drask, no,  no,  whileNone, yes, 10, -10, 18, 15,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_DashelSpecial1",         objDashel2,         0, 1, 2, both,  above,  50, none,     10, thalm, no,  no,  always,    yes, 20, -6,  18, 15,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_TorvikIxaSpecial2",      objTorvikIxa2,      0, 2, 2, both,  above,  50, none,     10, thalm, no,  no,  always,    yes, 20, -6,  18, 15,  "Solmara",               plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_OrbecSpecial1",          objOrbec2,          0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  always,    yes, 10, -6,  18, -15, "sFighter2Special",      plain,    mirrored, leftUpsideDown, moving, no},
    {P2, "EnemyState_OrbecSpecial2",          objOrbec2,          0, 2, 2, both,  stays,  0,  none,     1,  thalm, no,  no,  always,    no,  0,  0,   0,  0,   "OrbecSpecial2",         ownScale, ownScale, upright,        4,      no},
    {P2, "EnemyState_LucraneForm0Special1",   objLucrane2,        0, 1, 1, both,  stays,  0,  chargeUp, 7,  drask, no,  no,  always,    yes, 10, -6,  18, 0,   "sFighter2Special",      plain,    mirrored, leftUpsideDown, moving, no},
    {P2, "EnemyState_LucraneForm1Special1",   objLucrane2,        1, 1, 1, both,  above,  50, chargeUp, 6,  thalm, no,  no,  always,    yes, 20, -6,  18, 15,  "sFighter2Special2",     plain,    plain,    upright,        moving, yes},
    {P2, "EnemyState_LucraneForm1Special2",   objLucrane2,        1, 2, 2, both,  stays,  0,  none,     9,  thalm, no,  no,  always,    no,  0,  20,  18, 0,   "LucraneSpecialAttack2", plain,    mirrored, upright,        4,      no},
};
// clang-format on

void PrintTo(const ProjectileCase& c, std::ostream* os) { *os << sideName(c.side) << " " << c.state; }

// The game's own rows for a side. An unknown side gives an empty span, so the lookup finds no row
// and the test fails at its ASSERT instead of reading a null pointer.
std::span<const specials::ProjectileRow> rowsOf(SideOf side) {
  switch (side) {
    case SideOf::PlayerOne: return sp::projectileRows();
    case SideOf::Opponent: return os::projectileRows();
    case SideOf::PlayerTwo: return ps::projectileRows();
  }
  return {};
}

// Turns the table's entry column into the game's value. The same column is judged a second time in
// expectThrow, there by the sounds that are really heard.
specials::Entry entryOf(Sounds s) {
  switch (s) {
    case Sounds::none: return specials::Entry::None;
    case Sounds::chargeUp: return specials::Entry::ChargeUp;
    case Sounds::teleportSet: return specials::Entry::TeleportSet;
  }
  return specials::Entry::None;
}

// Slack for images that grow by fractional rates. With a release on 13, a frame that ran on
// 12.9999999 counts as having reached it, so rounding does not shift the expected release by a
// frame.
constexpr double kTol = 1e-6;

// True for the two placements that carry the user past the other fighter. They swap the fighters'
// sides, so the direction of the throw is reversed as well.
bool placedBeyond(const ProjectileCase& c) { return c.placement == above || c.placement == beyond; }

// The fighter's scale is read at the time of the call, so this must be called while the fighter
// still stands as it did on the release frame.
double xScaleOf(Mirror m, const Fighter& f) { return m == ownScale ? f.xscale : m == mirrored ? -1 : 1; }
// For leftOnly the answer depends on the direction: 1 when firing right, -1 when firing left. For
// upsideDown it is -1 both ways, and for upright 1 both ways.
double yScaleOf(Flip flip, bool firesRight) {
  return flip == upsideDown || (flip == leftUpsideDown && !firesRight) ? -1 : 1;
}

// Every free projectile of the game is in the table, and the reverse.
TEST(FreeProjectileTable, EverySidesRowsAreWrittenHere) {
  // The tests per row start from the table, so a special that exists only in the game's rows would
  // go unnoticed there. These three comparisons close that gap, one for each side.
  expectSameStates("player one's free projectiles", sp::projectileRows(), casesOf(kProjectiles, P1));
  expectSameStates("the computer opponents' free projectiles", os::projectileRows(), casesOf(kProjectiles, IA));
  expectSameStates("the player-two free projectiles", ps::projectileRows(), casesOf(kProjectiles, P2));
}

// Carries no state of its own. Both TEST_P bodies below run once for each row of the table: one
// compares the data, the other plays the special.
class FreeProjectileRows : public ::testing::TestWithParam<ProjectileCase> {};

TEST_P(FreeProjectileRows, TheGamesRowIsAsWritten) {
  const ProjectileCase& c = GetParam();
  const specials::ProjectileRow* r = nullptr;
  // Rows are found by state name, so their order in the game's list does not matter.
  for (const specials::ProjectileRow& row : rowsOf(c.side))
    if (row.state == c.state) r = &row;
  // Must be an ASSERT, since every line after it reads through r. The checks that follow are
  // EXPECTs, so one run reports every column that differs.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->slot, c.slot) << "pose and hold";
  EXPECT_EQ(r->pair, c.pair) << "pair thrown";
  EXPECT_EQ(r->stop, c.stop == both ? specials::Stop::Both : specials::Stop::XOnly) << "speeds stopped";
  EXPECT_EQ(r->placement.how, c.placement);
  // A special that stays in place has no use for the distance, so whatever the game's row holds
  // there is not judged.
  if (c.placement != stays) {
    EXPECT_EQ(r->placement.across, c.k) << "placement K";
  }
  EXPECT_EQ(r->release, c.release) << "release image";
  // The row's flag counts only when the side's rules allow it too. A row may therefore carry the
  // flag and still be written as "no" in the table.
  EXPECT_EQ(r->cameraBack && r->rules->cameraAtRelease, c.cameraBack) << "camera back at the release";
  EXPECT_EQ(r->wall, c.wall) << "objSpecialWall";
  EXPECT_EQ(r->entry, entryOf(c.entry)) << "entry";
  // The table names the sound and the game's row names a kind of release. Any name other than
  // drask is expected to be the Thalm kind.
  EXPECT_EQ(r->sound, c.releaseSound == drask ? specials::Release::DraskHold : specials::Release::Thalm)
      << "release sound";
  EXPECT_EQ(r->spends, c.spends) << "ki spent";
  EXPECT_EQ(r->shot.dx, c.dx);
  EXPECT_EQ(r->shot.dy, c.dy);
  EXPECT_EQ(r->shot.sx, c.sx);
  EXPECT_EQ(r->shot.sy, c.sy);
  EXPECT_EQ(r->shot.sprite, c.sprite);
  // Testing the right column is enough, because the rows with ownScale have it in both columns.
  EXPECT_EQ(r->shot.fightersOwnScale, c.right == ownScale);
  // No row mirrors the right-hand head, so 1 is expected throughout. Rows with ownScale also keep
  // 1 here and on the left, as their real scale comes from the fighter.
  EXPECT_EQ(r->shot.right.x, 1);
  EXPECT_EQ(r->shot.right.y, yScaleOf(c.flip, true));
  EXPECT_EQ(r->shot.left.x, c.left == mirrored ? -1 : 1);
  EXPECT_EQ(r->shot.left.y, yScaleOf(c.flip, false));
  // Compares the optionals themselves, so an empty one and one holding 0 count as different.
  EXPECT_EQ(r->shot.stillOn, c.stillOn);
  EXPECT_EQ(r->shot.flash, c.flash);
}

// A template because the fight's type depends on the side, and the checks of exact frame counts
// are compiled for PlayerOneFight alone. The dependent type is also why the calls to exists need
// the word template.
template <class Fight>
void expectThrow(Fight& fight, const ProjectileCase& c) {
  // Each special is played in both directions, as offsets, speeds, mirroring and the chosen head
  // all depend on where the other fighter stands.
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "the other fighter to the right" : "the other fighter to the left");
    fight.start(c.heldBy, c.form, c.slot, c.state, right);
    // A failed ASSERT inside start() leaves only start() itself. Without this check the test would
    // go on with a fight that was not set up.
    if (::testing::Test::HasFatalFailure()) return;
    Fighter& f = fight.user();
    Fighter& o = fight.other();
    // A head thrown from beside the other fighter would hit it at once.
    o.setSprite(eng::SpriteId::none());
    // Taken before the first step, because a placement above or beyond the other fighter happens
    // on that very frame.
    const double startX = f.x, startY = f.y;
    fight.step();
    EXPECT_EQ(cameraMode(fight.engine()), closeUpOf(c.side)) << "camera on the first frame";
    // Both wall rules, whileNone and always, must leave a wall standing after the first frame, so
    // this holds for every row.
    EXPECT_TRUE(fight.engine().template exists<objSpecialWall>());
    if (placedBeyond(c)) {
      // Beyond the other fighter, which has no wall behind it here.
      EXPECT_DOUBLE_EQ(f.x, o.x + (right ? c.k : -c.k)) << "placement";
      // Above puts the user 40 higher than the other fighter, as y grows downwards; beyond moves
      // it sideways only and keeps its starting height.
      EXPECT_DOUBLE_EQ(f.y, c.placement == above ? o.y - 40 : startY) << "placement height";
    } else {
      // Also covers the dash-in rows, which must not have moved yet on the first frame.
      EXPECT_DOUBLE_EQ(f.x, startX) << "placement";
    }

    // One frame has already run, so n starts at 1 and ends as the number of frames run, the
    // leaving one included. If the special leaves on the third pass, 1 + 3 frames have run and n
    // is 4. A special that never leaves stops at the limit and fails the hold check below.
    int n = 1, dashedOn = 0;
    for (; n <= 400 && f.state == fight.special_; ++n) {
      const double x = f.x;
      fight.step();
      // Keeps only the first sideways move. The pass with n runs frame n + 1, so that is the
      // number stored; 0 means the fighter never moved.
      if (!dashedOn && f.x != x) dashedOn = n + 1;
    }
    // Together the two checks pin the release to one frame: it ran on the release image or later,
    // and the frame before it did not. A release that came a frame late would fail the second
    // check.
    EXPECT_GE(fight.lastImage(), c.release - kTol) << "release image";
    EXPECT_LT(fight.imageBefore(), c.release - kTol) << "release image";
    // Player one's special poses run at their own rates.
    if constexpr (std::is_same_v<Fight, PlayerOneFight>) {
      EXPECT_EQ(n, fight.framesTo(c.release)) << "release image " << c.release;
    }
    if (c.placement == dashIn) {
      // Keeps the indices below within the vector: 0, for no move at all, would give -2. It is an
      // ASSERT for that reason.
      ASSERT_GE(dashedOn, 2) << "dash-in";
      // Frames count from 1 and images_ from 0. If the dash came on frame 7, images_[6] is the
      // image it ran on and must have reached 5, while images_[5], from frame 6, must not.
      EXPECT_GE(fight.images_[dashedOn - 1], 5 - kTol) << "dash-in image";
      EXPECT_LT(fight.images_[dashedOn - 2], 5 - kTol) << "dash-in image";
      if constexpr (std::is_same_v<Fight, PlayerOneFight>) {
        EXPECT_EQ(dashedOn, fight.framesTo(5)) << "dash-in image";
      }
      // The sign is the opposite of the placement beyond: with the other fighter to the right and
      // K 35, the user ends 35 to its left, still on its own side.
      EXPECT_DOUBLE_EQ(f.x, o.x + (right ? -c.k : c.k)) << "dash-in K";
    }
    EXPECT_EQ(f.state, holdOf(c.side, c.slot)) << "hold";
    // Ki is spent whole or not at all: 100 either drops to 0 or stays as it was.
    EXPECT_DOUBLE_EQ(f.ki, c.spends ? 0 : 100) << "ki";
    // Read right after the release frame. Most rows still show their close-up here and return to
    // the fight one frame later, which the last check of the loop covers.
    EXPECT_EQ(cameraMode(fight.engine()), c.cameraBack ? CameraMode::Fight : closeUpOf(c.side)) << "camera";
    EXPECT_TRUE(fight.lastFrameStarted(c.releaseSound)) << "release sound";
    EXPECT_EQ(fight.lastFrameStarted(art::kSpecialSound2), c.sound2) << "sound 2";
    // Counted over the whole special, so a sound started twice fails just as a missing one does.
    // Both kinds of entry start this sound once; the two counts below tell the teleport entry from
    // the plain charge-up.
    EXPECT_EQ(fight.startedInAll("soundDrask"), c.entry == none ? 0 : 1) << "entry sounds, charge-up";
    EXPECT_EQ(fight.startedInAll(art::kSpecialSound1), c.entry == teleport ? 1 : 0) << "entry sounds, sound 1";
    EXPECT_EQ(fight.startedInAll("soundTeleport"), c.entry == teleport ? 1 : 0) << "entry sounds, teleport";

    // After a placement beyond the other fighter its side is the other one.
    const bool firesRight = placedBeyond(c) ? !right : right;
    // The head follows the pair, while the hold above follows the slot. Dashel, placed above an
    // opponent on the right, fires left and so must throw the left head of pair 2.
    const int member = memberOf(c.side, c.pair, firesRight);
    // Counts all four heads of the side. Exactly one in total, and the expected member present,
    // means that no wrong head was thrown beside it.
    ASSERT_EQ(fight.headCount(), 1);
    SpecialHead* h = fight.head(member);
    ASSERT_NE(h, nullptr) << "head " << member;
    const double dir = firesRight ? 1 : -1;
    EXPECT_FALSE(h->hasAura);
    EXPECT_DOUBLE_EQ(h->hspeed, dir * c.sx) << "horizontal speed";
    EXPECT_DOUBLE_EQ(h->vspeed, c.sy) << "vertical speed";
    // Taking one step of speed away gives the point of the throw. With dx 10 and speed 36 to the
    // right, the head now stands at f.x + 46, and 46 - 36 is the 10 of the table.
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * c.dx) << "horizontal offset";  // moved once since
    // Offsets are measured from the chest, not from the fighter's origin. With dy -10 the head
    // starts at f.y + 35, and at speed 30 it is found at f.y + 65.
    EXPECT_DOUBLE_EQ(h->y - h->vspeed, f.y + c.dy + kChest) << "vertical offset";
    EXPECT_EQ(fight.name(h->sprite()), c.sprite) << "sprite";
    EXPECT_EQ(h->xscale, xScaleOf(firesRight ? c.right : c.left, f)) << "mirroring";
    EXPECT_EQ(h->yscale, yScaleOf(c.flip, firesRight)) << "upside down";
    // Tests whether a value is held, not whether it differs from zero, so a head frozen on image 0
    // takes this branch too.
    if (c.stillOn) {
      EXPECT_EQ(h->imageSpeed, 0) << "still";
      EXPECT_DOUBLE_EQ(h->image(), *c.stillOn) << "still image";
    } else {
      EXPECT_NE(h->imageSpeed, 0) << "still";
    }
    // Checked both ways: a flash on a row without one is a failure as well.
    EXPECT_EQ(fight.engine().template exists<objFlash2>(), c.flash) << "flash";
    // A free projectile leaves the hand, so the side must have no glow; the head's missing aura is
    // checked above for the same reason.
    EXPECT_EQ(fight.glow(), nullptr);

    fight.step();
    EXPECT_EQ(cameraMode(fight.engine()), CameraMode::Fight) << "camera on the hold's first frame";
  }

  // Begun again with the fighter moving: what its first frame stops.
  fight.start(c.heldBy, c.form, c.slot, c.state, true);
  if (::testing::Test::HasFatalFailure()) return;
  fight.other().setSprite(eng::SpriteId::none());
  fight.user().xspeed = 4;
  fight.user().yspeed = -3;
  fight.step();
  EXPECT_EQ(fight.user().xspeed, 0) << "speeds stopped";
  // With xOnly the -3 must come through the first frame unchanged, so nothing else may alter the
  // vertical speed on that frame either.
  EXPECT_EQ(fight.user().yspeed, c.stop == both ? 0 : -3) << "speeds stopped";
}

TEST_P(FreeProjectileRows, PlaceReleaseProjectileAndStop) {
  const ProjectileCase& c = GetParam();
  // The generic lambda receives the fight under its real type, which is what lets expectThrow pick
  // its checks for player one at compile time.
  inFightOf(c, [&](auto& fight) { expectThrow(fight, c); });
}

// Test names are built from side and state. GoogleTest demands unique names, so a state may be
// listed only once for each side.
INSTANTIATE_TEST_SUITE_P(EverySide, FreeProjectileRows, ::testing::ValuesIn(kProjectiles), SideAndStateName());

// The player-two rows are made from the computer twins, with the side's rules.
TEST(FreeProjectileTable, PlayerTwoRowsAreMadeFromTheirTwinsWithTheSidesRules) {
  for (const ProjectileCase& want : casesOf(kProjectiles, P2)) {
    SCOPED_TRACE(want.state);
    const specials::ProjectileRow* r = nullptr;
    for (const specials::ProjectileRow& row : ps::projectileRows())
      if (row.state == want.state) r = &row;
    ASSERT_NE(r, nullptr);
    // The row must have a computer row behind it, found through the twin's state name. A
    // player-two special without such a twin fails here.
    ASSERT_NE(os::projectileRow(ps::twinOf(r->state)), nullptr) << "made from no computer row";
    // Compares addresses, not contents: the row must point at the side's one rules object, and an
    // equal copy would not pass.
    EXPECT_EQ(r->rules, &ps::rules());
  }
}

}  // namespace
}  // namespace duel::testing
