#pragma once
// The match globals: the game-wide values that carry a player's choices and a
// tournament's progress from room to room. One struct, held by the engine's
// game context; the start-up room sets every value anew.
#include <optional>
#include <string>
#include <vector>

#include "arena/fighter_number.h"
#include "platform/engine.h"

namespace duel {

inline constexpr int kStageCount = 7;

struct MatchGlobals {
  bool volume = true;  // most game sounds play only while on
  bool music = true;   // the fight music the referee starts after a won tournament fight
  int round1 = 1;
  int round2 = 0;
  int round3 = 0;
  double hp = 100;  // player one's health across a tournament
  int i = 0;        // tournament position, 0 to 13
  int imapa = 0;    // stage index, 0 to 6
  std::vector<eng::SpriteId> mapas;      // stage backgrounds, stage 0 to 6
  std::vector<eng::SpriteId> miniMapas;  // their thumbnails, same order
  std::optional<FighterNumber> player1Character;  // no pick until a selection screen picks
  std::optional<FighterNumber> player2Character;
  bool Rpersistent = false;  // player one paused a fight and has not resumed it
  eng::RoomId room_behind_pause2 = eng::RoomId::none();  // none: no fight room to resume
  std::string interID;        // the interstitial unit identifier
  bool interCargado = false;  // an interstitial was requested and its load report has not come
};

inline MatchGlobals& globals(eng::Engine& engine) { return engine.context<MatchGlobals>(); }

// The sound by name, played with `priority` only while the volume switch is on.
void playSound(eng::Engine& engine, std::string_view name, int priority = 0, bool loop = false);
// The same, regardless of the volume switch (menu clicks, the fight music).
void playSoundAlways(eng::Engine& engine, std::string_view name, int priority = 0, bool loop = false);
bool soundPlaying(const eng::Engine& engine, std::string_view name);
eng::SoundId soundId(const eng::Engine& engine, std::string_view name);

// Adds the match globals to a trace frame (once they exist).
void traceGlobals(eng::Engine& engine, eng::JsonObject& out);

}  // namespace duel
