// The player-two side's rules for the move families, and the registration of
// the rows made from the computer twins.
#include "fighter/controls.h"
#include "fighter/generic_states.h"
#include "opponents/moves_tables.h"
#include "opponents/opponent.h"
#include "player_two/moves_tables.h"

namespace duel::player_two {

// The computer side's rules but for the normal state, the charge's end and its gain.
constinit const moves::SideRules kPlayerTwoRules = [] {
  moves::SideRules r = opponents::kOpponentRules;
  r.normal = states::EnemyState_Normal;
  // Right shoulder, Y or L on the device the second player's order picks.
  r.chargeReleased = [](const eng::Engine& e) { return secondPlayerReleased(e.input(), Control::Charge); };
  r.chargeGain = 0.5;
  return r;
}();

}  // namespace duel::player_two

namespace duel {

using namespace player_two;

void registerPlayerTwoMoves() { moves::registerStates(moveTables(), &registerOpponentMove); }

void requirePlayerTwoMoveArt(const eng::Engine& engine) { moves::requireArt(engine, moveTables()); }

}  // namespace duel
