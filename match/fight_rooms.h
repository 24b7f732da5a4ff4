#pragma once
// The two fight rooms, their stage walls and floor, the tournament list and
// the pause bookkeeping.
#include <vector>

#include "fighter/fighter_types.h"
#include "platform/engine.h"

namespace duel {

// Stage walls and floor: solid shapes, no events.
class objPared : public eng::Object<objPared> {
 public:
  static constexpr const char* kTypeName = "objPared";
  void onCreate() override;
};

inline constexpr int kFightRoomW = 1800;
inline constexpr int kFightRoomH = 840;
inline constexpr int kFightRoomViewW = 320;  // the room's own view, and so the over-screen layer
inline constexpr int kFightRoomViewH = 180;
inline constexpr double kFloorTop = 768;
inline constexpr double kWallThickness = 32;
inline constexpr double kPlayerOneStartX = 700;
inline constexpr double kOpponentStartX = 1100;
inline constexpr double kFighterStartY = 679;
inline constexpr double kRefereeStartX = 900;
inline constexpr double kRefereeStartY = 679;
inline constexpr int kTournamentLength = 14;

// Makes sure the walls' sprite exists (the art registers the real one).
void ensureWallSprite(eng::Engine& engine);

// The fight rooms as the room registry holds them.
eng::RoomDef fightLocalVSRoom();
eng::RoomDef fightTournamentRoom();

// Thirteen computer opponents in a uniformly shuffled order, then the final
// opponent objIARamselTez; objIAGullan and objIAWendrel never come.
std::vector<FighterNumber> buildTournamentList(eng::Random& random);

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
