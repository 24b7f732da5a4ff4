#pragma once
// The states every computer opponent shares: idle (and the round-intro pose),
// the approach, and the blast burst.
#include "fighter/record.h"

namespace duel {

void IAState_Normal(Fighter& f);
void IAState_Move(Fighter& f);
void IAState_Shoot(Fighter& f);

namespace states {
inline const StateRef IAState_Normal{&::duel::IAState_Normal, "IAState_Normal"};
inline const StateRef IAState_Move{&::duel::IAState_Move, "IAState_Move"};
inline const StateRef IAState_Shoot{&::duel::IAState_Shoot, "IAState_Shoot"};
}  // namespace states

namespace ia_tuning {
inline constexpr double kApproachFactor = 1.4;  // times run_speed
inline constexpr double kApproachDeadZone = 10;  // within this of player one's x the approach stands
inline constexpr double kEntranceRate = 12;      // images per second
inline constexpr double kBlastCost = 5;
inline constexpr int kFirstBlastDelay = 5;
inline constexpr int kBlastInterval = 15;
inline constexpr double kBlastStartSpeed = 60;
inline constexpr double kBlastRise = 5;
}  // namespace ia_tuning

}  // namespace duel
