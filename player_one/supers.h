#pragma once
// Player one's special moves. All of them run one frame: stop, turn the camera
// onto the fighter, play the entry sounds, run the pose up to a release image,
// spend the ki and fire a head of the pair for the opponent's side, then wait
// in a special hold. Held beams and projectiles are a table row each; rushes
// are a short list of image events over the same helpers.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/record.h"
#include "match/hitting.h"
#include "platform/engine.h"

namespace duel::player_one::specials {

inline constexpr double kCost = 100;
inline constexpr int kSoundPriority = 1;
inline constexpr double kDrain = 0.35;  // opponent hp per frame of a drain window

// Special 1 poses as code 7 and holds in PlayerState_Special1Hold; special 2 as 8 and Special2Hold.
enum class Slot { One = 1, Two = 2 };
Action poseOf(Slot s);
StateRef holdOf(Slot s);

enum class Stop { Both, XOnly };
enum class Entry { None, ChargeUp, TeleportSet };
enum class Release { Drask, Thalm };

// A straight held beam: head D px ahead at S px per frame, hand glow d px ahead.
struct BeamShot {
  double head;   // D
  double glow;   // d
  double speed;  // S
  std::string_view headRight, headLeft;
  bool mirrorLeft;  // the left head is the right one's image mirrored
  std::string_view trailRight, trailLeft;
  std::string_view glowSprite;  // empty: the glow's own
  bool flash;
};

struct BeamRow {
  std::string_view state;
  Slot slot;
  Entry entry;
  double release;
  BeamShot shot;
  bool jumpsFirst = false;  // placed beside the opponent on image 5, jumps past it on release
};

enum class Mirror { None, Mirrored, FightersOwn };
enum class Placement { None, DropIn, FarSide, DashIn };

// A free projectile, right-hand values; the left head takes -dx and -sx.
struct ProjectileShot {
  double dx, dy;
  double sx, sy;
  std::string_view sprite;
  Mirror right, left;
  bool upsideDown = false;
  std::optional<double> stillOn;  // shows this image and does not animate
  bool flash = false;
};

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

// ------------------------------------------------------------------ rushes

// When an event runs: on image a, from image a, strictly between a and b,
// from a to before b, or during image a (from a to before a + 1).
enum class When { On, From, Between, Span, During };

enum class Do {
  Beside,         // x := opponent x + k * scale, y := opponent y
  Across,         // x := opponent x + k2 with a wall k px to its right, else + k3; y too; faces it when `flag`
  StopOpponentX,  // opponent xspeed := 0
  CameraFight,    // camera mode 0
  Strike,         // a hitbox of `hit` while none of its kind exists (`flag`: only while the opponent is not hurt)
  StrikeOrWait,   // with a hitbox of the kind in play nothing; otherwise a strike while unhurt, then the drain
  Drain,          // opponent hp - kDrain
  HoldOpponent,   // opponent xspeed and yspeed := 0
  Confirm,        // opponent in `expect`, else (camera 0 when `flag`) back to normal; `spend`: ki now,
                  // `again`: the close-up again
  Diagonal,       // the diagonal beam, head offset k, glow offset k2 (`spend`: ki now)
  Straight,       // the straight beam of the first held beam, the pair of `pair`
  Projectile,     // the rush's free projectile
  End,            // back to normal, ki spent, camera mode 0 when `flag`
};

struct RushHit {
  HitKind kind;
  double forward;  // at x - forward * scale
  std::string_view shape;
  double startImage;
  double perSecond;
};

struct Event {
  When when;
  double a, b;
  Do what;
  double k = 0, k2 = 0, k3 = 0;
  bool flag = false;
  bool spend = false;
  bool again = false;
  RushHit hit{};
  StateRef expect{};
  Slot pair = Slot::One;
};

struct RushRow {
  std::string_view state;
  Slot slot;
  Stop stop;
  Entry entry;
  std::span<const Event> events;
};

std::span<const BeamRow> beamRows();
std::span<const ProjectileRow> projectileRows();
std::span<const RushRow> rushRows();
// The straight beam of PlayerState_Fighter1Form0Special1, which three rushes end with.
const BeamShot& straightBeam();

void runBeam(Fighter& f);
void runProjectile(Fighter& f);
void runRush(Fighter& f);

StateRef stateOf(const BeamRow& row);
StateRef stateOf(const ProjectileRow& row);
StateRef stateOf(const RushRow& row);

// The highest image a special waits for; its pose needs more images than that.
double lastImageWaitedFor(const StateRef& special);
// The pose code of a special state (7 or 8), or nullopt for a state that is no special.
std::optional<Action> poseOfSpecial(const StateRef& special);

// ------------------------------------------------------------------ the shared frame

// Speed stop, then on the first frame: pose, camera close-up, special wall, entry sounds.
// Returns true on the first frame.
bool specialFrame(Fighter& f, Slot slot, Stop stop, Entry entry);
// ki, release sounds and the hold: the part of a release before the head.
void beginRelease(Fighter& f, Slot hold, Release sound, bool spend);
void playSound2(Fighter& f);
// Heads, glows and flashes; `right` is the opponent's side.
bool opponentToTheRight(const Fighter& f);
void fireBeam(Fighter& f, Slot pair, const BeamShot& shot);
void fireProjectile(Fighter& f, Slot pair, const ProjectileShot& shot);
void fireDiagonal(Fighter& f, double headOffset, double glowOffset);
// The opponent, or nullptr.
Fighter* other(const Fighter& f);
bool blockedAt(const Fighter& f, double x, double y);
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
