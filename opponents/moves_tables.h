#pragma once
// The computer opponents' melee moves, charges and transformations: the
// side's rules and one table per move, a row per state. Characters that hold
// another's state share its row; the roster's slot plan says who holds which.
#include <span>
#include <vector>

#include "fighter/moves.h"
#include "platform/engine.h"

namespace duel::opponents {

extern const moves::SideRules kOpponentRules;

// Ground hits 1 to 3 and the down attack, dash-in hits 4 and 5, air hits 1 to 3.
std::span<const moves::MeleeRow> groundHit1Rows();
std::span<const moves::MeleeRow> groundHit2Rows();
std::span<const moves::MeleeRow> groundHit3Rows();
std::span<const moves::MeleeRow> downAttackRows();
std::span<const moves::MeleeRow> dashHit4Rows();
std::span<const moves::MeleeRow> dashHit5Rows();
std::span<const moves::MeleeRow> airHit1Rows();
std::span<const moves::MeleeRow> airHit2Rows();
std::span<const moves::MeleeRow> airHit3Rows();
std::span<const moves::ChargeRow> chargeRows();
std::span<const moves::TransformRow> transformRows();

// Every melee row of the tables above, in that order.
std::vector<const moves::MeleeRow*> allMeleeRows();

}  // namespace duel::opponents

namespace duel {

// Registers every state of the tables under its name with
// registerOpponentMove; call before opponents are created (repeating it is harmless).
void registerOpponentMoves();

// Stops the game with the name of any shape sprite or sound these moves use
// that the engine lacks.
void requireOpponentMoveArt(const eng::Engine& engine);

}  // namespace duel
