/*
 * Holds one constant row per computer opponent and turns each row into a plan: the state name
 * meant for every move slot. The plans are worked out together on the first request, from a combo
 * tag, a few exceptions and six names written out in full, and are then kept for the whole
 * program. They hold names only, so a state need not be registered when its plan is built. Rows
 * are handed out by reference and their place in the table selects their plan, so callers must
 * pass on the original row and not a copy. The remaining functions translate a slot into its name
 * or into the matching member of a fighter.
 */
#include "opponents/roster.h"

#include <vector>

namespace duel {

namespace {

using enum NearBandSet;
using enum ControlVariant;
namespace n = fighter_numbers;

// Two entries with an empty state, which planSlots skips, so every combo slot keeps the name built
// from the tag. A row with a single exception leaves its second entry empty in the same way.
constexpr std::array<SlotName, 2> kPlain{};
constexpr bool kKeys = true;
constexpr bool kNoKeys = false;

// The move slots: the combo tag and its exceptions, charge, transform, the
// form-0 and the form-1 specials. An empty slot holds no state.
constexpr OpponentRow kRoster[] = {
    {.number = n::objIAFighter1, .name = "objIAFighter1", .formMax = 1, .group = 1, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Fighter1Form0", "Fighter1Form1"},
     .comboTag = "Fighter1", .comboExceptions = kPlain,
     .charge = "IAState_Fighter1Charge", .transform = "IAState_Fighter1Transform",
     .form0special1 = "IAState_Fighter1Form0Special1", .form0special2 = "IAState_Fighter1Form0Special2",
     .form1special1 = "EnemyState_Fighter1Form1Special1", .form1special2 = "IAState_Fighter1Form1Special2"},
    {.number = n::objIAFighter2, .name = "objIAFighter2", .formMax = 1, .group = 2, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Fighter2Form0", "Fighter2Form1"},
     .comboTag = "Fighter2", .comboExceptions = kPlain,
     .charge = "IAState_Fighter2Charge", .transform = "IAState_Fighter2Transform",
     .form0special1 = "IAState_Fighter2Form0Special1", .form0special2 = "IAState_Fighter2Form0Special2",
     .form1special1 = "IAState_Fighter2Form1Special1", .form1special2 = "IAState_Fighter2Form1Special2"},
    {.number = n::objIATorvikIxa, .name = "objIATorvikIxa", .formMax = 1, .group = 3, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"TorvikIxa", "TorvikIxa2"},
     .comboTag = "TorvikIxa", .comboExceptions = kPlain,
     .charge = "IAState_TorvikIxaCharge", .transform = "IAState_Fighter2Transform",
     .form0special1 = "IAState_TorvikIxaSpecial1", .form0special2 = "IAState_TorvikIxaSpecial2",
     .form1special1 = "IAState_TorvikIxa2Special1", .form1special2 = "IAState_TorvikIxa2Special2"},
    {.number = n::objIALucrane, .name = "objIALucrane", .formMax = 1, .group = 4, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"Lucrane", "GLucrane"},
     .comboTag = "Lucrane", .comboExceptions = kPlain,
     .charge = "IAState_LucraneCharge", .transform = "IAState_LucraneTransform",
     .form0special1 = "IAState_LucraneForm0Special1", .form0special2 = "IAState_LucraneForm0Special2",
     .form1special1 = "IAState_LucraneForm1Special1", .form1special2 = "IAState_LucraneForm1Special2"},
    {.number = n::objIAPyndor, .name = "objIAPyndor", .formMax = 1, .group = 5, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"Pyndor", "PyndorIxa"},
     .comboTag = "Fighter1", .comboExceptions = {{{Slot::airattack2, "IAState_PyndorAirAttack2"}, {Slot::airattack3, "IAState_PyndorAirAttack3"}}},
     .charge = "IAState_Fighter1Charge", .transform = "IAState_Fighter1Transform",
     .form0special1 = "IAState_PyndorSpecial1", .form0special2 = "IAState_PyndorSpecial2",
     .form1special1 = "IAState_PyndorSpecial1", .form1special2 = "IAState_PyndorSpecial2"},
    {.number = n::objIADashel, .name = "objIADashel", .formMax = 0, .group = 6, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"Dashel", ""},
     .comboTag = "Dashel", .comboExceptions = kPlain,
     .charge = "IAState_Fighter1Charge", .transform = "",
     .form0special1 = "IAState_DashelSpecial1", .form0special2 = "IAState_DashelSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIAQuenlarIxa, .name = "objIAQuenlarIxa", .formMax = 0, .group = 7, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"QuenlarIxa", ""},
     .comboTag = "QuenlarIxa", .comboExceptions = kPlain,
     .charge = "IAState_Fighter1Charge", .transform = "",
     .form0special1 = "IAState_QuenlarIxaSpecial1", .form0special2 = "IAState_QuenlarIxaSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIASelwyk, .name = "objIASelwyk", .formMax = 0, .group = 8, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"Selwyk", ""},
     .comboTag = "Selwyk", .comboExceptions = kPlain,
     .charge = "IAState_Fighter1Charge", .transform = "",
     .form0special1 = "IAState_SelwykSpecial1", .form0special2 = "IAState_SelwykSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIAOrbec, .name = "objIAOrbec", .formMax = 0, .group = 7, .nearBands = B, .controls = Full,
     .developerKeys = kNoKeys, .formTags = {"Orbec", ""},
     .comboTag = "Orbec", .comboExceptions = kPlain,
     .charge = "IAState_LucraneCharge", .transform = "",
     .form0special1 = "IAState_OrbecSpecial1", .form0special2 = "IAState_OrbecSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIARamselOrn4, .name = "objIARamselOrn4", .formMax = 0, .group = 9, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"RamselOrn4", ""},
     .comboTag = "Fighter1", .comboExceptions = {{{Slot::attack5, "IAState_RamselOrn4Attack5"}}},
     .charge = "IAState_Fighter1Charge", .transform = "",
     .form0special1 = "IAState_RamselOrn4Special1", .form0special2 = "IAState_RamselOrn4Special2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIAKarthul, .name = "objIAKarthul", .formMax = 0, .group = 10, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Karthul", ""},
     .comboTag = "Karthul", .comboExceptions = kPlain,
     .charge = "IAState_KarthulCharge", .transform = "",
     .form0special1 = "IAState_KarthulSpecial1", .form0special2 = "IAState_KarthulSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIAImvara, .name = "objIAImvara", .formMax = 0, .group = 10, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Imvara", ""},
     .comboTag = "Imvara", .comboExceptions = kPlain,
     .charge = "IAState_KarthulCharge", .transform = "",
     .form0special1 = "IAState_ImvaraSpecial1", .form0special2 = "IAState_ImvaraSpecial2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIARamselTez, .name = "objIARamselTez", .formMax = 1, .group = 4, .nearBands = B, .controls = Full,
     .developerKeys = kKeys, .formTags = {"RamselTez", "RamselWix"},
     .comboTag = "Fighter1", .comboExceptions = {{{Slot::attack5, "IAState_RamselTezAttack5"}}},
     .charge = "IAState_Fighter1Charge", .transform = "IAState_RamselTezTransform",
     .form0special1 = "IAState_RamselTezSpecial1", .form0special2 = "IAState_RamselTezSpecial2",
     .form1special1 = "IAState_RamselWixSpecial1", .form1special2 = "IAState_RamselWixSpecial2"},
    {.number = n::objIANerith, .name = "objIANerith", .formMax = 1, .group = 4, .nearBands = B, .controls = Full,
     .developerKeys = kKeys, .formTags = {"Nerith", "NerithUlm"},
     .comboTag = "Nerith", .comboExceptions = kPlain,
     .charge = "IAState_NerithCharge", .transform = "IAState_NerithTransform",
     .form0special1 = "IAState_NerithSpecial1", .form0special2 = "IAState_NerithSpecial2",
     .form1special1 = "IAState_NerithUlmSpecial1", .form1special2 = "IAState_NerithUlmSpecial2"},
    // Its special 2 is Fighter2's first-form projectile throw.
    {.number = n::objIAGullan, .name = "objIAGullan", .formMax = 0, .group = 10, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Gullan", ""},
     .comboTag = "Gullan", .comboExceptions = kPlain,
     .charge = "IAState_GullanCharge", .transform = "",
     .form0special1 = "IAState_Fighter2Form0Special1", .form0special2 = "IAState_Fighter2Form0Special2",
     .form1special1 = "", .form1special2 = ""},
    {.number = n::objIAWendrel, .name = "objIAWendrel", .formMax = 0, .group = 10, .nearBands = A, .controls = RightKeysOnly,
     .developerKeys = kNoKeys, .formTags = {"Wendrel", ""},
     .comboTag = "Wendrel", .comboExceptions = {{{Slot::attackdown, "IAState_GullanAttackDown"}}},
     .charge = "IAState_GullanCharge", .transform = "",
     .form0special1 = "IAState_WendrelSpecial1", .form0special2 = "IAState_WendrelSpecial2",
     .form1special1 = "", .form1special2 = ""},
};

