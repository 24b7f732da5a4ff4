/*
 * Defines the runtime types of the hitting objects and effects from constant tables, and gives
 * most of them their per-frame behaviour. The tables become types once, on first use, and every
 * lookup by kind, side, role or pair member then reads that one shared set of pointers. A create
 * function asks the engine for an instance, whose factory fills in its identity; onCreate reads
 * that identity, and the create function sets shape, rate or speed afterwards. From then on steps,
 * timers and collisions decide when the object goes. setupHitting forces the definitions and
 * checks the sprites and sounds, so it belongs before the first fight.
 */
#include "fighter/hitting.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "arena/camera_mode.h"
#include "arena/globals.h"
#include "arena/walls.h"
#include "art/catalogue.h"
#include "fighter/record.h"
#include "fighter/shown_at.h"
#include "fighter/power_objects.h"

namespace duel {

namespace {

constexpr int kMissSoundPriority = 0;  // the lower of the game's two
constexpr int kLifeTimer = 0;
// Subtracting kFlashFade over and over leaves rounding residue, so an opacity this close to zero
// counts as zero.
constexpr double kImageTolerance = 1e-6;

constexpr double kBurstSize = 0.5;
constexpr eng::Color kBurstColor{255, 255, 0};

// Images per second divided by frames per second gives images per frame, the unit imageSpeed
// takes.
constexpr double kGroundHitRate = 16.0 / eng::kFramesPerSecond;
constexpr double kClashRate = 12.0 / eng::kFramesPerSecond;
constexpr double kFlashFade = 0.03;
constexpr double kFlashWrap = 0.9;
// The flash lies over everything else in the room; the HUD is on its own layer.
constexpr int kFlashDepth = -10000;

using K = HitKind;
constexpr auto P1 = Side::PlayerOne;
constexpr auto OP = Side::Opponent;

// In the order of HitKind. Player one's eventless kinds stay until they hit.
// The opponent side's go silently after a life of their own, in every camera
// mode, so that one which missed no longer keeps the later moves of its kind
// from striking: the plain kinds after 10 frames, like the slam. A special kind
// lives at least as long as any rush that makes one waits before looking for
// the hurt it gives, or the rush could miss what would have hit:
//   objHitbox1Special         every rush looks an image later, at most 3 frames:
//                             10, as the plain kinds;
//   objPlayer2Hitbox2Special  player two's Fighter2 hits on image 4 and looks on
//                             image 8 at 8 images a second: 15 frames;
//   objPlayer2Hitbox4Special  player two's Fighter1 hits on image 10 and looks
//                             from image 12 at 8 images a second, 7 frames: 10.
constexpr std::array<HitKindInfo, kHitKindCount> kHitKinds{{
    //                            side life  miss sound    camera test
    {K::objHitbox,                "objHitbox",                P1, 10, "soundMiss1", true},
    {K::objHitboxSpecial,         "objHitboxSpecial",         P1, 0,  "",           false},
    {K::objHitbox2,               "objHitbox2",               P1, 10, "soundMiss2", true},
    {K::objHitbox2Special,        "objHitbox2Special",        P1, 30, "soundMiss2", true},
    {K::objHitbox3,               "objHitbox3",               P1, 10, "soundMiss3", true},
    {K::objHitbox4,               "objHitbox4",               P1, 0,  "",           false},
    {K::objHitbox4Special,        "objHitbox4Special",        P1, 0,  "",           false},
    {K::objHitbox1,               "objHitbox1",               OP, 10, "",           false},
    {K::objHitbox1Special,        "objHitbox1Special",        OP, 10, "",           false},
    {K::objPlayer2Hitbox2,        "objPlayer2Hitbox2",        OP, 10, "",           false},
    {K::objPlayer2Hitbox2Special, "objPlayer2Hitbox2Special", OP, 15, "",           false},
    {K::objPlayer2Hitbox3,        "objPlayer2Hitbox3",        OP, 10, "",           false},
    {K::objPlayer2Hitbox4,        "objPlayer2Hitbox4",        OP, 10, "soundMiss3", false},
    {K::objPlayer2Hitbox4Special, "objPlayer2Hitbox4Special", OP, 10, "",           false},
}};

// hitKindInfo and hitKindType use the enum value as an index, so row k must describe kind k.
// Swapping two rows stops the build here instead of giving a hitbox another kind's life and sound.
constexpr bool hitKindsInOrder() {
  for (int k = 0; k < kHitKindCount; ++k)
    if (static_cast<int>(kHitKinds[static_cast<std::size_t>(k)].kind) != k) return false;
  return true;
}
static_assert(hitKindsInOrder());

struct BlastInfo {
  std::string_view name;
  Side side;
  int direction;
  BlastKind bursts;  // the other side's blast flying the opposite way
};
// Rows stand in BlastKind order, because buildTypes casts the row index to the kind and
// direction() indexes with it. The bursts column pairs the rows both ways: objBullet1 flies right
// and names objBullet4, which flies left and names objBullet1.
constexpr std::array<BlastInfo, 4> kBlasts{{
    {"objBullet1", P1, +1, BlastKind::objBullet4},
    {"objBullet2", P1, -1, BlastKind::objBullet3},
    {"objBullet3", OP, +1, BlastKind::objBullet2},
    {"objBullet4", OP, -1, BlastKind::objBullet1},
}};

using R = SpecialRole;
// Columns are name, side, role and pair member. Types::specials takes its size from this table and
// keeps its order.
constexpr std::array<SpecialTypeInfo, 18> kSpecials{{
    {"objPlayer1Special1", P1, R::Head, 1},     {"objPlayer1Special2", P1, R::Head, 2},
    {"objPlayer1Special3", P1, R::Head, 3},     {"objPlayer1Special4", P1, R::Head, 4},
    {"objPlayer1Special", P1, R::Glow, 0},
    {"objPlayer1Special1Aura", P1, R::Aura, 1}, {"objPlayer1Special2Aura", P1, R::Aura, 2},
    {"objPlayer1Special3Aura", P1, R::Aura, 3}, {"objPlayer1Special4Aura", P1, R::Aura, 4},
    {"objPlayer2Special1", OP, R::Head, 1},     {"objPlayer2Special2", OP, R::Head, 2},
    {"objPlayer2Special3", OP, R::Head, 3},     {"objPlayer2Special4", OP, R::Head, 4},
    {"objPlayer2Special", OP, R::Glow, 0},
    {"objPlayer2Special1Aura", OP, R::Aura, 1}, {"objPlayer2Special2Aura", OP, R::Aura, 2},
    {"objPlayer2Special3Aura", OP, R::Aura, 3}, {"objPlayer2Special4Aura", OP, R::Aura, 4},
}};

constexpr std::size_t sideIndex(Side s) { return s == Side::PlayerOne ? 0 : 1; }
constexpr Side otherSide(Side s) { return s == Side::PlayerOne ? Side::Opponent : Side::PlayerOne; }

// Pointers to the defined types. Arrays of two are indexed by sideIndex, player one first;
// hitboxes and blasts by their enum value; the inner arrays of heads and auras by pair member less
// one.
struct Types {
  std::array<const eng::ObjectType*, 2> roots{};
  std::array<const eng::ObjectType*, kHitKindCount> hitboxes{};
  std::array<const eng::ObjectType*, 4> blasts{};
  std::array<const eng::ObjectType*, 2> specialParents{};
  std::array<const eng::ObjectType*, kSpecials.size()> specials{};
  std::array<std::array<const eng::ObjectType*, 4>, 2> heads{};
  std::array<const eng::ObjectType*, 2> glows{};
  std::array<std::array<const eng::ObjectType*, 4>, 2> auras{};
};

const Types& types();

// Only the class is chosen here. The caller fills in side, role and pair member, so a new role
// needs a case here, in buildTypes and in specialType.
std::unique_ptr<SpecialObject> makeSpecial(SpecialRole role) {
  switch (role) {
    case SpecialRole::Head: return std::make_unique<SpecialHead>();
    case SpecialRole::Glow: return std::make_unique<SpecialGlow>();
    case SpecialRole::Aura: return std::make_unique<SpecialAura>();
  }
  // Reached only by a value outside the enum; kSpecials holds none.
  return nullptr;
}

// What a blast does on touching something it bursts on: the effect where the
// pictures meet, and gone.
void burstOn(Blast& blast, BodyPoint at) {
  burstAt(blast.engine(), at.x, at.y);
  blast.destroy();
}

// The handlers are keyed by types looked up through blastType and specialParent, which read
// types(). This therefore has to run after buildTypes has returned: entering a static's
// initialisation again from within itself is undefined behaviour.
void declareBlast(eng::ObjectType& type, const BlastInfo& info) {
  // Another blast, or a special-move object: on the picture touched.
  type.onCollision(blastType(info.bursts), [](eng::Instance& self, eng::Instance& other) {
    burstOn(static_cast<Blast&>(self), shownAt(other));
  });
  // Declared against the other side's parent type, the common parent of its heads, glows and aura
  // pieces, so no handler per type is needed.
  type.onCollision(specialParent(otherSide(info.side)), [](eng::Instance& self, eng::Instance& other) {
    burstOn(static_cast<Blast&>(self), shownAt(other));
  });
  // Stage walls and floor: on the face the piece's origin keeps, as high as
  // the blast shows.
  type.onCollision(eng::typeOf<objPared>(), [](eng::Instance& self, eng::Instance& other) {
    burstOn(static_cast<Blast&>(self), {other.x, shownAt(self).y});
  });
  // The fighter's own handler makes the effect and applies the hit.
  const eng::ObjectType& fighter =
      info.side == Side::PlayerOne ? eng::typeOf<objPlayer2>() : eng::typeOf<objPlayer1>();
  type.onCollision(fighter, [](eng::Instance& self, eng::Instance&) { self.destroy(); });
}

// Parents come before children, since define takes the parent's pointer: first the side roots,
// then hitboxes and blasts, then the special parents and their types. Roots and special parents
// get no factory, as they serve only as common ancestors.
Types buildTypes() {
  Types t;
  t.roots[0] = &eng::ObjectType::define("objPlayer1Hitting", nullptr, nullptr);
  t.roots[1] = &eng::ObjectType::define("objPlayer2Hitting", nullptr, nullptr);

  for (std::size_t k = 0; k < kHitKinds.size(); ++k) {
    const HitKindInfo& info = kHitKinds[k];
    // The factory keeps a reference to the table row, which works because the table lives as long
    // as the program. It must set kind itself, as Hitbox::onCreate reads it to find the life.
    t.hitboxes[k] = &eng::ObjectType::define(std::string(info.name), t.roots[sideIndex(info.side)], [&info] {
      auto h = std::make_unique<Hitbox>();
      h->kind = info.kind;
      h->side = info.side;
      return h;
    });
  }

  for (std::size_t k = 0; k < kBlasts.size(); ++k) {
    const BlastInfo& info = kBlasts[k];
    const auto kind = static_cast<BlastKind>(k);
    // kind is a local of the loop body and is captured by value; info refers to the static table
    // and can be captured by reference.
    t.blasts[k] = &eng::ObjectType::define(
        std::string(info.name), t.roots[sideIndex(info.side)],
        [&info, kind] {
          auto b = std::make_unique<Blast>();
          b->kind = kind;
          b->side = info.side;
          return b;
        },
        [&info](eng::ObjectType& type) { declareBlast(type, info); });
  }

  // Only player one's parent declares the clash, so a meeting of both sides' specials is handled
  // from one side.
  t.specialParents[0] = &eng::ObjectType::define("objSpecial_Parent", t.roots[0], nullptr, declareClash);
  t.specialParents[1] = &eng::ObjectType::define("objSpecial2_Parent", t.roots[1], nullptr);
  for (std::size_t k = 0; k < kSpecials.size(); ++k) {
    const SpecialTypeInfo& info = kSpecials[k];
    const std::size_t s = sideIndex(info.side);
    const eng::ObjectType& type =
        eng::ObjectType::define(std::string(info.name), t.specialParents[s], [&info]() -> std::unique_ptr<eng::Instance> {
          std::unique_ptr<SpecialObject> o = makeSpecial(info.role);
          o->side = info.side;
          o->role = info.role;
          o->pairMember = info.pairMember;
          return o;
        });
    t.specials[k] = &type;
    // Members 1 to 4 become slots 0 to 3. A glow's 0 wraps round to a huge number, but the Glow
    // case does not use it as an index.
    const auto member = static_cast<std::size_t>(info.pairMember - 1);
    switch (info.role) {
      case SpecialRole::Head: t.heads[s][member] = &type; break;
      case SpecialRole::Glow: t.glows[s] = &type; break;
      case SpecialRole::Aura: t.auras[s][member] = &type; break;
    }
  }
  return t;
}

// Built on the first call and shared by the whole program, not held per engine.
const Types& types() {
  static const Types t = buildTypes();
  return t;
}

// Ends the program, so callers can use the value after their check, and specialType needs no
// return after its switch.
[[noreturn]] void badArgument(const char* what, int value) {
  std::fprintf(stderr, "duel: %s %d is out of range\n", what, value);
  std::abort();
}

std::size_t memberIndex(int n) {
  if (n < 1 || n > 4) badArgument("special-move pair member", n);
  return static_cast<std::size_t>(n - 1);
}

}  // namespace

const eng::ObjectType& hittingRoot(Side side) { return *types().roots[sideIndex(side)]; }

// ------------------------------------------------------------------ hitboxes

const HitKindInfo& hitKindInfo(HitKind kind) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kHitKindCount) badArgument("hit kind", k);
  return kHitKinds[static_cast<std::size_t>(k)];
}

