#pragma once
// The player-two fighters' special moves: held beams, rushes and free
// projectiles, each the computer twin's row with the side's changes. They run
// on the shared special-move frame with the player-two rules.
#include <span>
#include <string_view>

#include "fighter/powers.h"
#include "opponents/powers.h"
#include "platform/engine.h"

namespace duel::player_two::specials {

namespace shared = duel::specials;

// The opponent side's rules with EnemyState_Normal after a move, held-beam
// heads at 18 across and -15 up in place of 25 or 36 and -30, and no release
// that brings the camera back (the hold does it on its first frame).
const shared::SideRules& rules();

// Each row: the twin's row (by state name) with its changes applied.
std::span<const shared::BeamRow> beamRows();
std::span<const shared::ProjectileRow> projectileRows();
std::span<const shared::RushRow> rushRows();
// The computer twin a player-two special is derived from, or "" for one of its own.
std::string_view twinOf(std::string_view state);
namespace detail {
std::string_view beamTwinOf(std::string_view state);
std::string_view rushTwinOf(std::string_view state);
std::string_view projectileTwinOf(std::string_view state);
}  // namespace detail

}  // namespace duel::player_two::specials

namespace duel {

// Registers every player-two special state under its name (registerOpponentMove)
// and checks that the art they use exists, stopping with the name if not.
void setupPlayerTwoSpecials(eng::Engine& engine);

}  // namespace duel
