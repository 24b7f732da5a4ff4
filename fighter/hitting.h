#pragma once
// The short-lived objects of a fight: the hitboxes through which melee moves
// reach the other fighter, the four blasts, the special-move objects (their
// flight is the specials' own business; here they are the types the hit table
// and the blasts know), and the effects: hit spark, ground impact, clash
// explosion, screen flash and the special wall.
//
// Every hitting object of a side is a child of that side's root type
// (objPlayer1Hitting, objPlayer2Hitting), so the other side's fighter handles
// all of them with one collision handler and, within a frame, in the order
// they were created.
#include <optional>
#include <span>
#include <string_view>

#include "platform/engine.h"

namespace duel {

enum class Side { PlayerOne, Opponent };

// What a hitting object is, for the hit table's dispatch.
enum class HitCategory { Hitbox, Blast, Special };

class HittingObject : public eng::Instance {
 public:
  virtual HitCategory category() const = 0;
  Side side = Side::PlayerOne;
};

// The side roots (never created).
const eng::ObjectType& hittingRoot(Side side);

// ------------------------------------------------------------------ hitboxes

enum class HitKind : int {
  // player one's
  objHitbox,
  objHitboxSpecial,
  objHitbox2,
  objHitbox2Special,
  objHitbox3,
  objHitbox4,
  objHitbox4Special,
  // the opponent side's
  objHitbox1,
  objHitbox1Special,
  objPlayer2Hitbox2,
  objPlayer2Hitbox2Special,
  objPlayer2Hitbox3,
  objPlayer2Hitbox4,
  objPlayer2Hitbox4Special,
};
inline constexpr int kHitKindCount = 14;

struct HitKindInfo {
  HitKind kind;
  std::string_view name;
  Side side;
  int life;                     // frames; 0: no events, stays until it hits
  std::string_view missSound;   // played when the life runs out; empty: goes silently
  bool removedOutsideFight;     // removed in any step whose camera mode is not 0
};
const HitKindInfo& hitKindInfo(HitKind kind);
const eng::ObjectType& hitKindType(HitKind kind);

class Hitbox : public HittingObject {
 public:
  HitCategory category() const override { return HitCategory::Hitbox; }
  HitKind kind = HitKind::objHitbox;

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
};

// Creates a hitbox of `kind` at (x, y) with its shape, animation rate and the
// creator's horizontal scale, and optionally a starting image. Never moves.
Hitbox& createHitbox(eng::Engine& engine, HitKind kind, double x, double y, eng::SpriteId shape, double rate,
                     double xscale, std::optional<double> startImage = std::nullopt);
bool hitboxExists(const eng::Engine& engine, HitKind kind);

// ------------------------------------------------------------------ blasts

enum class BlastKind : int { objBullet1, objBullet2, objBullet3, objBullet4 };

inline constexpr double kBlastSpeed = 30;  // px per frame while the camera mode is 0

class Blast : public HittingObject {
 public:
  HitCategory category() const override { return HitCategory::Blast; }
  BlastKind kind = BlastKind::objBullet1;
  // +1 flies right (objBullet1, objBullet3), -1 left.
  int direction() const;
  bool sweeps() const override { return true; }

  void onCreate() override;
  void onStep() override;
};
const eng::ObjectType& blastType(BlastKind kind);

// A blast at (x, y) whose first movement uses `startSpeed`; from its own first
// step on it flies at 30 px per frame in camera mode 0 and stands still otherwise.
Blast& createBlast(eng::Engine& engine, BlastKind kind, double x, double y, double startSpeed);

// The burst: the built-in explosion effect, size 0.5, yellow.
void burstAt(eng::Engine& engine, double x, double y);

// ------------------------------------------------------------------ special-move objects
// Their behaviour (trail, ties to the holds, the clash) is in fighter/power_objects.cpp.

enum class SpecialRole { Head, Glow, Aura };

// Every special-move object is one of the three role classes below; each type
// of the table makes the class of its role, so a role's behaviour goes there.
class SpecialObject : public HittingObject {
 public:
  HitCategory category() const override { return HitCategory::Special; }
  SpecialRole role = SpecialRole::Head;
  int pairMember = 1;  // heads and aura pieces: 1 to 4 (glows: 0)
  bool hasAura = true; // 1: held beam (heads, glows, aura pieces); 0: free projectile
  void traceFields(eng::JsonObject& out) const override;
};

// A held beam's head (hasAura 1) or a free projectile (hasAura 0, set by the
// move right after creating it). Lives four seconds at most (timer 1).
class SpecialHead : public SpecialObject {
 public:
  eng::SpriteId aura = eng::SpriteId::none();  // the image of the pieces it lays; set by held beams
  double auraAngle = 0;                        // drawing angle given to those pieces

