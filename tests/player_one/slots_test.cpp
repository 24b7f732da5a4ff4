#include <gtest/gtest.h>

#include <algorithm>

#include "player_one/slots.h"
#include "tests/player_one/fixture.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using player_one::intendedState;
using player_one::kRoster;
using player_one::Slot;

// Dereferences the lookup unchecked, so it may be called only with numbers that have a roster row.
const player_one::RosterRow& row(FighterNumber n) { return *player_one::rosterRow(n); }

TEST(PlayerOneSlots, TheSlotTableAsWritten) {
  struct Case {
    FighterNumber n;
    Slot slot;
    std::string_view state;  // empty: unset or the marker
  };
  // The rows show that characters share moves slot by slot. objRamselTez1, for example, uses
  // Fighter1's attack and attack3 but has its own attack2 between them, so one slot's state cannot
  // be inferred from its neighbour's.
  const Case cases[] = {
      {objPlayer1Fighter1, Slot::attack, "PlayerState_Fighter1Attack"},
      {objPlayer1Fighter1, Slot::transform, "PlayerState_Fighter1Transform"},
      {objPlayer1Fighter2, Slot::form1special2, "PlayerState_Fighter2Form1Special2"},
      {objQuenlarIxa1, Slot::charge, "PlayerState_Fighter1Charge"},
      {objQuenlarIxa1, Slot::transform, ""},
      {objQuenlarIxa1, Slot::form1special1, ""},
      {objTorvikIxa1, Slot::transform, "PlayerState_Fighter2Transform"},
      {objTorvikIxa1, Slot::form1special1, "PlayerState_TorvikIxa2Special1"},
      {objOrbec1, Slot::attack2, "PlayerState_OrbecAttack2"},
      {objOrbec1, Slot::charge, "PlayerState_OrbecCharge"},
      {objLucrane1, Slot::charge, "PlayerState_OrbecCharge"},
      {objLucrane1, Slot::transform, "PlayerState_LucraneTransform"},
      {objRamselOrn41, Slot::attackdown, "PlayerState_Fighter1AttackDown"},
      {objRamselOrn41, Slot::airattack3, "PlayerState_Fighter1AirAttack3"},
      {objRamselOrn41, Slot::charge, "PlayerState_Fighter1Charge"},
      {objRamselOrn41, Slot::transform, ""},
      {objImvara1, Slot::charge, "PlayerState_KarthulCharge"},
      {objRamselTez1, Slot::attack, "PlayerState_Fighter1Attack"},
      {objRamselTez1, Slot::attack2, "PlayerState_RamselTezAttack2"},
      {objRamselTez1, Slot::attack3, "PlayerState_Fighter1Attack3"},
      {objRamselTez1, Slot::airattack, "PlayerState_RamselTezAirAttack"},
      {objRamselTez1, Slot::form1special2, "PlayerState_RamselWixSpecial2"},
      {objNerith1, Slot::form1special1, "PlayerState_NerithUlmSpecial1"},
      {objGullan1, Slot::form0special1, "PlayerState_Fighter2Form0Special1"},
      {objGullan1, Slot::form0special2, "PlayerState_WendrelSpecial2"},
      {objGullan1, Slot::charge, "PlayerState_GullanCharge"},
      {objWendrel1, Slot::charge, "PlayerState_GullanCharge"},
      {objWendrel1, Slot::form1special2, ""},
      {objPyndor1, Slot::attack, "PlayerState_Fighter1Attack"},
      {objPyndor1, Slot::airattack, "PlayerState_Fighter1AirAttack"},
      {objPyndor1, Slot::airattack2, "PlayerState_PyndorAirAttack2"},
      {objPyndor1, Slot::airattack3, "PlayerState_PyndorAirAttack3"},
      {objPyndor1, Slot::charge, "PlayerState_Fighter1Charge"},
      {objPyndor1, Slot::transform, "PlayerState_Fighter1Transform"},
      {objPyndor1, Slot::form1special1, "PlayerState_PyndorSpecial1"},
      {objPyndor1, Slot::form1special2, "PlayerState_PyndorSpecial2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(intendedState(row(c.n), c.slot), c.state) << row(c.n).object << "." << player_one::slotName(c.slot);
}

// Unset slots are left alone; the marker is set; a one-form character has
// neither a transformation nor second-form specials.
TEST(PlayerOneSlots, UnsetAndMarkerSlots) {
  using Kind = player_one::SlotPlan::Kind;
  for (const player_one::RosterRow& r : kRoster) {
    const bool twoForms = r.twoForms();
    for (Slot s : {Slot::transform, Slot::form1special1, Slot::form1special2})
      EXPECT_EQ(player_one::slotPlan(r, s).filled(), twoForms) << r.object << "." << player_one::slotName(s);
  }
  // Both lists hold one-form characters, whose transform slot is not filled either way; only the
  // kind tells a marker from a slot left alone.
  for (FighterNumber n : {objRamselOrn41, objKarthul1, objImvara1, objGullan1, objWendrel1})
    EXPECT_EQ(player_one::slotPlan(row(n), Slot::transform).kind, Kind::Marker) << row(n).object;
  for (FighterNumber n : {objQuenlarIxa1, objDashel1, objSelwyk1, objOrbec1})
    EXPECT_EQ(player_one::slotPlan(row(n), Slot::transform).kind, Kind::Unset) << row(n).object;
}

// Empty because the tests here only compare it as a state and never rely on it doing anything.
void StandInMove(Fighter&) {}

// Every slot meant to hold a move is listed while its state has not come.
TEST(PlayerOneSlots, EmptySlotListShrinksAsMovesRegister) {
  // Counts from the plans alone, so the total does not depend on which moves are registered. 16
  // rows with 12 slots each make 192, and 7 two-form rows with 3 more add 21, giving 213.
  int meant = 0;
  for (const player_one::RosterRow& r : kRoster)
    for (int i = 0; i < player_one::kSlotCount; ++i)
      if (player_one::slotPlan(r, player_one::slotAt(i)).filled()) ++meant;
  EXPECT_EQ(meant, 213);  // nine combos, charge and two specials each, and 7 x 3 more for the two-form ones

  const std::vector<std::string> empty = player_one::emptyMoveSlots();
  // Only an upper bound, since each move already registered takes its slots off the list.
  EXPECT_LE(empty.size(), 213u);
  auto listed = [](const std::vector<std::string>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // These three slots are not meant to hold a move, being unset, the marker and unset in turn, so
  // they must be absent whatever is registered.
  EXPECT_FALSE(listed(empty, "objQuenlarIxa1.transform"));
  EXPECT_FALSE(listed(empty, "objRamselOrn41.transform"));
  EXPECT_FALSE(listed(empty, "objOrbec1.form1special1"));
  for (const std::string& entry : empty) {
    // An entry reads object, dot, slot: "objOrbec1.charge" splits at 9 into "objOrbec1", which
    // must be a known fighter name.
    const std::size_t dot = entry.find('.');
    ASSERT_NE(dot, std::string::npos) << entry;
    EXPECT_TRUE(fighterNumberOf(entry.substr(0, dot)).has_value()) << entry;
  }

  // A move that registers fills its slot on every character that shares it.
  const std::string name = "PlayerState_Fighter1Charge";
  const StateRef before = player_one::findMoveState(name);
  const StateRef stand(&StandInMove, "PlayerState_Fighter1Charge");
  player_one::registerMoveState(stand);
  const std::vector<std::string> after = player_one::emptyMoveSlots();
  for (std::string_view s : {"objPlayer1Fighter1.charge", "objQuenlarIxa1.charge", "objRamselOrn41.charge",
                             "objRamselTez1.charge", "objPyndor1.charge"})
    EXPECT_FALSE(listed(after, s)) << s;
  EXPECT_TRUE(listed(after, "objOrbec1.charge") || player_one::findMoveState("PlayerState_OrbecCharge").isSet());
  if (before.isSet()) player_one::registerMoveState(before);
  else player_one::forgetMoveState(name);
  EXPECT_EQ(player_one::emptyMoveSlots(), empty);
}

TEST_F(PlayerOneTest, CreationFillsSlotsFromRegisteredMoves) {
  const std::string name = "PlayerState_PyndorAirAttack2";
  const StateRef before = player_one::findMoveState(name);
  const StateRef stand(&StandInMove, "PlayerState_PyndorAirAttack2");
  // Has to come before make, because the slots are filled from the registered moves when the
  // character is created.
  player_one::registerMoveState(stand);
  PlayerOneCharacter& p = make(objPyndor1);
  EXPECT_EQ(p.airattack2, stand);
  // airattack3 has its own state name, so registering airattack2's move must not reach it.
  EXPECT_NE(p.airattack3, stand);
  if (before.isSet()) player_one::registerMoveState(before);
  else player_one::forgetMoveState(name);
}

}  // namespace
}  // namespace duel::testing
