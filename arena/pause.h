#pragma once
// The pause of a fight: the fight room is kept as it was left while the pause
// screen shows, and entered again on resume.
#include "platform/engine.h"

namespace duel {

// Pause bookkeeping. A pause asked for in a frame that already asked for a
// room change (the end of the fight, a restart) is not taken: returns false.
enum class PauseBy { PlayerOne, Opponent };
bool pauseFight(eng::Engine& engine, PauseBy by);
// Resume: Rpersistent back to 0, the fight music resumed, and the stored fight
// room entered again, as it was left. With no fight room stored it goes nowhere.
void resumeFight(eng::Engine& engine);
// Exit from the pause screen: the fight music stops and play goes to the main
// menu; Rpersistent stays set, so the next fight room entered starts over once.
void leavePause(eng::Engine& engine);

}  // namespace duel
