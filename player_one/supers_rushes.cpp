// Player one's rush specials: dash up, strike, confirm the hit on a later
// image, then a follow-up and a beam or projectile, or a drain for the
// multi-hit rushes. Each rush is a list of image events, run in list order.
#include "fighter/generic_states.h"
#include "match/camera.h"
#include "player_one/supers.h"

namespace duel::player_one::specials {

namespace {

constexpr Slot s1 = Slot::One;
constexpr Slot s2 = Slot::Two;

// On and From compare the image with a alone, so b stays 0; it is the upper end for Between and
// Span.
constexpr Event on(double a, Do what) { return {When::On, a, 0, what}; }
constexpr Event from(double a, Do what) { return {When::From, a, 0, what}; }

// k is a signed distance that run multiplies by xscale. An xscale of 1 faces left, towards smaller
// x, so beside(5, 45) puts such a fighter 45 px to the right of the opponent on image 5, looking
// at it.
constexpr Event beside(double image, double k) {
  Event e = on(image, Do::Beside);
  e.k = k;
  return e;
}
// The three distances go to placeAcross in this order. faces travels in flag, whose meaning
// changes with the Do value: turning here, sparing a hurt opponent for Strike, moving the camera
// for Confirm and End.
constexpr Event across(double image, double probe, double ifWall, double otherwise, bool faces) {
  Event e = on(image, Do::Across);
  e.k = probe;
  e.k2 = ifWall;
  e.k3 = otherwise;
  e.flag = faces;
  return e;
}
constexpr Event strike(When w, double a, double b, RushHit hit, bool whileUnhurt = false) {
  Event e{w, a, b, Do::Strike};
  e.hit = hit;
  e.flag = whileUnhurt;
  return e;
}
constexpr Event strikeOn(double a, RushHit hit) { return strike(When::On, a, 0, hit); }
constexpr Event strikeOrWait(double a, double b, RushHit hit) {
  Event e{When::Span, a, b, Do::StrikeOrWait};
  e.hit = hit;
  return e;
}
constexpr Event drain(double a, double b) { return {When::Between, a, b, Do::Drain}; }
constexpr Event holdOpponent(double a, double b) { return {When::Between, a, b, Do::HoldOpponent}; }

// cameraOnMiss matters when the expected state is absent; spend and again act when it is found. By
// default a miss returns the camera to Fight and a hit takes no ki at this point.
struct ConfirmRule {
  bool cameraOnMiss = true;
  bool spend = false;
  bool again = false;
};
constexpr Event confirm(When w, double image, StateRef expect, ConfirmRule rule) {
  Event e{w, image, 0, Do::Confirm};
  e.expect = expect;
  e.flag = rule.cameraOnMiss;
  e.spend = rule.spend;
  e.again = rule.again;
  return e;
}
constexpr Event confirmOn(double image, StateRef expect, ConfirmRule rule = {}) {
  return confirm(When::On, image, expect, rule);
}
constexpr Event diagonal(When w, double image, double head, double glow, bool spend) {
  Event e{w, image, 0, Do::Diagonal};
  e.k = head;
  e.k2 = glow;
  e.spend = spend;
  return e;
}
constexpr Event straight(double image, Slot pair) {
  Event e = from(image, Do::Straight);
  e.pair = pair;
  return e;
}
constexpr Event end(double image, bool spend, bool cameraBack) {
  Event e = from(image, Do::End);
  e.spend = spend;
  e.flag = cameraBack;
  return e;
}

constexpr StateRef hurt = states::EnemyState_Damage;
constexpr StateRef hurt2Special = states::EnemyState_Damage2Special;
constexpr StateRef hurt3Special = states::EnemyState_Damage3Special;

constexpr double k8 = 8, k10 = 10, k12 = 12;
constexpr std::string_view kF1Shape = "Fighter1Form1Special2Hitbox";
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";
constexpr std::string_view kDashelShape = "DashelSpecial2";
constexpr std::string_view kTorvikShape = "TorvikIxa2Special2";
constexpr HitKind special = HitKind::objHitboxSpecial;
constexpr HitKind special2 = HitKind::objHitbox2Special;
constexpr HitKind special4 = HitKind::objHitbox4Special;

// The free projectile of PlayerState_Fighter2Form1Special2.
constexpr ProjectileShot kRushProjectile{20, 6, 36, 0, "sFighter2Special", Mirror::None, Mirror::Mirrored, false,
                                         std::nullopt, false};

// clang-format off
constexpr Event kFighter1Form1Special2[] = {
    beside(5, 45),
    on(6, Do::CameraFight),
    strikeOn(6,  {special,  0, kF1Shape, 6,  k8}),
    strikeOn(8,  {special,  0, kF1Shape, 8,  k8}),
    strikeOn(10, {special4, 0, kF1Shape, 10, k8}),
    confirm(When::From, 12, hurt3Special, {.cameraOnMiss = false}),
    diagonal(When::From, 13, 140, 35, true),
};

// Order matters at image 5: the opponent's sideways speed is cleared before the confirm, so this
// happens on a miss too, while the move across comes after it and needs the hit. The strike at
// image 9 is skipped while the opponent is in EnemyState_Damage.
constexpr Event kFighter2Form1Special2[] = {
    beside(2, 45),
    strikeOn(4, {special2, 10, kF2Shape, 4, k8}),
    on(5, Do::StopOpponentX),
    confirmOn(5, hurt2Special),
    across(5, 40, -30, 30, true),
    strike(When::During, 9, 0, {special, 0, kF2Shape, 4, k8}, true),
    from(11, Do::Projectile),
};

// The ki is taken at image 3, so the diagonal is told not to spend. The second confirm stands
// before the diagonal at image 14, so an opponent who has left the expected state by then ends the
// rush without a shot.
constexpr Event kSelwykSpecial2[] = {
    beside(1, 45),
    strikeOn(2, {special4, 0, kF1Shape, 10, k8}),
    confirmOn(3, hurt3Special, {.spend = true}),
    confirmOn(14, hurt3Special, {.cameraOnMiss = false}),
    diagonal(When::On, 14, 125, 20, false),
};

constexpr Event kRamselTezSpecial1[] = {
    beside(5, 45),
    strikeOn(7, {special, 0, kDashelShape, 2, k12}),
    confirmOn(8, hurt),
    strike(When::Between, 9, 12, {special, 0, kF2Shape, 4, k12}),
    straight(17, s1),
};

constexpr Event kRamselWixSpecial1[] = {
    beside(4, 45),
    strikeOn(6, {special, 0, kDashelShape, 2, k12}),
    confirmOn(7, hurt),
    strike(When::Between, 8, 11, {special, 0, kF2Shape, 4, k12}),
    strikeOn(12, {HitKind::objHitbox2, 0, kF2Shape, 4, k12}),
    straight(20, s1),
};

// There are two crossings: the first turns the fighter to the opponent, the second keeps its
// facing. holdOpponent then clears both of the opponent's speeds between images 17 and 21, up to
// the release.
constexpr Event kRamselWixSpecial2[] = {
    across(4, 100, 30, -30, true),
    strikeOn(5, {special, 0, kDashelShape, 2, k12}),
    confirmOn(6, hurt),
    strike(When::Between, 7, 10, {special, 0, kF2Shape, 4, k12}),
    strikeOn(12, {special, 0, kF2Shape, 4, k12}),
    strikeOn(14, {special4, 0, kF2Shape, 4, k12}),
    across(17, 100, 30, -30, false),
    holdOpponent(17, 21),
    straight(21, s2),
};

// The cost is taken by End, not by the confirm, so a miss at image 3 does not reach it. A hit lets
// the camera follow player one until End puts it back to Fight.
constexpr Event kDashelSpecial2[] = {
    beside(1, 35),
    strikeOn(2, {special, 0, kDashelShape, 2, k12}),
    confirmOn(3, hurt, {.again = true}),
    strike(When::Between, 14, 25, {special, 0, kF2Shape, 4, k12}, true),
    drain(14, 25),
    end(26, true, true),
};

constexpr Event kNerithUlmSpecial2[] = {
    beside(2, 35),
    strikeOn(4, {special, 0, kDashelShape, 2, k10}),
    confirmOn(5, hurt, {.again = true}),
    strike(When::Between, 5, 15, {special, 0, kF2Shape, 4, k10}, true),
    drain(5, 15),
    strikeOn(15, {HitKind::objHitbox2, 0, kF2Shape, 4, k10}),
    end(16, true, true),
};

// Here the ki goes at the confirm on image 2, so End is told not to take it again.
constexpr Event kTorvikIxa2Special2[] = {
    beside(1, 35),
    strikeOrWait(0, 11, {HitKind::objHitbox, 0, kTorvikShape, 4, k8}),
    confirmOn(2, hurt, {.spend = true}),
    strikeOn(12, {special2, 10, kTorvikShape, 12, k8}),
    end(13, false, false),
};

constexpr RushRow kRushRows[] = {
    //  state                               slot stop         entry               events
    {"PlayerState_Fighter1Form1Special2", s2, Stop::Both,  Entry::ChargeUp,    kFighter1Form1Special2},
    {"PlayerState_Fighter2Form1Special2", s2, Stop::Both,  Entry::None,        kFighter2Form1Special2},
    {"PlayerState_SelwykSpecial2",        s2, Stop::Both,  Entry::ChargeUp,    kSelwykSpecial2},
    {"PlayerState_RamselTezSpecial1",     s1, Stop::Both,  Entry::TeleportSet, kRamselTezSpecial1},
    {"PlayerState_RamselWixSpecial1",     s1, Stop::XOnly, Entry::TeleportSet, kRamselWixSpecial1},
    {"PlayerState_RamselWixSpecial2",     s2, Stop::Both,  Entry::TeleportSet, kRamselWixSpecial2},
    {"PlayerState_DashelSpecial2",        s2, Stop::Both,  Entry::TeleportSet, kDashelSpecial2},
    {"PlayerState_NerithUlmSpecial2",     s2, Stop::XOnly, Entry::TeleportSet, kNerithUlmSpecial2},
    {"PlayerState_TorvikIxa2Special2",    s2, Stop::Both,  Entry::None,        kTorvikIxa2Special2},
};
// clang-format on

bool due(const Fighter& f, const Event& ev) {
  // Between leaves out both ends, Span keeps the first and During covers one image. So drain(14,
  // 25) starts past 14 and stops short of 25, and During with a = 9 holds from 9 up to 10. Such
  // ranges can be due on many frames, so their events may repeat.
  switch (ev.when) {
    case When::On: return f.onImage(ev.a);
    case When::From: return f.fromImage(ev.a);
    case When::Between: return clearlyAbove(f.image(), ev.a) && clearlyBelow(f.image(), ev.b);
    case When::Span: return f.fromImage(ev.a) && !f.fromImage(ev.b);
    case When::During: return f.fromImage(ev.a) && !f.fromImage(ev.a + 1);
  }
  return false;
}

// No opponent counts as not being in the state: a Confirm then fails, and a strike meant for an
// unhurt opponent goes ahead.
bool opponentIn(const Fighter* o, const StateRef& s) { return o && o->state == s; }

void makeStrike(Fighter& f, const RushHit& h) {
  eng::Engine& e = f.engine();
  // One hitbox of a kind at a time. A strike that stays due over several frames therefore makes a
  // new hitbox once the last has gone, not one each frame.
  if (hitboxExists(e, h.kind)) return;
  // forward reaches towards the facing side: 10 with xscale 1 puts the hitbox at x - 10, with
  // xscale -1 at x + 10.
  createHitbox(e, h.kind, f.x - h.forward * f.xscale, f.y, e.sprites().require(h.shape), h.perSecond / eng::kFramesPerSecond,
               f.xscale, h.startImage);
}

void backToNormal(Fighter& f) { f.state = states::PlayerState_Normal; }

// Runs one event; false once the rush has left its state.
bool run(Fighter& f, const RushRow& r, const Event& ev) {
  eng::Engine& e = f.engine();
  Fighter* o = other(f);
  switch (ev.what) {
    case Do::Beside:
      if (o) {
        f.x = o->x + ev.k * f.xscale;
        f.y = o->y;
      }
      break;
    case Do::Across:
      placeAcross(f, ev.k, ev.k2, ev.k3);
      if (ev.flag && o) f.xscale = clearlyBelow(o->x, f.x) ? 1 : -1;
      break;
    case Do::StopOpponentX:
      if (o) o->xspeed = 0;
      break;
    case Do::CameraFight: setCameraMode(e, CameraMode::Fight); break;
    case Do::Strike:
      if (!ev.flag || !opponentIn(o, states::EnemyState_Damage)) makeStrike(f, ev.hit);
      break;
    case Do::StrikeOrWait:
      // While the hitbox is out nothing else happens. On a frame without it, a new one is made
      // unless the opponent is hurt, and the drain is taken in both cases.
      if (hitboxExists(e, ev.hit.kind)) break;
      if (!opponentIn(o, states::EnemyState_Damage)) makeStrike(f, ev.hit);
      if (o) o->hp -= kDrain;
      break;
    case Do::Drain:
      if (o) o->hp -= kDrain;
      break;
    case Do::HoldOpponent:
      if (o) o->xspeed = o->yspeed = 0;
      break;
    case Do::Confirm:
      // A miss returns to the normal state and stops the list, so no later event of this frame
      // acts on a rush that is over.
      if (!opponentIn(o, ev.expect)) {
        if (ev.flag) setCameraMode(e, CameraMode::Fight);
        backToNormal(f);
        return false;
      }
      if (ev.spend) f.ki -= kCost;
      if (ev.again) setCameraMode(e, CameraMode::FollowPlayerOne);
      break;
    case Do::Diagonal:
      // Returning false after a release keeps the remaining events of the list from running on
      // this frame.
      beginRelease(f, Slot::Two, Release::Drask, ev.spend);
      fireDiagonal(f, ev.k, ev.k2);
      playSound2(f);
      return false;
    case Do::Straight:
      beginRelease(f, ev.pair, Release::Drask, true);
      fireBeam(f, ev.pair, straightBeam());
      return false;
    case Do::Projectile:
      beginRelease(f, r.slot, Release::Thalm, true);
      fireProjectile(f, Slot::Two, kRushProjectile);
      return false;
    case Do::End:
      if (ev.spend) f.ki -= kCost;
      if (ev.flag) setCameraMode(e, CameraMode::Fight);
      backToNormal(f);
      return false;
  }
  return true;
}

}  // namespace

std::span<const RushRow> rushRows() { return kRushRows; }

void runRush(Fighter& f) {
  // The current state must carry a RushRow, since the pointer is dereferenced at once.
  const RushRow& r = *f.state.row<RushRow>();
  specialFrame(f, r.slot, r.stop, r.entry);
  for (const Event& ev : r.events)
    if (due(f, ev) && !run(f, r, ev)) return;
}

}  // namespace duel::player_one::specials
