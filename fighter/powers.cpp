/*
 * Plays the special moves from table rows: held beams, free projectiles, and rushes made of a list
 * of timed events. The first frame of a move sets the pose and closes up the camera; later frames
 * may place the fighter, and the release switches it to a hold state and fires. Shots are aimed by
 * where the two fighters stand at that moment, so every placement has to come before firing. In a
 * rush, events run in table order and one that leaves the state ends the list. The functions at
 * the end read the same rows to tell a move's pose, the last image it waits for and the art it
 * needs.
 */
#include "fighter/powers.h"

#include <algorithm>

#include "arena/globals.h"
#include "arena/walls.h"
#include "art/catalogue.h"
#include "fighter/shown_at.h"
#include "fighter/generic_states.h"
#include "fighter/power_objects.h"

namespace duel::specials {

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
constexpr int kDiagonalTrail = 22;

double heldSpeed(const SideRules& rules, double speed) { return rules.heldSpeed ? rules.heldSpeed(speed) : speed; }

}  // namespace

const StateRef& holdOf(const SideRules& rules, int pair) { return pair == 1 ? rules.hold1 : rules.hold2; }

Fighter* otherFighter(const Fighter& f, const SideRules& rules) {
  if (rules.side == Side::PlayerOne) return opponent(f.engine());
  return playerOne(f.engine());
}

bool otherIn(const Fighter& f, const SideRules& rules, const StateRef& s) {
  const Fighter* o = otherFighter(f, rules);
  return o && o->state == s;
}

// Pair 1 owns heads 1 and 2, pair 2 owns 3 and 4, and the direction picks within the pair: where
// the first member flies right, pair 2 fired to the left gives 3 + 1 = 4.
int headMember(const SideRules& rules, int pair, bool right) {
  const bool first = right == rules.firstMemberFliesRight;
  return (pair == 1 ? 1 : 3) + (first ? 0 : 1);
}

// The side's rule matters only when neither fighter is clearly to one side, or when there is no
// other fighter; otherwise both kinds of side aim at the other's x.
bool aimsRight(const Fighter& f, const SideRules& rules) {
  const Fighter* o = otherFighter(f, rules);
  if (!o) return rules.levelAimsRight;
  return rules.levelAimsRight ? !clearlyBelow(o->x, f.x) : clearlyAbove(o->x, f.x);
}

// A scale of 1 faces left: with the other at 200 and this fighter at 300 it becomes 1. At equal x
// it becomes -1.
void faceOther(Fighter& f, const Fighter& other) { f.xscale = clearlyBelow(other.x, f.x) ? 1 : -1; }

// Takes a point measured from the fighter's own position and passes it through chestAt here, so
// callers must not convert it first.
SpecialHead& createHead(eng::Engine& e, const SideRules& rules, int pair, bool right, double x, double y) {
  const BodyPoint at = chestAt(x, y);
  return static_cast<SpecialHead&>(e.create(specialHeadType(rules.side, headMember(rules, pair, right)), at.x, at.y));
}

// An empty sprite name leaves the glow with the image it was created with; only the angle is then
// set.
SpecialGlow& createGlow(eng::Engine& e, Side side, double x, double y, std::string_view sprite, double angle) {
  const BodyPoint at = chestAt(x, y);
  auto& g = static_cast<SpecialGlow&>(e.create(specialGlowType(side), at.x, at.y));
  if (!sprite.empty()) g.setSpriteWithRate(e.sprites().require(sprite));
  g.angle = angle;
  return g;
}

bool blockedAt(const Fighter& f, double x, double y) {
  return f.engine().placeMeeting(f, x, y, eng::typeOf<objPared>()) != nullptr;
}

// Returns x itself when it is free, or when no free place turns up within a room's width of steps.
// In a room 800 wide, x 790 with a wall down to 771 gives 770.
double clearOfWalls(const Fighter& f, double x, double y) {
  if (!blockedAt(f, x, y)) return x;
  const double middle = f.engine().roomWidth() / 2.0;
  const double toward = x < middle ? 1 : -1;
  // A pixel at a time: walls are a few dozen pixels thick.
  for (int step = 1; step <= f.engine().roomWidth(); ++step) {
    const double at = x + toward * step;
    if (!blockedAt(f, at, y)) return at;
  }
  return x;
}

