/*
 * Supplies the shared move code with player one's side of things: a record of rules and the tables
 * built around it. moveTables() assembles them on first use. Registration and the art check both
 * go through it, so they cover the same rows.
 */
#include "fighter/controls.h"
#include "fighter/generic_states.h"
#include "player_one/moves_tables.h"
#include "player_one/slots.h"

namespace duel::player_one {

// constinit guarantees that this is ready before any dynamic initialiser runs; the move rows hold
// its address.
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

const moves::SideTables& moveTables() {
  static const moves::SideTables t = [] {
    moves::SideTables t{.rules = &kPlayerOneRules};
    addGroundHits(t);
    addAirHits(t);
    addCharges(t);
    return t;
  }();
  return t;
}

}  // namespace duel::player_one

namespace duel {

using namespace player_one;

void registerPlayerOneMoves() { moves::registerStates(moveTables(), &registerMoveState); }

void requireMoveArt(const eng::Engine& engine) { moves::requireArt(engine, moveTables()); }

}  // namespace duel