// Adding or removing an opponent has to change this count too, along with whatever else relies on
// there being sixteen types.
static_assert(std::size(kRoster) == 16);

// The order must be that of the first nine Slot values, because planSlots stores entry k at
// plan[k] and readers index the plan by Slot. The spelling becomes part of the state name: for the
// tag Dashel, entry 5 gives IAState_DashelAttackDown.
constexpr std::string_view kComboMoves[] = {"Attack",     "Attack2",   "Attack3",    "Attack4",   "Attack5",
                                            "AttackDown", "AirAttack", "AirAttack2", "AirAttack3"};

// The six names are passed by position and are all of the same type, so two swapped ones would
// still compile and land in each other's slots. The prefix applies to the combo moves alone. The
// others are full names in the roster, which is how Fighter1 can have
// EnemyState_Fighter1Form1Special1 among its IAState_ moves.
std::array<std::string, kSlotCount> planFor(const OpponentRow& row) {
  return planSlots("IAState_", row.comboTag, row.comboExceptions,
                   {row.charge, row.transform, row.form0special1, row.form0special2, row.form1special1,
                    row.form1special2});
}

}  // namespace

// Builds a plan in three passes, each writing over the one before: tag names, exceptions, named
// slots. For objIAPyndor the tag Fighter1 first gives IAState_Fighter1AirAttack2, the exception
// turns that into IAState_PyndorAirAttack2, and the ground attacks stay Fighter1's. The prefix is
// a parameter, so the same rules can serve plans whose combo states begin differently.
std::array<std::string, kSlotCount> planSlots(std::string_view prefix, std::string_view comboTag,
                                              std::span<const SlotName> exceptions, const NamedSlots& named) {
  std::array<std::string, kSlotCount> plan;
  for (std::size_t k = 0; k < std::size(kComboMoves); ++k)
    plan[k] = std::string(prefix) + std::string(comboTag) + std::string(kComboMoves[k]);
  // An exception replaces the whole name, so it has to carry its own prefix.
  for (const SlotName& e : exceptions)
    if (!e.state.empty()) plan[static_cast<std::size_t>(e.slot)] = std::string(e.state);
  // Empty names are written as they are, without a prefix, and mark a slot that holds no state,
  // such as transform for a one-form opponent. As these writes come last, an exception aimed at
  // one of these six slots would have no effect.
  auto put = [&](Slot s, std::string_view name) { plan[static_cast<std::size_t>(s)] = std::string(name); };
  put(Slot::charge, named.charge);
  put(Slot::transform, named.transform);
  put(Slot::form0special1, named.form0special1);
  put(Slot::form0special2, named.form0special2);
  put(Slot::form1special1, named.form1special1);
  put(Slot::form1special2, named.form1special2);
  return plan;
}