// The probe is made at the fighter's old height, before y is taken over, while the landing places
// are tested at the new one. With the other at 500, probe 100 and offsets 30 and -30, a wall at
// 600 chooses 530 and falls back to 470 only if 530 is blocked and 470 is free.
void placeAcross(Fighter& f, const SideRules& rules, double probe, double ifWall, double otherwise) {
  const Fighter* o = otherFighter(f, rules);
  if (!o) return;
  const bool wall = blockedAt(f, o->x + probe, f.y);
  const double chosen = o->x + (wall ? ifWall : otherwise);
  const double fallback = o->x + (wall ? otherwise : ifWall);
  f.y = o->y;
  f.x = blockedAt(f, chosen, f.y) && !blockedAt(f, fallback, f.y) ? fallback : chosen;
}

// The side's rule decides what happens when the place is walled: swap to the other side of the
// opponent, or slide toward the room's middle.
void placeBeside(Fighter& f, const SideRules& rules) {
  constexpr double kProbe = 100, kBeside = 30;
  if (rules.besideWall == GiveWay::OtherSide) return placeAcross(f, rules, kProbe, kBeside, -kBeside);
  const Fighter* o = otherFighter(f, rules);
  if (!o) return;
  const bool wall = blockedAt(f, o->x + kProbe, f.y);
  f.y = o->y;
  f.x = clearOfWalls(f, o->x + (wall ? kBeside : -kBeside), f.y);
}

void leapPast(Fighter& f, const SideRules& rules) {
  constexpr double kLeap = 90;
  const Fighter* o = otherFighter(f, rules);
  const double to = f.x + (o && clearlyAbove(o->x, f.x) ? kLeap : -kLeap);
  // Sides that do not slide inward stay put when the landing is blocked, unless they already stand
  // in a wall; then they leap regardless, so they cannot get stuck.
  if (rules.besideWall == GiveWay::Inward) f.x = clearOfWalls(f, to, f.y);
  else if (!blockedAt(f, to, f.y) || blockedAt(f, f.x, f.y)) f.x = to;
}

// The scale chooses the side: k 30 with scale -1 lands 30 px left of the other fighter, before any
// move out of a wall.
void dashBeside(Fighter& f, const Fighter& other, double k) { f.x = clearOfWalls(f, other.x + k * f.xscale, f.y); }

// Changes x only. A fighter at 100 with the other at 300, probe 60 and across 50 goes to 350, or
// to 250 if a wall is met at 360.
void placeBeyond(Fighter& f, const SideRules& rules, double probe, double across) {
  const Fighter* o = otherFighter(f, rules);
  if (!o) return;
  const double beyond = clearlyBelow(f.x, o->x) ? 1 : -1;
  const bool wall = blockedAt(f, o->x + beyond * probe, f.y);
  f.x = o->x + (wall ? -beyond : beyond) * across;
}

// ------------------------------------------------------------------ the frame

bool enterPose(Fighter& f, int slot, Stop stop) {
  // The speeds are zeroed before the pose test, so a stopping move holds the fighter still on
  // every frame, while the return value is true only on the first.
  if (stop != Stop::None) f.xspeed = 0;
  if (stop == Stop::Both) f.yspeed = 0;
  const Action pose = poseOf(slot);
  if (f.action == pose) return false;
  f.action = pose;
  f.setImage(0);
  return true;
}

bool enter(Fighter& f, const SideRules& rules, int slot, Stop stop, Wall wall, Entry entry) {
  if (!enterPose(f, slot, stop)) return false;
  closeUp(f, rules, wall, entry);
  return true;
}

void closeUp(Fighter& f, const SideRules& rules, Wall wall, Entry entry) {
  eng::Engine& e = f.engine();
  setCameraMode(e, rules.closeUp);
  // The wall is made at the fighter's present position, so moving the fighter before or after this
  // call changes where it stands. Unless the row asks for one always, a standing wall is reused.
  if (wall == Wall::Always || !e.exists<objSpecialWall>()) createSpecialWall(e, f.x, f.y);
  if (entry == Entry::TeleportSet)
    if (const objPlayer1* p1 = playerOne(e); p1 && p1->sspecial1.valid()) e.audio().play(p1->sspecial1, kSoundPriority);
  if (entry != Entry::None) playSound(e, kChargeUp, kSoundPriority);
  if (entry == Entry::TeleportSet) playSound(e, kTeleport, kSoundPriority);
}

