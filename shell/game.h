#pragma once
#include "platform/engine.h"

namespace duel {

// Registers everything the game needs on a fresh engine: art, sounds, types and rooms.
void setupGame(eng::Engine& engine);

}  // namespace duel
