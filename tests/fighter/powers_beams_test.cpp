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
#include "tests/fighter/powers_sides.h"
#include "tests/same_states.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using namespace side_tables;

// One expected beam, filled in by position, so the field order has to follow the columns of
// kBeams; a field added in the middle shifts the values after it. The values are held against what
// a fight produces and, for player two, against the game's own row as well. jumpsFirst stands last
// with a default, so rows without a jump leave it out.
struct BeamCase {
  SideOf side;
  std::string_view state;
  FighterNumber heldBy;
  int form;
  int pair;  // special 1 or 2: its pose, its heads and its hold
  // Decides the expected sounds: none means no soundDrask, chargeUp means one, and teleport means
  // one together with one special sound 1 and one soundTeleport.
  Sounds entry;
  // The image on which the beam leaves, which is the first frame whose image has reached this
  // number.
  double release;
  std::string_view releaseSound;
  bool cameraBack;  // the camera back to the fight on the release frame
  // Compared only with the game's player-two rows; expectRelease does not look at it.
  Wall wall;
  // D and d are pixels from the fighter along the line of fire, S is pixels a frame. With D 165
  // and d 20, a fighter at 500 firing left has its head made at 335 and its glow at 480.
  double head, glow, speed;  // D, d, S
  std::string_view headRight, headLeft;
  // Applies only when the beam fires left; the right head is expected at scale 1 in every row.
  double leftMirror;  // the left head's mirror scale
  std::string_view trailRight, trailLeft;
  std::string_view glowSprite;  // empty: the glow's own
  bool flash;
  bool jumpsFirst = false;  // beside the other fighter on image 5, 90 px on at the release
};

// Rows with one picture for both directions, such as PellorGunHead, flip it for the left; rows
// with a separate left picture, such as drask5, draw that one as it is.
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

void PrintTo(const BeamCase& c, std::ostream* os) { *os << sideName(c.side) << " " << c.state; }

constexpr double kTol = 1e-6;