void beginRelease(Fighter& f, const SideRules& rules, int hold, bool cameraBack, Release sound, bool spend) {
  eng::Engine& e = f.engine();
  if (cameraBack && rules.cameraAtRelease) setCameraMode(e, CameraMode::Fight);
  if (spend) f.ki -= kCost;
  if (sound == Release::DraskHold) {
    // Whoever started it, the other side's own charge-up too.
    const eng::SoundId charge = e.sounds().find(kChargeUp);
    if (charge.valid() && e.audio().playing(charge)) e.audio().stop(charge);
    playSound(e, kDraskHold, kSoundPriority);
  } else {
    playSound(e, kThalm, kSoundPriority);
  }
  // The state must change in the same frame as the shot: a head with a trail destroys itself on
  // its step when its owner is not in the hold for its number. Heads 1 and 2 need hold 1, heads 3
  // and 4 hold 2, so the hold passed here has to match the pair fired.
  f.state = holdOf(rules, hold);
}

// Spends no ki; a caller that wants the cost taken does it before this call.
void endWithoutRelease(Fighter& f, const SideRules& rules) {
  endOwnCloseUp(f.engine(), rules.closeUp);
  f.state = rules.normal;
}

// ------------------------------------------------------------------ heads

void fireBeam(Fighter& f, const SideRules& rules, int pair, const BeamShot& s) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f, rules);
  const double dir = right ? 1 : -1;
  SpecialHead& h = createHead(e, rules, pair, right, f.x + dir * s.head, f.y);
  h.show(e.sprites().require(right ? s.headRight : s.headLeft));
  h.xscale = right ? 1 : s.leftMirror;
  h.hspeed = dir * heldSpeed(rules, s.speed);
  h.vspeed = 0;
  h.angle = 0;
  // The trail image and angle must be set before layBeamBody, which copies them to each piece and
  // lays nothing if the image is not valid.
  h.aura = e.sprites().require(art::trailSprite(right ? s.trailRight : s.trailLeft));
  h.auraAngle = 0;
  // layBeamBody takes the hand as it is, so the point is converted here, whereas createGlow
  // converts the same offsets itself.
  const BodyPoint hand = chestAt(f.x + dir * s.glow, f.y);
  layBeamBody(h, hand.x, hand.y);
  createGlow(e, rules.side, f.x + dir * s.glow, f.y, s.glowSprite, right ? 0 : 180);
  if (s.flash) createFlash(e, 0, 0);
}

void fireProjectile(Fighter& f, const SideRules& rules, int pair, const ProjectileShot& s) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f, rules);
  const double dir = right ? 1 : -1;
  SpecialHead& h = createHead(e, rules, pair, right, f.x + dir * s.dx, f.y + s.dy);
  // Without an aura the head's step does nothing, so the projectile lays no trail and does not end
  // when the fighter leaves the hold.
  h.hasAura = false;
  // Thrown from the fighter: whoever stands between it and where the projectile appears is met.
  h.launchFrom(f.x, h.y);
  h.show(e.sprites().require(s.sprite));
  const Scale& scale = right ? s.right : s.left;
  // The fighter's own scale replaces only the horizontal part; the height still comes from the
  // row.
  h.xscale = s.fightersOwnScale ? f.xscale : scale.x;
  h.yscale = scale.y;
  h.hspeed = dir * s.sx;
  h.vspeed = s.sy;
  // Comes after show, which can set the image rate again and would undo the freeze.
  if (s.stillOn) {
    h.setImage(*s.stillOn);
    h.imageSpeed = 0;
  }
  if (s.flash) createFlash(e, 0, 0);
}

