/*
 * Keeps a constant table of the player-two fighters and answers lookups on it. A fighter number
 * leads to a row, and a row leads to the computer twin's roster row. The row's state names and the
 * twin's combo tag together give the full list of slot states. These lists are built together on
 * first use, in table order. Callers must pass plannedSlots a row that came from this table,
 * because its position there is the key.
 */
#include "player_two/roster.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace duel {

namespace {

namespace n = fighter_numbers;

// The move slots: charge, transform, the form-0 and the form-1 specials. An
// empty slot holds no state.
// clang-format off
constexpr PlayerTwoRow kRoster[] = {
    {.number = n::objPlayer2Fighter1, .name = "objPlayer2Fighter1", .twin = n::objIAFighter1,
     .charge = "EnemyState_Fighter1Charge", .transform = "EnemyState_Fighter1Transform",
     .form0special1 = "EnemyState_Fighter1Form0Special1", .form0special2 = "EnemyState_Fighter1Form0Special2",
     .form1special1 = "EnemyState_Fighter1Form1Special1", .form1special2 = "EnemyState_Fighter1Form1Special2"},
    {.number = n::objPlayer2Fighter2, .name = "objPlayer2Fighter2", .twin = n::objIAFighter2,
     .charge = "EnemyState_Fighter2Charge", .transform = "EnemyState_Fighter2Transform",
     .form0special1 = "EnemyState_Fighter2Form0Special1", .form0special2 = "EnemyState_Fighter2Form0Special2",
     .form1special1 = "EnemyState_Fighter2Form1Special1", .form1special2 = "EnemyState_Fighter2Form1Special2"},
    {.number = n::objQuenlarIxa2, .name = "objQuenlarIxa2", .twin = n::objIAQuenlarIxa,
     .charge = "EnemyState_Fighter1Charge", .transform = "",
     .form0special1 = "EnemyState_QuenlarIxaSpecial1", .form0special2 = "EnemyState_QuenlarIxaSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objDashel2, .name = "objDashel2", .twin = n::objIADashel,
     .charge = "EnemyState_Fighter1Charge", .transform = "",
     .form0special1 = "EnemyState_DashelSpecial1", .form0special2 = "EnemyState_DashelSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objTorvikIxa2, .name = "objTorvikIxa2", .twin = n::objIATorvikIxa,
     .charge = "EnemyState_TorvikIxaCharge", .transform = "EnemyState_Fighter2Transform",
     .form0special1 = "EnemyState_TorvikIxaSpecial1", .form0special2 = "EnemyState_TorvikIxaSpecial2",
     .form1special1 = "EnemyState_TorvikIxa2Special1", .form1special2 = "EnemyState_TorvikIxa2Special2"},
    {.number = n::objSelwyk2, .name = "objSelwyk2", .twin = n::objIASelwyk,
     .charge = "EnemyState_Fighter1Charge", .transform = "",
     .form0special1 = "EnemyState_SelwykSpecial1", .form0special2 = "EnemyState_SelwykSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objOrbec2, .name = "objOrbec2", .twin = n::objIAOrbec,
     .charge = "EnemyState_OrbecCharge", .transform = "",
     .form0special1 = "EnemyState_OrbecSpecial1", .form0special2 = "EnemyState_OrbecSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objLucrane2, .name = "objLucrane2", .twin = n::objIALucrane,
     .charge = "EnemyState_OrbecCharge", .transform = "EnemyState_LucraneTransform",
     .form0special1 = "EnemyState_LucraneForm0Special1", .form0special2 = "EnemyState_LucraneForm0Special2",
     .form1special1 = "EnemyState_LucraneForm1Special1", .form1special2 = "EnemyState_LucraneForm1Special2"},
};
// clang-format on

static_assert(std::size(kRoster) == 8);

// Lays out one row's slots. The six move names go in as a fixed-order list, and an empty one, such
// as Dashel's transform, is passed along rather than dropped, so the names after it keep their
// places.
std::array<std::string, kSlotCount> planFor(const PlayerTwoRow& row) {
  // The twin's combo tag, without its exceptions: each character has its own combo states here.
  return planSlots("EnemyState_", twinOf(row).comboTag, {},
                   {row.charge, row.transform, row.form0special1, row.form0special2, row.form1special1,
                    row.form1special2});
}

}  // namespace

std::span<const PlayerTwoRow> playerTwoRoster() { return kRoster; }

// A linear search that returns a pointer into the table itself, not to a copy, which is what lets
// plannedSlots use the result.
const PlayerTwoRow* playerTwoRow(FighterNumber n) {
  for (const PlayerTwoRow& row : kRoster)
    if (row.number == n) return &row;
  return nullptr;
}

// Looks the twin up by number on each call. planFor needs it for the combo tag, so a missing twin
// stops the program at the first plannedSlots call, whichever row was asked for.
const OpponentRow& twinOf(const PlayerTwoRow& row) {
  const OpponentRow* twin = rosterRow(row.twin);
  if (!twin) {
    // The table names its twins at compile time; a missing one is a set-up bug.
    std::fprintf(stderr, "duel: %.*s has no computer twin\n", static_cast<int>(row.name.size()), row.name.data());
    // Returning a reference leaves no way to report a missing row to the caller, so the program
    // ends here.
    std::abort();
  }
  return *twin;
}

const std::array<std::string, kSlotCount>& plannedSlots(const PlayerTwoRow& row) {
  // All plans are made at the first call, in table order, so plan i belongs to kRoster[i].
  static const std::vector<std::array<std::string, kSlotCount>> plans = [] {
    std::vector<std::array<std::string, kSlotCount>> v;
    for (const PlayerTwoRow& r : kRoster) v.push_back(planFor(r));
    return v;
  }();
  // The row's address gives its index: the row for objDashel2 is kRoster[3], so plans[3] is
  // returned. A copied row lies outside the table and has no valid index.
  return plans[static_cast<std::size_t>(&row - kRoster)];
}

}  // namespace duel
