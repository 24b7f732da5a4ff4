#pragma once
// Where a picture sits on a fighter. A fighter's origin lies 9 px above its
// head, while what shows on it (a hit, a hand glow, a special head) is drawn
// centred on its own origin: every creator places it on the chest from here.
#include "fighter/record.h"

namespace duel {

struct BodyPoint {
  double x, y;
};

inline constexpr double kChestBelowOrigin = 45;

// The chest of a fighter whose origin stands at (x, y).
constexpr BodyPoint chestAt(double x, double y) { return {x, y + kChestBelowOrigin}; }
inline BodyPoint chestOf(const Fighter& f) { return chestAt(f.x, f.y); }

}  // namespace duel
