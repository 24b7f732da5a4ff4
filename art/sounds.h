#pragma once
// Every sound of the game and the fight music, synthesised on first need.
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace art {

// The two sounds every player-one fighter carries in its sound slots
// (`sspecial1` when a special starts, `sspecial1hold` when it fires).
inline constexpr std::string_view kSpecialSound1 = "soundSpecialStart";
inline constexpr std::string_view kSpecialSound2 = "soundSpecialRelease";
inline constexpr std::string_view kFightMusic = "music2";

struct SoundInfo {
  std::string_view name;
  double seconds;     // how long it lasts: the game times "is playing" by it
  double maxSeconds;  // the longest it may last
  bool loops;         // made to repeat without a seam
};

// Every sound installSounds() registers, with its length and limits.
const std::vector<SoundInfo>& soundList();

// Builds one sound by name, now (empty samples for an unknown name).
eng::SoundDef makeSound(std::string_view name);

// Registers every sound at its full length; each is made when first needed,
// once for the whole process.
void installSounds(eng::Sounds& sounds);

}  // namespace art
