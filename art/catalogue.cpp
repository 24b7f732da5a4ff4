/*
 * Runs the art installers one after another on a single engine, so one installArt() call fills its
 * sprites, sounds and fonts.
 */
#include "art/catalogue.h"

#include <filesystem>

#include "art/fighters.h"

namespace art {

namespace {

std::string boldFontPath() {
  std::filesystem::path regular = eng::defaultFontPath();
  std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
  // Given an error_code, exists() answers false on a failed lookup instead of throwing, so the
  // regular face then serves as the bold one.
  std::error_code ec;
  return std::filesystem::exists(bold, ec) ? bold.string() : regular.string();
}

}  // namespace

void installFonts(eng::Fonts& fonts) {
  fonts.add(eng::FontDef{std::string(kFont), boldFontPath(), kFontSize});
  fonts.add(eng::FontDef{std::string(kFontSmall), eng::defaultFontPath(), kFontSmallSize});
}

void installArt(eng::Engine& engine) {
  eng::Sprites& sprites = engine.sprites();
  installFighterArt(sprites);
  installEffectArt(sprites);
  installScreenArt(sprites);
  installStageArt(sprites);
  installSounds(engine.sounds());
  installFonts(engine.fonts());
}

}  // namespace art