void fireDiagonal(Fighter& f, const SideRules& rules, double headOffset, double glowOffset) {
  eng::Engine& e = f.engine();
  const bool right = aimsRight(f, rules);
  const double dir = right ? 1 : -1;
  // The trail follows the flight: 30 up for 36 across is a slope of about 40 degrees, mirrored to
  // 140 on the left.
  const double angle = right ? 40 : 140;
  SpecialHead& h = createHead(e, rules, 2, right, f.x + dir * headOffset, f.y - kDiagonalRise);
  h.show(e.sprites().require(right ? kDiagonalHeadRight : kDiagonalHeadLeft));
  h.angle = right ? 220 : 140;
  h.hspeed = dir * heldSpeed(rules, kDiagonalSpeedX);
  h.vspeed = heldSpeed(rules, kDiagonalSpeedY);
  if (right) h.xscale = 1;
  h.aura = e.sprites().require(art::trailSprite(kDiagonalTrail));
  h.auraAngle = angle;
  const BodyPoint hand = chestAt(f.x + dir * glowOffset, f.y - kDiagonalGlowRise);
  layBeamBody(h, hand.x, hand.y);
  createGlow(e, rules.side, f.x + dir * glowOffset, f.y - kDiagonalGlowRise, {}, angle);
  createFlash(e, 0, 0);
}

// Only objPlayer1 carries this sound, so for any other fighter the cast gives null and nothing
// plays.
void playOwnHoldSound(Fighter& f) {
  if (const auto* p = dynamic_cast<const objPlayer1*>(&f)) f.engine().audio().play(p->sspecial1hold, kSoundPriority);
}

// ------------------------------------------------------------------ held beams

namespace {
constexpr double kLeapPlaceImage = 5;
}

void runBeam(Fighter& f) {
  // Stays valid after the release has replaced f.state, because the handle only points to the row.
  const BeamRow& r = *f.state.row<BeamRow>();
  const SideRules& rules = *r.rules;
  enter(f, rules, r.slot, Stop::Both, r.wall, r.entry);
  if (r.leapsFirst && f.onImage(kLeapPlaceImage)) placeBeside(f, rules);
  if (!f.fromImage(r.release)) return;
  beginRelease(f, rules, r.slot, r.cameraBack, r.sound, true);
  // The leap comes before the shot because both aim and starting point are read from the new x.
  // From 470 with the other at 500 it lands on 560 if that is free, and the beam then goes left.
  if (r.leapsFirst) leapPast(f, rules);
  fireBeam(f, rules, r.slot, r.shot);
}

// ------------------------------------------------------------------ free projectiles

namespace {

void placeFirst(Fighter& f, const SideRules& rules, const Placement& p) {
  const Fighter* o = otherFighter(f, rules);
  if (!o) return;
  // The wall probe for both kinds uses the fighter's old height; only afterwards does Above lift
  // it over the other. DashIn is not handled here but waits for its own image.
  if (p.how == Place::Above || p.how == Place::Beyond) placeBeyond(f, rules, p.probe, p.across);
  if (p.how == Place::Above) f.y = o->y - kAboveRise;
}

}  // namespace

void runProjectile(Fighter& f) {
  const ProjectileRow& r = *f.state.row<ProjectileRow>();
  const SideRules& rules = *r.rules;
  if (enterPose(f, r.slot, r.stop)) {
    // The order decides whether the special wall rises where the fighter came from or where it was
    // placed.
    if (rules.placesBeforeCloseUp) placeFirst(f, rules, r.placement);
    closeUp(f, rules, r.wall, r.entry);
    if (!rules.placesBeforeCloseUp) placeFirst(f, rules, r.placement);
  }
  if (r.placement.how == Place::DashIn && f.onImage(kDashInImage))
    if (const Fighter* o = otherFighter(f, rules)) dashBeside(f, *o, r.placement.across);
  if (!f.fromImage(r.release)) return;
  beginRelease(f, rules, r.slot, r.cameraBack, r.sound, r.spends);
  fireProjectile(f, rules, r.pair, r.shot);
  if (r.ownHoldSound) playOwnHoldSound(f);
}

// ------------------------------------------------------------------ rushes