// Plays one row twice, with the other fighter on either side, up to the release frame and one
// frame beyond. It is a template so that it takes whatever fight type inFightOf passes in.
template <class Fight>
void expectRelease(Fight& fight, const BeamCase& c) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "the other fighter to the right" : "the other fighter to the left");
    fight.start(c.heldBy, c.form, c.pair, c.state, right);
    // A fatal failure inside start returns only from the function it happens in, so without this
    // check the test would go on with a fight that was not set up.
    if (::testing::Test::HasFatalFailure()) return;
    fight.runSpecial();
    Fighter& f = fight.user();
    // Together these two lines pin the release to one frame: for release 7, the last image is at 7
    // or more and the one before it was still under 7.
    EXPECT_GE(fight.lastImage(), c.release - kTol) << "release image";
    EXPECT_LT(fight.imageBefore(), c.release - kTol) << "release image";
    EXPECT_EQ(f.state, holdOf(c.side, c.pair)) << "hold";
    EXPECT_DOUBLE_EQ(f.ki, 0);
    // Rows marked no still show their side's close-up on this frame; the step at the end finds the
    // camera back.
    EXPECT_EQ(cameraMode(fight.engine()), c.cameraBack ? CameraMode::Fight : closeUpOf(c.side)) << "camera";
    // The count must match exactly, so an entry sound that starts twice fails just like one that
    // is left out.
    EXPECT_EQ(fight.startedInAll("soundDrask"), c.entry == none ? 0 : 1) << "entry sounds, charge-up";
    EXPECT_EQ(fight.startedInAll(art::kSpecialSound1), c.entry == teleport ? 1 : 0) << "entry sounds, sound 1";
    EXPECT_EQ(fight.startedInAll("soundTeleport"), c.entry == teleport ? 1 : 0) << "entry sounds, teleport";
    EXPECT_TRUE(fight.lastFrameStarted(c.releaseSound)) << "release sound";
    EXPECT_FALSE(fight.lastFrameStarted(art::kSpecialSound2)) << "sound 2";

    // The beam after a jump goes to the other fighter's left, then 60 px past it, and fires back left.
    const bool firesRight = c.jumpsFirst ? false : right;
    // A pair has separate heads for right and left, so the expected member depends on the
    // direction of fire as well as on the pair.
    const int member = memberOf(c.side, c.pair, firesRight);
    ASSERT_EQ(fight.headCount(), 1);
    SpecialHead* h = fight.head(member);
    // Fatal, like the check on the glow further down, because the lines after it dereference the
    // pointer.
    ASSERT_NE(h, nullptr) << "head " << member;
    // Carries the sign for the speed and both offsets, so the same lines check either direction:
    // with S 25, a beam to the left has hspeed -25.
    const double dir = firesRight ? 1 : -1;
    EXPECT_TRUE(h->hasAura);
    EXPECT_DOUBLE_EQ(h->hspeed, dir * c.speed) << "speed S";
    EXPECT_DOUBLE_EQ(h->vspeed, 0);
    // Taking one movement off gives the place of creation: with the fighter at 500, D 165 and S
    // 25, the head is made at 665 and seen at 690, and 690 - 25 is 665 again. y needs no such
    // correction, as vspeed is 0.
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * c.head) << "head offset D";  // moved once since
    EXPECT_DOUBLE_EQ(h->y, f.y + kChest);
    EXPECT_EQ(fight.name(h->sprite()), firesRight ? c.headRight : c.headLeft) << "head sprite";
    EXPECT_EQ(h->xscale, firesRight ? 1 : c.leftMirror) << "head mirroring";
    EXPECT_EQ(fight.name(h->aura), firesRight ? c.trailRight : c.trailLeft) << "trail";
    EXPECT_EQ(h->angle, 0);
    EXPECT_EQ(h->auraAngle, 0);

    SpecialGlow* g = fight.glow();
    ASSERT_NE(g, nullptr) << "hand glow";
    // The glow does not travel with the head, so its offset is compared without taking off a
    // movement.
    EXPECT_DOUBLE_EQ(g->x, f.x + dir * c.glow) << "glow offset d";
    EXPECT_DOUBLE_EQ(g->y, f.y + kChest);
    // For the left the glow is turned half round, while the head keeps angle 0 and relies on its
    // left picture or mirror scale.
    EXPECT_EQ(g->angle, firesRight ? 0 : 180) << "glow angle";
    EXPECT_EQ(fight.name(g->sprite()), c.glowSprite.empty() ? art::names::kHandGlow : c.glowSprite) << "glow sprite";
    // The template keyword is needed because the type of fight.engine() depends on Fight; without
    // it the < would be read as less-than.
    EXPECT_EQ(fight.engine().template exists<objFlash2>(), c.flash) << "flash";
    EXPECT_FALSE(fight.insideWall(f));

    // One step into the hold, after which rows that kept the close-up at the release and rows that
    // had already left it must agree.
    fight.step();
    EXPECT_EQ(cameraMode(fight.engine()), CameraMode::Fight) << "camera on the hold's first frame";
  }
}

class HeldBeamRows : public ::testing::TestWithParam<BeamCase> {};

TEST_P(HeldBeamRows, ReleaseFrameHeadGlowTrailFlashAndKi) {
  const BeamCase& c = GetParam();
  // The generic lambda leaves the choice of fight to inFightOf, and expectRelease is instantiated
  // for the type it hands over.
  inFightOf(c, [&](auto& fight) { expectRelease(fight, c); });
}

INSTANTIATE_TEST_SUITE_P(EverySide, HeldBeamRows, ::testing::ValuesIn(kBeams), SideAndStateName());

