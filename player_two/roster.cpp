/*
 * Holds the constant table that ties each player-two fighter to its computer twin and its named
 * move states, and answers lookups on it. playerTwoRow finds a row by number, twinOf follows it to
 * the opponents' roster, and plannedSlots gives the state names for its move slots. Those names
 * are worked out once for the whole table and then found by the row's position in it.
 */
#include "player_two/roster.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace duel {

namespace {

namespace n = fighter_numbers;

// clang-format off
constexpr PlayerTwoRow kRoster[] = {
    // number, object, twin, then charge, transform, the form-0 and the form-1 specials
    {n::objPlayer2Fighter1, "objPlayer2Fighter1", n::objIAFighter1,
     "EnemyState_Fighter1Charge", "EnemyState_Fighter1Transform",
     "EnemyState_Fighter1Form0Special1", "EnemyState_Fighter1Form0Special2",
     "EnemyState_Fighter1Form1Special1", "EnemyState_Fighter1Form1Special2"},
    {n::objPlayer2Fighter2, "objPlayer2Fighter2", n::objIAFighter2,
     "EnemyState_Fighter2Charge", "EnemyState_Fighter2Transform",
     "EnemyState_Fighter2Form0Special1", "EnemyState_Fighter2Form0Special2",
     "EnemyState_Fighter2Form1Special1", "EnemyState_Fighter2Form1Special2"},
    {n::objQuenlarIxa2, "objQuenlarIxa2", n::objIAQuenlarIxa,
     "EnemyState_Fighter1Charge", "",
     "EnemyState_QuenlarIxaSpecial1", "EnemyState_QuenlarIxaSpecial2", "", ""},
    {n::objDashel2, "objDashel2", n::objIADashel,
     "EnemyState_Fighter1Charge", "",
     "EnemyState_DashelSpecial1", "EnemyState_DashelSpecial2", "", ""},
    {n::objTorvikIxa2, "objTorvikIxa2", n::objIATorvikIxa,
     "EnemyState_TorvikIxaCharge", "EnemyState_Fighter2Transform",
     "EnemyState_TorvikIxaSpecial1", "EnemyState_TorvikIxaSpecial2",
     "EnemyState_TorvikIxa2Special1", "EnemyState_TorvikIxa2Special2"},
    {n::objSelwyk2, "objSelwyk2", n::objIASelwyk,
     "EnemyState_Fighter1Charge", "",
     "EnemyState_SelwykSpecial1", "EnemyState_SelwykSpecial2", "", ""},
    {n::objOrbec2, "objOrbec2", n::objIAOrbec,
     "EnemyState_OrbecCharge", "",
     "EnemyState_OrbecSpecial1", "EnemyState_OrbecSpecial2", "", ""},
    {n::objLucrane2, "objLucrane2", n::objIALucrane,
     "EnemyState_OrbecCharge", "EnemyState_LucraneTransform",
     "EnemyState_LucraneForm0Special1", "EnemyState_LucraneForm0Special2",
     "EnemyState_LucraneForm1Special1", "EnemyState_LucraneForm1Special2"},
};
// clang-format on

static_assert(std::size(kRoster) == 8);

// The six names are passed by position, in the order of the row's fields; being of one type, two
// swapped names would still compile. Empty ones, such as objDashel2's transform, stand for slots
// without a state.
std::array<std::string, kSlotCount> planFor(const PlayerTwoRow& row) {
  // The twin's combo tag, without its exceptions: each character has its own combo states here.
  return planSlots("EnemyState_", twinOf(row).comboTag, {},
                   {row.charge, row.transform, row.form0special1, row.form0special2, row.form1special1,
                    row.form1special2});
}

}  // namespace

std::span<const PlayerTwoRow> playerTwoRoster() { return kRoster; }

// Scans the table; the pointer leads into it, so it stays valid and fits plannedSlots.
const PlayerTwoRow* playerTwoRow(FighterNumber n) {
  for (const PlayerTwoRow& row : kRoster)
    if (row.number == n) return &row;
  return nullptr;
}

const OpponentRow& twinOf(const PlayerTwoRow& row) {
  const OpponentRow* twin = rosterRow(row.twin);
  if (!twin) {
    // The table names its twins at compile time; a missing one is a set-up bug.
    std::fprintf(stderr, "duel: %.*s has no computer twin\n", static_cast<int>(row.name.size()), row.name.data());
    std::abort();
  }
  return *twin;
}

const std::array<std::string, kSlotCount>& plannedSlots(const PlayerTwoRow& row) {
  // Built on the first call for all rows, in table order, so a missing twin stops the program
  // then, whichever row was asked for.
  static const std::vector<std::array<std::string, kSlotCount>> plans = [] {
    std::vector<std::array<std::string, kSlotCount>> v;
    for (const PlayerTwoRow& r : kRoster) v.push_back(planFor(r));
    return v;
  }();
  // The row's address gives its index: objDashel2 is the fourth row, so it reads plans[3]. The
  // reference must be to an element of kRoster, as playerTwoRow and playerTwoRoster give; a copy
  // of a row would yield a meaningless index.
  return plans[static_cast<std::size_t>(&row - kRoster)];
}

}  // namespace duel
