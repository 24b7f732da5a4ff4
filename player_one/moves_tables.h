#pragma once
// Player one's move tables: its rules and what each moves file adds.
#include "fighter/moves_tables.h"

namespace duel::player_one {

extern const moves::SideRules kPlayerOneRules;

const moves::SideTables& moveTables();

// What each moves file adds: ground hits 1 to 5; the down attack and the air
// hits; the charges and transformations.
void addGroundHits(moves::SideTables& t);
void addAirHits(moves::SideTables& t);
void addCharges(moves::SideTables& t);

}  // namespace duel::player_one

namespace duel {

// Registers every state of the tables under its name, so the move slots find
// them; call before player one's fighter is created (repeating it is harmless).
void registerPlayerOneMoves();

// Stops the game with the name of any shape sprite or sound these moves use
// that the engine lacks.
void requireMoveArt(const eng::Engine& engine);

}  // namespace duel
