/*
 * Turns one compact row per character into a plan for each move slot, and resolves those plans to
 * registered states. The rows are expanded once, on first use, into a table indexed by character
 * number and slot. From a plan, intendedState makes a state name, which findMoveState looks up in
 * a shared registry. fillMoveSlots copies the results into a fighter, so states must be registered
 * before it runs: a later registration does not reach a fighter already filled. emptyMoveSlots
 * walks the same plans to report what is still missing.
 */
#include "player_one/slots.h"

#include <map>

namespace duel::player_one {

namespace {

using Kind = SlotPlan::Kind;

// Own and Fighter1s carry no name, because intendedState builds it from the row and slot; one
// constant therefore serves every character.
constexpr SlotPlan own{Kind::Own, {}};
constexpr SlotPlan fighter1s{Kind::Fighter1s, {}};
constexpr SlotPlan unset{Kind::Unset, {}};
constexpr SlotPlan marker{Kind::Marker, {}};
constexpr SlotPlan named(std::string_view state) { return {Kind::Named, state}; }
constexpr SlotPlan open(std::string_view state) { return {Kind::Open, state}; }

// How a character fills the nine combo slots.
enum class Combos {
  Own,
  Fighter1s,
  OwnButAttackAndAttack3Fighter1s,
  Fighter1sButAirAttack2And3Own,
};

// Rows are placed by `number`, not by position, so each number needs exactly one row here. A
// number left out would keep default plans, which are Unset in every slot.
struct SlotRow {
  FighterNumber number;
  Combos combos;
  SlotPlan charge, transform;
  SlotPlan form0special1, form0special2;
  SlotPlan form1special1, form1special2;
};

using namespace fighter_numbers;

// clang-format off
const std::array<SlotRow, kRosterSize> kSlotTable = {{
    {objPlayer1Fighter1, Combos::Own, own, own,
     named("PlayerState_Fighter1Form0Special1"), named("PlayerState_Fighter1Form0Special2"),
     named("PlayerState_Fighter1Form1Special1"), named("PlayerState_Fighter1Form1Special2")},
    {objPlayer1Fighter2, Combos::Own, own, own,
     named("PlayerState_Fighter2Form0Special1"), named("PlayerState_Fighter2Form0Special2"),
     named("PlayerState_Fighter2Form1Special1"), named("PlayerState_Fighter2Form1Special2")},
    {objQuenlarIxa1, Combos::Own, named("PlayerState_Fighter1Charge"), unset,
     named("PlayerState_QuenlarIxaSpecial1"), named("PlayerState_QuenlarIxaSpecial2"), unset, unset},
    {objDashel1, Combos::Own, named("PlayerState_Fighter1Charge"), unset,
     named("PlayerState_DashelSpecial1"), named("PlayerState_DashelSpecial2"), unset, unset},
    {objTorvikIxa1, Combos::Own, own, named("PlayerState_Fighter2Transform"),
     named("PlayerState_TorvikIxaSpecial1"), named("PlayerState_TorvikIxaSpecial2"),
     named("PlayerState_TorvikIxa2Special1"), named("PlayerState_TorvikIxa2Special2")},
    {objSelwyk1, Combos::Own, named("PlayerState_Fighter1Charge"), unset,
     named("PlayerState_SelwykSpecial1"), named("PlayerState_SelwykSpecial2"), unset, unset},
    {objOrbec1, Combos::Own, own, unset,
     named("PlayerState_OrbecSpecial1"), named("PlayerState_OrbecSpecial2"), unset, unset},
    {objLucrane1, Combos::Own, named("PlayerState_OrbecCharge"), own,
     named("PlayerState_LucraneForm0Special1"), named("PlayerState_LucraneForm0Special2"),
     named("PlayerState_LucraneForm1Special1"), named("PlayerState_LucraneForm1Special2")},
    {objRamselOrn41, Combos::Fighter1s, fighter1s, marker,
     named("PlayerState_RamselOrn4Special1"), named("PlayerState_RamselOrn4Special2"), unset, unset},
    {objKarthul1, Combos::Own, own, marker,
     named("PlayerState_KarthulSpecial1"), named("PlayerState_KarthulSpecial2"), unset, unset},
    {objImvara1, Combos::Own, named("PlayerState_KarthulCharge"), marker,
     named("PlayerState_ImvaraSpecial1"), named("PlayerState_ImvaraSpecial2"), unset, unset},
    {objRamselTez1, Combos::OwnButAttackAndAttack3Fighter1s, named("PlayerState_Fighter1Charge"), own,
     named("PlayerState_RamselTezSpecial1"), named("PlayerState_RamselTezSpecial2"),
     named("PlayerState_RamselWixSpecial1"), named("PlayerState_RamselWixSpecial2")},
    {objNerith1, Combos::Own, own, own,
     named("PlayerState_NerithSpecial1"), named("PlayerState_NerithSpecial2"),
     named("PlayerState_NerithUlmSpecial1"), named("PlayerState_NerithUlmSpecial2")},
    // Gullan borrows two specials of others; both are form-0 specials that end
    // in a hold or the normal state, as its own would.
    {objGullan1, Combos::Own, own, marker,
     open("PlayerState_Fighter2Form0Special1"), open("PlayerState_WendrelSpecial2"), unset, unset},
    {objWendrel1, Combos::Own, named("PlayerState_GullanCharge"), marker,
     named("PlayerState_WendrelSpecial1"), named("PlayerState_WendrelSpecial2"), unset, unset},
    {objPyndor1, Combos::Fighter1sButAirAttack2And3Own, fighter1s, fighter1s,
     named("PlayerState_PyndorSpecial1"), named("PlayerState_PyndorSpecial2"),
     named("PlayerState_PyndorSpecial1"), named("PlayerState_PyndorSpecial2")},
}};
// clang-format on

constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
    "attack",     "attack2",    "attack3", "attack4",   "attack5",       "attackdown",    "airattack",     "airattack2",
    "airattack3", "charge",     "transform", "form0special1", "form0special2", "form1special1", "form1special2"};

// The move part of an own state's name, for the slots that have one.
constexpr std::array<std::string_view, 11> kMoveNames = {
    "Attack", "Attack2", "Attack3", "Attack4", "Attack5", "AttackDown", "AirAttack", "AirAttack2", "AirAttack3",
    "Charge", "Transform"};

// Expands the shorthand for one combo slot. With OwnButAttackAndAttack3Fighter1s, attack and
// attack3 give fighter1s while attack2 gives own.
SlotPlan comboPlan(Combos c, Slot s) {
  switch (c) {
    case Combos::Own: return own;
    case Combos::Fighter1s: return fighter1s;
    case Combos::OwnButAttackAndAttack3Fighter1s: return s == Slot::attack || s == Slot::attack3 ? fighter1s : own;
    case Combos::Fighter1sButAirAttack2And3Own: return s == Slot::airattack2 || s == Slot::airattack3 ? own : fighter1s;
  }
  return unset;
}

// The plans of every row, combo slots spelled out.
const std::array<std::array<SlotPlan, kSlotCount>, kRosterSize>& plans() {
  // Built on the first call and constant afterwards, so references into it stay valid while the
  // program runs.
  static const auto table = [] {
    std::array<std::array<SlotPlan, kSlotCount>, kRosterSize> t{};
    for (const SlotRow& r : kSlotTable) {
      auto& p = t[static_cast<std::size_t>(r.number.value())];
      // Relies on the nine combo slots coming first in Slot, as values 0 to 8; the six others are
      // copied by name below.
      for (int i = 0; i < kComboSlotCount; ++i) p[static_cast<std::size_t>(i)] = comboPlan(r.combos, slotAt(i));
      p[static_cast<std::size_t>(Slot::charge)] = r.charge;
      p[static_cast<std::size_t>(Slot::transform)] = r.transform;
      p[static_cast<std::size_t>(Slot::form0special1)] = r.form0special1;
      p[static_cast<std::size_t>(Slot::form0special2)] = r.form0special2;
      p[static_cast<std::size_t>(Slot::form1special1)] = r.form1special1;
      p[static_cast<std::size_t>(Slot::form1special2)] = r.form1special2;
    }
    return t;
  }();
  return table;
}

// Being local to the function, the map exists by the first registration, even one made during
// static initialization. std::less<> allows lookup by string_view without building a string.
std::map<std::string, StateRef, std::less<>>& moveStates() {
  static std::map<std::string, StateRef, std::less<>> states;
  return states;
}

}  // namespace

