#pragma once
// The computer opponents' special moves: their tables of held beams, free
// projectiles and rushes, and the side's rules for the shared special-move
// frame. They aim at player one, close the camera in on the opponent and hold
// in the opponent side's special holds.
#include <span>
#include <string_view>

#include "fighter/powers.h"
#include "platform/engine.h"

namespace duel::opponents::specials {

namespace shared = duel::specials;

// The opponent side's rules: camera mode 2, the left-hand head first, IAState_Normal after.
extern const shared::SideRules kRules;

inline constexpr double kDrain = 0.35;
inline constexpr double kSlowDrain = 0.1;

std::span<const shared::BeamRow> beamRows();
std::span<const shared::ProjectileRow> projectileRows();
std::span<const shared::RushRow> rushRows();
// The row of a computer special by state name, or nullptr.
const shared::BeamRow* beamRow(std::string_view state);
const shared::ProjectileRow* projectileRow(std::string_view state);
const shared::RushRow* rushRow(std::string_view state);

}  // namespace duel::opponents::specials

namespace duel {

// Registers every computer special under its name (filling the move slots) and
// stops the game with the name of any sprite or sound they use that `engine` lacks.
void setupOpponentSpecials(eng::Engine& engine);

}  // namespace duel
