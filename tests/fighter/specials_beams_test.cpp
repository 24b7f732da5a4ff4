// The held beams of every side, one table with the side in its first column:
// each row is run in a real fight, with the other fighter to the right and to
// the left, and what the release frame made is held to the row.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/catalogue.h"
#include "art/sounds.h"
#include "tests/player_one/specials_fixture.h"
#include "tests/player_two/specials_fixture.h"
#include "tests/same_states.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using specials::Wall;

// Opponent and PlayerTwo stand on the same side of the fight: they share head numbering, hold
// states and close-up camera. They differ in their fixture and in the rows they are held to.
enum class SideOf { PlayerOne, Opponent, PlayerTwo };

// One row is both the input and the expected result: side, state, holder, form and pair open the
// fight, and the remaining columns are compared with what the release frame made. Distances and
// speeds are written as positive numbers, and the check applies the sign of the firing direction.
struct BeamCase {
  SideOf side;
  std::string_view state;
  FighterNumber heldBy;
  int form;
  int pair;  // special 1 or 2: its pose, its heads and its hold
  Sounds entry;
  // The animation image at which the beam leaves; the release is the first frame whose image
  // reaches it.
  double release;
  std::string_view releaseSound;
  bool cameraBack;  // the camera back to the fight on the release frame
  Wall wall;
  double head, glow, speed;  // D, d, S
  std::string_view headRight, headLeft;
  double leftMirror;  // the left head's mirror scale
  std::string_view trailRight, trailLeft;
  std::string_view glowSprite;  // empty: the glow's own
  bool flash;
  bool jumpsFirst = false;  // beside the other fighter on image 5, 90 px on at the release
};

constexpr SideOf P1 = SideOf::PlayerOne;
constexpr SideOf IA = SideOf::Opponent;
constexpr SideOf P2 = SideOf::PlayerTwo;
constexpr Sounds none = Sounds::none;
constexpr Sounds chargeUp = Sounds::chargeUp;
constexpr Sounds teleport = Sounds::teleportSet;
constexpr std::string_view drask = "soundDraskHold";
constexpr std::string_view thalm = "soundThalm";
constexpr bool yes = true;
constexpr bool no = false;
constexpr Wall whileNone = Wall::WhileNone;
constexpr Wall always = Wall::Always;
// The scale goes with the sprites: a head that uses one sprite for both directions, such as
// CoruskHead, is flipped with -1, while one with a separate left sprite, such as drask5, keeps 1.
constexpr double mirrored = -1;
constexpr double own = 1;