// Every held beam of the game is in the table, and the reverse; the computer
// RamselTez's leap has a test of its own.
TEST(HeldBeamTable, EverySidesRowsAreWrittenHere) {
  auto written = [](SideOf side) {
    std::vector<std::string_view> out;
    for (const BeamCase& c : casesOf(kBeams, side)) out.push_back(c.state);
    return out;
  };
  // Takes a span, so the row tables of all three sides go through the same code.
  auto inGame = [](std::span<const specials::BeamRow> rows) {
    std::vector<std::string_view> out;
    for (const specials::BeamRow& r : rows) out.push_back(r.state);
    return out;
  };
  // The two lists must name the same states, so a beam added to the game without a row here fails,
  // and so does a row whose state the game does not have.
  expectSameStates("player one's held beams", inGame(sp::beamRows()), written(P1));
  std::vector<std::string_view> computer = written(IA);
  // Added by hand because kBeams has no row for it; without this line the computer's two lists
  // would differ by that state.
  computer.push_back("IAState_RamselTezSpecial2");
  expectSameStates("the computer opponents' held beams", inGame(os::beamRows()), computer);
  expectSameStates("the player-two held beams", inGame(ps::beamRows()), written(P2));
}

// The player-two rows are made from the computer twins: each is its twin's
// with the side's rules, and holds what the table writes.
TEST(HeldBeamTable, PlayerTwoRowsAreTheirTwinsWithTheSidesRules) {
  // Reads the game's rows without running a fight, so a wrong value shows up under its own field,
  // apart from what the release frame makes of it.
  for (const BeamCase& want : casesOf(kBeams, P2)) {
    SCOPED_TRACE(want.state);
    // Still points at the row after the search loop has ended, which relies on beamRows giving
    // access to rows that outlive the call.
    const specials::BeamRow* r = nullptr;
    for (const specials::BeamRow& row : ps::beamRows())
      if (row.state == want.state) r = &row;
    ASSERT_NE(r, nullptr);
    const specials::BeamRow* twin = os::beamRow(ps::twinOf(r->state));
    ASSERT_NE(twin, nullptr);
    // Drops the prefixes, 11 characters for EnemyState_ and 8 for IAState_, so
    // EnemyState_SelwykSpecial1 and IAState_SelwykSpecial1 both leave SelwykSpecial1. substr
    // throws if a name is shorter than its prefix.
    EXPECT_EQ(r->state.substr(11), twin->state.substr(8));
    // Compared by address: the row has to point to the side's one shared rules object, and an
    // equal copy would fail.
    EXPECT_EQ(r->rules, &ps::rules());
    EXPECT_EQ(r->slot, want.pair) << "pose and pair";
    // The release can differ from the twin's: Fighter1Form0 lets go on image 8 here and on image 7
    // for the computer.
    EXPECT_EQ(r->release, want.release) << "release image";
    // The camera comes back at the release only if the row and the rules both ask for it, so a row
    // may have its flag set and still pass as long as the rules hold the camera back.
    EXPECT_FALSE(r->cameraBack && r->rules->cameraAtRelease) << "camera back at the release";
    EXPECT_EQ(r->wall, want.wall) << "objSpecialWall";
    // The player-two rows of the table are either chargeUp or none, so these two outcomes cover
    // them.
    EXPECT_EQ(r->entry, want.entry == chargeUp ? specials::Entry::ChargeUp : specials::Entry::None) << "charge-up";
    EXPECT_FALSE(r->leapsFirst);
    EXPECT_EQ(r->shot.head, want.head) << "head offset";
    EXPECT_EQ(r->shot.glow, want.glow) << "body offset";
    // heldSpeed is optional. Where the rules have it, it turns the row's speed into the one the
    // head flies at, 18 in all the player-two rows; where it is null, the row's speed stands.
    EXPECT_EQ(r->rules->heldSpeed ? r->rules->heldSpeed(r->shot.speed) : r->shot.speed, want.speed) << "head speed";
    EXPECT_EQ(r->shot.headLeft, want.headLeft);
    EXPECT_EQ(r->shot.headRight, want.headRight);
    // The game's row does not hold the trail's sprite name directly, so trailSprite has to look it
    // up before it can be compared with the table.
    EXPECT_EQ(art::trailSprite(r->shot.trailLeft), want.trailLeft);
    EXPECT_EQ(art::trailSprite(r->shot.trailRight), want.trailRight);
    EXPECT_EQ(r->shot.leftMirror, want.leftMirror);
    EXPECT_EQ(r->shot.glowSprite, want.glowSprite);
    EXPECT_EQ(r->shot.flash, want.flash);
  }
}

}  // namespace
}  // namespace duel::testing
