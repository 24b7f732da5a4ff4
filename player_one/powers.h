#pragma once
// Player one's special moves: its tables of held beams, free projectiles and
// rushes, and the side's rules for the shared special-move frame. They aim at
// the opponent, turn the camera onto player one and hold in its special holds.
#include <span>

#include "fighter/powers.h"
#include "platform/engine.h"

namespace duel::player_one::specials {

namespace shared = duel::specials;
inline constexpr double kDrain = 0.35;  // opponent hp per frame of a drain window

// Player one's side: camera mode 1, the right-hand head first, PlayerState_Normal after.
extern const shared::SideRules kRules;

std::span<const shared::BeamRow> beamRows();
std::span<const shared::ProjectileRow> projectileRows();
std::span<const shared::RushRow> rushRows();

}  // namespace duel::player_one::specials

namespace duel {

// Registers every special under its name, so the move slots find them; call
// before player one's fighter is created (repeating it is harmless).
void registerPlayerOneSpecials();

// Stops the game with the name of any sprite or sound the specials use that the engine lacks.
void requireSpecialArt(const eng::Engine& engine);

}  // namespace duel
