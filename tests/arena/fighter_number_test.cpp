/*
 * Pins the order of the fighter numbers, their type names in both directions, and the split into
 * player one's, player two's and the computer's. The expected names are written out here, so a
 * moved entry fails even if the two lookups still agree with each other.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "arena/fighter_number.h"

namespace duel {
namespace {

TEST(FighterTypes, NumbersNameTheFortyTypesInOrder) {
  using namespace fighter_numbers;
  // Screens, rooms and the tournament list name the characters by these numbers.
  const char* const expected[] = {
      "objPlayer1Fighter1", "objPlayer1Fighter2", "objQuenlarIxa1",  "objDashel1",      "objTorvikIxa1",
      "objSelwyk1",         "objOrbec1",          "objLucrane1",     "objRamselOrn41",  "objKarthul1",
      "objImvara1",         "objRamselTez1",      "objNerith1",      "objGullan1",      "objWendrel1",
      "objPyndor1",         "objPlayer2Fighter1", "objPlayer2Fighter2", "objQuenlarIxa2", "objDashel2",
      "objTorvikIxa2",      "objSelwyk2",         "objOrbec2",       "objLucrane2",     "objIAFighter1",
      "objIAFighter2",      "objIATorvikIxa",     "objIALucrane",    "objIAPyndor",     "objIADashel",
      "objIAQuenlarIxa",    "objIASelwyk",        "objIAOrbec",      "objIARamselOrn4", "objIAKarthul",
      "objIAImvara",        "objIARamselTez",     "objIANerith",     "objIAGullan",     "objIAWendrel",
  };
  // Stops the test if the sizes differ, since the loop indexes `expected` up to kCount.
  ASSERT_EQ(std::size(expected), std::size_t{FighterNumber::kCount});
  for (int n = 0; n < FighterNumber::kCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fighterTypeName(FighterNumber(n)), expected[n]);
    EXPECT_EQ(fighterNumberOf(expected[n]), FighterNumber(n));
    // The three ranges do not overlap: 0 to 15, 16 to 23 and 24 to 39, so 24, objIAFighter1, is
    // the first computer opponent.
    EXPECT_EQ(FighterNumber(n).playerOneSide(), n < 16);
    EXPECT_EQ(FighterNumber(n).playerTwoFighter(), n >= 16 && n < 24);
    EXPECT_EQ(FighterNumber(n).computerOpponent(), n >= 24);
  }
  EXPECT_EQ(objIARamselTez.value(), 36);
  EXPECT_EQ(fighterTypeName(FighterNumber(40)), "");
  EXPECT_EQ(fighterTypeName(FighterNumber(-1)), "");
}

}  // namespace
}  // namespace duel
