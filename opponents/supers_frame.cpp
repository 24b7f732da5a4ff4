// The frame the computer opponents' specials share, the heads they fire and
// the registration of all of them.
#include <algorithm>

#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "match/camera.h"
#include "opponents/opponent.h"
#include "opponents/supers.h"
#include "shell/globals.h"

namespace duel::opponent_specials {

namespace {

constexpr std::string_view kChargeUp = "soundDrask";
constexpr std::string_view kDraskHold = "soundDraskHold";
constexpr std::string_view kThalm = "soundThalm";
constexpr std::string_view kTeleport = "soundTeleport";

// The diagonal beam: a drask head climbing 30 px for every 36 across.
constexpr double kDiagonalRise = 103;
constexpr double kDiagonalSpeedX = 36;
constexpr double kDiagonalSpeedY = -30;
constexpr double kDiagonalBodyRise = 15;
constexpr std::string_view kDiagonalHeadLeft = "drask4";
constexpr std::string_view kDiagonalHeadRight = "drask5";
constexpr int kDiagonalTrail = 22;

const specials::SideRules& rules() { return specials::opponentRules(); }

}  // namespace

Action poseOf(int slot) { return slot == 1 ? Action::Special1 : Action::Special2; }

bool enter(Fighter& f, Action pose) {
  f.xspeed = 0;
  f.yspeed = 0;
  if (f.action == pose) return false;
  f.action = pose;
  f.setImage(0);
  return true;
}

void closeUp(Fighter& f, Wall wall, Charge charge) {
  eng::Engine& e = f.engine();
  setCameraMode(e, rules().closeUp);
  if (wall == Wall::Always || !e.exists<objSpecialWall>()) createSpecialWall(e, f.x, f.y);
  if (charge == Charge::Drask) playSound(e, kChargeUp, kSoundPriority);
}

void beginRelease(Fighter& f, int hold, bool cameraBack, Release sound, bool spend) {
  eng::Engine& e = f.engine();
  if (cameraBack) setCameraMode(e, CameraMode::Fight);
  if (spend) f.ki -= kCost;
  if (sound == Release::DraskHold) {
    // Whoever started it.
    const eng::SoundId charge = e.sounds().find(kChargeUp);
    if (charge.valid() && e.audio().playing(charge)) e.audio().stop(charge);
    playSound(e, kDraskHold, kSoundPriority);
  } else {
    playSound(e, kThalm, kSoundPriority);
  }
  f.state = specials::holdOf(rules(), hold);
}

bool aimsRight(const Fighter& f) {
  const Fighter* p1 = specials::otherFighter(f, rules());
  return !(p1 && clearlyBelow(p1->x, f.x));
}

void fireBeam(Fighter& f, const BeamShot& s) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f);
  const double dir = right ? 1 : -1;
  SpecialHead& h = specials::createHead(e, rules(), s.pair, right, f.x + dir * s.head, f.y);
  h.show(e.sprites().require(right ? s.headRight : s.headLeft));
  h.xscale = right ? 1 : s.leftMirror;
  h.hspeed = dir * s.speed;
  h.vspeed = 0;
  h.angle = 0;
  h.aura = e.sprites().require(art::trailSprite(right ? s.trailRight : s.trailLeft));
  h.auraAngle = 0;
  specials::createGlow(e, Side::Opponent, f.x + dir * s.body, f.y, s.bodySprite, right ? 0 : 180);
  createFlash(e, 0, 0);
}

void fireProjectile(Fighter& f, const ProjectileShot& s) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f);
  const double dir = right ? 1 : -1;
  SpecialHead& h = specials::createHead(e, rules(), s.pair, right, f.x + dir * s.dx, f.y + s.dy);
  h.hasAura = false;
  h.show(e.sprites().require(s.sprite));
  if (s.fightersOwnScale) {
    h.xscale = f.xscale;
  } else if (!right) {
    h.xscale = s.leftX;
    h.yscale = s.leftY;
  }
  h.hspeed = dir * s.sx;
  h.vspeed = s.sy;
  if (s.stillOn) {
    h.setImage(*s.stillOn);
    h.imageSpeed = 0;
  }
  if (s.flash) createFlash(e, 0, 0);
}

void fireDiagonal(Fighter& f, double headOffset, double bodyOffset) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f);
  const double dir = right ? 1 : -1;
  const double angle = right ? 40 : 140;
  SpecialHead& h = specials::createHead(e, rules(), 2, right, f.x + dir * headOffset, f.y - kDiagonalRise);
  h.show(e.sprites().require(right ? kDiagonalHeadRight : kDiagonalHeadLeft));
  h.angle = right ? 220 : 140;
  h.hspeed = dir * kDiagonalSpeedX;
  h.vspeed = kDiagonalSpeedY;
  if (right) h.xscale = 1;
  h.aura = e.sprites().require(art::trailSprite(kDiagonalTrail));
  h.auraAngle = angle;
  specials::createGlow(e, Side::Opponent, f.x + dir * bodyOffset, f.y - kDiagonalBodyRise, {}, angle);
  createFlash(e, 0, 0);
}

StateRef stateOf(const BeamRow& row) { return StateRef(&runBeam, row.state, &row); }
StateRef stateOf(const ProjectileRow& row) { return StateRef(&runProjectile, row.state, &row); }
StateRef stateOf(const RushRow& row) { return StateRef(&runRush, row.state, &row); }

double lastImageWaitedFor(const StateRef& s) {
  if (s.fn() == &runBeam) return s.row<BeamRow>()->release;
  if (s.fn() == &runProjectile) {
    const ProjectileRow& r = *s.row<ProjectileRow>();
    return r.placement == Placement::Step ? std::max(r.release, kStepImage) : r.release;
  }
  if (s.fn() == &runRush) {
    double last = 0;
    for (const Event& ev : s.row<RushRow>()->events) {
      const bool endsBefore = ev.when == When::Between || ev.when == When::Span;
      last = std::max(last, ev.when == When::Below ? ev.a - 1 : endsBefore ? std::max(ev.a, ev.b - 1) : ev.a);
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

}  // namespace duel::opponent_specials

namespace duel {

using namespace opponent_specials;

void setupOpponentSpecials(eng::Engine& e) {
  for (const BeamRow& row : beamRows()) registerOpponentMove(stateOf(row));
  for (const ProjectileRow& row : projectileRows()) registerOpponentMove(stateOf(row));
  for (const RushRow& row : rushRows()) registerOpponentMove(stateOf(row));

  auto& sprites = e.sprites();
  for (const BeamRow& row : beamRows()) {
    const BeamShot& s = row.shot;
    for (std::string_view name : {s.headLeft, s.headRight}) sprites.require(name);
    for (int trail : {s.trailLeft, s.trailRight}) sprites.require(art::trailSprite(trail));
    if (!s.bodySprite.empty()) sprites.require(s.bodySprite);
  }
  for (const ProjectileRow& row : projectileRows()) sprites.require(row.shot.sprite);
  for (const RushRow& row : rushRows())
    for (const Event& ev : row.events)
      if (ev.what == Do::Hitbox || ev.what == Do::HitboxOrDrain) sprites.require(ev.hit.shape);
  for (std::string_view name : {kDiagonalHeadLeft, kDiagonalHeadRight, art::trailSprite(kDiagonalTrail)})
    sprites.require(name);
  for (std::string_view name : {kChargeUp, kDraskHold, kThalm, kTeleport}) e.sounds().require(name);
}

}  // namespace duel
