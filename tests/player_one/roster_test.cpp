/*
 * Holds the character table to account against what else is keyed by a fighter number: type names,
 * the art's own lists, the type registry and the art demanded at set-up. The first tests walk
 * kRoster row by row or compare chosen rows with literals. The registry test swaps entries in
 * shared state and has to put them back. The set-up tests copy a complete engine's sprites and
 * sounds without one of them, run the set-up in a child process and read the result from its exit
 * status and error output.
 */
#include <gtest/gtest.h>

#include "art/fighter_looks.h"
#include "art/fighters.h"
#include "art/sounds.h"
#include "fighter/fighter_types.h"
#include "player_one/player_one.h"
#include "player_one/moves_tables.h"
#include "player_one/roster.h"
#include "player_one/powers.h"
#include "tests/player_one/fixture.h"

namespace duel::testing {
namespace {

using player_one::kRoster;
using player_one::RosterRow;

// A row's position has to equal its fighter number, so a row inserted in the middle or moved fails
// here for those it shifts.
TEST(PlayerOneRoster, RowsStandAtTheirNumbersUnderTheListedNames) {
  for (std::size_t i = 0; i < kRoster.size(); ++i) {
    const RosterRow& row = kRoster[i];
    EXPECT_EQ(row.number.value(), static_cast<int>(i));
    EXPECT_EQ(row.object, fighterTypeName(row.number));
    // Compares addresses: the lookup must return the table's own row, not a copy with equal
    // values.
    EXPECT_EQ(player_one::rosterRow(row.number), &row);
    // Group A is exactly the heavy characters.
    EXPECT_EQ(row.group == player_one::SpeedGroup::A, row.grav == 0.4) << row.object;
    EXPECT_EQ(row.twoForms(), !row.formTag1.empty()) << row.object;
  }
  // A fighter number without a row gives null, so callers have to check before dereferencing.
  EXPECT_EQ(player_one::rosterRow(fighter_numbers::objPlayer2Fighter1), nullptr);
}

// The art keeps its own lists, since it cannot depend on the game.
TEST(PlayerOneRoster, AgreesWithTheArtsTagsAndFaces) {
  // Collects the tags in table order, form 0 before form 1, so Lucrane adds "Lucrane" then
  // "GLucrane" while Orbec adds one tag. The comparison at the end covers order and duplicates as
  // well as content.
  std::vector<std::string> tags;
  for (const RosterRow& row : kRoster) {
    tags.emplace_back(row.formTag0);
    if (row.twoForms()) tags.emplace_back(row.formTag1);
    const int n = row.number.value();
    EXPECT_EQ(art::faceName(n), row.face) << row.object;
    EXPECT_EQ(art::hasSecondForm(n), row.twoForms()) << row.object;
    EXPECT_EQ(art::tagOf(n, 0), row.formTag0) << row.object;
    if (row.twoForms()) {
      EXPECT_EQ(art::tagOf(n, 1), row.formTag1) << row.object;
    }
  }
  EXPECT_EQ(art::formTags(), tags);
}

// The literals here are independent of both tables, so a value that is wrong in the roster and the
// art alike still fails.
TEST(PlayerOneRoster, SpotValuesOfTheConfigurationTable) {
  using namespace fighter_numbers;
  struct Case {
    FighterNumber n;
    std::string_view face, tag0, tag1;
    int formMax;
    double grav;
  };
  const Case cases[] = {
      {objPlayer1Fighter1, "RamselIxaFace", "Fighter1Form0", "Fighter1Form1", 1, 0.4},
      {objPlayer1Fighter2, "MarvokFace", "Fighter2Form0", "Fighter2Form1", 1, 0.2},
      {objOrbec1, "OrbecFace", "Orbec", "", 0, 0.2},
      {objLucrane1, "LucraneFace", "Lucrane", "GLucrane", 1, 0.2},
      {objImvara1, "ImvaraFace", "Imvara", "", 0, 0.4},
      {objNerith1, "NerithFace", "Nerith", "NerithUlm", 1, 0.2},
      {objWendrel1, "WendrelFace", "Wendrel", "", 0, 0.4},
      {objPyndor1, "PyndorFace", "Pyndor", "PyndorIxa", 1, 0.2},
  };
  for (const Case& c : cases) {
    const RosterRow& row = *player_one::rosterRow(c.n);
    EXPECT_EQ(row.face, c.face);
    EXPECT_EQ(row.formTag0, c.tag0);
    EXPECT_EQ(row.formTag1, c.tag1);
    EXPECT_EQ(row.formMax, c.formMax);
    EXPECT_EQ(row.grav, c.grav);
  }
}

// The name lookup, the registry and the created fighter must all lead to one and the same type
// object, which is why pointers are compared.
TEST_F(PlayerOneTest, TypesAreChildrenOfPlayerOnesParentAndCreatedByNumber) {
  for (const RosterRow& row : kRoster) {
    const eng::ObjectType& type = playerOneType(row.number);
    EXPECT_EQ(type.name(), row.object);
    EXPECT_EQ(type.parent(), &eng::typeOf<objPlayer1>());
    EXPECT_EQ(eng::ObjectType::find(row.object), &type);
    EXPECT_EQ(fighterRegistry().get(row.number), &type);
    Fighter* f = createFighter(engine(), row.number, 700, 679);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(&f->type(), &type);
    EXPECT_EQ(&static_cast<PlayerOneCharacter*>(f)->row(), &row);
    f->destroy();
  }
}

// A second set-up (every engine runs one) defines nothing twice and leaves a
// stand-in that a test put at a number where it is.
TEST_F(PlayerOneTest, SetUpAgainKeepsWhatStandsAtANumber) {
  const eng::ObjectType* before = fighterRegistry().set(fighter_numbers::objDashel1, &eng::typeOf<objTestHero>());
  setupPlayerOne(engine());
  EXPECT_EQ(fighterRegistry().get(fighter_numbers::objDashel1), &eng::typeOf<objTestHero>());
  // An emptied number is the opposite case: the next set-up must fill it with the character's own
  // type.
  fighterRegistry().set(fighter_numbers::objDashel1, nullptr);
  setupPlayerOne(engine());
  EXPECT_EQ(fighterRegistry().get(fighter_numbers::objDashel1), &playerOneType(fighter_numbers::objDashel1));
  fighterRegistry().set(fighter_numbers::objDashel1, before);
}

// Runs `setUp` on an engine with every sprite and sound of the game but `missing`, and ends the process.
[[noreturn]] void setUpWithout(const eng::Engine& full, std::string_view missing, void (*setUp)(eng::Engine&)) {
  eng::Engine bare;
  const eng::Sprites& all = full.sprites();
  for (int i = 0; i < all.count(); ++i) {
    const eng::SpriteDef& d = all.get(eng::SpriteId(i));
    if (d.name != missing) bare.sprites().add(d);
  }
  const eng::Sounds& sounds = full.sounds();
  for (int i = 0; i < sounds.count(); ++i)
    if (sounds.get(eng::SoundId(i)).name != missing) bare.sounds().add(sounds.get(eng::SoundId(i)));
  // A missing name is expected to end the process inside this call with status 1. Reaching the
  // next line means nothing was missed, and status 0 reports that.
  setUp(bare);
  std::exit(0);
}

// Every sprite of every pose table is checked at set-up: one missing stops the game with its name.
TEST(PlayerOneSetUp, AMissingPoseSpriteStopsTheGameWithItsName) {
  // Built once in the parent. Each EXPECT_EXIT statement runs in a child process, so a set-up that
  // stops the game leaves this engine and the test run intact.
  eng::HeadlessRunner full(setupWithPlayerOne, 1);
  auto withoutOne = [&full](std::string_view missing) { setUpWithout(full.engine(), missing, &setupPlayerOne); };
  // The control case: a normal exit here shows that copying the art does not itself cause the
  // failures expected below.
  EXPECT_EXIT(withoutOne(""), ::testing::ExitedWithCode(0), "");
  for (std::string_view name : std::initializer_list<std::string_view>{"PyndorIxaAirBlock", "NerithUlmEntrance", "sTeleport", "Fighter2Form0Damage5",
                                "RamselWixSpecial2Hold", art::kSpecialSound1, art::kSpecialSound2})
    EXPECT_EXIT(withoutOne(name), ::testing::ExitedWithCode(1), std::string(name)) << name;
}

// So is every hitbox shape, head, trail, glow and sound of the move tables.
TEST(PlayerOneSetUp, AMissingMoveSpriteOrSoundStopsTheGameWithItsName) {
  eng::HeadlessRunner full(setupWithPlayerOne, 1);
  auto withoutOne = [&full](std::string_view missing) {
    // A lambda without captures converts to the plain function pointer that setUpWithout takes. It
    // joins both checks, so the names below may come from moves or specials.
    setUpWithout(full.engine(), missing, [](eng::Engine& e) {
      requireMoveArt(e);
      requireSpecialArt(e);
    });
  };
  EXPECT_EXIT(withoutOne(""), ::testing::ExitedWithCode(0), "");
  for (std::string_view name : {"GLucraneHitbox1", "PyndorHitbox8", "soundTeleport", "soundChargeBlueFenn",
                                "PellorGunTrailLeft", "Rosedrask8", "RamselOrn4Special", "TorvikIxa2Special2"})
    EXPECT_EXIT(withoutOne(name), ::testing::ExitedWithCode(1), std::string(name)) << name;
}

}  // namespace
}  // namespace duel::testing
