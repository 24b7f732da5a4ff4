#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace duel {

// Registers everything the game needs on a fresh engine: art, sounds, types and rooms.
void setupGame(eng::Engine& engine);

// Every move slot of every fighter that is meant to hold a move and holds none
// yet ("objPlayer1Fighter1.attack", "objIAFighter1.charge", ...).
std::vector<std::string> emptyMoveSlots();
// Says on standard error how many slots are still empty, naming a few.
void reportEmptyMoveSlots();

}  // namespace duel