std::string_view slotName(Slot s) { return kSlotNames[static_cast<std::size_t>(s)]; }

StateRef Fighter::*slotMember(Slot s) {
  // Must follow the order of Slot. The members all have the same type, so a swapped pair would
  // still compile and silently fill the wrong fields.
  static constexpr std::array<StateRef Fighter::*, kSlotCount> kMembers = {
      &Fighter::attack,     &Fighter::attack2,    &Fighter::attack3,   &Fighter::attack4,
      &Fighter::attack5,    &Fighter::attackdown, &Fighter::airattack, &Fighter::airattack2,
      &Fighter::airattack3, &Fighter::charge,     &Fighter::transform, &Fighter::form0special1,
      &Fighter::form0special2, &Fighter::form1special1, &Fighter::form1special2};
  return kMembers[static_cast<std::size_t>(s)];
}

const SlotPlan& slotPlan(const RosterRow& row, Slot slot) {
  return plans()[static_cast<std::size_t>(row.number.value())][static_cast<std::size_t>(slot)];
}

// Own joins three parts: for Karthul's charge, "PlayerState_", "Karthul" and "Charge" give
// PlayerState_KarthulCharge.
std::string intendedState(const RosterRow& row, Slot slot) {
  const SlotPlan& p = slotPlan(row, slot);
  const auto i = static_cast<std::size_t>(slot);
  switch (p.kind) {
    // kMoveNames ends at Transform, index 10, so Own fits only slots up to there; for a special
    // slot, at() would throw.
    case Kind::Own: return "PlayerState_" + std::string(row.statePart) + std::string(kMoveNames.at(i));
    // Goes one level deep, since row 0 has no Fighter1s plan itself; giving it one would recurse
    // without end. Pyndor's transform becomes PlayerState_Fighter1Transform this way.
    case Kind::Fighter1s: return intendedState(kRoster[0], slot);
    case Kind::Named:
    case Kind::Open: return std::string(p.state);
    case Kind::Unset:
    case Kind::Marker: break;
  }
  return {};
}

