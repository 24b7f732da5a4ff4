// The computer opponents' rushes: dash up, strike, look whether player one
// shows the hurt the strike causes, then drain it, or launch it and beam after
// it, or close with a straight beam or a projectile. Each rush is a list of
// image events, run in list order.
#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "match/camera.h"
#include "opponents/ia_states.h"
#include "opponents/supers.h"
#include "shell/globals.h"

namespace duel::opponent_specials {

namespace {

constexpr Event on(double a, Do what) { return {When::On, a, 0, what}; }
constexpr Event from(double a, Do what) { return {When::From, a, 0, what}; }

constexpr Event dash(double image, double d) {
  Event e = on(image, Do::Dash);
  e.k = d;
  return e;
}
constexpr Event place(double image, bool faces) {
  Event e = on(image, Do::Place);
  e.flag = faces;
  return e;
}
constexpr Event hitbox(When w, double a, double b, RushHit hit, bool unlessHurt = false) {
  Event e{w, a, b, Do::Hitbox};
  e.hit = hit;
  e.flag = unlessHurt;
  return e;
}
constexpr Event hitboxOn(double a, RushHit hit) { return hitbox(When::On, a, 0, hit); }
constexpr Event drain(double a, double b, double amount) {
  Event e{When::Between, a, b, Do::Drain};
  e.k = amount;
  return e;
}

struct TestRule {
  bool cameraOnMiss = true;
  bool spend = false;
  bool again = false;
};
constexpr Event test(When w, double image, StateRef expect, TestRule rule = {}) {
  Event e{w, image, 0, Do::Test};
  e.expect = expect;
  e.flag = rule.cameraOnMiss;
  e.spend = rule.spend;
  e.again = rule.again;
  return e;
}
constexpr Event testOn(double image, StateRef expect, TestRule rule = {}) {
  return test(When::On, image, expect, rule);
}
constexpr Event diagonal(double image, double head, double body, bool spend) {
  Event e = from(image, Do::Diagonal);
  e.k = head;
  e.k2 = body;
  e.spend = spend;
  return e;
}
constexpr Event beam(double image, int pair) {
  Event e = from(image, Do::Beam);
  e.pair = pair;
  return e;
}

constexpr StateRef hurt = states::PlayerState_Hurt;
constexpr StateRef hurt2Special = states::PlayerState_Hurt2Special;
constexpr StateRef hurt3Special = states::PlayerState_Hurt3Special;

constexpr std::string_view kF1Shape = "Fighter1Form1Special2Hitbox";
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";
constexpr std::string_view kDashelShape = "DashelSpecial2";
constexpr std::string_view kTorvikShape = "TorvikIxa2Special2";
constexpr HitKind h1 = HitKind::objHitbox1;
constexpr HitKind h1s = HitKind::objHitbox1Special;
constexpr HitKind h2 = HitKind::objPlayer2Hitbox2;
constexpr HitKind h2s = HitKind::objPlayer2Hitbox2Special;
constexpr HitKind h4s = HitKind::objPlayer2Hitbox4Special;

// The free projectile of IAState_Fighter2Form1Special2.
constexpr ProjectileShot kRushProjectile{2, 20, -6, 36, 0, "sFighter2Special", 1, 1, false, std::nullopt, true};

// clang-format off
constexpr Event kFighter1Form1Special2[] = {
    dash(5, 45),
    on(6, Do::CameraFight),
    hitboxOn(6,  {h1s, 0, kF1Shape, 6,  8}),
    hitboxOn(8,  {h1s, 0, kF1Shape, 8,  8}),
    hitboxOn(10, {h4s, 0, kF1Shape, 10, 8}),
    test(When::From, 12, hurt3Special, {.cameraOnMiss = false}),
    diagonal(13, 140, 35, true),
};

constexpr Event kFighter2Form1Special2[] = {
    dash(3, 45),
    hitboxOn(4, {h2s, -10, kF2Shape, 4, 8}),
    testOn(6, hurt2Special),
    on(6, Do::FarStep),
    hitbox(When::Span, 9, 10, {h1, 0, kF2Shape, 4, 8}, true),
    from(11, Do::Projectile),
};

constexpr Event kTorvikIxa2Special2[] = {
    dash(1, 35),
    testOn(2, hurt, {.spend = true}),
    {When::Below, 11, 0, Do::HitboxOrDrain, kSlowDrain, 0, false, false, false, {h1, 0, kTorvikShape, 4, 8}},
    hitboxOn(12, {h2s, -10, kTorvikShape, 12, 8}),
    from(13, Do::End),
};

constexpr Event kDashelSpecial2[] = {
    dash(1, 35),
    hitboxOn(2, {h1s, 0, kDashelShape, 2, 10}),
    testOn(3, hurt, {.again = true}),
    hitbox(When::Between, 14, 25, {h1, 0, kF2Shape, 4, 10}, true),
    drain(14, 25, kDrain),
    {When::From, 26, 0, Do::End, 0, 0, false, true},
};

// From image 13, not 14: at 30 frames a second player one's launch ends on the
// very frame of image 14, so the beam would never come.
constexpr Event kSelwykSpecial2[] = {
    dash(1, 35),
    hitboxOn(2, {h4s, 0, kF1Shape, 10, 8}),
    testOn(3, hurt3Special, {.spend = true}),
    test(When::From, 13, hurt3Special),
    diagonal(13, 125, 20, false),
};

constexpr Event kNerithUlmSpecial2[] = {
    dash(2, 35),
    hitboxOn(4, {h1s, 0, kDashelShape, 2, 10}),
    testOn(5, hurt, {.again = true}),
    hitbox(When::Between, 5, 15, {h1, 0, kF2Shape, 4, 10}, true),
    drain(5, 15, kDrain),
    hitboxOn(15, {h2, 0, kF2Shape, 4, 10}),
    {When::From, 16, 0, Do::End, 0, 0, false, true},
};

constexpr Event kRamselTezSpecial1[] = {
    dash(5, 45),
    hitboxOn(7, {h1s, 0, kDashelShape, 2, 12}),
    testOn(8, hurt),
    hitbox(When::Between, 9, 12, {h1s, 0, kF2Shape, 4, 12}),
    beam(17, 1),
};

constexpr Event kRamselWixSpecial1[] = {
    dash(4, 45),
    hitboxOn(6, {h1s, 0, kDashelShape, 2, 12}),
    testOn(7, hurt),
    hitbox(When::Between, 8, 11, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(12, {h2, 0, kF2Shape, 4, 12}),
    beam(20, 1),
};

constexpr Event kRamselWixSpecial2[] = {
    place(4, true),
    hitboxOn(5, {h1s, 0, kDashelShape, 2, 12}),
    testOn(6, hurt),
    hitbox(When::Between, 7, 10, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(12, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(14, {h4s, 0, kF2Shape, 4, 12}),
    place(17, false),
    {When::Between, 17, 21, Do::HoldPlayerOne},
    beam(21, 2),
};

constexpr Wall always = Wall::Always;
constexpr Wall whileNone = Wall::WhileNone;

constexpr RushRow kRushRows[] = {
    // state                          pose wall       entry                events
    {"IAState_Fighter1Form1Special2", 2, always,    Entry::Quiet,       kFighter1Form1Special2},
    {"IAState_Fighter2Form1Special2", 2, always,    Entry::Quiet,       kFighter2Form1Special2},
    {"IAState_TorvikIxa2Special2",    2, always,    Entry::Quiet,       kTorvikIxa2Special2},
    {"IAState_DashelSpecial2",        2, whileNone, Entry::TeleportSet, kDashelSpecial2},
    {"IAState_SelwykSpecial2",        2, always,    Entry::Quiet,       kSelwykSpecial2},
    {"IAState_NerithUlmSpecial2",     2, whileNone, Entry::TeleportSet, kNerithUlmSpecial2},
    {"IAState_RamselTezSpecial1",     1, whileNone, Entry::ChargeUp,    kRamselTezSpecial1},
    {"IAState_RamselWixSpecial1",     1, whileNone, Entry::ChargeUp,    kRamselWixSpecial1},
    {"IAState_RamselWixSpecial2",     2, whileNone, Entry::Quiet,       kRamselWixSpecial2},
};
// clang-format on

constexpr double kPlaceProbe = 100, kPlaceBeside = 30;
constexpr double kFarProbe = 60, kFarAcross = 50;

const specials::SideRules& rules() { return specials::opponentRules(); }

bool due(const Fighter& f, const Event& ev) {
  switch (ev.when) {
    case When::On: return f.onImage(ev.a);
    case When::From: return f.fromImage(ev.a);
    case When::Between: return clearlyAbove(f.image(), ev.a) && clearlyBelow(f.image(), ev.b);
    case When::Span: return f.fromImage(ev.a) && !f.fromImage(ev.b);
    case When::Below: return !f.fromImage(ev.a);
  }
  return false;
}

bool playerOneIn(const Fighter* p1, const StateRef& s) { return p1 && p1->state == s; }

void makeHitbox(Fighter& f, const RushHit& h) {
  eng::Engine& e = f.engine();
  if (hitboxExists(e, h.kind)) return;
  createHitbox(e, h.kind, f.x + h.dx * f.xscale, f.y, e.sprites().require(h.shape),
               h.perSecond / eng::kFramesPerSecond, f.xscale, h.startImage);
}

void facePlayerOne(Fighter& f, const Fighter& p1) { f.xscale = clearlyBelow(p1.x, f.x) ? 1 : -1; }

void backToNormal(Fighter& f) { f.state = states::IAState_Normal; }

void entryWork(Fighter& f, const RushRow& r) {
  eng::Engine& e = f.engine();
  setCameraMode(e, rules().closeUp);
  if (r.wall == Wall::Always || !e.exists<objSpecialWall>()) createSpecialWall(e, f.x, f.y);
  if (r.entry == Entry::TeleportSet)
    if (const objPlayer1* p1 = playerOne(e); p1 && p1->sspecial1.valid()) e.audio().play(p1->sspecial1, kSoundPriority);
  if (r.entry != Entry::Quiet) playSound(e, "soundDrask", kSoundPriority);
  if (r.entry == Entry::TeleportSet) playSound(e, "soundTeleport", kSoundPriority);
}

// Runs one event; false once the rush has left its state.
bool run(Fighter& f, const Event& ev) {
  eng::Engine& e = f.engine();
  Fighter* p1 = specials::otherFighter(f, rules());
  switch (ev.what) {
    case Do::Dash:
      // Never into a wall: the nearest clear place toward the room's inside.
      if (p1) {
        f.y = p1->y;
        f.x = specials::clearOfWalls(f, p1->x + ev.k * f.xscale, f.y);
      }
      break;
    case Do::Place:
      if (p1) {
        const bool wall = specials::blockedAt(f, p1->x + kPlaceProbe, f.y);
        f.y = p1->y;
        f.x = specials::clearOfWalls(f, p1->x + (wall ? kPlaceBeside : -kPlaceBeside), f.y);
        if (ev.flag) facePlayerOne(f, *p1);
      }
      break;
    case Do::FarStep:
      if (p1) {
        const double beyond = clearlyBelow(f.x, p1->x) ? 1 : -1;
        const bool wall = specials::blockedAt(f, p1->x + beyond * kFarProbe, f.y);
        f.x = p1->x + (wall ? -beyond : beyond) * kFarAcross;
        p1->xspeed = 0;
        facePlayerOne(f, *p1);
      }
      break;
    case Do::CameraFight: setCameraMode(e, CameraMode::Fight); break;
    case Do::Hitbox:
      if (!ev.flag || !playerOneIn(p1, hurt)) makeHitbox(f, ev.hit);
      break;
    case Do::HitboxOrDrain:
      if (hitboxExists(e, ev.hit.kind)) break;
      if (!playerOneIn(p1, hurt)) makeHitbox(f, ev.hit);
      if (p1) p1->hp -= ev.k;
      break;
    case Do::Drain:
      if (p1) p1->hp -= ev.k;
      break;
    case Do::HoldPlayerOne:
      if (p1) p1->xspeed = p1->yspeed = 0;
      break;
    case Do::Test:
      if (!playerOneIn(p1, ev.expect)) {
        if (ev.flag) setCameraMode(e, CameraMode::Fight);
        backToNormal(f);
        return false;
      }
      if (ev.spend) f.ki -= kCost;
      if (ev.again) setCameraMode(e, rules().closeUp);
      break;
    case Do::Diagonal:
      if (ev.spend) f.ki -= kCost;
      playSound(e, "soundThalm", kSoundPriority);
      f.state = states::EnemyState_Special2Hold;
      fireDiagonal(f, ev.k, ev.k2);
      return false;
    case Do::Beam: {
      beginRelease(f, ev.pair, false, Release::DraskHold);
      BeamShot shot = straightBeam();
      shot.pair = ev.pair;
      fireBeam(f, shot);
      return false;
    }
    case Do::Projectile:
      beginRelease(f, kRushProjectile.pair, false, Release::Thalm);
      fireProjectile(f, kRushProjectile);
      return false;
    case Do::End:
      setCameraMode(e, CameraMode::Fight);
      if (ev.spend) f.ki -= kCost;
      backToNormal(f);
      return false;
  }
  return true;
}

}  // namespace

std::span<const RushRow> rushRows() { return kRushRows; }

void runRush(Fighter& f) {
  const RushRow& r = *f.state.row<RushRow>();
  if (enter(f, poseOf(r.slot))) entryWork(f, r);
  for (const Event& ev : r.events)
    if (due(f, ev) && !run(f, ev)) return;
}

}  // namespace duel::opponent_specials
