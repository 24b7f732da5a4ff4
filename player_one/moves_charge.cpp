// Player one's charges and transformations. One row per state; characters
// that hold another's state are noted where their row would be.
#include "fighter/moves_shorthand.h"
#include "player_one/moves_tables.h"

namespace duel::player_one {

namespace {

using moves::ChargeLoop;
using moves::ChargeRow;
using moves::TransformRow;

constexpr ChargeRow charge(std::string_view state, ChargeLoop form0, ChargeLoop form1) {
  return {&kPlayerOneRules, state, {{form0, form1}}};
}
constexpr ChargeRow charge(std::string_view state, ChargeLoop both) { return charge(state, both, both); }

// clang-format off
constexpr ChargeRow kChargeRows[] = {
    //      state                          loop form 0  loop form 1
    charge("PlayerState_Fighter1Charge",   {4, 2}),
    charge("PlayerState_Fighter2Charge",   {4, 1},      {5, 3}),
    // objQuenlarIxa1, objDashel1: Fighter1's
    charge("PlayerState_TorvikIxaCharge",  {5, 3}),
    // objSelwyk1: Fighter1's
    charge("PlayerState_OrbecCharge",      {2, 0}),
    // objLucrane1: Orbec's; objRamselOrn41: Fighter1's
    charge("PlayerState_KarthulCharge",    {4, 1}),
    // objImvara1: Karthul's; objRamselTez1: Fighter1's
    charge("PlayerState_NerithCharge",     {3, 1},      {4, 2}),
    charge("PlayerState_GullanCharge",     {3, 1}),
    // objWendrel1: Gullan's; objPyndor1: Fighter1's
};

constexpr TransformRow kTransformRows[] = {
    //                  state                           completes on image
    {&kPlayerOneRules, "PlayerState_Fighter1Transform",  12},
    {&kPlayerOneRules, "PlayerState_Fighter2Transform",  11},
    // objTorvikIxa1: Fighter2's
    {&kPlayerOneRules, "PlayerState_LucraneTransform",   17},
    {&kPlayerOneRules, "PlayerState_RamselTezTransform", 28},
    {&kPlayerOneRules, "PlayerState_NerithTransform",    13},
    // objPyndor1: Fighter1's
};
// clang-format on

}  // namespace

void addCharges(moves::SideTables& t) {
  t.charges = kChargeRows;
  t.transforms = kTransformRows;
}

}  // namespace duel::player_one
