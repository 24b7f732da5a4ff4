#pragma once
// The shorthand the move tables of every side are written in: a cell that
// holds one value for both forms or one per form, the common rates and
// drifts, and the hitting kinds by their names.
#include <array>
#include <string_view>

#include "fighter/moves.h"

namespace duel::moves::shorthand {

using moves::Chain;
using moves::Flag;
using moves::HitRate;
using moves::MeleeMove;
using moves::MeleeRow;
using moves::Placement;
using moves::Strike;

template <class T>
struct ByForm {
  T form0, form1;
  constexpr ByForm(T both) : form0(both), form1(both) {}  // one value for both forms
  constexpr ByForm(T a, T b) : form0(a), form1(b) {}
};

struct Shapes {
  std::string_view form0, form1;
  constexpr Shapes(const char* both) : form0(both), form1(both) {}  // one shape for both forms
  constexpr Shapes(const char* a, const char* b) : form0(a), form1(b) {}
};

constexpr std::array<Strike, 2> strikes(ByForm<HitKind> kind, ByForm<double> image, ByForm<double> forward,
                                        double down, ByForm<HitRate> rate, Shapes shape) {
  return {{{kind.form0, image.form0, forward.form0, down, rate.form0, shape.form0},
           {kind.form1, image.form1, forward.form1, down, rate.form1, shape.form1}}};
}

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
