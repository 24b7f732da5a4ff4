#pragma once
// The shorthand the move tables of every side are written in: a cell that
// holds one value for both forms or one per form, the common rates and
// drifts, and the hitting kinds by their names.
#include <array>
#include <string_view>

#include "fighter/move_cells.h"
#include "fighter/moves.h"

namespace duel::moves::shorthand {

using moves::Chain;
using moves::Flag;
using moves::HitRate;
using moves::MeleeMove;
using moves::MeleeRow;
using moves::Placement;
using moves::Strike;

using moves::ByForm;
using moves::Shapes;
using moves::strikes;

inline constexpr HitRate k10 = moves::perSec(10);
inline constexpr HitRate k12 = moves::perSec(12);
inline constexpr HitRate kOwn = moves::kOwnRate;

inline constexpr double kDrift = 0.6;
inline constexpr double kSlowDrift = 0.3;

// Player one's hitting kinds, then the opponent side's.
inline constexpr HitKind objHitbox = HitKind::objHitbox;
inline constexpr HitKind objHitbox2 = HitKind::objHitbox2;
inline constexpr HitKind objHitbox3 = HitKind::objHitbox3;
inline constexpr HitKind objHitbox4 = HitKind::objHitbox4;
inline constexpr HitKind objHitbox1 = HitKind::objHitbox1;
inline constexpr HitKind objPlayer2Hitbox2 = HitKind::objPlayer2Hitbox2;
inline constexpr HitKind objPlayer2Hitbox3 = HitKind::objPlayer2Hitbox3;
inline constexpr HitKind objPlayer2Hitbox4 = HitKind::objPlayer2Hitbox4;

}  // namespace duel::moves::shorthand
