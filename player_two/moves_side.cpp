// The player-two side's rules for the move families, and the registration of
// the rows made from the computer twins.
#include "fighter/controls.h"
#include "fighter/generic_states.h"
#include "opponents/opponent.h"
#include "player_two/moves_tables.h"

namespace duel::player_two {

constinit const moves::SideRules kPlayerTwoRules{
    .normal = states::EnemyState_Normal,
    .other = [](const eng::Engine& e) -> Fighter* { return playerOne(e); },
    .facing = &facingForOpponentMove,
    .chainPressed = [](const Fighter& f) { return f.input_attack; },
    .downAttackPressed = [](const Fighter& f) { return f.input_down && f.input_attack; },
    // Right shoulder, Y or L on the device the second player's order picks.
    .chargeReleased = [](const eng::Engine& e) { return secondPlayerReleased(e.input(), Control::Charge); },
    .closeUp = CameraMode::FollowOpponent,
    .dashSound = "soundTeleport",
    .transformSound = "Player2soundChargeBlueFenn",
    .soundPriority = 1,
    .driftPerFacing = 1,
    .chargeHovers = true,
    .chargeGain = 0.5,
    .transformCost = 100,
    .placesClearOfFloor = true,
};

}  // namespace duel::player_two

namespace duel {

using namespace player_two;

void registerPlayerTwoMoves() {
  for (const moves::MeleeRow& row : meleeRows()) registerOpponentMove(moves::stateOf(row));
  for (const moves::ChargeRow& row : chargeRows()) registerOpponentMove(moves::stateOf(row));
  for (const moves::TransformRow& row : transformRows()) registerOpponentMove(moves::stateOf(row));
}

void requirePlayerTwoMoveArt(const eng::Engine& engine) {
  for (const moves::MeleeRow& row : meleeRows()) moves::requireArt(engine, row);
  moves::requireArt(engine, kPlayerTwoRules);
}

}  // namespace duel
