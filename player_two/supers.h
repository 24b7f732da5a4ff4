#pragma once
// The player-two fighters' special moves: held beams, rushes and free
// projectiles, each the computer twin's row with the side's changes. They run
// on the shared special-move frame with the player-two rules.
#include <span>
#include <string_view>

#include "fighter/supers.h"
#include "opponents/supers.h"
#include "platform/engine.h"

namespace duel::player_two_specials {

// The opponent side's rules with EnemyState_Normal after a move, held-beam
// heads at 18 across and -15 up in place of 25 or 36 and -30, and no release
// that brings the camera back (the hold does it on its first frame).
const specials::SideRules& rules();

// Each row: the twin's row (by state name) with its changes applied.
std::span<const specials::BeamRow> beamRows();
std::span<const specials::ProjectileRow> projectileRows();
std::span<const specials::RushRow> rushRows();
// The computer twin a player-two special is derived from, or "" for one of its own.
std::string_view twinOf(std::string_view state);
namespace detail {
std::string_view projectileTwinOf(std::string_view state);
}

}  // namespace duel::player_two_specials

namespace duel {

// Registers every player-two special state under its name (registerOpponentMove)
// and checks that the art they use exists, stopping with the name if not.
void setupPlayerTwoSpecials(eng::Engine& engine);

}  // namespace duel