const eng::ObjectType& hitKindType(HitKind kind) {
  // Called for its range check alone; the row it returns is not needed.
  hitKindInfo(kind);
  return *types().hitboxes[static_cast<std::size_t>(kind)];
}

// A life of 0 starts no timer, so such a hitbox stays until something else destroys it.
void Hitbox::onCreate() {
  const HitKindInfo& info = hitKindInfo(kind);
  if (info.life > 0) setTimer(kLifeTimer, info.life);
}

// Removal here bypasses onTimer, so a hitbox cut off by a camera change makes no miss sound.
void Hitbox::onStep() {
  if (hitKindInfo(kind).removedOutsideFight && cameraMode(engine()) != CameraMode::Fight) destroy();
}

// A hitbox still present when its life runs out has missed. objHitbox, for example, plays
// soundMiss1 after 10 frames and goes, while objHitbox1 goes after the same time in silence.
void Hitbox::onTimer(int index) {
  if (index != kLifeTimer) return;
  const HitKindInfo& info = hitKindInfo(kind);
  if (info.life <= 0) return;
  if (!info.missSound.empty()) playSound(engine(), info.missSound, kMissSoundPriority);
  destroy();
}

Hitbox& createHitbox(eng::Engine& engine, HitKind kind, double x, double y, eng::SpriteId shape, double rate,
                     double xscale, std::optional<double> startImage) {
  // The cast holds because each type in the hitboxes array has a factory that makes a Hitbox.
  // Shape, rate and scale are set only after create, so onCreate cannot rely on them.
  auto& h = static_cast<Hitbox&>(engine.create(hitKindType(kind), x, y));
  h.setSprite(shape);
  h.imageSpeed = rate;
  h.xscale = xscale;
  // Set after the sprite, since an image number refers to the sprite's own images.
  if (startImage) h.setImage(*startImage);
  return h;
}