void registerMoveState(StateRef state) {
  // Registering a name again replaces the earlier state, and an unset state is ignored. The key is
  // the map's own copy of the name.
  if (state.isSet()) moveStates()[std::string(state.name())] = state;
}

void forgetMoveState(std::string_view name) {
  auto& m = moveStates();
  // An unknown name changes nothing.
  if (auto it = m.find(name); it != m.end()) m.erase(it);
}

StateRef findMoveState(std::string_view name) {
  auto& m = moveStates();
  auto it = m.find(name);
  return it == m.end() ? StateRef::none() : it->second;
}

void fillMoveSlots(Fighter& f, const RosterRow& row) {
  for (int i = 0; i < kSlotCount; ++i) {
    const Slot s = slotAt(i);
    const SlotPlan& p = slotPlan(row, s);
    // Unset slots keep what the record starts with, which is no state as well.
    if (p.kind == Kind::Unset) continue;
    // Writes through a member pointer, so one loop serves all the fields. A marker slot and a
    // planned state that is not registered both end as none, overwriting whatever the fighter held
    // there.
    f.*slotMember(s) = p.filled() ? findMoveState(intendedState(row, s)) : StateRef::none();
  }
}

// Checks the registry afresh on each call. A missing state is listed once for every slot that
// wants it, not once per state: without PlayerState_Fighter1Charge, seven characters' charge slots
// appear, among them objPlayer1Fighter1.charge and objPyndor1.charge.
std::vector<std::string> emptyMoveSlots() {
  std::vector<std::string> out;
  for (const RosterRow& row : kRoster)
    for (int i = 0; i < kSlotCount; ++i) {
      const Slot s = slotAt(i);
      // Unset and marker slots are empty on purpose, so they must not count as missing.
      if (!slotPlan(row, s).filled()) continue;
      if (findMoveState(intendedState(row, s)).isNone())
        out.push_back(std::string(row.object) + "." + std::string(slotName(s)));
    }
  return out;
}

}  // namespace duel::player_one
