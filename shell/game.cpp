/*
 * Adds a room that has only a name and a background colour.
 */
#include "shell/game.h"

namespace duel {

void setupGame(eng::Engine& engine) {
  eng::RoomDef start;
  start.name = "Global_Variables";
  start.backgroundColor = eng::Color(24, 28, 40);
  engine.addRoom(std::move(start));
}

}  // namespace duel