bool hitboxExists(const eng::Engine& engine, HitKind kind) { return engine.exists(hitKindType(kind)); }

// ------------------------------------------------------------------ blasts

const eng::ObjectType& blastType(BlastKind kind) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= 4) badArgument("blast kind", k);
  return *types().blasts[static_cast<std::size_t>(k)];
}

// Not range-checked: the factory sets kind from the row index, and it must not be changed to
// anything outside 0 to 3.
int Blast::direction() const { return kBlasts[static_cast<std::size_t>(kind)].direction; }

void Blast::onCreate() {
  setSpriteWithRate(engine().sprites().require(art::names::kBullet[static_cast<std::size_t>(kind)]));
}

// The speed is written anew every step, so a blast halts as soon as the camera leaves the fight
// and resumes when it returns. objBullet2, with direction -1, gets -30. Any other speed given to a
// blast lasts only until its next step.
void Blast::onStep() { hspeed = cameraMode(engine()) == CameraMode::Fight ? kBlastSpeed * direction() : 0; }

Blast& createBlast(eng::Engine& engine, BlastKind kind, double x, double y, double startSpeed) {
  auto& b = static_cast<Blast&>(engine.create(blastType(kind), x, y));
  b.hspeed = startSpeed;
  // Used as given, sign included: a blast flying left needs a negative startSpeed from the caller.
  return b;
}

