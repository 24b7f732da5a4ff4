/*
 * Translates between fighter numbers and object type names through one table, where a name's
 * position is its number. fighterTypeName() indexes it and fighterNumberOf() searches it for an
 * exact match, so the two agree for each number in range.
 */
#include "arena/fighter_number.h"

#include <array>

namespace duel {

namespace {

// The order must match the constants in fighter_numbers: entry 16 is objPlayer2Fighter1 and entry
// 24 objIAFighter1. A list that is too short would still compile and leave empty names at the end.
constexpr std::array<std::string_view, FighterNumber::kCount> kNames = {
    "objPlayer1Fighter1", "objPlayer1Fighter2", "objQuenlarIxa1",   "objDashel1",       "objTorvikIxa1",
    "objSelwyk1",         "objOrbec1",          "objLucrane1",      "objRamselOrn41",   "objKarthul1",
    "objImvara1",         "objRamselTez1",      "objNerith1",       "objGullan1",       "objWendrel1",
    "objPyndor1",         "objPlayer2Fighter1", "objPlayer2Fighter2", "objQuenlarIxa2", "objDashel2",
    "objTorvikIxa2",      "objSelwyk2",         "objOrbec2",        "objLucrane2",      "objIAFighter1",
    "objIAFighter2",      "objIATorvikIxa",     "objIALucrane",     "objIAPyndor",      "objIADashel",
    "objIAQuenlarIxa",    "objIASelwyk",        "objIAOrbec",       "objIARamselOrn4",  "objIAKarthul",
    "objIAImvara",        "objIARamselTez",     "objIANerith",      "objIAGullan",      "objIAWendrel"};

}  // namespace

std::string_view fighterTypeName(FighterNumber n) {
  // A number outside 0 to 39, such as 40, gets an empty name instead of a read past the table.
  if (!n.inRange()) return "";
  return kNames[static_cast<std::size_t>(n.value())];
}

std::optional<FighterNumber> fighterNumberOf(std::string_view name) {
  for (int i = 0; i < FighterNumber::kCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return FighterNumber(i);
  return std::nullopt;
}

}  // namespace duel
