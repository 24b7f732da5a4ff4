#pragma once
// Player one's melee moves, charges and transformations: the side's rules
// and one table per move, a row per state. Characters that share a state
// share its row; the slot plan says who holds which.
#include <span>
#include <vector>

#include "fighter/moves.h"
#include "platform/engine.h"

namespace duel::player_one {

extern const moves::SideRules kPlayerOneRules;

// Ground hits 1 to 5, down attack, air hits 1 to 3.
std::span<const moves::MeleeRow> groundHit1Rows();
std::span<const moves::MeleeRow> groundHit2Rows();
std::span<const moves::MeleeRow> groundHit3Rows();
std::span<const moves::MeleeRow> groundHit4Rows();
std::span<const moves::MeleeRow> groundHit5Rows();
std::span<const moves::MeleeRow> downAttackRows();
std::span<const moves::MeleeRow> airHit1Rows();
std::span<const moves::MeleeRow> airHit2Rows();
std::span<const moves::MeleeRow> airHit3Rows();
std::span<const moves::ChargeRow> chargeRows();
std::span<const moves::TransformRow> transformRows();

// Every melee row of the tables above, in that order.
std::vector<const moves::MeleeRow*> allMeleeRows();

}  // namespace duel::player_one

namespace duel {

// Registers every state of the tables under its name, so the move slots find
// them; call before player one's fighter is created (repeating it is harmless).
void registerPlayerOneMoves();

// Stops the game with the name of any shape sprite or sound these moves use
// that the engine lacks.
void requireMoveArt(const eng::Engine& engine);

}  // namespace duel
