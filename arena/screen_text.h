#pragma once
// What the screens and the fight's heads-up display write and draw with: one
// font and pictures looked up by name.
#include <string_view>

#include "platform/engine.h"

namespace duel {

// The font the screens write in ("font0"), added from the system font when
// the art has not registered one.
eng::FontId screenFont(eng::Engine& engine);
// The text scale that makes that font `pixels` high, in the coordinates drawn in.
double textScale(eng::Engine& engine, double pixels);

// The sprite by name, or none.
eng::SpriteId spriteNamed(const eng::Engine& engine, std::string_view name);

}  // namespace duel
