#include "opponents/roster.h"

#include <vector>

namespace duel {

namespace {

using enum NearBandSet;
using enum ControlVariant;
namespace n = fighter_numbers;

constexpr std::array<SlotName, 2> kPlain{};
constexpr bool kKeys = true;
constexpr bool kNoKeys = false;

// formMax, list group, near band set, controls and developer keys, form tags,
// then the move slots: combo tag and its exceptions, charge, transform, the
// form-0 and the form-1 specials. An empty slot holds no state.
constexpr OpponentRow kRoster[] = {
    {n::objIAFighter1, "objIAFighter1", 1, 1, A, RightKeysOnly, kNoKeys, {"Fighter1Form0", "Fighter1Form1"},
     "Fighter1", kPlain, "IAState_Fighter1Charge", "IAState_Fighter1Transform",
     "IAState_Fighter1Form0Special1", "IAState_Fighter1Form0Special2",
     "EnemyState_Fighter1Form1Special1", "IAState_Fighter1Form1Special2"},
    {n::objIAFighter2, "objIAFighter2", 1, 2, A, RightKeysOnly, kNoKeys, {"Fighter2Form0", "Fighter2Form1"},
     "Fighter2", kPlain, "IAState_Fighter2Charge", "IAState_Fighter2Transform",
     "IAState_Fighter2Form0Special1", "IAState_Fighter2Form0Special2",
     "IAState_Fighter2Form1Special1", "IAState_Fighter2Form1Special2"},
    {n::objIATorvikIxa, "objIATorvikIxa", 1, 3, B, Full, kNoKeys, {"TorvikIxa", "TorvikIxa2"},
     "TorvikIxa", kPlain, "IAState_TorvikIxaCharge", "IAState_Fighter2Transform",
     "IAState_TorvikIxaSpecial1", "IAState_TorvikIxaSpecial2",
     "IAState_TorvikIxa2Special1", "IAState_TorvikIxa2Special2"},
    {n::objIALucrane, "objIALucrane", 1, 4, B, Full, kNoKeys, {"Lucrane", "GLucrane"},
     "Lucrane", kPlain, "IAState_LucraneCharge", "IAState_LucraneTransform",
     "IAState_LucraneForm0Special1", "IAState_LucraneForm0Special2",
     "IAState_LucraneForm1Special1", "IAState_LucraneForm1Special2"},
    {n::objIAPyndor, "objIAPyndor", 1, 5, B, Full, kNoKeys, {"Pyndor", "PyndorIxa"},
     "Fighter1", {{{Slot::airattack2, "IAState_PyndorAirAttack2"}, {Slot::airattack3, "IAState_PyndorAirAttack3"}}},
     "IAState_Fighter1Charge", "IAState_Fighter1Transform",
     "IAState_PyndorSpecial1", "IAState_PyndorSpecial2",
     "IAState_PyndorSpecial1", "IAState_PyndorSpecial2"},
    {n::objIADashel, "objIADashel", 0, 6, B, Full, kNoKeys, {"Dashel", ""},
     "Dashel", kPlain, "IAState_Fighter1Charge", "",
     "IAState_DashelSpecial1", "IAState_DashelSpecial2", "", ""},
    {n::objIAQuenlarIxa, "objIAQuenlarIxa", 0, 7, B, Full, kNoKeys, {"QuenlarIxa", ""},
     "QuenlarIxa", kPlain, "IAState_Fighter1Charge", "",
     "IAState_QuenlarIxaSpecial1", "IAState_QuenlarIxaSpecial2", "", ""},
    {n::objIASelwyk, "objIASelwyk", 0, 8, B, Full, kNoKeys, {"Selwyk", ""},
     "Selwyk", kPlain, "IAState_Fighter1Charge", "",
     "IAState_SelwykSpecial1", "IAState_SelwykSpecial2", "", ""},
    {n::objIAOrbec, "objIAOrbec", 0, 7, B, Full, kNoKeys, {"Orbec", ""},
     "Orbec", kPlain, "IAState_LucraneCharge", "",
     "IAState_OrbecSpecial1", "IAState_OrbecSpecial2", "", ""},
    {n::objIARamselOrn4, "objIARamselOrn4", 0, 9, A, RightKeysOnly, kNoKeys, {"RamselOrn4", ""},
     "Fighter1", {{{Slot::attack5, "IAState_RamselOrn4Attack5"}}}, "IAState_Fighter1Charge", "",
     "IAState_RamselOrn4Special1", "IAState_RamselOrn4Special2", "", ""},
    {n::objIAKarthul, "objIAKarthul", 0, 10, A, RightKeysOnly, kNoKeys, {"Karthul", ""},
     "Karthul", kPlain, "IAState_KarthulCharge", "",
     "IAState_KarthulSpecial1", "IAState_KarthulSpecial2", "", ""},
    {n::objIAImvara, "objIAImvara", 0, 10, A, RightKeysOnly, kNoKeys, {"Imvara", ""},
     "Imvara", kPlain, "IAState_KarthulCharge", "",
     "IAState_ImvaraSpecial1", "IAState_ImvaraSpecial2", "", ""},
    {n::objIARamselTez, "objIARamselTez", 1, 4, B, Full, kKeys, {"RamselTez", "RamselWix"},
     "Fighter1", {{{Slot::attack5, "IAState_RamselTezAttack5"}}}, "IAState_Fighter1Charge",
     "IAState_RamselTezTransform", "IAState_RamselTezSpecial1", "IAState_RamselTezSpecial2",
     "IAState_RamselWixSpecial1", "IAState_RamselWixSpecial2"},
    {n::objIANerith, "objIANerith", 1, 4, B, Full, kKeys, {"Nerith", "NerithUlm"},
     "Nerith", kPlain, "IAState_NerithCharge", "IAState_NerithTransform",
     "IAState_NerithSpecial1", "IAState_NerithSpecial2",
     "IAState_NerithUlmSpecial1", "IAState_NerithUlmSpecial2"},
    // Its special 2 is Fighter2's first-form projectile throw.
    {n::objIAGullan, "objIAGullan", 0, 10, A, RightKeysOnly, kNoKeys, {"Gullan", ""},
     "Gullan", kPlain, "IAState_GullanCharge", "",
     "IAState_Fighter2Form0Special1", "IAState_Fighter2Form0Special2", "", ""},
    {n::objIAWendrel, "objIAWendrel", 0, 10, A, RightKeysOnly, kNoKeys, {"Wendrel", ""},
     "Wendrel", {{{Slot::attackdown, "IAState_GullanAttackDown"}}}, "IAState_GullanCharge", "",
     "IAState_WendrelSpecial1", "IAState_WendrelSpecial2", "", ""},
};

static_assert(std::size(kRoster) == 16);

constexpr std::string_view kComboMoves[] = {"Attack",     "Attack2",   "Attack3",    "Attack4",   "Attack5",
                                            "AttackDown", "AirAttack", "AirAttack2", "AirAttack3"};

std::array<std::string, kSlotCount> planFor(const OpponentRow& row) {
  return planSlots("IAState_", row.comboTag, row.comboExceptions,
                   {row.charge, row.transform, row.form0special1, row.form0special2, row.form1special1,
                    row.form1special2});
}

}  // namespace

std::array<std::string, kSlotCount> planSlots(std::string_view prefix, std::string_view comboTag,
                                              std::span<const SlotName> exceptions, const NamedSlots& named) {
  std::array<std::string, kSlotCount> plan;
  for (std::size_t k = 0; k < std::size(kComboMoves); ++k)
    plan[k] = std::string(prefix) + std::string(comboTag) + std::string(kComboMoves[k]);
  for (const SlotName& e : exceptions)
    if (!e.state.empty()) plan[static_cast<std::size_t>(e.slot)] = std::string(e.state);
  auto put = [&](Slot s, std::string_view name) { plan[static_cast<std::size_t>(s)] = std::string(name); };
  put(Slot::charge, named.charge);
  put(Slot::transform, named.transform);
  put(Slot::form0special1, named.form0special1);
  put(Slot::form0special2, named.form0special2);
  put(Slot::form1special1, named.form1special1);
  put(Slot::form1special2, named.form1special2);
  return plan;
}

std::string_view slotName(Slot s) {
  static constexpr std::string_view kNames[kSlotCount] = {
      "attack",     "attack2",   "attack3",    "attack4",    "attack5",  "attackdown",
      "airattack",  "airattack2", "airattack3", "charge",     "transform", "form0special1",
      "form0special2", "form1special1", "form1special2"};
  return kNames[static_cast<std::size_t>(s)];
}

const StateRef& slotOf(const Fighter& f, Slot s) {
  switch (s) {
    case Slot::attack: return f.attack;
    case Slot::attack2: return f.attack2;
    case Slot::attack3: return f.attack3;
    case Slot::attack4: return f.attack4;
    case Slot::attack5: return f.attack5;
    case Slot::attackdown: return f.attackdown;
    case Slot::airattack: return f.airattack;
    case Slot::airattack2: return f.airattack2;
    case Slot::airattack3: return f.airattack3;
    case Slot::charge: return f.charge;
    case Slot::transform: return f.transform;
    case Slot::form0special1: return f.form0special1;
    case Slot::form0special2: return f.form0special2;
    case Slot::form1special1: return f.form1special1;
    case Slot::form1special2: return f.form1special2;
  }
  return f.attack;
}

StateRef& slotOf(Fighter& f, Slot s) { return const_cast<StateRef&>(slotOf(static_cast<const Fighter&>(f), s)); }

std::span<const OpponentRow> opponentRoster() { return kRoster; }

const OpponentRow* rosterRow(FighterNumber n) {
  for (const OpponentRow& row : kRoster)
    if (row.number == n) return &row;
  return nullptr;
}

const std::array<std::string, kSlotCount>& plannedSlots(const OpponentRow& row) {
  static const std::vector<std::array<std::string, kSlotCount>> plans = [] {
    std::vector<std::array<std::string, kSlotCount>> v;
    for (const OpponentRow& r : kRoster) v.push_back(planFor(r));
    return v;
  }();
  return plans[static_cast<std::size_t>(&row - kRoster)];
}

}  // namespace duel
