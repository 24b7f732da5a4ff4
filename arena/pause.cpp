#include "arena/pause.h"

#include "arena/globals.h"
#include "arena/rooms.h"

namespace duel {

bool pauseFight(eng::Engine& engine, PauseBy by) {
  // The end of the fight or a restart asked first: a pause now would store a
  // fight whose timer 0 is spent, and it would never end.
  if (engine.roomChangePending()) return false;
  MatchGlobals& g = globals(engine);
  engine.setRoomKept(engine.room(), true);
  if (by == PauseBy::PlayerOne) {
    g.Rpersistent = true;
    if (eng::SoundId music = soundId(engine, "music2"); music.valid()) engine.audio().pause(music);
  }
  engine.gotoRoom(rooms::PauseMenu);
  return true;
}

void resumeFight(eng::Engine& engine) {
  MatchGlobals& g = globals(engine);
  g.Rpersistent = false;
  if (eng::SoundId music = soundId(engine, "music2"); music.valid()) engine.audio().resume(music);
  if (g.room_behind_pause2.valid()) engine.gotoRoom(g.room_behind_pause2);
}

void leavePause(eng::Engine& engine) {
  if (eng::SoundId music = soundId(engine, "music2"); music.valid()) engine.audio().stop(music);
  engine.gotoRoom(rooms::MainMenu);
}

}  // namespace duel
