/*
 * Gathers the opponents' move tables once, on first use, and gives the same set to state
 * registration and to the art check, so both cover the same moves.
 */
#include "opponents/moves_tables.h"
#include "opponents/opponent.h"

namespace duel::opponents {

const moves::SideTables& moveTables() {
  static const moves::SideTables t = [] {
    moves::SideTables t{.rules = &kOpponentRules};
    addGroundHits(t);
    addDashHits(t);
    addAirHits(t);
    addCharges(t);
    return t;
  }();
  return t;
}

}  // namespace duel::opponents

namespace duel {

using namespace opponents;

void registerOpponentMoves() { moves::registerStates(moveTables(), &registerOpponentMove); }

void requireOpponentMoveArt(const eng::Engine& engine) { moves::requireArt(engine, moveTables()); }

}  // namespace duel
