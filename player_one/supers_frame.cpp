// The frame every special of player one shares, the heads it fires and the
// registration of all of them.
#include <algorithm>

#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "player_one/slots.h"
#include "player_one/supers.h"

#include "shell/globals.h"

namespace duel::player_one::specials {

namespace {

constexpr std::string_view kChargeUp = "soundDrask";
constexpr std::string_view kDraskHold = "soundDraskHold";
constexpr std::string_view kThalm = "soundThalm";
constexpr std::string_view kTeleport = "soundTeleport";

// The diagonal beam: a drask head climbing 30 px for every 36 across.
constexpr double kDiagonalRise = 103;
constexpr double kDiagonalSpeedX = 36;
constexpr double kDiagonalSpeedY = -30;
constexpr double kDiagonalGlowRise = 15;
constexpr std::string_view kDiagonalHeadRight = "drask5";
constexpr std::string_view kDiagonalHeadLeft = "drask4";
constexpr std::string_view kDiagonalTrail = "draskTrailRight";

namespace shared = duel::specials;

objPlayer1* asPlayerOne(Fighter& f) { return dynamic_cast<objPlayer1*>(&f); }

int pairNumber(Slot pair) { return pair == Slot::One ? 1 : 2; }
int member(Slot pair, bool right) { return shared::headMember(shared::playerOneRules(), pairNumber(pair), right); }

SpecialHead& createHead(eng::Engine& e, Slot pair, bool right, double x, double y) {
  return shared::createHead(e, shared::playerOneRules(), pairNumber(pair), right, x, y);
}

// The head's image; the left-hand head of a special-1 pair keeps the rate it starts with.
void showOnHead(SpecialHead& h, Slot pair, bool right, eng::SpriteId sprite) {
  if (member(pair, right) == 2)
    h.setSprite(sprite);
  else
    h.setSpriteWithRate(sprite);
}

SpecialGlow& createGlow(eng::Engine& e, double x, double y, std::string_view sprite, double angle) {
  return shared::createGlow(e, Side::PlayerOne, x, y, sprite, angle);
}

}  // namespace

Action poseOf(Slot s) { return s == Slot::One ? Action::Special1 : Action::Special2; }
StateRef holdOf(Slot s) { return s == Slot::One ? states::PlayerState_Special1Hold : states::PlayerState_Special2Hold; }

Fighter* other(const Fighter& f) { return opponent(f.engine()); }

bool opponentToTheRight(const Fighter& f) {
  const Fighter* o = other(f);
  return o && clearlyAbove(o->x, f.x);
}

bool blockedAt(const Fighter& f, double x, double y) { return duel::specials::blockedAt(f, x, y); }

void placeAcross(Fighter& f, double probe, double ifWall, double otherwise) {
  const Fighter* o = other(f);
  if (!o) return;
  const bool wall = blockedAt(f, o->x + probe, f.y);
  const double chosen = o->x + (wall ? ifWall : otherwise);
  const double fallback = o->x + (wall ? otherwise : ifWall);
  f.y = o->y;
  // Never inside a wall: the other side of the opponent, if that one is clear.
  f.x = blockedAt(f, chosen, f.y) && !blockedAt(f, fallback, f.y) ? fallback : chosen;
}

bool specialFrame(Fighter& f, Slot slot, Stop stop, Entry entry) {
  eng::Engine& e = f.engine();
  f.xspeed = 0;
  if (stop == Stop::Both) f.yspeed = 0;
  const Action pose = poseOf(slot);
  if (f.action == pose) return false;
  f.action = pose;
  f.setImage(0);
  setCameraMode(e, CameraMode::FollowPlayerOne);
  if (!e.exists<objSpecialWall>()) createSpecialWall(e, f.x, f.y);
  switch (entry) {
    case Entry::None: break;
    case Entry::ChargeUp: playSound(e, kChargeUp, kSoundPriority); break;
    case Entry::TeleportSet:
      if (objPlayer1* p = asPlayerOne(f)) e.audio().play(p->sspecial1, kSoundPriority);
      playSound(e, kChargeUp, kSoundPriority);
      playSound(e, kTeleport, kSoundPriority);
      break;
  }
  return true;
}

void beginRelease(Fighter& f, Slot hold, Release sound, bool spend) {
  eng::Engine& e = f.engine();
  if (spend) f.ki -= kCost;
  if (sound == Release::Drask) {
    // Whoever started it, the opponent's own charge-up too.
    const eng::SoundId charge = e.sounds().find(kChargeUp);
    if (charge.valid() && e.audio().playing(charge)) e.audio().stop(charge);
    playSound(e, kDraskHold, kSoundPriority);
  } else {
    playSound(e, kThalm, kSoundPriority);
  }
  f.state = holdOf(hold);
}

void playSound2(Fighter& f) {
  if (objPlayer1* p = asPlayerOne(f)) f.engine().audio().play(p->sspecial1hold, kSoundPriority);
}

void fireBeam(Fighter& f, Slot pair, const BeamShot& s) {
  eng::Engine& e = f.engine();
  const bool right = opponentToTheRight(f);
  const double dir = right ? 1 : -1;
  SpecialHead& h = createHead(e, pair, right, f.x + dir * s.head, f.y);
  showOnHead(h, pair, right, e.sprites().require(right ? s.headRight : s.headLeft));
  h.xscale = !right && s.mirrorLeft ? -1 : 1;
  h.hspeed = dir * s.speed;
  h.vspeed = 0;
  h.angle = 0;
  h.aura = e.sprites().require(right ? s.trailRight : s.trailLeft);
  h.auraAngle = 0;
  createGlow(e, f.x + dir * s.glow, f.y, s.glowSprite, right ? 0 : 180);
  if (s.flash) createFlash(e, 0, 0);
}

void fireProjectile(Fighter& f, Slot pair, const ProjectileShot& s) {
  eng::Engine& e = f.engine();
  const bool right = opponentToTheRight(f);
  const double dir = right ? 1 : -1;
  SpecialHead& h = createHead(e, pair, right, f.x + dir * s.dx, f.y + s.dy);
  h.hasAura = false;
  showOnHead(h, pair, right, e.sprites().require(s.sprite));
  switch (right ? s.right : s.left) {
    case Mirror::None: h.xscale = 1; break;
    case Mirror::Mirrored: h.xscale = -1; break;
    case Mirror::FightersOwn: h.xscale = f.xscale; break;
  }
  h.yscale = s.upsideDown ? -1 : 1;
  h.hspeed = dir * s.sx;
  h.vspeed = s.sy;
  if (s.stillOn) {
    h.setImage(*s.stillOn);
    h.imageSpeed = 0;
  }
  if (s.flash) createFlash(e, 0, 0);
}

void fireDiagonal(Fighter& f, double headOffset, double glowOffset) {
  eng::Engine& e = f.engine();
  const bool right = opponentToTheRight(f);
  const double dir = right ? 1 : -1;
  const double angle = right ? 40 : 140;
  SpecialHead& h = createHead(e, Slot::Two, right, f.x + dir * headOffset, f.y - kDiagonalRise);
  showOnHead(h, Slot::Two, right, e.sprites().require(right ? kDiagonalHeadRight : kDiagonalHeadLeft));
  h.angle = right ? 220 : 140;
  h.hspeed = dir * kDiagonalSpeedX;
  h.vspeed = kDiagonalSpeedY;
  h.aura = e.sprites().require(kDiagonalTrail);
  h.auraAngle = angle;
  createGlow(e, f.x + dir * glowOffset, f.y - kDiagonalGlowRise, {}, angle);
  createFlash(e, 0, 0);
}

StateRef stateOf(const BeamRow& row) { return StateRef(&runBeam, row.state, &row); }
StateRef stateOf(const ProjectileRow& row) { return StateRef(&runProjectile, row.state, &row); }
StateRef stateOf(const RushRow& row) { return StateRef(&runRush, row.state, &row); }

double lastImageWaitedFor(const StateRef& s) {
  if (s.fn() == &runBeam) return s.row<BeamRow>()->release;
  if (s.fn() == &runProjectile) return s.row<ProjectileRow>()->release;
  if (s.fn() == &runRush) {
    double last = 0;
    for (const Event& ev : s.row<RushRow>()->events) {
      const bool endsBefore = ev.when == When::Between || ev.when == When::Span;
      last = std::max(last, endsBefore ? std::max(ev.a, ev.b - 1) : ev.a);
    }
    return last;
  }
  return 0;
}

std::optional<Action> poseOfSpecial(const StateRef& s) {
  if (s.fn() == &runBeam) return poseOf(s.row<BeamRow>()->slot);
  if (s.fn() == &runProjectile) return poseOf(s.row<ProjectileRow>()->slot);
  if (s.fn() == &runRush) return poseOf(s.row<RushRow>()->slot);
  return std::nullopt;
}

}  // namespace duel::player_one::specials

