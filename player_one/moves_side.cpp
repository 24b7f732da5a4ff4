#include "fighter/controls.h"
#include "fighter/generic_states.h"
#include "player_one/moves_tables.h"
#include "player_one/slots.h"

namespace duel::player_one {

constinit const moves::SideRules kPlayerOneRules{
    .normal = states::PlayerState_Normal,
    .other = [](const eng::Engine& e) -> Fighter* { return opponent(e); },
    .facing = &facingForPlayerOneMove,
    .chainPressed = [](const Fighter& f) { return f.input_attack; },
    .downAttackPressed = [](const Fighter& f) { return f.input_down && f.input_attack; },
    // The first connected device only: pad 0, else pad 4, else the keyboard.
    .chargeReleased = [](const eng::Engine& e) { return playerOneReleased(e.input(), Control::Charge); },
    .closeUp = CameraMode::FollowPlayerOne,
    .dashSound = "soundTeleport",
    .transformSound = "soundChargeBlueFenn",
    .soundPriority = 1,
};

std::vector<const moves::MeleeRow*> allMeleeRows() {
  std::vector<const moves::MeleeRow*> out;
  for (auto table : {groundHit1Rows(), groundHit2Rows(), groundHit3Rows(), groundHit4Rows(), groundHit5Rows(),
                     downAttackRows(), airHit1Rows(), airHit2Rows(), airHit3Rows()})
    for (const moves::MeleeRow& row : table) out.push_back(&row);
  return out;
}

}  // namespace duel::player_one

namespace duel {

using namespace player_one;

void registerPlayerOneMoves() {
  for (const moves::MeleeRow* row : allMeleeRows()) registerMoveState(moves::stateOf(*row));
  for (const moves::ChargeRow& row : chargeRows()) registerMoveState(moves::stateOf(row));
  for (const moves::TransformRow& row : transformRows()) registerMoveState(moves::stateOf(row));
}

void requireMoveArt(const eng::Engine& engine) {
  for (const moves::MeleeRow* row : allMeleeRows()) moves::requireArt(engine, *row);
  moves::requireArt(engine, kPlayerOneRules);
}

}  // namespace duel
