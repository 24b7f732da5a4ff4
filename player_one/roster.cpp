/*
 * Finds a roster row by using the character number directly as index.
 */
#include "player_one/roster.h"

namespace duel::player_one {

const RosterRow* rosterRow(FighterNumber n) {
  if (!n.playerOneSide()) return nullptr;
  return &kRoster[static_cast<std::size_t>(n.value())];
}

}  // namespace duel::player_one
