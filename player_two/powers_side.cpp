// The player-two side's rules for the specials and their registration.
#include <cmath>

#include "fighter/generic_states.h"
#include "opponents/opponent.h"
#include "player_two/powers.h"

namespace duel::player_two::specials {

namespace {

// The twins' held-beam speeds, slowed for the second player's side.
double slowed(double speed) {
  // Exact matches only: 25 and 36 in either direction become 18 with the sign kept, so -36 gives
  // -18.
  if (std::abs(speed) == 25 || std::abs(speed) == 36) return speed < 0 ? -18 : 18;
  // Just the negative value is changed; a speed of 30 passes through as it is.
  if (speed == -30) return -15;
  return speed;
}

}  // namespace

const shared::SideRules& rules() {
  // One object for the whole run, since the beam, projectile and rush rows store its address.
  static const shared::SideRules built = [] {
    // A copy: the settings not named below stay those of the opponent side.
    shared::SideRules r = opponents::specials::kRules;
    r.normal = states::EnemyState_Normal;
    r.cameraAtRelease = false;
    r.heldSpeed = &slowed;
    return r;
  }();
  return built;
}

std::string_view twinOf(std::string_view state) {
  // All three lookups run before the loop starts, and the first non-empty answer wins.
  for (std::string_view twin : {detail::beamTwinOf(state), detail::rushTwinOf(state), detail::projectileTwinOf(state)})
    if (!twin.empty()) return twin;
  return {};
}

}  // namespace duel::player_two::specials

namespace duel {

using namespace player_two::specials;

void setupPlayerTwoSpecials(eng::Engine& e) {
  for (const shared::BeamRow& row : beamRows()) registerOpponentMove(shared::stateOf(row));
  for (const shared::ProjectileRow& row : projectileRows()) registerOpponentMove(shared::stateOf(row));
  for (const shared::RushRow& row : rushRows()) registerOpponentMove(shared::stateOf(row));
  // Sees the same rows that were just registered, because the row functions return the tables
  // built on their first call.
  shared::requireArt(e, beamRows(), projectileRows(), rushRows());
}

}  // namespace duel
