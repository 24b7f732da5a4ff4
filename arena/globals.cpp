/*
 * Plays sounds by name and writes the match globals into trace frames. Each call looks the name up
 * afresh, and playSound() only puts the volume switch in front of playSoundAlways(). setupGame()
 * hooks traceGlobals() into the engine's tracing.
 */
#include "arena/globals.h"

#include "platform/json.h"

namespace duel {

eng::SoundId soundId(const eng::Engine& engine, std::string_view name) { return engine.sounds().find(name); }

void playSoundAlways(eng::Engine& engine, std::string_view name, int priority, bool loop) {
  eng::SoundId id = soundId(engine, name);
  // A name without a registered sound is passed over silently.
  if (id.valid()) engine.audio().play(id, priority, loop);
}

void playSound(eng::Engine& engine, std::string_view name, int priority, bool loop) {
  if (!globals(engine).volume) return;
  playSoundAlways(engine, name, priority, loop);
}

bool soundPlaying(const eng::Engine& engine, std::string_view name) {
  eng::SoundId id = soundId(engine, name);
  return id.valid() && engine.audio().playing(id);
}

void traceGlobals(eng::Engine& engine, eng::JsonObject& out) {
  // This lookup can come back null, so a frame traced before the globals exist gets none of these
  // fields.
  const MatchGlobals* g = engine.findContext<MatchGlobals>();
  if (!g) return;
  eng::JsonObject& o = out;
  o.add("volume", g->volume);
  o.add("music", g->music);
  o.add("round1", g->round1);
  o.add("hp", g->hp);
  o.add("i", g->i);
  o.add("imapa", g->imapa);
  // A missing pick is written as null, which keeps the field present and distinct from fighter
  // number 0.
  if (g->player1Character) o.add("player1Character", g->player1Character->value());
  else o.addNull("player1Character");
  if (g->player2Character) o.add("player2Character", g->player2Character->value());
  else o.addNull("player2Character");
  o.add("Rpersistent", g->Rpersistent);
  if (g->room_behind_pause2.valid()) o.add("room_behind_pause2", engine.roomDef(g->room_behind_pause2).name);
  else o.addNull("room_behind_pause2");
}

}  // namespace duel
