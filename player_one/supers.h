#pragma once
// Player one's special moves. All of them run one frame: stop, turn the camera
// onto the fighter, play the entry sounds, run the pose up to a release image,
// spend the ki and fire a head of the pair for the opponent's side, then wait
// in a special hold. Held beams and projectiles are a table row each; rushes
// are a short list of image events over the same helpers.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/hitting.h"
#include "fighter/record.h"
#include "fighter/supers.h"
#include "platform/engine.h"

namespace duel::player_one::specials {

namespace shared = duel::specials;
using shared::BeamShot;
using shared::Do;
using shared::Entry;
using shared::Event;
using shared::ProjectileShot;
using shared::Release;
using shared::RushHit;
using shared::RushRow;
using shared::Stop;
using shared::When;
using shared::kCost;
using shared::kSoundPriority;
inline constexpr double kDrain = 0.35;  // opponent hp per frame of a drain window

// Player one's side: camera mode 1, the right-hand head first, PlayerState_Normal after.
extern const shared::SideRules kRules;

// Special 1 poses as code 7 and holds in PlayerState_Special1Hold; special 2 as 8 and Special2Hold.
enum class Slot { One = 1, Two = 2 };
Action poseOf(Slot s);
StateRef holdOf(Slot s);
constexpr int number(Slot s) { return static_cast<int>(s); }

struct BeamRow {
  std::string_view state;
  Slot slot;
  Entry entry;
  double release;
  BeamShot shot;
  bool jumpsFirst = false;  // placed beside the opponent on image 5, jumps past it on release
};

enum class Placement { None, DropIn, FarSide, DashIn };

struct ProjectileRow {
  std::string_view state;
  Slot slot;   // pose and hold
  Slot heads;  // the pair fired (differs from `slot` only for one special)
  Stop stop;
  Placement placement;
  double dashK;  // dash-in only, on image kDashInImage
  Entry entry;
  double release;
  Release sound;
  bool sound2;
  ProjectileShot shot;
};
inline constexpr double kDashInImage = 5;

std::span<const BeamRow> beamRows();
std::span<const ProjectileRow> projectileRows();
std::span<const RushRow> rushRows();

void runBeam(Fighter& f);
void runProjectile(Fighter& f);
using shared::runRush;

StateRef stateOf(const BeamRow& row);
StateRef stateOf(const ProjectileRow& row);
using shared::stateOf;

// The highest image a special waits for; its pose needs more images than that.
double lastImageWaitedFor(const StateRef& special);
// The pose code of a special state (7 or 8), or nullopt for a state that is no special.
std::optional<Action> poseOfSpecial(const StateRef& special);

// Player one's own hold sound, which some specials add to their release.
void playSound2(Fighter& f);
bool opponentToTheRight(const Fighter& f);
// The opponent, or nullptr.
Fighter* other(const Fighter& f);
// x := opponent x + `ifWall` when the mask test `probe` px right of the opponent meets a wall,
// else + `otherwise`; y := opponent y. A place inside a wall gives way to the other side.
void placeAcross(Fighter& f, double probe, double ifWall, double otherwise);

}  // namespace duel::player_one::specials

namespace duel {

// Registers every special under its name, so the move slots find them; call
// before player one's fighter is created (repeating it is harmless).
void registerPlayerOneSpecials();

// Stops the game with the name of any sprite or sound the specials use that the engine lacks.
void requireSpecialArt(const eng::Engine& engine);

}  // namespace duel