void burstAt(eng::Engine& engine, double x, double y) { engine.explosion(x, y, kBurstSize, kBurstColor); }

// ------------------------------------------------------------------ special-move objects

void SpecialGlow::onCreate() { setSpriteWithRate(engine().sprites().require(art::names::kHandGlow)); }

std::span<const SpecialTypeInfo> specialTypeInfos() { return kSpecials; }

const eng::ObjectType& specialType(const SpecialTypeInfo& info) {
  const std::size_t s = sideIndex(info.side);
  switch (info.role) {
    case SpecialRole::Head: return *types().heads[s][memberIndex(info.pairMember)];
    case SpecialRole::Glow: return *types().glows[s];
    case SpecialRole::Aura: return *types().auras[s][memberIndex(info.pairMember)];
  }
  badArgument("special-move role", static_cast<int>(info.role));
}

const eng::ObjectType& specialParent(Side side) { return *types().specialParents[sideIndex(side)]; }
const eng::ObjectType& specialHeadType(Side side, int n) { return *types().heads[sideIndex(side)][memberIndex(n)]; }
const eng::ObjectType& specialGlowType(Side side) { return *types().glows[sideIndex(side)]; }
const eng::ObjectType& specialAuraType(Side side, int n) { return *types().auras[sideIndex(side)][memberIndex(n)]; }

