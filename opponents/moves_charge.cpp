// The computer opponents' charges and transformations. One row per state;
// characters that hold another's state are noted where their row would be.
#include "fighter/moves_shorthand.h"
#include "opponents/moves_tables.h"

namespace duel::opponents {

namespace {

using moves::ChargeLoop;
using moves::ChargeRow;
using moves::TransformRow;

constexpr ChargeRow charge(std::string_view state, ChargeLoop form0, ChargeLoop form1) {
  return {&kOpponentRules, state, {{form0, form1}}};
}
constexpr ChargeRow charge(std::string_view state, ChargeLoop both) { return charge(state, both, both); }

// clang-format off
constexpr ChargeRow kChargeRows[] = {
    //      state                      loop form 0  loop form 1
    charge("IAState_Fighter1Charge",  {4, 2}),
    charge("IAState_Fighter2Charge",  {4, 1},      {5, 3}),
    charge("IAState_TorvikIxaCharge", {5, 3}),
    charge("IAState_LucraneCharge",   {2, 0}),
    // objIAPyndor, objIADashel, objIAQuenlarIxa, objIASelwyk: Fighter1's; objIAOrbec: Lucrane's;
    // objIARamselOrn4: Fighter1's
    charge("IAState_KarthulCharge",   {4, 1}),
    // objIAImvara: Karthul's; objIARamselTez: Fighter1's
    charge("IAState_NerithCharge",    {3, 1},      {4, 2}),
    charge("IAState_GullanCharge",    {3, 1}),
    // objIAWendrel: Gullan's
};

constexpr TransformRow kTransformRows[] = {
    //                 state                       completes on image
    {&kOpponentRules, "IAState_Fighter1Transform",  12},
    {&kOpponentRules, "IAState_Fighter2Transform",  11},
    // objIATorvikIxa: Fighter2's
    {&kOpponentRules, "IAState_LucraneTransform",   17},
    // objIAPyndor: Fighter1's
    {&kOpponentRules, "IAState_RamselTezTransform", 28},
    {&kOpponentRules, "IAState_NerithTransform",    13},
};
// clang-format on

}  // namespace

void addCharges(moves::SideTables& t) {
  t.charges = kChargeRows;
  t.transforms = kTransformRows;
}

}  // namespace duel::opponents
