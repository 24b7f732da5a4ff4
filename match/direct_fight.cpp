/*
 * Checks the numbers for a fight, then fills the match globals that the fight room's creation code
 * and the referee read. enterFightDirectly does no checking of its own, so directFightProblem has
 * to be asked first.
 */
#include "match/direct_fight.h"

#include "arena/globals.h"
#include "arena/rooms.h"

namespace duel {

std::string directFightProblem(const DirectFight& fight) {
  const FighterRegistry& reg = fighterRegistry();
  if (!fight.playerOne.playerOneSide() || !reg.has(fight.playerOne))
    return "player one's fighter must be a player-one fighter number (0 to 15), not " +
           std::to_string(fight.playerOne.value());
  // Skipped in a tournament, where any opponent number is accepted because it is not used.
  if (!fight.tournament && (fight.opponent.playerOneSide() || !reg.has(fight.opponent)))
    return "the opponent must be a fighter number of the opponent side (16 to 39) that exists, not " +
           std::to_string(fight.opponent.value());
  if (fight.stage < 0 || fight.stage >= kStageCount)
    return "the stage must be 0 to " + std::to_string(kStageCount - 1) + ", not " + std::to_string(fight.stage);
  return {};
}

void enterFightDirectly(eng::Engine& engine, const DirectFight& fight) {
  MatchGlobals& g = globals(engine);
  const eng::RoomId room = fight.tournament ? rooms::Fight_Tournament : rooms::Fight_LocalVS;
  // With any other value the referee runs no intro and endFight returns at once.
  g.round1 = 1;
  g.player1Character = fight.playerOne;
  g.player2Character = fight.tournament ? std::nullopt : std::optional<FighterNumber>(fight.opponent);
  g.room_behind_pause2 = room;
  g.imapa = fight.stage;
  if (fight.tournament) {
    // The referee judges player one by this health in a tournament, so a leftover 0 would end the
    // fight at its start.
    g.hp = 100;
    g.i = 0;
  }
  const auto stage = static_cast<std::size_t>(fight.stage);
  if (stage < g.mapas.size()) engine.setRoomBackground(room, g.mapas[stage]);
  engine.setRoomKept(room, false);
  engine.gotoRoom(room);
}

}  // namespace duel