  // Gives the head its image: at that image's own rate, except objPlayer1Special2,
  // which keeps the rate it starts with.
  void show(eng::SpriteId image);
  // A free projectile meets what it flies across; a held beam's trail does that for it.
  bool sweeps() const override { return !hasAura; }

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void traceFields(eng::JsonObject& out) const override;
};

class SpecialGlow : public SpecialObject {
 public:
  // Shows its own image until the move gives it one.
  void onCreate() override;
  void onStep() override;
};

class SpecialAura : public SpecialObject {
 public:
  double auraAngle = 0;
  void onStep() override;
};

struct SpecialTypeInfo {
  std::string_view name;
  Side side;
  SpecialRole role;
  int pairMember;  // 0 for the glows
};
// The eighteen special-move object types, player one's first.
std::span<const SpecialTypeInfo> specialTypeInfos();
const eng::ObjectType& specialType(const SpecialTypeInfo& info);

// objSpecial_Parent (player one) and objSpecial2_Parent (opponent side).
const eng::ObjectType& specialParent(Side side);
// objPlayer1Special1..4 / objPlayer2Special1..4 for n 1 to 4.
const eng::ObjectType& specialHeadType(Side side, int n);
// objPlayer1Special / objPlayer2Special: the hand glow or beam body.
const eng::ObjectType& specialGlowType(Side side);
// objPlayer1Special1Aura.. / objPlayer2Special1Aura.. for n 1 to 4.
const eng::ObjectType& specialAuraType(Side side, int n);
// Does a head of the pair tied to hold 1 (heads 1, 2) or hold 2 (heads 3, 4) exist?
bool pairHeadExists(const eng::Engine& engine, Side side, int hold);
// Any special-move object of either side still in play?
bool anySpecialObject(const eng::Engine& engine);

// ------------------------------------------------------------------ effects

class objHit : public eng::Object<objHit> {
 public:
  static constexpr const char* kTypeName = "objHit";
  void onCreate() override;
  void onAnimationEnd() override { destroy(); }
};
class objGroundHit : public eng::Object<objGroundHit> {
 public:
  static constexpr const char* kTypeName = "objGroundHit";
  void onCreate() override;
  void onStep() override;
  void onAnimationEnd() override { destroy(); }
};
class objExplosion : public eng::Object<objExplosion> {
 public:
  static constexpr const char* kTypeName = "objExplosion";
  void onCreate() override;
  void onStep() override;
  void onAnimationEnd() override { destroy(); }
};
// The opacity is the built-in alpha. Drawn over the whole view, wherever it
// was created and wherever the view has gone since.
class objFlash2 : public eng::Object<objFlash2> {
 public:
  static constexpr const char* kTypeName = "objFlash2";
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
};
class objSpecialWall : public eng::Object<objSpecialWall> {
 public:
  static constexpr const char* kTypeName = "objSpecialWall";
  void onCreate() override;
  void onStep() override;
};

inline constexpr double kGroundHitY = 770;

// The hit spark at (x, y): its own image at that image's default rate, or
// `sprite` in its place (the free projectile's sExplosion2).
objHit& createHitSpark(eng::Engine& engine, double x, double y, std::string_view sprite = {});
objGroundHit& createGroundHit(eng::Engine& engine, double x);
objExplosion& createClashExplosion(eng::Engine& engine, double x, double y);
objFlash2& createFlash(eng::Engine& engine, double x, double y);
objSpecialWall& createSpecialWall(eng::Engine& engine, double x, double y);
void destroySpecialWalls(eng::Engine& engine);

// Defines the runtime types above (once per program) and checks that every
// sprite and sound they use exists in `engine`, stopping with the name if not.
void setupHitting(eng::Engine& engine);

}  // namespace duel
