#pragma once
// The computer opponents' move tables: their rules and what each moves file adds.
#include "fighter/generic_states.h"
#include "fighter/moves_tables.h"
#include "opponents/ia_states.h"

namespace duel::opponents {

// In the header so that the player-two side can start from them.
inline constexpr moves::SideRules kOpponentRules{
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

const moves::SideTables& moveTables();

// What each moves file adds: ground hits 1 to 3 and the down attack; the
// dash-in hits 4 and 5; the air hits; the charges and transformations.
void addGroundHits(moves::SideTables& t);
void addDashHits(moves::SideTables& t);
void addAirHits(moves::SideTables& t);
void addCharges(moves::SideTables& t);

}  // namespace duel::opponents

namespace duel {

// Registers every state of the tables under its name with
// registerOpponentMove; call before opponents are created (repeating it is harmless).
void registerOpponentMoves();

// Stops the game with the name of any shape sprite or sound these moves use
// that the engine lacks.
void requireOpponentMoveArt(const eng::Engine& engine);

}  // namespace duel
