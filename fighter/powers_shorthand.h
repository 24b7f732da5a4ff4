#pragma once
// The shorthand the special-move tables of every side are written in: the
// entries, releases, wall rules, stops, placements and scales by short names.
#include "fighter/powers.h"

namespace duel::specials::shorthand {

inline constexpr Entry none = Entry::None;
inline constexpr Entry chargeUp = Entry::ChargeUp;
inline constexpr Entry teleport = Entry::TeleportSet;
inline constexpr Release drask = Release::DraskHold;
inline constexpr Release thalm = Release::Thalm;
inline constexpr Wall always = Wall::Always;
inline constexpr Stop xOnly = Stop::XOnly;

using specials::kAbove;
using specials::kMirrored;
using specials::kMirroredUpsideDown;
using specials::kUpsideDown;

}  // namespace duel::specials::shorthand