// Indexed by the value of the slot, so the list must follow the order of the enum; charge, for
// example, is entry 9. The names are lower case like the members of Fighter, unlike the
// capitalised parts used in state names.
std::string_view slotName(Slot s) {
  static constexpr std::string_view kNames[kSlotCount] = {
      "attack",     "attack2",   "attack3",    "attack4",    "attack5",  "attackdown",
      "airattack",  "airattack2", "airattack3", "charge",     "transform", "form0special1",
      "form0special2", "form1special1", "form1special2"};
  return kNames[static_cast<std::size_t>(s)];
}

// The one place that ties a Slot to a member of Fighter. The result refers into the fighter
// itself, so it must not outlive it. With no default case, compilers that check enum switches can
// point out a slot that was added but not handled.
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
  // Reached only by a value that matches no enumerator; it gives the function a valid reference to
  // return on that path too.
  return f.attack;
}

// Reuses the const overload so that the mapping exists once. The cast to const selects that
// overload; without it the function would call itself forever. Removing const afterwards is legal
// because the fighter came in as non-const.
StateRef& slotOf(Fighter& f, Slot s) { return const_cast<StateRef&>(slotOf(static_cast<const Fighter&>(f), s)); }

// The elements are the original rows, so a reference to one of them may be passed to plannedSlots
// or kept by an opponent.
std::span<const OpponentRow> opponentRoster() { return kRoster; }

// Returns nullptr for a number that belongs to no computer opponent, so check before use. If two
// rows had the same number, the earlier one would win.
const OpponentRow* rosterRow(FighterNumber n) {
  for (const OpponentRow& row : kRoster)
    if (row.number == n) return &row;
  return nullptr;
}

// The reference stays valid for the whole program, as the vector is filled once and not touched
// again.
const std::array<std::string, kSlotCount>& plannedSlots(const OpponentRow& row) {
  // Initialised on the first call, which C++ guarantees happens once even if several threads
  // arrive together. All the plans are built then, and later calls only index.
  static const std::vector<std::array<std::string, kSlotCount>> plans = [] {
    std::vector<std::array<std::string, kSlotCount>> v;
    // Pushed in table order, so that plan k belongs to row k; the lookup below depends on it.
    for (const OpponentRow& r : kRoster) v.push_back(planFor(r));
    return v;
  }();
  // The distance from the start of the table is the index: objIATorvikIxa is the third row and
  // gets plans[2]. The row must therefore be an element of kRoster itself. A copy with equal
  // contents has an unrelated address, and the subtraction would have no meaning.
  return plans[static_cast<std::size_t>(&row - kRoster)];
}

}  // namespace duel
