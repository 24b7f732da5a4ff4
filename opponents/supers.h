#pragma once
// The computer opponents' special moves: held beams and free projectiles as
// one table row each over one frame, rushes as short lists of image events.
// They aim at player one, close the camera in on the opponent and hold in the
// opponent side's special holds.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/record.h"
#include "fighter/state.h"
#include "match/hitting.h"
#include "platform/engine.h"

namespace duel::opponent_specials {

inline constexpr double kCost = 100;
inline constexpr int kSoundPriority = 1;

enum class Wall { WhileNone, Always };
enum class Charge { None, Drask };
enum class Release { DraskHold, Thalm };

// A straight held beam; the right-hand head keeps mirror scale 1.
struct BeamShot {
  int pair;
  double head;   // H
  double speed;  // S
  std::string_view headLeft, headRight;
  int trailLeft, trailRight;  // trail numbers (art::trailSprite)
  double leftMirror;
  double body;                // B
  std::string_view bodySprite;  // empty: the body's own
};

struct BeamRow {
  std::string_view state;
  int slot;  // 1: pose 7, 2: pose 8
  double release;
  bool cameraBack;
  Wall wall;
  Charge charge;
  BeamShot shot;
  bool leapsFirst = false;  // placed beside player one on image 5, leaps past it on release
};

enum class Placement { None, Above, Beside, Step };

struct ProjectileShot {
  int pair;
  double dx, dy;
  double sx, sy;
  std::string_view sprite;
  double leftX = 1, leftY = 1;    // the left head's mirror scales
  bool fightersOwnScale = false;  // both heads take the fighter's mirror scale
  std::optional<double> stillOn;  // shown with animation speed 0
  bool flash = false;
};

struct ProjectileRow {
  std::string_view state;
  int slot;  // pose and hold
  Placement placement;
  double step;  // Step only, at image kStepImage
  double release;
  bool cameraBack;
  Wall wall;
  Charge charge;
  Release sound;
  ProjectileShot shot;
};
inline constexpr double kStepImage = 5;

// ------------------------------------------------------------------ rushes

// When an event runs: on image a, from image a, strictly between a and b,
// from a to before b, or below image a.
enum class When { On, From, Between, Span, Below };

enum class Do {
  Dash,           // x := player one's x + k * mirror scale, y := its y
  Place,          // x := player one's x + 30 with a wall 100 px right of it, else - 30; y too; faces it when `flag`
  FarStep,        // 50 px beyond player one, or before it with a wall 60 px beyond; stops it and faces it
  CameraFight,    // camera mode 0
  Hitbox,         // a hitbox of `hit` while none of its kind exists (`flag`: only while player one is not hurt)
  HitboxOrDrain,  // with a hitbox of the kind in play nothing; else a hitbox unless player one is hurt, and the drain
  Drain,          // player one's own hp - k
  HoldPlayerOne,  // player one's xspeed and yspeed := 0
  Test,           // player one in `expect`, else (camera 0 when `flag`) back to normal;
                  // `spend`: ki now; `again`: the close-up again
  Diagonal,       // the diagonal beam, head offset k, body offset k2 (`spend`: ki first)
  Beam,           // the straight beam, pair `pair`
  Projectile,     // the rush's free projectile
  End,            // camera mode 0, ki spent, back to normal
};

struct RushHit {
  HitKind kind;
  double dx;  // times the mirror scale
  std::string_view shape;
  double startImage;
  double perSecond;
};

struct Event {
  When when;
  double a, b;
  Do what;
  double k = 0, k2 = 0;
  bool flag = false;
  bool spend = false;
  bool again = false;
  RushHit hit{};
  StateRef expect{};
  int pair = 1;
};

enum class Entry { Quiet, ChargeUp, TeleportSet };

struct RushRow {
  std::string_view state;
  int slot;  // pose
  Wall wall;
  Entry entry;
  std::span<const Event> events;
};

inline constexpr double kDrain = 0.35;
inline constexpr double kSlowDrain = 0.1;

std::span<const BeamRow> beamRows();
std::span<const ProjectileRow> projectileRows();
std::span<const RushRow> rushRows();
// The straight beam the rushes close with (pair 1).
const BeamShot& straightBeam();

void runBeam(Fighter& f);
void runProjectile(Fighter& f);
void runRush(Fighter& f);

StateRef stateOf(const BeamRow& row);
StateRef stateOf(const ProjectileRow& row);
StateRef stateOf(const RushRow& row);

// The highest image a special waits for (its pose needs more images), and its pose code.
double lastImageWaitedFor(const StateRef& special);
std::optional<Action> poseOfSpecial(const StateRef& special);

// ------------------------------------------------------------------ the frame

Action poseOf(int slot);
// Speeds to 0; on entry (the pose not shown yet) the pose from image 0. True on entry.
bool enter(Fighter& f, Action pose);
// The image-0 work: the close-up, objSpecialWall, the charge-up sound.
void closeUp(Fighter& f, Wall wall, Charge charge);
// Camera back when asked, ki, the release sound, the hold of `hold`.
void beginRelease(Fighter& f, int hold, bool cameraBack, Release sound, bool spend = true);
// True when the heads fly right: player one to the right or at the same x.
bool aimsRight(const Fighter& f);
void fireBeam(Fighter& f, const BeamShot& shot);
void fireProjectile(Fighter& f, const ProjectileShot& shot);
void fireDiagonal(Fighter& f, double headOffset, double bodyOffset);

}  // namespace duel::opponent_specials

namespace duel {

// Registers every computer special under its name (filling the move slots) and
// stops the game with the name of any sprite or sound they use that `engine` lacks.
void setupOpponentSpecials(eng::Engine& engine);

}  // namespace duel
