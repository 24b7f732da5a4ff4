#include "fighter/generic_states.h"
#include "opponents/ia_states.h"
#include "opponents/moves_tables.h"
#include "opponents/opponent.h"

namespace duel::opponents {

constinit const moves::SideRules kOpponentRules{
    .normal = StateRef(&IAState_Normal, "IAState_Normal"),  // the same handle as states::IAState_Normal
    .other = [](const eng::Engine& e) -> Fighter* { return playerOne(e); },
    .facing = &facingForOpponentMove,
    .chainPressed = [](const Fighter& f) { return f.input_attack; },
    .downAttackPressed = [](const Fighter& f) { return f.input_down && f.input_attack; },
    .chargeReleased = nullptr,  // a charge lasts until timer 2 ends it
    .closeUp = CameraMode::FollowOpponent,
    .dashSound = "soundTeleport",
    .transformSound = "Player2soundChargeBlueFenn",
    .soundPriority = 1,
    .driftPerFacing = 1,
    .chargeHovers = true,
    .chargeGain = 1,
    .transformCost = 100,
    .placesClearOfFloor = true,
};

std::vector<const moves::MeleeRow*> allMeleeRows() {
  std::vector<const moves::MeleeRow*> out;
  for (auto table : {groundHit1Rows(), groundHit2Rows(), groundHit3Rows(), downAttackRows(), dashHit4Rows(),
                     dashHit5Rows(), airHit1Rows(), airHit2Rows(), airHit3Rows()})
    for (const moves::MeleeRow& row : table) out.push_back(&row);
  return out;
}

}  // namespace duel::opponents

namespace duel {

using namespace opponents;

void registerOpponentMoves() {
  for (const moves::MeleeRow* row : allMeleeRows()) registerOpponentMove(moves::stateOf(*row));
  for (const moves::ChargeRow& row : chargeRows()) registerOpponentMove(moves::stateOf(row));
  for (const moves::TransformRow& row : transformRows()) registerOpponentMove(moves::stateOf(row));
}

void requireOpponentMoveArt(const eng::Engine& engine) {
  for (const moves::MeleeRow* row : allMeleeRows()) moves::requireArt(engine, *row);
  moves::requireArt(engine, kOpponentRules);
}

}  // namespace duel