bool pairHeadExists(const eng::Engine& engine, Side side, int hold) {
  if (hold != 1 && hold != 2) badArgument("special hold", hold);
  // Hold 1 tests heads 1 and 2, hold 2 tests heads 3 and 4; one of the two is enough.
  const int first = hold == 1 ? 1 : 3;
  return engine.exists(specialHeadType(side, first)) || engine.exists(specialHeadType(side, first + 1));
}

// The parents have no factory, so this relies on exists counting instances of child types.
bool anySpecialObject(const eng::Engine& engine) {
  return engine.exists(specialParent(Side::PlayerOne)) || engine.exists(specialParent(Side::Opponent));
}

// ------------------------------------------------------------------ effects

void objHit::onCreate() { setSpriteWithRate(engine().sprites().require(art::names::kHitSpark)); }

void objGroundHit::onCreate() { setSpriteWithRate(engine().sprites().require(art::names::kGroundHit)); }
// Replaces the sprite's own rate, which onCreate set, from the first step on.
void objGroundHit::onStep() { imageSpeed = kGroundHitRate; }

void objExplosion::onCreate() { setSpriteWithRate(engine().sprites().require(art::names::kClash)); }
void objExplosion::onStep() { imageSpeed = kClashRate; }

void objFlash2::onCreate() {
  setSpriteWithRate(engine().sprites().require(art::names::kFlash));
  alpha = 1;
  depth = kFlashDepth;
}

