// Writes every sound of the game and the fight music as WAV files, for listening.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/sounds.h"
#include "platform/render.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With `ec` a failure does not throw; a folder that cannot be made shows up as failed writes
  // below.
  std::filesystem::create_directories(dir, ec);
  int failures = 0;
  for (const art::SoundInfo& info : art::soundList()) {
    const eng::SoundDef def = art::makeSound(info.name);
    const std::string path = (dir / (std::string(info.name) + ".wav")).string();
    if (!eng::writeWav(path, def.samples.values(), eng::kSampleRate)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      ++failures;
      // One failed file does not stop the others; it only turns the exit status into 1.
      continue;
    }
    // Samples divided by the rate give seconds: half a rate's worth prints as 0.50.
    std::printf("%-28s %6.2f s\n", def.name.c_str(), static_cast<double>(def.samples.size()) / eng::kSampleRate);
  }
  return failures == 0 ? 0 : 1;
}
