#pragma once
// The shorthand the opponent move tables are written in: the cells that hold
// one value for both forms or one per form are every side's, the hitting
// kinds and rates are the opponent side's.
#include "fighter/move_cells.h"
#include "opponents/moves_tables.h"

namespace duel::opponent_moves::kinds {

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
inline constexpr HitRate k19 = moves::perSec(19);
inline constexpr HitRate kOwn = moves::kOwnRate;

inline constexpr double kDrift = 0.6;
inline constexpr double kSlowDrift = 0.3;

inline constexpr HitKind objHitbox1 = HitKind::objHitbox1;
inline constexpr HitKind objPlayer2Hitbox2 = HitKind::objPlayer2Hitbox2;
inline constexpr HitKind objPlayer2Hitbox3 = HitKind::objPlayer2Hitbox3;
inline constexpr HitKind objPlayer2Hitbox4 = HitKind::objPlayer2Hitbox4;

}  // namespace duel::opponent_moves::kinds