// The opacity falls from 1 by 0.03 a step. After 33 steps it is 0.01, and the next step would make
// it negative, so it jumps to 0.9. From there 30 steps bring it to zero within the tolerance, and
// the pulse repeats every 30 steps. The flash ends once no special-move object of either side is
// left, so one created with none in play goes on its first step.
void objFlash2::onStep() {
  alpha -= kFlashFade;
  if (alpha <= kImageTolerance) alpha = kFlashWrap;
  if (!anySpecialObject(engine())) destroy();
}

void objFlash2::onDraw(eng::Draw& d) {
  if (!sprite().valid()) return;
  const eng::SpriteDef& def = engine().sprites().get(sprite());
  // The size divides the view's size below, so an empty picture is left undrawn.
  if (def.width <= 0 || def.height <= 0) return;
  const eng::View& v = engine().view();
  const double sx = v.w / def.width;
  const double sy = v.h / def.height;
  // The sprite is placed by its origin, so the scaled origin is added to put its top left corner
  // on the view's. With a view 800 wide and a picture 400 wide whose origin is at 200, sx is 2 and
  // the picture is drawn at v.x + 400, covering v.x to v.x + 800.
  d.sprite(sprite(), image(), v.x + def.originX * sx, v.y + def.originY * sy, sx, sy, 0, tint, alpha);
}

void objSpecialWall::onCreate() { setSpriteWithRate(engine().sprites().require(art::names::kSpecialWall)); }

// The wall takes the position of the fighter the camera follows, and stays where it is if that
// fighter does not exist. The return to the fight removes it; the intro leaves it alone.
void objSpecialWall::onStep() {
  eng::Engine& e = engine();
  switch (cameraMode(e)) {
    case CameraMode::FollowPlayerOne:
      if (const objPlayer1* p = playerOne(e)) {
        x = p->x;
        y = p->y;
      }
      break;
    case CameraMode::FollowOpponent:
      if (const objPlayer2* p = opponent(e)) {
        x = p->x;
        y = p->y;
      }
      break;
    case CameraMode::Fight: destroy(); break;
    case CameraMode::Intro: break;
  }
}

objHit& createHitSpark(eng::Engine& engine, double x, double y, std::string_view sprite) {
  auto& h = engine.create<objHit>(x, y);
  // onCreate has already given the spark its default image; a name passed in replaces both image
  // and rate, and an empty one leaves them.
  if (!sprite.empty()) h.setSpriteWithRate(engine.sprites().require(sprite));
  return h;
}

objGroundHit& createGroundHit(eng::Engine& engine, double x) { return engine.create<objGroundHit>(x, kGroundHitY); }

objExplosion& createClashExplosion(eng::Engine& engine, double x, double y) {
  return engine.create<objExplosion>(x, y);
}

objFlash2& createFlash(eng::Engine& engine, double x, double y) { return engine.create<objFlash2>(x, y); }

objSpecialWall& createSpecialWall(eng::Engine& engine, double x, double y) {
  return engine.create<objSpecialWall>(x, y);
}

void destroySpecialWalls(eng::Engine& engine) { engine.destroyAll(eng::typeOf<objSpecialWall>()); }

void setupHitting(eng::Engine& engine) {
  // The calls down to objSpecialWall are made for their effect of defining the types, and their
  // results are dropped. types() builds nothing on a second call, but the sprite and sound checks
  // below run for each engine passed in.
  types();
  eng::typeOf<objHit>();
  eng::typeOf<objGroundHit>();
  eng::typeOf<objExplosion>();
  eng::typeOf<objFlash2>();
  eng::typeOf<objSpecialWall>();

  const eng::Sprites& sprites = engine.sprites();
  for (std::string_view name : art::names::kBullet) sprites.require(name);
  for (std::string_view name : {art::names::kHitSpark, art::names::kProjectileHit, art::names::kGroundHit,
                                art::names::kClash, art::names::kFlash, art::names::kSpecialWall,
                                art::names::kHandGlow})
    sprites.require(name);
  for (const HitKindInfo& info : kHitKinds)
    if (!info.missSound.empty()) engine.sounds().require(info.missSound);
}

}  // namespace duel
