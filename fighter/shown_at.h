#pragma once
// Where a picture shows on an object, so that an effect made at the object
// shows on its picture. A fighter's origin lies 9 px above its head: what
// shows on it (a hit, a hand glow, a special head) goes on its chest. A
// blast's picture hangs below its origin. The special-move objects and the
// effects are drawn centred on their own origin.
#include "art/catalogue.h"
#include "fighter/hitting.h"
#include "fighter/record.h"

namespace duel {

struct BodyPoint {
  double x, y;
};

inline constexpr double kChestBelowOrigin = 45;

// The chest of a fighter whose origin stands at (x, y).
constexpr BodyPoint chestAt(double x, double y) { return {x, y + kChestBelowOrigin}; }
inline BodyPoint chestOf(const Fighter& f) { return chestAt(f.x, f.y); }

// The point on which `i`'s picture shows: a fighter's chest, a blast's
// picture, anything else's origin.
inline BodyPoint shownAt(const eng::Instance& i) {
  if (const auto* f = dynamic_cast<const Fighter*>(&i)) return chestOf(*f);
  if (dynamic_cast<const Blast*>(&i)) return {i.x, i.y + art::kBlastBelowOrigin};
  return {i.x, i.y};
}

}  // namespace duel
