// The player-two side's rules for the specials and their registration.
#include <cmath>

#include "fighter/generic_states.h"
#include "opponents/opponent.h"
#include "player_two/supers.h"

namespace duel::player_two_specials {

namespace {

// The twins' held-beam speeds, slowed for the second player's side.
double slowed(double speed) {
  if (std::abs(speed) == 25 || std::abs(speed) == 36) return speed < 0 ? -18 : 18;
  if (speed == -30) return -15;
  return speed;
}

}  // namespace

const specials::SideRules& rules() {
  static const specials::SideRules built = [] {
    specials::SideRules r = opponent_specials::kRules;
    r.normal = states::EnemyState_Normal;
    r.cameraAtRelease = false;
    r.heldSpeed = &slowed;
    return r;
  }();
  return built;
}

}  // namespace duel::player_two_specials

namespace duel {

using namespace player_two_specials;

void setupPlayerTwoSpecials(eng::Engine& e) {
  for (const specials::BeamRow& row : beamRows()) registerOpponentMove(specials::stateOf(row));
  for (const specials::ProjectileRow& row : projectileRows()) registerOpponentMove(specials::stateOf(row));
  for (const specials::RushRow& row : rushRows()) registerOpponentMove(specials::stateOf(row));
  specials::requireArt(e, beamRows(), projectileRows(), rushRows());
}

}  // namespace duel