// Player one's beams all drask-release; the opponent side's only after a
// charge-up. The player-two heads fly at 18, and its camera comes back only in the hold.
// clang-format off
const BeamCase kBeams[] = {
    // side state                               held by               form pair entry    F   release sound camera 0 wall     D    d   S   head right       head left        left mirror trail right            trail left            glow             flash
    {P1, "PlayerState_Fighter1Form0Special1",  objPlayer1Fighter1,  0, 1, chargeUp,  7, drask, no,  whileNone, 165, 20, 25, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {P1, "PlayerState_Fighter1Form1Special1",  objPlayer1Fighter1,  1, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 25, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {P1, "PlayerState_QuenlarIxaSpecial1",     objQuenlarIxa1,      0, 1, chargeUp, 14, drask, no,  whileNone, 165, 20, 36, "CoruskHead",    "CoruskHead",    mirrored, "draskTrailRight",     "draskTrailLeft",     "CoruskBody",    yes},
    {P1, "PlayerState_TorvikIxaSpecial1",      objTorvikIxa1,       0, 1, none,      8, drask, no,  whileNone, 155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {P1, "PlayerState_TorvikIxa2Special1",     objTorvikIxa1,       1, 1, none,     10, drask, no,  whileNone, 155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {P1, "PlayerState_SelwykSpecial1",         objSelwyk1,          0, 1, chargeUp,  8, drask, no,  whileNone, 155, 10, 36, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {P1, "PlayerState_LucraneForm0Special2",   objLucrane1,         0, 2, none,      5, drask, no,  whileNone, 170, 25, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", no},
    {P1, "PlayerState_RamselOrn4Special1",     objRamselOrn41,      0, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 25, "Reddrask4",     "Reddrask5",     own,      "ReddraskTrailRight",  "ReddraskTrailLeft",  "Reddrask8",     yes},
    {P1, "PlayerState_NerithSpecial1",         objNerith1,          0, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 25, "Rosedrask4",    "Rosedrask5",    own,      "RosedraskTrailRight", "RosedraskTrailLeft", "Rosedrask8",    yes},
    {P1, "PlayerState_NerithUlmSpecial1",      objNerith1,          1, 1, chargeUp,  9, drask, no,  whileNone, 165, 20, 25, "Rosedrask4",    "Rosedrask5",    own,      "RosedraskTrailRight", "RosedraskTrailLeft", "Rosedrask8",    yes},
    {P1, "PlayerState_RamselTezSpecial2",      objRamselTez1,       0, 2, teleport, 19, drask, no,  whileNone, 152,  7, 25, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes, true},
    {IA, "IAState_Fighter1Form0Special1",      objIAFighter1,       0, 1, chargeUp,  7, drask, no,  whileNone, 165, 20, 25, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {IA, "EnemyState_Fighter1Form1Special1",   objIAFighter1,       1, 1, chargeUp,  8, drask, no,  always,    165, 20, 18, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {IA, "IAState_TorvikIxaSpecial1",          objIATorvikIxa,      0, 1, none,      8, thalm, yes, always,    155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {IA, "IAState_TorvikIxa2Special1",         objIATorvikIxa,      1, 1, none,     10, thalm, yes, always,    155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {IA, "IAState_LucraneForm0Special2",       objIALucrane,        0, 2, none,      5, thalm, no,  always,    170, 25, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {IA, "IAState_QuenlarIxaSpecial1",         objIAQuenlarIxa,     0, 1, chargeUp, 14, drask, yes, whileNone, 165, 20, 36, "CoruskHead",    "CoruskHead",    mirrored, "draskTrailRight",     "draskTrailLeft",     "CoruskBody",    yes},
    {IA, "IAState_SelwykSpecial1",             objIASelwyk,         0, 1, chargeUp,  8, drask, no,  always,    155, 10, 36, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {IA, "IAState_RamselOrn4Special1",         objIARamselOrn4,     0, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 36, "Reddrask4",     "Reddrask5",     own,      "ReddraskTrailRight",  "ReddraskTrailLeft",  "Reddrask8",     yes},
    {IA, "IAState_NerithSpecial1",             objIANerith,         0, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 36, "Rosedrask4",    "Rosedrask5",    own,      "RosedraskTrailRight", "RosedraskTrailLeft", "Rosedrask8",    yes},
    {IA, "IAState_NerithUlmSpecial1",          objIANerith,         1, 1, chargeUp,  9, drask, no,  whileNone, 165, 20, 36, "Rosedrask4",    "Rosedrask5",    own,      "RosedraskTrailRight", "RosedraskTrailLeft", "Rosedrask8",    yes},
    {P2, "EnemyState_Fighter1Form0Special1",   objPlayer2Fighter1,  0, 1, chargeUp,  8, drask, no,  whileNone, 165, 20, 18, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {P2, "EnemyState_QuenlarIxaSpecial1",      objQuenlarIxa2,      0, 1, chargeUp, 14, drask, no,  whileNone, 165, 20, 18, "CoruskHead",    "CoruskHead",    mirrored, "draskTrailRight",     "draskTrailLeft",     "CoruskBody",    yes},
    {P2, "EnemyState_TorvikIxaSpecial1",       objTorvikIxa2,       0, 1, none,      8, thalm, no,  always,    155, 10, 18, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {P2, "EnemyState_TorvikIxa2Special1",      objTorvikIxa2,       1, 1, none,     10, thalm, no,  always,    155, 10, 18, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
    {P2, "EnemyState_SelwykSpecial1",          objSelwyk2,          0, 1, chargeUp,  8, drask, no,  always,    155, 10, 18, "drask4",        "drask5",        own,      "draskTrailRight",     "draskTrailLeft",     "",              yes},
    {P2, "EnemyState_LucraneForm0Special2",    objLucrane2,         0, 2, none,      5, thalm, no,  always,    170, 25, 18, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", yes},
};
// clang-format on

std::string sideName(SideOf s) {
  // The words end up in test names, where gtest accepts only letters, digits and underscores. The
  // return after the switch covers a value outside the enumerators.
  switch (s) {
    case SideOf::PlayerOne: return "PlayerOne";
    case SideOf::Opponent: return "Opponent";
    case SideOf::PlayerTwo: return "PlayerTwo";
  }
  return "";
}

// gtest finds this by argument-dependent lookup and uses it to describe a failing row; without it
// the struct would be printed as raw bytes.
void PrintTo(const BeamCase& c, std::ostream* os) { *os << sideName(c.side) << " " << c.state; }

// "PlayerOne_Fighter1Form0Special1".
std::string caseName(const ::testing::TestParamInfo<BeamCase>& info) {
  const std::string_view state = info.param.state;
  // Drops the prefix up to the first underscore, so "IAState_SelwykSpecial1" becomes
  // "Opponent_SelwykSpecial1". The side has to stay in front: three sides have a SelwykSpecial1,
  // and gtest demands unique names. A state without an underscore would keep its whole name, since
  // npos + 1 wraps to 0.
  return sideName(info.param.side) + "_" + std::string(state.substr(state.find('_') + 1));
}

// Keeps the order of the table and returns an empty list for a side without rows.
std::vector<BeamCase> casesOf(SideOf side) {
  std::vector<BeamCase> out;
  for (const BeamCase& c : kBeams)
    if (c.side == side) out.push_back(c);
  return out;
}

// Player one's pairs start with the right-hand head, the opponent side's with the left.
int memberOf(SideOf side, int pair, bool right) {
  // Pair 1 owns heads 1 and 2, pair 2 owns 3 and 4. For player one firing left with pair 2,
  // `right` is false and the side matches, so `first` is false and the result is 3 + 1 = 4. For an
  // opponent firing left with pair 1 both sides of the comparison are false, `first` is true and
  // the result is 1.
  const bool first = right == (side == SideOf::PlayerOne);
  return (pair == 1 ? 1 : 3) + (first ? 0 : 1);
}
StateRef holdOf(SideOf side, int pair) {
  // Only player one has hold states of its own; Opponent and PlayerTwo both end in the EnemyState
  // holds.
  if (side == SideOf::PlayerOne) return pair == 1 ? states::PlayerState_Special1Hold : states::PlayerState_Special2Hold;
  return pair == 1 ? states::EnemyState_Special1Hold : states::EnemyState_Special2Hold;
}
// The camera mode expected on the release frame of a row that does not bring the camera back at
// once.
CameraMode closeUpOf(SideOf side) {
  return side == SideOf::PlayerOne ? CameraMode::FollowPlayerOne : CameraMode::FollowOpponent;
}

// Each side's fight, opened for the beam check: the user holds the row's
// special and the other fighter stands 400 px to its right or left.
class PlayerOneFight : public SpecialsTest {
 public:
  // TestBody is pure virtual in gtest's base class, so this empty override is what lets a test
  // create the fixture as a local object. gtest does not call SetUp or TearDown on such an object
  // by itself.
  void TestBody() override {}
  void start(const BeamCase& c, bool right) {
    // This fixture takes the other fighter's absolute x: 1100 and 300 lie 400 px either side of
    // 700.
    SpecialsTest::begin(held(c.heldBy, c.form, c.pair), c.state, right ? 1100 : 300);
    foeWithoutBody();
    // Comes last, so that sounds noted while the fight was being opened do not enter the counts
    // made after the special.
    probe_.forgetSounds();
  }
  using SpecialsTest::engine;
  using SpecialsTest::glow;
  using SpecialsTest::head;
  using SpecialsTest::headCount;
  using SpecialsTest::imageBefore;
  using SpecialsTest::insideWall;
  using SpecialsTest::lastFrameStarted;
  using SpecialsTest::lastImage;
  using SpecialsTest::name;
  using SpecialsTest::runSpecial;
  using SpecialsTest::startedInAll;
  using SpecialsTest::step;
  using SpecialsTest::user;
};

// Works for both fixtures of the opponent side, which offer the same calls. Because the base
// depends on the template parameter, inherited members need `this->` or a using declaration to be
// found; the using declarations also make them public for the free function that checks the
// release.
template <class Fixture>
class OpponentSideFight : public Fixture {
 public:
  void TestBody() override {}
  void start(const BeamCase& c, bool right) {
    const auto h = this->holderOf(c.state);
    // A fatal failure only leaves `start`, not the test, so the caller has to look for it before
    // going on.
    ASSERT_TRUE(h) << c.state;
    // The holder is looked up from the state alone; the row's number and form do not choose it but
    // are checked against it. A mismatch is reported and the fight still goes ahead.
    EXPECT_EQ(h->number, c.heldBy) << "held by";
    EXPECT_EQ(h->form, c.form) << "in form";
    // Here the distance is signed and relative, unlike the absolute x that player one's fixture
    // takes.
    this->begin(c.state, right ? 400 : -400);
  }
  using Fixture::engine;
  using Fixture::glow;
  using Fixture::head;
  using Fixture::headCount;
  using Fixture::imageBefore;
  using Fixture::insideWall;
  using Fixture::lastFrameStarted;
  using Fixture::lastImage;
  using Fixture::name;
  using Fixture::runSpecial;
  using Fixture::startedInAll;
  using Fixture::step;
  using Fixture::user;
};

// Slack for image numbers, which may carry rounding from being added up frame by frame.
constexpr double kTol = 1e-6;

// Plays the row twice in the same fight object, restarting it for each direction: open the fight,
// run the special up to its release, compare the frame with the row, then step once more for the
// camera. It must be a template because the fights have no common base that offers these calls
// publicly.
template <class Fight>
void expectRelease(Fight& fight, const BeamCase& c) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "the other fighter to the right" : "the other fighter to the left");
    fight.start(c, right);
    if (::testing::Test::HasFatalFailure()) return;
    fight.runSpecial();
    Fighter& f = fight.user();
    // Together the two checks pin the release to one frame. For a release of 7, the last image
    // must be at least 6.999999 and the one before it below that, so firing a frame early or late
    // fails.
    EXPECT_GE(fight.lastImage(), c.release - kTol) << "release image";
    EXPECT_LT(fight.imageBefore(), c.release - kTol) << "release image";
    EXPECT_EQ(f.state, holdOf(c.side, c.pair)) << "hold";
    EXPECT_DOUBLE_EQ(f.ki, 0);
    EXPECT_EQ(cameraMode(fight.engine()), c.cameraBack ? CameraMode::Fight : closeUpOf(c.side)) << "camera";
    // The charge-up sound belongs to both the chargeUp and the teleport entry; teleport adds two
    // more sounds, and none expects all three counts to be 0.
    EXPECT_EQ(fight.startedInAll("soundDrask"), c.entry == none ? 0 : 1) << "entry sounds, charge-up";
    EXPECT_EQ(fight.startedInAll(art::kSpecialSound1), c.entry == teleport ? 1 : 0) << "entry sounds, sound 1";
    EXPECT_EQ(fight.startedInAll("soundTeleport"), c.entry == teleport ? 1 : 0) << "entry sounds, teleport";
    // Looks at the last frame only, so the right sound started too early does not pass.
    EXPECT_TRUE(fight.lastFrameStarted(c.releaseSound)) << "release sound";
    EXPECT_FALSE(fight.lastFrameStarted(art::kSpecialSound2)) << "sound 2";

    // The beam after a jump goes to the other fighter's left, then 60 px past it, and fires back left.
    const bool firesRight = c.jumpsFirst ? false : right;
    // The leaping row fires left in both runs. It is player one's with pair 2, so head 4 is
    // expected whichever side the other fighter began on.
    const int member = memberOf(c.side, c.pair, firesRight);
    // Fatal, as are the null checks below: the lines after them read through the pointers. Leaving
    // here also skips the second direction.
    ASSERT_EQ(fight.headCount(), 1);
    SpecialHead* h = fight.head(member);
    ASSERT_NE(h, nullptr) << "head " << member;
    const double dir = firesRight ? 1 : -1;
    EXPECT_TRUE(h->hasAura);
    EXPECT_DOUBLE_EQ(h->hspeed, dir * c.speed) << "speed S";
    EXPECT_DOUBLE_EQ(h->vspeed, 0);
    // Taking one step of speed away gives back the place of creation. With f.x at 700, D 165 and S
    // 25, a head fired right is found at 890 and 890 - 25 = 865 = 700 + 165; fired left it is at
    // 510, and 510 + 25 = 535 = 700 - 165.
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * c.head) << "head offset D";  // moved once since
    EXPECT_DOUBLE_EQ(h->y, f.y + kChest);
    EXPECT_EQ(fight.name(h->sprite()), firesRight ? c.headRight : c.headLeft) << "head sprite";
    // A head fired right is never mirrored; the scale in the row applies to the left one alone.
    EXPECT_EQ(h->xscale, firesRight ? 1 : c.leftMirror) << "head mirroring";
    EXPECT_EQ(fight.name(h->aura), firesRight ? c.trailRight : c.trailLeft) << "trail";
    EXPECT_EQ(h->angle, 0);
    EXPECT_EQ(h->auraAngle, 0);

    SpecialGlow* g = fight.glow();
    ASSERT_NE(g, nullptr) << "hand glow";
    EXPECT_DOUBLE_EQ(g->x, f.x + dir * c.glow) << "glow offset d";
    EXPECT_DOUBLE_EQ(g->y, f.y + kChest);
    // The glow is turned round to face left, whereas the head keeps angle 0 and shows its
    // direction by sprite or mirroring.
    EXPECT_EQ(g->angle, firesRight ? 0 : 180) << "glow angle";
    // An empty column stands for the default hand glow, so the name compared is never empty.
    EXPECT_EQ(fight.name(g->sprite()), c.glowSprite.empty() ? art::names::kHandGlow : c.glowSprite) << "glow sprite";
    // Both outcomes are checked: a row with `no` fails if a flash appears. The `template` keyword
    // is needed because the type of `fight` is a template parameter.
    EXPECT_EQ(fight.engine().template exists<objFlash2>(), c.flash) << "flash";
    EXPECT_FALSE(fight.insideWall(f));

    // One frame into the hold the camera must be back for every row, whether or not it already
    // returned at the release.
    fight.step();
    EXPECT_EQ(cameraMode(fight.engine()), CameraMode::Fight) << "camera on the hold's first frame";
  }
}

class HeldBeamRows : public ::testing::TestWithParam<BeamCase> {};

// The side is known only at run time but picks a different fixture class, so each case builds its
// own fight. The braces keep that object local to its case and end its life there.
TEST_P(HeldBeamRows, ReleaseFrameHeadGlowTrailFlashAndKi) {
  const BeamCase& c = GetParam();
  switch (c.side) {
    case SideOf::PlayerOne: {
      PlayerOneFight fight;
      expectRelease(fight, c);
      break;
    }
    case SideOf::Opponent: {
      OpponentSideFight<OpponentSpecials> fight;
      expectRelease(fight, c);
      break;
    }
    case SideOf::PlayerTwo: {
      OpponentSideFight<PlayerTwoSpecials> fight;
      expectRelease(fight, c);
      break;
    }
  }
}

// The rows are copied into the suite; their string views stay valid because they point at
// literals.
INSTANTIATE_TEST_SUITE_P(EverySide, HeldBeamRows, ::testing::ValuesIn(kBeams), caseName);

// Every held beam of the game is in the table, and the reverse; the computer
// RamselTez's leap has a test of its own.
TEST(HeldBeamTable, EverySidesRowsAreWrittenHere) {
  auto written = [](SideOf side) {
    std::vector<std::string_view> out;
    // The view outlives the temporary list of cases, since it refers to the literal in the table
    // and not to the copied row.
    for (const BeamCase& c : casesOf(side)) out.push_back(c.state);
    return out;
  };
  auto inGame = [](std::span<const specials::BeamRow> rows) {
    std::vector<std::string_view> out;
    for (const specials::BeamRow& r : rows) out.push_back(r.state);
    return out;
  };
  expectSameStates("player one's held beams", inGame(sp::beamRows()), written(P1));
  std::vector<std::string_view> computer = written(IA);
  // The leap is among the game's rows but not in this table, so its name is added by hand; without
  // it the two lists would differ.
  computer.push_back("IAState_RamselTezSpecial2");
  expectSameStates("the computer opponents' held beams", inGame(os::beamRows()), computer);
  expectSameStates("the player-two held beams", inGame(ps::beamRows()), written(P2));
}

// The player-two rows are made from the computer twins: each is its twin's
// with the side's rules, and holds what the table writes.
TEST(HeldBeamTable, PlayerTwoRowsAreTheirTwinsWithTheSidesRules) {
  for (const BeamCase& want : casesOf(P2)) {
    SCOPED_TRACE(want.state);
    const specials::BeamRow* r = nullptr;
    // Searches by state name and leaves the pointer null when the game has no such row, which the
    // fatal check then reports before anything is read through it.
    for (const specials::BeamRow& row : ps::beamRows())
      if (row.state == want.state) r = &row;
    ASSERT_NE(r, nullptr);
    // Goes from the state's name to the name of its computer twin, and from there to the twin's
    // row.
    const specials::BeamRow* twin = os::beamRow(ps::twinOf(r->state));
    ASSERT_NE(twin, nullptr);
    // Cuts "EnemyState_" (11 characters) and "IAState_" (8), so that both names of a pair must
    // leave the same rest, for example "SelwykSpecial1".
    EXPECT_EQ(r->state.substr(11), twin->state.substr(8));
    // Compares addresses: the row has to point at the side's one rules object, and an equal copy
    // would not do.
    EXPECT_EQ(r->rules, &ps::rules());
    EXPECT_EQ(r->slot, want.pair) << "pose and pair";
    // Held to the table, not to the twin, because the two can differ: Fighter1Form0Special1
    // releases at 8 here and at 7 for the computer.
    EXPECT_EQ(r->release, want.release) << "release image";
    // The camera returns at the release only if both the row and the side's rules ask for it. A
    // row may therefore carry its twin's flag, as long as the rules do not allow it.
    EXPECT_FALSE(r->cameraBack && r->rules->cameraAtRelease) << "camera back at the release";
    EXPECT_EQ(r->wall, want.wall) << "objSpecialWall";
    // The player-two rows use just chargeUp and none, so two outcomes are enough here.
    EXPECT_EQ(r->entry, want.entry == chargeUp ? specials::Entry::ChargeUp : specials::Entry::None) << "charge-up";
    EXPECT_FALSE(r->leapsFirst);
    EXPECT_EQ(r->shot.head, want.head) << "head offset";
    EXPECT_EQ(r->shot.glow, want.glow) << "body offset";
    // The rules may hold a function that turns the row's speed into the one flown; without it the
    // row's own speed counts. The table wants 18 for these rows, where the computer twins fly at
    // 25 or 36.
    EXPECT_EQ(r->rules->heldSpeed ? r->rules->heldSpeed(r->shot.speed) : r->shot.speed, want.speed) << "head speed";
    EXPECT_EQ(r->shot.headLeft, want.headLeft);
    EXPECT_EQ(r->shot.headRight, want.headRight);
    // Trails are converted to sprite names before comparing, while the head sprites are compared
    // as the row stores them.
    EXPECT_EQ(art::trailSprite(r->shot.trailLeft), want.trailLeft);
    EXPECT_EQ(art::trailSprite(r->shot.trailRight), want.trailRight);
    EXPECT_EQ(r->shot.leftMirror, want.leftMirror);
    EXPECT_EQ(r->shot.glowSprite, want.glowSprite);
    EXPECT_EQ(r->shot.flash, want.flash);
  }
}

}  // namespace
}  // namespace duel::testing
