#pragma once
// The player-two melee moves, charges and transformations: each row is the
// computer twin's row with the player-two side's rules and the few values in
// which the player-two move differs.
#include <span>
#include <string_view>

#include "fighter/moves_tables.h"

namespace duel::player_two {

extern const moves::SideRules kPlayerTwoRules;

const moves::SideTables& moveTables();

// Every melee row, family by family in the order of the combo slots.
std::span<const moves::MeleeRow> meleeRows();
std::span<const moves::ChargeRow> chargeRows();
std::span<const moves::TransformRow> transformRows();

// The computer row each was made from.
const moves::MeleeRow& twinOf(const moves::MeleeRow& row);
const moves::ChargeRow& twinOf(const moves::ChargeRow& row);
const moves::TransformRow& twinOf(const moves::TransformRow& row);

}  // namespace duel::player_two

namespace duel {

// Registers every state of the tables with registerOpponentMove (repeating it is harmless).
void registerPlayerTwoMoves();
// Stops the game with the name of any shape sprite or sound these moves use that the engine lacks.
void requirePlayerTwoMoveArt(const eng::Engine& engine);

}  // namespace duel
