#pragma once
// What every side's special moves share: the frame (stop, pose, close-up,
// release into a hold), the heads they fire, and the three kinds of special:
// held beams and free projectiles as one table row each, rushes as lists of
// image events. Each side passes its own rules; the tables stay with the side.
#include <optional>
#include <span>
#include <string_view>

#include "arena/camera_mode.h"
#include "fighter/hitting.h"
#include "fighter/record.h"
#include "fighter/state.h"

namespace duel::specials {

inline constexpr double kCost = 100;
inline constexpr int kSoundPriority = 1;

enum class Stop { Both, XOnly, None };
enum class Wall { WhileNone, Always };
enum class Entry { None, ChargeUp, TeleportSet };
// DraskHold stops the charge-up (whoever started it) and plays the hold sound.
enum class Release { DraskHold, Thalm };
// How a place beside the other fighter that overlaps a wall gives way.
enum class GiveWay {
  OtherSide,  // to the other fighter's other side; a leap that would end in a wall is not taken
  Inward,     // to the nearest clear x toward the room's inside
};

// The rules that tell the sides' specials apart.
struct SideRules {
  Side side;
  CameraMode closeUp;          // the camera while a special winds up
  StateRef hold1, hold2;       // the holds of pair 1 and pair 2
  bool firstMemberFliesRight;  // player one's pair starts with the right-hand head, the others' with the left
  StateRef normal;             // where a missed test or a finished rush goes, the close-up ended
  StateRef otherHurt;          // the aimed-at fighter's plain hurt state
  Release diagonalSound;
  bool diagonalPlaysOwnHold;   // player one's own hold sound follows its diagonal beam
  bool cameraAtRelease;        // whether a row may bring the camera back on its release frame
  double (*heldSpeed)(double); // the speed a held beam's head really takes (nullptr: the row's own)
  bool levelAimsRight;         // the heads fly right when both fighters stand at the same x
  GiveWay besideWall;          // placeBeside and the leap after it
  bool placesBeforeCloseUp;    // a projectile's first placement comes before the special wall is made
};

const StateRef& holdOf(const SideRules& rules, int pair);
// The fighter the side's specials aim at, or nullptr.
Fighter* otherFighter(const Fighter& f, const SideRules& rules);
bool otherIn(const Fighter& f, const SideRules& rules, const StateRef& s);
// 1 to 4: the head of `pair` (1 or 2) that flies right or left.
int headMember(const SideRules& rules, int pair, bool right);
// True when the heads fly right: the other fighter to the right (or level, by the side's rule).
bool aimsRight(const Fighter& f, const SideRules& rules);
void faceOther(Fighter& f, const Fighter& other);

// A head of the pair for a fighter whose origin stands at (x, y), made on that chest.
SpecialHead& createHead(eng::Engine& e, const SideRules& rules, int pair, bool right, double x, double y);
// The hand glow, likewise on the chest; an empty sprite keeps its own.
SpecialGlow& createGlow(eng::Engine& e, Side side, double x, double y, std::string_view sprite, double angle);

// Whether `f` placed at (x, y) would overlap a stage wall.
bool blockedAt(const Fighter& f, double x, double y);
// The nearest x from `x` toward the room's inside at which `f` overlaps no wall
// (x itself when it is clear).
double clearOfWalls(const Fighter& f, double x, double y);

// Placements beside the other fighter, y := its y. Across: x := other x + `ifWall`
// when the mask test `probe` px right of it meets a wall, else + `otherwise`; a
// place inside a wall gives way to the other side. Beside: 30 px right of it with
// a wall 100 px right of it, else 30 px left; a place inside a wall gives way by
// the side's rule.
void placeAcross(Fighter& f, const SideRules& rules, double probe, double ifWall, double otherwise);
void placeBeside(Fighter& f, const SideRules& rules);
// 90 px on toward the other fighter's side (left with none); a place inside a
// wall gives way by the side's rule.
void leapPast(Fighter& f, const SideRules& rules);
// `across` px beyond the other fighter, or as far on the fighter's own side of it
// when a wall is within `probe` px beyond it; y unchanged.
void placeBeyond(Fighter& f, const SideRules& rules, double probe, double across);
// The dash beside the other fighter: x := its x + k x the fighter's mirror
// scale, or the nearest clear place from there toward the room's inside; y unchanged.
void dashBeside(Fighter& f, const Fighter& other, double k);

// ------------------------------------------------------------------ the frame

inline Action poseOf(int slot) { return slot == 1 ? Action::Special1 : Action::Special2; }
// The speed stop, then on entry (the pose not shown yet) the pose from image 0. True on entry.
bool enterPose(Fighter& f, int slot, Stop stop);
// The entry frame's work: the close-up, objSpecialWall and the entry sounds.
void closeUp(Fighter& f, const SideRules& rules, Wall wall, Entry entry);
// Both of them. True on entry.
bool enter(Fighter& f, const SideRules& rules, int slot, Stop stop, Wall wall, Entry entry);
// Camera back (when asked and the side allows it), ki, the release sound, the hold of `hold`.
// The hold gives the view back to the fight on its first frame.
void beginRelease(Fighter& f, const SideRules& rules, int hold, bool cameraBack, Release sound, bool spend);
// Every special that ends without a release (its last image, a miss, a failed
// confirmation) ends here: the side's normal state, and the camera back to the
// fight if the close-up is still the side's own.
void endWithoutRelease(Fighter& f, const SideRules& rules);

// ------------------------------------------------------------------ heads

// A straight held beam: head `head` px ahead at `speed`, the glow `glow` px ahead.
struct BeamShot {
  double head, glow, speed;
  std::string_view headRight, headLeft;
  double leftMirror;          // the left head's mirror scale (the right one keeps 1)
  int trailRight, trailLeft;  // trail numbers (art::trailSprite)
  std::string_view glowSprite;  // empty: the glow's own
  bool flash = true;
};

struct Scale {
  double x = 1, y = 1;
};
inline constexpr Scale kPlain{};
inline constexpr Scale kMirrored{-1, 1};
inline constexpr Scale kUpsideDown{1, -1};
inline constexpr Scale kMirroredUpsideDown{-1, -1};

// A free projectile, right-hand offsets and speeds; the left head takes -dx and -sx.
struct ProjectileShot {
  double dx, dy;
  double sx, sy;
  std::string_view sprite;
  Scale right = kPlain, left = kPlain;
  bool fightersOwnScale = false;  // both heads take the fighter's mirror scale
  std::optional<double> stillOn{};  // shows this image and does not animate
  bool flash = false;
};

// The straight beams of both sides' tables; a side changes a value with
// `atSpeed` or `withoutFlash`. Trail numbers, right / left: drask 22 / 16,
// Pellor gun 27 / 28, Reddrask 24 / 18, Rosedrask 23 / 17.
namespace beams {
// clang-format off
inline constexpr BeamShot kDrask{.head = 165, .glow = 20, .speed = 25, .headRight = "drask4", .headLeft = "drask5",
                                 .leftMirror = 1, .trailRight = 22, .trailLeft = 16, .glowSprite = ""};
inline constexpr BeamShot kCorusk{.head = 165, .glow = 20, .speed = 36, .headRight = "CoruskHead", .headLeft = "CoruskHead",
                                  .leftMirror = -1, .trailRight = 22, .trailLeft = 16, .glowSprite = "CoruskBody"};
inline constexpr BeamShot kPellorGun{.head = 155, .glow = 10, .speed = 36, .headRight = "PellorGunHead",
                                     .headLeft = "PellorGunHead", .leftMirror = -1, .trailRight = 27, .trailLeft = 28,
                                     .glowSprite = "PellorGunBody"};
// Lucrane's, from further out.
inline constexpr BeamShot kPellorGunFar{.head = 170, .glow = 25, .speed = 36, .headRight = "PellorGunHead",
                                        .headLeft = "PellorGunHead", .leftMirror = -1, .trailRight = 27,
                                        .trailLeft = 28, .glowSprite = "PellorGunBody"};
inline constexpr BeamShot kSelwyk{.head = 155, .glow = 10, .speed = 36, .headRight = "drask4", .headLeft = "drask5",
                                  .leftMirror = 1, .trailRight = 22, .trailLeft = 16, .glowSprite = ""};
inline constexpr BeamShot kReddrask{.head = 165, .glow = 20, .speed = 25, .headRight = "Reddrask4", .headLeft = "Reddrask5",
                                    .leftMirror = 1, .trailRight = 24, .trailLeft = 18, .glowSprite = "Reddrask8"};
inline constexpr BeamShot kRosedrask{.head = 165, .glow = 20, .speed = 25, .headRight = "Rosedrask4",
                                     .headLeft = "Rosedrask5", .leftMirror = 1, .trailRight = 23, .trailLeft = 17,
                                     .glowSprite = "Rosedrask8"};
// The beam after the leap past the other fighter, from close to the hands.
inline constexpr BeamShot kAfterLeap{.head = 152, .glow = 7, .speed = 25, .headRight = "drask4", .headLeft = "drask5",
                                     .leftMirror = 1, .trailRight = 22, .trailLeft = 16, .glowSprite = ""};
// clang-format on
constexpr BeamShot atSpeed(BeamShot s, double speed) {
  s.speed = speed;
  return s;
}
constexpr BeamShot withoutFlash(BeamShot s) {
  s.flash = false;
  return s;
}
}  // namespace beams

// The straight beam the rushes close with.
inline constexpr const BeamShot& kStraightBeam = beams::kDrask;

void fireBeam(Fighter& f, const SideRules& rules, int pair, const BeamShot& shot);
void fireProjectile(Fighter& f, const SideRules& rules, int pair, const ProjectileShot& shot);
void fireDiagonal(Fighter& f, const SideRules& rules, double headOffset, double glowOffset);
// Player one's own hold sound (its sound slot), which some specials add to their release.
void playOwnHoldSound(Fighter& f);

// ------------------------------------------------------------------ held beams

struct BeamRow {
  std::string_view state;
  int slot;  // 1: pose 7, 2: pose 8; also the pair and its hold
  Entry entry;
  double release;  // the image of the release
  Release sound;
  BeamShot shot;
  bool cameraBack = false;  // the camera back to the fight on the release frame, where the side allows it
  Wall wall = Wall::WhileNone;
  bool leapsFirst = false;  // placeBeside on image 5, leapPast on the release
  const SideRules* rules = nullptr;
};

void runBeam(Fighter& f);

// ------------------------------------------------------------------ free projectiles

// Where a projectile's user stands before it throws; the first two are placed on entry.
enum class Place {
  Stays,
  Above,   // placeBeyond by `probe` and `across`, then 40 px above the other fighter
  Beyond,  // placeBeyond by `probe` and `across`, at the fighter's own height
  DashIn,  // on image 5: dashBeside by `across`
};
struct Placement {
  Place how = Place::Stays;
  double probe = 0, across = 0;
};
inline constexpr Placement kAbove{Place::Above, 60, 50};
constexpr Placement beyond(double probe, double across) { return {Place::Beyond, probe, across}; }
constexpr Placement dashIn(double across) { return {Place::DashIn, 0, across}; }
inline constexpr double kDashInImage = 5;
inline constexpr double kAboveRise = 40;

struct ProjectileRow {
  std::string_view state;
  int slot;  // pose and hold
  int pair;  // the heads thrown (differs from `slot` for one special)
  Stop stop = Stop::Both;
  Placement placement{};
  Entry entry;
  double release;
  Release sound;
  ProjectileShot shot;
  bool cameraBack = false;
  Wall wall = Wall::WhileNone;
  bool ownHoldSound = false;  // playOwnHoldSound after the head
  bool spends = true;
  const SideRules* rules = nullptr;
};

void runProjectile(Fighter& f);

// ------------------------------------------------------------------ rushes

// When an event runs: on image a, from image a, strictly between a and b,
// from a to before b, below image a, or during image a (from a to before a + 1).
enum class When { On, From, Between, Span, Below, During };

enum class Do {
  Dash,           // y := other y, then dashBeside by `distance`
  Across,         // placeAcross by `across`; faces the other when `faces`
  Place,          // placeBeside; faces the other when `faces`
  FarStep,        // 50 px beyond the other, or before it with a wall 60 px beyond; stops it and faces it
  StopOtherX,     // other xspeed := 0
  CameraFight,    // camera mode 0
  Hitbox,         // a hitbox of `hit` while none of its kind exists (`unlessHurt`: only while the other is not hurt)
  HitboxOrDrain,  // with a hitbox of the kind in play nothing; else a hitbox unless the other is hurt, and `drain`
  Drain,          // the other's own hp - `drain`
  HoldOther,      // other xspeed and yspeed := 0
  Test,           // the other in `expect`, else the special ends;
                  // `spend`: ki now; `again`: the close-up again
  Diagonal,       // the diagonal beam at `diagonal` (`spend`: ki first)
  Beam,           // the straight beam, pair `pair`
  Projectile,     // the rush's free projectile
  End,            // the special ends; ki first when `spend`
};

struct RushHit {
  HitKind kind;
  double dx;  // times the mirror scale
  std::string_view shape;
  double startImage;
  double perSecond;
};

// placeAcross's values: x := other x + `ifWall` with a wall `probe` px right of it, else + `otherwise`.
struct AcrossAt {
  double probe = 0, ifWall = 0, otherwise = 0;
};
// The diagonal beam's head and hand glow, this far ahead of the fighter.
struct DiagonalAt {
  double head = 0, glow = 0;
};

// An event's fields beyond `when`, `a`, `b` and `what` are read only by the kinds named.
struct Event {
  When when;
  double a, b;
  Do what;
  double distance = 0;      // Dash
  AcrossAt across{};        // Across
  bool faces = false;       // Across, Place
  RushHit hit{};            // Hitbox, HitboxOrDrain
  bool unlessHurt = false;  // Hitbox
  double drain = 0;         // HitboxOrDrain, Drain: hp per frame
  StateRef expect{};        // Test
  bool spend = false;       // Test, Diagonal, End
  bool again = false;       // Test
  DiagonalAt diagonal{};    // Diagonal
  int pair = 1;             // Beam
};

// Builders for the event lists.
namespace events {

constexpr Event on(double a, Do what) { return {When::On, a, 0, what}; }
constexpr Event from(double a, Do what) { return {When::From, a, 0, what}; }
constexpr Event dash(double image, double distance) {
  Event e = on(image, Do::Dash);
  e.distance = distance;
  return e;
}
constexpr Event across(double image, AcrossAt at, bool faces) {
  Event e = on(image, Do::Across);
  e.across = at;
  e.faces = faces;
  return e;
}
constexpr Event place(double image, bool faces) {
  Event e = on(image, Do::Place);
  e.faces = faces;
  return e;
}
constexpr Event hitbox(When w, double a, double b, RushHit hit, bool unlessHurt = false) {
  Event e{w, a, b, Do::Hitbox};
  e.hit = hit;
  e.unlessHurt = unlessHurt;
  return e;
}
constexpr Event hitboxOn(double a, RushHit hit) { return hitbox(When::On, a, 0, hit); }
constexpr Event hitboxOrDrain(When w, double a, double b, RushHit hit, double perFrame) {
  Event e{w, a, b, Do::HitboxOrDrain};
  e.hit = hit;
  e.drain = perFrame;
  return e;
}
constexpr Event drain(double a, double b, double perFrame) {
  Event e{When::Between, a, b, Do::Drain};
  e.drain = perFrame;
  return e;
}
constexpr Event holdOther(double a, double b) { return {When::Between, a, b, Do::HoldOther}; }

struct TestRule {
  bool spend = false;
  bool again = false;
};
constexpr Event test(When w, double image, StateRef expect, TestRule rule = {}) {
  Event e{w, image, 0, Do::Test};
  e.expect = expect;
  e.spend = rule.spend;
  e.again = rule.again;
  return e;
}
constexpr Event testOn(double image, StateRef expect, TestRule rule = {}) { return test(When::On, image, expect, rule); }
constexpr Event diagonal(When w, double image, DiagonalAt at, bool spend) {
  Event e{w, image, 0, Do::Diagonal};
  e.diagonal = at;
  e.spend = spend;
  return e;
}
constexpr Event beam(double image, int pair) {
  Event e = from(image, Do::Beam);
  e.pair = pair;
  return e;
}
constexpr Event end(double image, bool spend) {
  Event e = from(image, Do::End);
  e.spend = spend;
  return e;
}

}  // namespace events

struct RushRow {
  std::string_view state;
  int slot;  // pose
  Stop stop = Stop::Both;
  Wall wall = Wall::WhileNone;
  Entry entry;
  std::span<const Event> events;
  const SideRules* rules;
  const ProjectileShot* projectile = nullptr;  // the free projectile a Projectile event throws
};

void runRush(Fighter& f);

// ------------------------------------------------------------------ every kind

StateRef stateOf(const BeamRow& row);
StateRef stateOf(const ProjectileRow& row);
StateRef stateOf(const RushRow& row);
// The highest image a special waits for (its pose needs more images), and its
// pose code; nullopt for a state that is no special.
double lastImageWaitedFor(const StateRef& special);
std::optional<Action> poseOfSpecial(const StateRef& special);

// Stops the game with the name of any sprite or sound the shared frame, the
// straight and diagonal beams, or these rows use that `engine` lacks.
void requireArt(const eng::Engine& engine, std::span<const BeamRow> beams, std::span<const ProjectileRow> projectiles,
                std::span<const RushRow> rushes);

}  // namespace duel::specials
