#pragma once
// The two fight rooms: the referee, the stage walls and floor laid out in
// them, the fighters they create, and the tournament list.
#include <vector>

#include "fighter/fighter_types.h"
#include "platform/engine.h"

namespace duel {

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

// The fight rooms as the room registry holds them.
eng::RoomDef fightLocalVSRoom();
eng::RoomDef fightTournamentRoom();

// Thirteen computer opponents in a uniformly shuffled order, then the final
// opponent objIARamselTez; objIAGullan and objIAWendrel never come.
std::vector<FighterNumber> buildTournamentList(eng::Random& random);

}  // namespace duel