namespace {

constexpr double kFarProbe = 60, kFarAcross = 50;

// Span 3 to 5 holds from image 3 until 5 is reached, Between leaves out image 3 itself, and During
// 3 ends when 4 is reached. An event can be due on many frames in a row, so its action has to bear
// repeating.
bool due(const Fighter& f, const Event& ev) {
  switch (ev.when) {
    case When::On: return f.onImage(ev.a);
    case When::From: return f.fromImage(ev.a);
    case When::Between: return clearlyAbove(f.image(), ev.a) && clearlyBelow(f.image(), ev.b);
    case When::Span: return f.fromImage(ev.a) && !f.fromImage(ev.b);
    case When::Below: return !f.fromImage(ev.a);
    case When::During: return f.fromImage(ev.a) && !f.fromImage(ev.a + 1);
  }
  return false;
}

void makeHitbox(Fighter& f, const RushHit& h) {
  eng::Engine& e = f.engine();
  // Keeps an event that is due for several frames from stacking hitboxes of one kind.
  if (hitboxExists(e, h.kind)) return;
  // The offset is added here, unlike a melee strike's `forward`, so a negative dx lies ahead of
  // the fighter: dx -20 with scale 1 gives x - 20, to the left.
  createHitbox(e, h.kind, f.x + h.dx * f.xscale, f.y, e.sprites().require(h.shape),
               h.perSecond / eng::kFramesPerSecond, f.xscale, h.startImage);
}

// Runs one event; false once the rush has left its state.
bool run(Fighter& f, const RushRow& r, const Event& ev) {
  eng::Engine& e = f.engine();
  const SideRules& rules = *r.rules;
  Fighter* o = otherFighter(f, rules);
  switch (ev.what) {
    case Do::Dash:
      if (o) {
        // The height is taken over first, because dashBeside looks for walls at the fighter's
        // current y.
        f.y = o->y;
        dashBeside(f, *o, ev.distance);
      }
      break;
    case Do::Across:
      placeAcross(f, rules, ev.across.probe, ev.across.ifWall, ev.across.otherwise);
      // Facing is read from the x just set, so it has to follow the placement.
      if (ev.faces && o) faceOther(f, *o);
      break;
    case Do::Place:
      placeBeside(f, rules);
      if (ev.faces && o) faceOther(f, *o);
      break;
    case Do::FarStep:
      if (o) {
        placeBeyond(f, rules, kFarProbe, kFarAcross);
        o->xspeed = 0;
        faceOther(f, *o);
      }
      break;
    case Do::StopOtherX:
      if (o) o->xspeed = 0;
      break;
    case Do::CameraFight: setCameraMode(e, CameraMode::Fight); break;
    case Do::Hitbox:
      if (!ev.unlessHurt || !otherIn(f, rules, rules.otherHurt)) makeHitbox(f, ev.hit);
      break;
    case Do::HitboxOrDrain:
      // While the hitbox lives nothing is drained. Once it is gone, the drain applies on each due
      // frame, and a new hitbox is made as well unless the other is already hurt.
      if (hitboxExists(e, ev.hit.kind)) break;
      if (!otherIn(f, rules, rules.otherHurt)) makeHitbox(f, ev.hit);
      if (o) o->hp -= ev.drain;
      break;
    case Do::Drain:
      if (o) o->hp -= ev.drain;
      break;
    case Do::HoldOther:
      if (o) o->xspeed = o->yspeed = 0;
      break;
    case Do::Test:
      // A missing other fighter fails the test too. Failure ends the rush with no cost from this
      // event, while success may spend ki and close up again.
      if (!otherIn(f, rules, ev.expect)) {
        endWithoutRelease(f, rules);
        return false;
      }
      if (ev.spend) f.ki -= kCost;
      if (ev.again) setCameraMode(e, rules.closeUp);
      break;
    case Do::Diagonal:
      // Passing false for the camera leaves the view as the earlier events set it; a rush returns
      // to the fight view through its own CameraFight event.
      beginRelease(f, rules, 2, false, rules.diagonalSound, ev.spend);
      fireDiagonal(f, rules, ev.diagonal.head, ev.diagonal.glow);
      if (rules.diagonalPlaysOwnHold) playOwnHoldSound(f);
      return false;
    case Do::Beam:
      beginRelease(f, rules, ev.pair, false, Release::DraskHold, true);
      fireBeam(f, rules, ev.pair, kStraightBeam);
      return false;
    case Do::Projectile:
      beginRelease(f, rules, 2, false, Release::Thalm, true);
      if (r.projectile) fireProjectile(f, rules, 2, *r.projectile);
      return false;
    case Do::End:
      if (ev.spend) f.ki -= kCost;
      endWithoutRelease(f, rules);
      return false;
  }
  return true;
}

}  // namespace