namespace duel {

using namespace player_one::specials;

void registerPlayerOneSpecials() {
  for (const BeamRow& row : beamRows()) player_one::registerMoveState(stateOf(row));
  for (const ProjectileRow& row : projectileRows()) player_one::registerMoveState(stateOf(row));
  for (const RushRow& row : rushRows()) player_one::registerMoveState(stateOf(row));
}

void requireSpecialArt(const eng::Engine& e) {
  auto& sprites = e.sprites();
  for (const BeamRow& row : beamRows()) {
    const BeamShot& s = row.shot;
    for (std::string_view name : {s.headRight, s.headLeft, s.trailRight, s.trailLeft}) sprites.require(name);
    if (!s.glowSprite.empty()) sprites.require(s.glowSprite);
  }
  for (const ProjectileRow& row : projectileRows()) sprites.require(row.shot.sprite);
  for (const RushRow& row : rushRows())
    for (const Event& ev : row.events)
      if (ev.what == Do::Strike || ev.what == Do::StrikeOrWait) sprites.require(ev.hit.shape);
  for (std::string_view name : {kDiagonalHeadRight, kDiagonalHeadLeft, kDiagonalTrail}) sprites.require(name);
  for (std::string_view name : {kChargeUp, kDraskHold, kThalm, kTeleport}) e.sounds().require(name);
}

}  // namespace duel
