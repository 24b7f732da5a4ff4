/*
 * Finds the screen font and sprites by name, adding the font at size 12 if none is registered yet.
 */
#include "arena/screen_text.h"

namespace duel {

eng::FontId screenFont(eng::Engine& engine) {
  eng::FontId f = engine.fonts().find("font0");
  if (f.valid()) return f;
  return engine.fonts().add(eng::FontDef{"font0", eng::defaultFontPath(), 12});
}

double textScale(eng::Engine& engine, double pixels) {
  const eng::FontDef& def = engine.fonts().get(screenFont(engine));
  // At point size 12, a height of 24 pixels gives a scale of 2; a size of 0 gives 1 rather than a
  // division by zero.
  return def.pointSize > 0 ? pixels / def.pointSize : 1;
}

eng::SpriteId spriteNamed(const eng::Engine& engine, std::string_view name) {
  return engine.sprites().find(name);
}

}  // namespace duel
