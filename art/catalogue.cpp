#include "art/catalogue.h"

#include <filesystem>
#include <future>

#include "art/fighters.h"

namespace art {

namespace {

std::string boldFontPath() {
  std::filesystem::path regular = eng::defaultFontPath();
  std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
  std::error_code ec;
  return std::filesystem::exists(bold, ec) ? bold.string() : regular.string();
}

}  // namespace

// Kept here with installArt() so that linking either brings in both.
void installSounds(eng::Sounds& sounds) {
  // Made side by side: the fight music alone takes most of the time.
  std::vector<std::future<eng::SoundDef>> jobs;
  for (const SoundInfo& info : soundList()) jobs.push_back(std::async(std::launch::async, makeSound, info.name));
  for (auto& job : jobs) sounds.add(job.get());
}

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
