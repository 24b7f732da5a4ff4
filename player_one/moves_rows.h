#pragma once
// The shorthand the move tables are written in: a cell that holds one value
// for both forms or one per form.
#include <array>
#include <string_view>

#include "fighter/move_cells.h"
#include "fighter/moves.h"
#include "player_one/moves_tables.h"

namespace duel::player_one::rows {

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
inline constexpr HitRate kThird = moves::perFrame(1.0 / 3);
inline constexpr HitRate kFourTenths = moves::perFrame(0.4);
inline constexpr HitRate kOwn = moves::kOwnRate;

inline constexpr double kDrift = 0.6;
inline constexpr double kSlowDrift = 0.3;

inline constexpr HitKind objHitbox = HitKind::objHitbox;
inline constexpr HitKind objHitbox2 = HitKind::objHitbox2;
inline constexpr HitKind objHitbox3 = HitKind::objHitbox3;
inline constexpr HitKind objHitbox4 = HitKind::objHitbox4;

}  // namespace duel::player_one::rows
