#include "match/fight_rooms.h"

#include "arena/globals.h"
#include "arena/rooms.h"
#include "arena/walls.h"
#include "match/camera.h"

namespace duel {

namespace {

// The side walls and the ceiling reach out beyond the room's edges: thick enough
// that nothing moving 60 px a frame passes through, while the inner faces keep
// the playing area as it is.
constexpr double kOuterThickness = 128;
constexpr double kLeftFace = kWallThickness;
constexpr double kRightFace = kFightRoomW - kWallThickness;
constexpr double kOuterLeft = kLeftFace - kOuterThickness;
constexpr double kOuterRight = kRightFace + kOuterThickness;
constexpr double kCeilingTop = -kOuterThickness;

// A wall piece covering x0..x1 by y0..y1 (the tile is scaled to it).
eng::PlacedInstance wall(double x0, double y0, double x1, double y1) {
  eng::PlacedInstance p;
  p.type = &eng::typeOf<objPared>();
  p.x = x0;
  p.y = y0;
  p.creationCode = [w = x1 - x0, h = y1 - y0](eng::Instance& inst) {
    inst.xscale = w / kWallThickness;
    inst.yscale = h / kWallThickness;
  };
  return p;
}

// The same with its origin at the corner (ax, ay): a blast that bursts on a
// piece shows its burst at the x of the piece's origin, so the side walls
// keep theirs on their inner face, where blasts meet them.
eng::PlacedInstance wallFrom(double ax, double ay, double x0, double y0, double x1, double y1) {
  eng::PlacedInstance p = wall(x0, y0, x1, y1);
  p.x = ax;
  p.y = ay;
  p.creationCode = [w = x1 - x0, h = y1 - y0, flipX = ax != x0, flipY = ay != y0](eng::Instance& inst) {
    inst.xscale = (flipX ? -w : w) / kWallThickness;
    inst.yscale = (flipY ? -h : h) / kWallThickness;
  };
  return p;
}

eng::RoomDef fightRoom(eng::RoomId id, bool tournament) {
  eng::RoomDef def;
  def.name = std::string(rooms::kNames[static_cast<std::size_t>(id.index())]);
  def.width = kFightRoomW;
  def.height = kFightRoomH;
  def.viewW = kFightRoomViewW;
  def.viewH = kFightRoomViewH;
  def.backgroundColor = eng::Color(40, 44, 60);
  // The referee first, so it steps before the fighters that the room code creates.
  eng::PlacedInstance ref;
  ref.type = &eng::typeOf<objCamara>();
  ref.x = kRefereeStartX;
  ref.y = kRefereeStartY;
  def.placed.push_back(ref);
  // Floor, side walls and ceiling overlap at the corners, so there is no gap to slip through.
  def.placed.push_back(wall(kOuterLeft, kFloorTop, kOuterRight, kFloorTop + kOuterThickness));
  for (double face : {kLeftFace, kRightFace}) {
    const double x0 = face == kLeftFace ? kOuterLeft : kRightFace;
    const double x1 = face == kLeftFace ? kLeftFace : kOuterRight;
    def.placed.push_back(wallFrom(face, kFighterStartY, x0, kCeilingTop, x1, kFighterStartY));
    def.placed.push_back(wallFrom(face, kFighterStartY, x0, kFighterStartY, x1, kFloorTop));
  }
  // A fighter still rising when a close-up stops its fall comes up against this, not the sky.
  def.placed.push_back(wall(kOuterLeft, kCeilingTop, kOuterRight, 0));
  def.creationCode = [tournament](eng::Engine& e) {
    MatchGlobals& g = globals(e);
    if (tournament) g.room_behind_pause2 = rooms::Fight_Tournament;
    e.setGuiSize(e.view().w, e.view().h);

    std::optional<FighterNumber> opponentNumber;
    if (tournament) {
      std::vector<FighterNumber> list = buildTournamentList(e.random());
      if (g.i >= 0 && g.i < static_cast<int>(list.size())) opponentNumber = list[static_cast<std::size_t>(g.i)];
      if (objCamara* r = referee(e)) r->Characters = std::move(list);
    } else {
      opponentNumber = g.player2Character;
    }

    // Numbers that name no type of their side (no pick yet, a developer key
    // pressed too early) send play back to the selection screen rather than
    // leaving the referee without fighters.
    const FighterRegistry& reg = fighterRegistry();
    const bool playerOneOk = g.player1Character && g.player1Character->playerOneSide() && reg.has(*g.player1Character);
    const bool opponentOk = opponentNumber && !opponentNumber->playerOneSide() && reg.has(*opponentNumber);
    if (!playerOneOk || !opponentOk) {
      e.gotoRoom(tournament ? rooms::Character_Select_Tournament : rooms::Character_Select_LocalVS);
      return;
    }
    createFighter(e, *g.player1Character, kPlayerOneStartX, kFighterStartY);
    createFighter(e, *opponentNumber, kOpponentStartX, kFighterStartY);

    eng::Stick stick;
    stick.index = 0;
    stick.x = 39;
    stick.y = 152;
    stick.radius = 25;
    stick.mode = 1;
    stick.knobX = stick.x;
    stick.knobY = stick.y;
    e.stick() = stick;

    e.audio().stopAll();
    playSoundAlways(e, "music2", 1, true);
  };
  return def;
}

}  // namespace

eng::RoomDef fightLocalVSRoom() { return fightRoom(rooms::Fight_LocalVS, false); }
eng::RoomDef fightTournamentRoom() { return fightRoom(rooms::Fight_Tournament, true); }

std::vector<FighterNumber> buildTournamentList(eng::Random& random) {
  using namespace fighter_numbers;
  std::vector<FighterNumber> list = {objIAFighter1, objIAFighter2,   objIATorvikIxa, objIAQuenlarIxa, objIALucrane,
                                     objIAOrbec,    objIADashel,     objIASelwyk,    objIANerith,     objIARamselOrn4,
                                     objIAKarthul,  objIAImvara,     objIAPyndor};
  random.shuffle(list);
  list.push_back(objIARamselTez);
  return list;
}

}  // namespace duel
