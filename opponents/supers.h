#pragma once
// The computer opponents' special moves: their tables of held beams, free
// projectiles and rushes, and the side's rules for the shared special-move
// frame. They aim at player one, close the camera in on the opponent and hold
// in the opponent side's special holds.
#include <span>
#include <string_view>

#include "fighter/supers.h"
#include "platform/engine.h"

namespace duel::opponent_specials {

// The opponent side's rules: camera mode 2, the left-hand head first, IAState_Normal after.
extern const specials::SideRules kRules;

inline constexpr double kDrain = 0.35;
inline constexpr double kSlowDrain = 0.1;

std::span<const specials::BeamRow> beamRows();
std::span<const specials::ProjectileRow> projectileRows();
std::span<const specials::RushRow> rushRows();
// The row of a computer special by state name, or nullptr.
const specials::BeamRow* beamRow(std::string_view state);
const specials::ProjectileRow* projectileRow(std::string_view state);
const specials::RushRow* rushRow(std::string_view state);

}  // namespace duel::opponent_specials

namespace duel {

// Registers every computer special under its name (filling the move slots) and
// stops the game with the name of any sprite or sound they use that `engine` lacks.
void setupOpponentSpecials(eng::Engine& engine);

}  // namespace duel
