#pragma once
// Straight into a fight, as a selection screen would leave it: the picks, the
// stage and the fight room's kept mark cleared. For the development tools and
// tests; the game itself always comes through the selection screens.
#include <optional>
#include <string>

#include "fighter/fighter_types.h"
#include "platform/engine.h"

namespace duel {

struct DirectFight {
  FighterNumber playerOne{0};
  FighterNumber opponent{24};  // ignored in a tournament: the list decides
  int stage = 0;
  bool tournament = false;
};

// Why the fight cannot be started with these numbers (empty when it can).
std::string directFightProblem(const DirectFight& fight);
// Sets the match globals and asks for the fight room; it starts at the end of the frame.
void enterFightDirectly(eng::Engine& engine, const DirectFight& fight);

}  // namespace duel
