/*
 * Prepares a fresh engine for play and reports the move slots that still hold nothing. setupGame()
 * installs the art first, then the hitting code and the fighters, and adds the rooms last, in the
 * order the constants in rooms.h fix. Both programs run it before their first frame and call
 * reportEmptyMoveSlots() after it, since the slots are filled during set-up.
 */
#include "app/game.h"

#include <cstdio>
#include <cstdlib>

#include "arena/globals.h"
#include "arena/rooms.h"
#include "arena/screen_text.h"
#include "arena/walls.h"
#include "fighter/generic_states.h"
#include "fighter/hit_table.h"
#include "fighter/hitting.h"
#include "match/fight_rooms.h"
#include "opponents/opponent.h"
#include "player_one/moves_tables.h"
#include "player_one/player_one.h"
#include "player_one/slots.h"
#include "player_one/powers.h"
#include "player_two/player_two.h"
#include "shell/menu.h"
#include "shell/screens.h"

#include "art/catalogue.h"

namespace duel {

namespace {

// The id must be one of those in rooms.h, because its index picks the name from kNames without a
// bounds check.
eng::RoomDef plainRoom(eng::RoomId id) {
  eng::RoomDef def;
  def.name = std::string(rooms::kNames[static_cast<std::size_t>(id.index())]);
  def.backgroundColor = eng::Color(24, 28, 40);
  return def;
}

// Compares the id the engine hands out with the constant from rooms.h. Other code passes those
// constants straight to gotoRoom(), so a shifted order would lead into the wrong room.
void addRoom(eng::Engine& engine, eng::RoomId expected, eng::RoomDef def) {
  eng::RoomId got = engine.addRoom(std::move(def));
  if (got != expected) {
    // The room ids are compile-time constants; a different order is a set-up bug.
    std::fprintf(stderr, "room %s added at %d, expected %d\n", engine.roomDef(got).name.c_str(), got.index(),
                 expected.index());
    std::abort();
  }
}

}  // namespace

void setupGame(eng::Engine& engine) {
  art::installArt(engine);
  // This call and screenFont() add a fallback only when a lookup by name finds nothing, so both
  // must follow installArt(); run earlier, they would register their own versions first.
  ensureWallSprite(engine);
  screenFont(engine);
  setupHitting(engine);
  requireHitTableSounds(engine);
  requireGenericStateSounds(engine);
  registerGenericStates();
  setupPlayerOne(engine);
  requireMoveArt(engine);
  requireSpecialArt(engine);
  setupOpponents(engine);
  setupPlayerTwo(engine);

  addRoom(engine, rooms::Global_Variables, startUpRoom());
  addRoom(engine, rooms::MainMenu, mainMenuRoom(engine));
  addRoom(engine, rooms::Character_Select_LocalVS, plainRoom(rooms::Character_Select_LocalVS));
  addRoom(engine, rooms::Character_Select_Tournament, plainRoom(rooms::Character_Select_Tournament));
  addRoom(engine, rooms::Fight_LocalVS, fightLocalVSRoom());
  addRoom(engine, rooms::Fight_Tournament, fightTournamentRoom());
  addRoom(engine, rooms::PauseMenu, plainRoom(rooms::PauseMenu));
  addRoom(engine, rooms::Credits, plainRoom(rooms::Credits));
  setupScreens(engine);

  // A restart of the whole game forgets every match global; the start-up room sets them anew.
  engine.setGameRestartHook([](eng::Engine& e) { e.resetContext(); });
  engine.setTraceHook([](eng::Engine& e, eng::JsonObject& out) { traceGlobals(e, out); });
}

std::vector<std::string> emptyMoveSlots() {
  std::vector<std::string> all = player_one::emptyMoveSlots();
  for (std::string& s : unfilledMoveSlots()) all.push_back(std::move(s));
  for (std::string& s : unfilledPlayerTwoSlots()) all.push_back(std::move(s));
  return all;
}

void reportEmptyMoveSlots() {
  const std::vector<std::string> empty = emptyMoveSlots();
  if (empty.empty()) return;
  std::string some;
  // Names at most four slots: with six empty, the message gives the count 6, four names and then
  // ", ...".
  for (std::size_t k = 0; k < empty.size() && k < 4; ++k) some += (k ? ", " : "") + empty[k];
  std::fprintf(stderr, "duel: %zu move slots hold no move yet (%s%s)\n", empty.size(), some.c_str(),
               empty.size() > 4 ? ", ..." : "");
}

}  // namespace duel