void runRush(Fighter& f) {
  const RushRow& r = *f.state.row<RushRow>();
  enter(f, *r.rules, r.slot, r.stop, r.wall, r.entry);
  // Several events can be due in one frame, and each sees the positions and state left by those
  // before it. A false result stops the loop, so nothing later acts for a state already left.
  for (const Event& ev : r.events)
    if (due(f, ev) && !run(f, r, ev)) return;
}

// ------------------------------------------------------------------ every kind

StateRef stateOf(const BeamRow& row) { return StateRef(&runBeam, row.state, &row); }
StateRef stateOf(const ProjectileRow& row) { return StateRef(&runProjectile, row.state, &row); }
StateRef stateOf(const RushRow& row) { return StateRef(&runRush, row.state, &row); }

// Gives 0 for a state run by any other routine. The routine tells which row type the handle
// carries, so it is compared before the row is read.
double lastImageWaitedFor(const StateRef& s) {
  if (s.fn() == &runBeam) return s.row<BeamRow>()->release;
  if (s.fn() == &runProjectile) {
    const ProjectileRow& r = *s.row<ProjectileRow>();
    return r.placement.how == Place::DashIn ? std::max(r.release, kDashInImage) : r.release;
  }
  if (s.fn() != &runRush) return 0;
  double last = 0;
  for (const Event& ev : s.row<RushRow>()->events) {
    const bool endsBefore = ev.when == When::Between || ev.when == When::Span;
    // Below 4 counts as image 3, and Span or Between 3 to 5 as 4, since image 5 itself is not
    // needed; the other kinds count their own start.
    last = std::max(last, ev.when == When::Below ? ev.a - 1 : endsBefore ? std::max(ev.a, ev.b - 1) : ev.a);
  }
  return last;
}

std::optional<Action> poseOfSpecial(const StateRef& s) {
  if (s.fn() == &runBeam) return poseOf(s.row<BeamRow>()->slot);
  if (s.fn() == &runProjectile) return poseOf(s.row<ProjectileRow>()->slot);
  if (s.fn() == &runRush) return poseOf(s.row<RushRow>()->slot);
  return std::nullopt;
}

void requireArt(const eng::Engine& e, std::span<const BeamRow> beams, std::span<const ProjectileRow> projectiles,
                std::span<const RushRow> rushes) {
  auto& sprites = e.sprites();
  for (const BeamRow& row : beams) {
    const BeamShot& s = row.shot;
    for (std::string_view name : {s.headRight, s.headLeft, art::trailSprite(s.trailRight), art::trailSprite(s.trailLeft)})
      sprites.require(name);
    // An empty name is allowed here, as createGlow then keeps the glow's own image.
    if (!s.glowSprite.empty()) sprites.require(s.glowSprite);
  }
  for (const ProjectileRow& row : projectiles) sprites.require(row.shot.sprite);
  for (const RushRow& row : rushes) {
    for (const Event& ev : row.events)
      if (ev.what == Do::Hitbox || ev.what == Do::HitboxOrDrain) sprites.require(ev.hit.shape);
    if (row.projectile) sprites.require(row.projectile->sprite);
  }
  // Rush events fire the straight and diagonal beams from constants that no row names, so their
  // art is checked whatever the tables hold.
  const BeamShot& s = kStraightBeam;
  for (std::string_view name : {s.headRight, s.headLeft, art::trailSprite(s.trailRight), art::trailSprite(s.trailLeft)})
    sprites.require(name);
  for (std::string_view name : {kDiagonalHeadLeft, kDiagonalHeadRight, art::trailSprite(kDiagonalTrail)})
    sprites.require(name);
  for (std::string_view name : {kChargeUp, kDraskHold, kThalm, kTeleport}) e.sounds().require(name);
}

}  // namespace duel::specials
