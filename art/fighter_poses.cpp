/*
 * Works out the joint angles and effects a fighter shows on one image of a named pose. poseAt
 * turns the image number into a progress t between 0 and 1 and hands it to a recipe from table(),
 * or to the rush and special recipes when a style asks for them. Many recipes build a few whole
 * poses on top of stance or air and let keys blend between them by t. Nothing here is random, and
 * the shared tables are filled on first use and only read after that.
 */
#include "art/fighter_poses.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One stop on a pose's time line: the progress at which the whole pose is reached. The recipes
// list their stops with rising t, the first at 0 and the last at 1.
struct Key {
  double t;
  Pose pose;
};

// Piecewise-linear through keys sorted by t.
Pose keys(std::initializer_list<Key> ks, double t) {
  // The list must hold at least one key, because the first is read before the loop. Outside the
  // keys the nearest end pose holds, so nothing is extrapolated.
  const Key* prev = ks.begin();
  if (t <= prev->t) return prev->pose;
  for (const Key* k = ks.begin() + 1; k != ks.end(); ++k) {
    if (t <= k->t) {
      // With keys at 0, 0.3, 0.65 and 1, t = 0.475 falls between 0.3 and 0.65 and gives 0.175 /
      // 0.35 = 0.5, halfway between those two poses.
      double span = k->t - prev->t;
      return lerp(prev->pose, k->pose, span <= 0 ? 1 : (t - prev->t) / span);
    }
    prev = k;
  }
  return prev->pose;
}

// The poses here build on this one, directly or through air, so a change shifts every angle that a
// recipe doesn't set itself. The standing combo attacks also end on it, which lets them flow back
// into Idle.
Pose stance() {
  Pose p;
  p.lean = 6;
  p.leadArm = 35;
  p.leadElbow = 105;
  p.rearArm = 15;
  p.rearElbow = 115;
  p.leadLeg = 18;
  p.leadKnee = 14;
  p.rearLeg = -14;
  p.rearKnee = 10;
  return p;
}

// Keeps the arms of stance and changes the rest. The Combo2 attacks start from it and replace only
// the limbs they need.
Pose air() {
  Pose p = stance();
  p.grounded = false;
  p.airLift = 6;
  p.lean = 10;
  p.leadLeg = 60;
  p.leadKnee = 85;
  p.rearLeg = 20;
  p.rearKnee = 95;
  return p;
}

// Overwrites lean, head and arms only, so the legs and airLift of the given pose survive. That
// lets Block pass in a standing pose and AirBlock a jumping one.
Pose guard(Pose p) {
  p.lean = -4;
  p.head = 12;
  p.leadArm = 72;
  p.leadElbow = 104;
  p.rearArm = 62;
  p.rearElbow = 108;
  return p;
}

// The numbers go lead arm, lead elbow, rear arm, rear elbow; legs follows the same order. Both
// work on a copy, so calls can be nested.
Pose arms(Pose p, double la, double le, double ra, double re) {
  p.leadArm = la;
  p.leadElbow = le;
  p.rearArm = ra;
  p.rearElbow = re;
  return p;
}
Pose legs(Pose p, double ll, double lk, double rl, double rk) {
  p.leadLeg = ll;
  p.leadKnee = lk;
  p.rearLeg = rl;
  p.rearKnee = rk;
  return p;
}
// Applies a few changes to a copy inside an expression, leaving the source pose as it was. The
// combos use it to get the follow-through from the strike by clearing just the trail.
template <class F>
Pose with(Pose p, F f) {
  f(p);
  return p;
}

// Looks irregular but depends only on image and salt, so a redrawn image comes out the same. The
// result stays within -0.8 and 0.8; different salts keep parts from moving together.
double jitter(int image, int salt) { return std::sin(image * 2.7 + salt * 1.3) * 0.8; }

using PoseFn = std::function<Pose(double t, int image, int count)>;

Pose walk(double t, bool toward) {
  // Backing away runs the same cycle with a negative phase. The sines change sign and the cosines
  // don't, so the limbs pass through the same positions in reverse order; only the lean differs.
  double ph = 2 * kPi * t * (toward ? 1 : -1);
  Pose p = stance();
  p.lean = toward ? 9 : 1;
  // The legs swing 24 either side of 6, half a cycle apart. At t = 1/6 walking toward, the sine is
  // about 0.87, so the lead leg is near 27 and the rear leg near -15.
  p.leadLeg = 6 + 24 * std::sin(ph);
  p.rearLeg = 6 - 24 * std::sin(ph);
  // Each knee bends beyond 10 during its own half of the cycle. Without the clamp at zero the
  // other knee would drop to -12 and bend the wrong way.
  p.leadKnee = 10 + 22 * std::max(0.0, std::cos(ph));
  p.rearKnee = 10 + 22 * std::max(0.0, -std::cos(ph));
  p.leadArm = 35 - 6 * std::sin(ph);
  p.rearArm = 15 + 8 * std::sin(ph);
  p.airLift = 1.2 * std::fabs(std::sin(ph));
  return p;
}

// Damage2 uses this with its own rot and a flash, and Dead uses it as its first key, so both show
// the same fall.
Pose hurtFall() {
  Pose p = arms(legs(stance(), 60, 20, 40, 40), 140, 20, 160, 30);
  p.rot = -50;
  p.grounded = false;
  p.airLift = 8;
  p.eyesClosed = 1;
  p.calm = 0.3;
  return p;
}

Pose lying() {
  Pose p = arms(legs(stance(), 10, 15, 0, 5), 8, 6, -12, 8);
  p.lean = 0;
  p.head = -10;
  p.rot = -90;
  p.x = -8;  // centre the lying body on the canvas
  p.calm = 0;
  p.eyesClosed = 1;
  return p;
}

Pose specialWind() {
  Pose p = arms(legs(stance(), 26, 30, -22, 24), -20, 100, -35, 95);
  p.lean = -8;
  p.energy = 0.6;
  p.energyBothHands = true;
  p.aura = 0.4;
  return p;
}
// Ends Special1 and is also the base of Special1Hold, so the hold carries on from where the push
// stops. overheadThrow plays the same part for Special2.
Pose specialFire() {
  Pose p = arms(legs(stance(), 30, 20, -30, 6), 90, 0, 84, 6);
  p.lean = 14;
  p.x = -2;
  p.energy = 1;
  p.energyBothHands = true;
  p.aura = 0.5;
  return p;
}
Pose overheadGather() {
  Pose p = arms(legs(stance(), 14, 12, -12, 10), 170, 12, 176, 16);
  p.lean = -10;
  p.head = -15;
  p.energy = 0.8;
  p.energyBothHands = true;
  p.aura = 0.6;
  return p;
}
Pose overheadThrow() {
  Pose p = arms(legs(stance(), 32, 24, -30, 8), 62, 0, 58, 4);
  p.lean = 25;
  p.x = -2;
  p.energy = 1;
  p.energyBothHands = true;
  p.aura = 0.5;
  return p;
}

// Plays ready, dash, flurry and finish by t. With 8 images t goes in steps of 1/7: image 0 is
// ready, image 1 (0.14) the dash, images 2 to 5 (0.29 to 0.71) the flurry, and 6 and 7 the finish.
Pose rush(double t, int image) {
  Pose ready = with(legs(stance(), 30, 40, -24, 30), [](Pose& p) { p.lean = 20; p.aura = 0.5; });
  Pose dash = with(arms(legs(stance(), 40, 50, -55, 10), 88, 0, -30, 60), [](Pose& p) {
    p.lean = 35;
    p.speedLines = 1;
    p.x = -4;
    p.aura = 0.6;
    p.trail = Trail::LeadArm;
  });
  Pose flurryA = with(arms(legs(stance(), 30, 20, -30, 10), 92, 0, 20, 120), [](Pose& p) {
    p.lean = 18;
    p.trail = Trail::LeadArm;
    p.aura = 0.5;
  });
  Pose flurryB = with(arms(legs(stance(), 24, 20, -34, 10), 30, 120, 95, 0), [](Pose& p) {
    p.lean = 22;
    p.trail = Trail::RearArm;
    p.aura = 0.5;
  });
  Pose finish = with(arms(legs(stance(), 28, 26, -26, 8), 150, 20, 90, 0), [](Pose& p) {
    p.lean = 6;
    p.energy = 1;
    p.aura = 0.8;
    p.trail = Trail::LeadArm;
  });
  if (t < 0.12) return lerp(ready, dash, t / 0.12);
  if (t < 0.28) return dash;
  // Alternates by image number, not by t, so neighbouring images show opposite fists however many
  // images the move has.
  if (t < 0.72) return (image % 2 == 0) ? flurryA : flurryB;
  return lerp(finish, with(finish, [](Pose& p) { p.energy = 0.7; }), (t - 0.72) / 0.28);
}

// Built once, on first use, and looked up by exact pose name. Gradual motion in the recipes
// follows t, while shakes and flickers follow the image number.
const std::unordered_map<std::string, PoseFn>& table() {
  static const std::unordered_map<std::string, PoseFn> t = [] {
    std::unordered_map<std::string, PoseFn> m;
    m["Idle"] = [](double t, int, int) {
      // Rises from 0 to 1 and falls back within one cycle. With 4 images t is 0, 0.25, 0.5, 0.75
      // and b is 0, 0.5, 1, 0.5, so image 0 follows image 3 without a jump.
      double b = 0.5 - 0.5 * std::cos(2 * kPi * t);
      Pose a = stance(), c = stance();
      c.leadArm += 4;
      c.leadElbow -= 6;
      c.rearArm += 4;
      c.lean += 2;
      c.leadKnee += 6;
      c.rearKnee += 6;
      return lerp(a, c, b);
    };
    m["Left"] = [](double t, int, int) { return walk(t, true); };
    m["Right"] = [](double t, int, int) { return walk(t, false); };
    m["Up"] = [](double t, int, int) {
      Pose p = arms(air(), 120, 30, 140, 40);
      p.airLift = 6 + 2 * t;
      p.lean = 0;
      p.head = -10;
      return p;
    };
    m["Down"] = [](double t, int, int) {
      Pose p = arms(legs(air(), 20 - 6 * t, 30, -10, 24), 100, 10, 130, 20);
      p.airLift = 4;
      p.lean = 4;
      return p;
    };
    m["Shoot"] = [](double t, int image, int) {
      Pose push = with(arms(legs(stance(), 26, 18, -24, 8), 88, 0, -10, 90), [image](Pose& p) {
        p.lean = 14;
        // Flickers between 0.3 and 0.6 from image to image; the last key then lets the energy sink
        // to 0.25.
        p.energy = 0.45 + 0.15 * std::sin(image * 2.0);
      });
      return keys({{0, stance()}, {0.3, push}, {1, with(push, [](Pose& p) { p.energy = 0.25; })}}, t);
    };
    // The pattern of most ground combos: wind up, strike at 0.3, same pose without trail at 0.65,
    // back to stance. With the default 4 images, image 1 (t = 0.33) lands just after the strike
    // and image 2 (0.67) just after the trail ends, so both show the extended limb.
    m["Combo1Attack1"] = [](double t, int, int) {
      Pose a = arms(stance(), 60, 90, 20, 120);
      Pose b = with(arms(legs(stance(), 28, 18, -20, 8), 92, 0, 20, 125), [](Pose& p) {
        p.lean = 12;
        p.x = -3;
        p.trail = Trail::LeadArm;
      });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, stance()}}, t);
    };
    m["Combo1Attack2"] = [](double t, int, int) {
      Pose a = with(arms(stance(), 30, 110, 20, 130), [](Pose& p) { p.lean = 0; });
      Pose b = with(arms(legs(stance(), 30, 20, -28, 6), 10, 70, 95, 0), [](Pose& p) {
        p.lean = 20;
        p.x = -4;
        p.trail = Trail::RearArm;
      });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, stance()}}, t);
    };
    m["Combo1Attack3"] = [](double t, int, int) {
      Pose a = with(legs(stance(), 80, 100, -8, 6), [](Pose& p) { p.lean = -8; });
      Pose b = with(arms(legs(stance(), 100, 0, -4, 0), 40, 90, -30, 60), [](Pose& p) {
        p.lean = -22;
        p.trail = Trail::LeadLeg;
      });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, stance()}}, t);
    };
    m["Combo1Attack4"] = [](double t, int, int) {
      // A rising uppercut with the lead fist.
      Pose a = with(arms(legs(stance(), 30, 40, -24, 34), 10, 60, 20, 120), [](Pose& p) { p.lean = 18; });
      Pose b = with(arms(legs(stance(), 12, 4, -18, 0), 125, 40, 20, 120), [](Pose& p) {
        p.lean = -6;
        p.airLift = 3;
        p.trail = Trail::LeadArm;
      });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, stance()}}, t);
    };
    m["Combo1Attack5"] = [](double t, int, int) {
      Pose a = with(legs(stance(), 10, 10, -40, 60), [](Pose& p) { p.lean = 10; });
      Pose b = with(arms(legs(stance(), 0, 0, 95, 5), 60, 80, -40, 50), [](Pose& p) {
        p.lean = -25;
        p.trail = Trail::RearLeg;
      });
      // The strike is listed twice, at 0.3 and 0.6, to hold the kick and its trail in between. The
      // way back to stance is shorter for it.
      return keys({{0, a}, {0.3, b}, {0.6, b}, {0.8, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, stance()}}, t);
    };
    m["Combo2Attack1"] = [](double t, int, int) {
      Pose a = arms(air(), 50, 100, 20, 110);
      Pose b = with(arms(air(), 80, 0, 20, 120), [](Pose& p) { p.trail = Trail::LeadArm; p.lean = 16; });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, a}}, t);
    };
    m["Combo2Attack2"] = [](double t, int, int) {
      Pose a = legs(air(), 70, 110, 20, 90);
      Pose b = with(legs(air(), 75, 0, 10, 80), [](Pose& p) { p.trail = Trail::LeadLeg; p.lean = -10; });
      return keys({{0, a}, {0.3, b}, {0.65, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, a}}, t);
    };
    m["Combo2Attack3"] = [](double t, int, int) {
      Pose a = with(arms(air(), 170, 20, 175, 20), [](Pose& p) { p.lean = -10; });
      Pose b = with(arms(air(), 70, 10, 66, 10), [](Pose& p) { p.lean = 25; p.trail = Trail::BothArms; });
      return keys({{0, a}, {0.35, b}, {0.7, with(b, [](Pose& p) { p.trail = Trail::None; })}, {1, air()}}, t);
    };
    m["Combo2Attack4"] = [](double t, int, int) {
      Pose a = legs(air(), 70, 110, 30, 100);
      Pose b = with(arms(legs(air(), 25, 0, -5, 30), 140, 30, -60, 40), [](Pose& p) {
        p.rot = 25;
        p.lean = 0;
        p.airLift = 4;
        p.trail = Trail::LeadLeg;
      });
      // Holds the strike with its trail to the last image, where the other air attacks return to a
      // jumping pose.
      return keys({{0, a}, {0.3, b}, {1, b}}, t);
    };
    m["Block"] = [](double t, int, int) {
      Pose p = guard(legs(stance(), 25, 28, -18, 22));
      // As a looping pose with 2 images, t is 0 and 0.5, so x switches between 0 and 1 as a small
      // shudder.
      p.x = 1.0 * std::sin(t * kPi);
      return p;
    };
    m["AirBlock"] = [](double t, int, int) {
      Pose p = guard(air());
      p.airLift = 6 + t;
      return p;
    };
    // Ignores t: the pose is steady and only shakes with the image number. The separate salts move
    // the two arms and x independently.
    m["Charge"] = [](double, int image, int) {
      Pose p = arms(legs(stance(), 28, 26, -28, 22), -15 + jitter(image, 1) * 3, 70, -25 + jitter(image, 2) * 3, 70);
      p.lean = 4;
      p.head = -8;
      p.aura = 1;
      p.x = jitter(image, 3) * 0.7;
      return p;
    };
    m["Damage1"] = [](double t, int, int) {
      Pose p = arms(stance(), 40, 30, -10, 40);
      p.lean = -22;
      p.head = -15;
      p.x = 3;
      p.eyesClosed = 1;
      p.flash = 1 - t * 0.7;
      p.calm = 0.3;
      return p;
    };
    m["Damage2"] = [](double t, int, int) {
      Pose p = hurtFall();
      p.rot = -40 - 20 * t;
      p.flash = 0.8 - 0.6 * t;
      p.calm = 0.3;
      return p;
    };
    m["Damage3"] = [](double t, int, int) {
      Pose p = arms(legs(stance(), -20, 30, -35, 50), 200, 20, 215, 30);
      p.lean = -20;
      p.rot = -30 - 15 * t;
      p.grounded = false;
      p.airLift = 10;
      p.eyesClosed = 1;
      p.flash = 0.8 - 0.6 * t;
      p.calm = 0.3;
      return p;
    };
    m["Damage4"] = [](double t, int, int) {
      Pose p = arms(legs(stance(), 24, 30, -18, 26), -12, 105, -22, 110);
      p.lean = 38;
      p.head = 30;
      p.x = 4;
      p.eyesClosed = 1;
      p.flash = 0.9 - 0.6 * t;
      p.calm = 0.3;
      return p;
    };
    m["Damage5"] = [](double t, int, int) {
      Pose p = arms(legs(air(), 80, 110, 70, 120), 100, 90, 120, 90);
      // One full turn over the pose. With 4 images rot is 0, -120, -240 and -360, so the last
      // image has the same orientation as the first.
      p.rot = -360 * t;
      p.airLift = 8;
      p.eyesClosed = 1;
      p.flash = 0.5;
      p.calm = 0.3;
      return p;
    };
    m["Dead"] = [](double t, int, int) {
      Pose mid = with(lying(), [](Pose& p) {
        p.rot = -75;
        p.grounded = false;
        p.airLift = 3;
      });
      // The fall turns from rot -50 through -75 to -90. With 5 images, image 1 (t = 0.25) is 0.25
      // / 0.55 = 0.45 of the way to mid, at about -61.
      return keys({{0, hurtFall()}, {0.55, mid}, {1, lying()}}, t);
    };
    m["Win"] = [](double t, int, int) {
      Pose crouch = with(arms(legs(stance(), 22, 30, -18, 26), 10, 130, -10, 70), [](Pose& p) { p.lean = 10; });
      Pose up = with(arms(legs(stance(), 8, 2, -8, 2), 175, 5, -10, 60), [](Pose& p) {
        p.lean = -4;
        p.head = -12;
        p.aura = 0.35;
      });
      return keys({{0, stance()}, {0.4, crouch}, {1, up}}, t);
    };
    // Two more ways to celebrate, chosen by the fighter's look.
    m["WinCrossed"] = [](double t, int, int) {
      Pose proud = with(arms(legs(stance(), 8, 2, -8, 2), 62, 118, 58, 122), [](Pose& p) {
        p.lean = -6;
        p.head = -10;
        p.aura = 0.35;
        p.eyesClosed = 1;
      });
      // The arms are already folded at the halfway key; the second half only closes the eyes and
      // brings up the aura.
      return keys({{0, stance()}, {0.5, with(proud, [](Pose& p) { p.aura = 0; p.eyesClosed = 0; })}, {1, proud}}, t);
    };
    m["WinBothArms"] = [](double t, int, int) {
      Pose crouch = with(arms(legs(stance(), 26, 40, -22, 34), -10, 90, -20, 90), [](Pose& p) { p.lean = 14; });
      Pose up = with(arms(legs(stance(), 6, 2, -6, 2), 160, 15, 170, 15), [](Pose& p) {
        p.lean = -8;
        p.head = -18;
        p.aura = 0.4;
      });
      return keys({{0, stance()}, {0.45, crouch}, {1, up}}, t);
    };
    m["Entrance"] = [](double t, int, int) {
      Pose drop = with(arms(legs(stance(), 40, 70, -30, 60), 10, 20, 0, 20), [](Pose& p) {
        p.lean = 25;
        p.airLift = 14;
        p.alpha = 0.2;
        p.aura = 1;
      });
      Pose land = with(drop, [](Pose& p) {
        p.airLift = 0;
        p.alpha = 1;
        p.aura = 0.8;
      });
      Pose proud = with(arms(legs(stance(), 6, 2, -6, 2), 40, 110, 35, 120), [](Pose& p) {
        p.lean = 0;
        p.head = -6;
        p.aura = 0.3;
      });
      Pose ready = stance();
      // The fighter fades in while dropping. With 8 images, image 1 (t = 0.14) is about 0.48 of
      // the way to land, so alpha is near 0.58 and airLift near 7. The last key is plain stance,
      // ready for Idle.
      return keys({{0, drop}, {0.3, land}, {0.65, proud}, {1, ready}}, t);
    };
    m["Transform"] = [](double t, int image, int) {
      Pose tense = with(arms(legs(stance(), 26, 34, -26, 30), -20, 80, -30, 80), [](Pose& p) {
        p.head = 25;
        p.lean = 12;
        p.aura = 0.5;
      });
      Pose strain = with(tense, [](Pose& p) { p.aura = 1; p.leadKnee = 44; p.rearKnee = 40; });
      Pose burst = with(arms(legs(stance(), 24, 12, -24, 8), 130, 10, 150, 10), [](Pose& p) {
        p.lean = -10;
        p.head = -20;
        p.aura = 1;
      });
      Pose power = with(stance(), [](Pose& p) { p.aura = 0.8; });
      Pose p = keys({{0, stance()}, {0.15, tense}, {0.55, strain}, {0.8, burst}, {1, power}}, t);
      // The shaking covers only the build-up and ends before the burst at 0.8. With 12 images that
      // is images 2 to 8.
      if (t > 0.1 && t < 0.8) p.x = jitter(image, 7) * 1.2;
      return p;
    };
    m["Special1"] = [](double t, int, int) {
      return keys({{0, stance()}, {0.35, specialWind()}, {0.6, specialFire()},
                   {1, with(specialFire(), [](Pose& p) { p.energy = 0.8; })}},
                  t);
    };
    m["Special2"] = [](double t, int, int) {
      return keys({{0, stance()}, {0.4, overheadGather()}, {0.65, overheadThrow()},
                   {1, with(overheadThrow(), [](Pose& p) { p.energy = 0.7; })}},
                  t);
    };
    m["Special1Hold"] = [](double, int image, int) {
      Pose p = specialFire();
      // Pulses between 0.7 and 1, starting from 0.85 on image 0, so the energy keeps flickering
      // for as long as the hold repeats.
      p.energy = 0.85 + 0.15 * std::sin(image * 2.3);
      p.x = -2 + jitter(image, 4) * 0.5;
      return p;
    };
    m["Special2Hold"] = [](double, int image, int) {
      Pose p = overheadThrow();
      p.energy = 0.85 + 0.15 * std::sin(image * 2.3);
      p.x = -2 + jitter(image, 5) * 0.5;
      return p;
    };
    return m;
  }();
  return t;
}

// Poses that repeat while they last. poseAt stops their t short of 1, because the image after the
// last one is image 0 again.
bool loops(std::string_view name) {
  return name == "Idle" || name == "Left" || name == "Right" || name == "Charge" || name == "Special1Hold" ||
         name == "Special2Hold" || name == "Block" || name == "AirBlock";
}

}  // namespace

// posesOf in art/fighters.cpp takes its order from this list and drops names that aren't in it, so
// a new pose must be added here too. WinCrossed and WinBothArms are left out because they are
// drawn under the name Win.
const std::vector<std::string>& poseNames() {
  static const std::vector<std::string> names = {
      "Entrance",      "Idle",          "Left",          "Right",         "Up",           "Down",
      "Shoot",         "Special1",      "Special2",      "Special1Hold",  "Special2Hold", "Combo1Attack1",
      "Combo1Attack2", "Combo1Attack3", "Combo1Attack4", "Combo1Attack5", "Combo2Attack1", "Combo2Attack2",
      "Combo2Attack3", "Combo2Attack4", "Block",         "AirBlock",      "Charge",       "Damage1",
      "Damage2",       "Damage3",       "Damage4",       "Damage5",       "Dead",         "Transform",
      "Win"};
  return names;
}

// The combo attacks aren't listed and get the fallback of 4, as does an unknown name. The
// string_view keys point at literals, which last for the whole run.
int defaultImageCount(std::string_view poseName) {
  static const std::unordered_map<std::string_view, int> counts = {
      {"Entrance", 8}, {"Idle", 4},         {"Left", 6},         {"Right", 6},   {"Up", 2},      {"Down", 2},
      {"Shoot", 4},    {"Special1", 8},     {"Special2", 8},     {"Special1Hold", 3}, {"Special2Hold", 3},
      {"Block", 2},    {"AirBlock", 2},     {"Charge", 5},       {"Damage1", 3}, {"Damage2", 3}, {"Damage3", 3},
      {"Damage4", 3},  {"Damage5", 4},      {"Dead", 5},         {"Transform", 12}, {"Win", 5}};
  auto it = counts.find(poseName);
  return it == counts.end() ? 4 : it->second;
}

Pose poseAt(std::string_view poseName, int image, int count, PoseStyle style) {
  // Raising count first keeps the clamp range valid and the divisions below away from zero; an
  // image past the end shows the last one.
  count = std::max(1, count);
  image = std::clamp(image, 0, count - 1);
  // For 4 images a looping pose gets 0, 0.25, 0.5, 0.75 and a one-shot pose 0, 1/3, 2/3, 1. A
  // one-shot pose with a single image shows its end, t = 1.
  double t = loops(poseName) ? static_cast<double>(image) / count
                             : (count > 1 ? static_cast<double>(image) / (count - 1) : 1.0);
  // at throws for a missing name, so the names passed here must stay in the table.
  auto shown = [&](const char* name) { return table().at(name)(t, image, count); };
  // Lifts a finished ground pose without a second set of keys. specialFire, for example, goes from
  // lead leg 30 to 45, rear knee 6 to 60 and lean 14 to 26; the max calls keep legs that are
  // already raised further.
  auto airborne = [](Pose p) {
    p.grounded = false;
    p.airLift = 8;
    p.leadLeg = std::max(p.leadLeg, 45.0);
    p.leadKnee = 80;
    p.rearKnee = std::max(p.rearKnee, 60.0);
    p.lean += 12;
    return p;
  };
  // Any style but Normal picks the recipe itself, and poseName then only decides how t is counted.
  // A Special1 sprite can therefore show the Special2 throw.
  switch (style) {
    case PoseStyle::Normal: break;
    case PoseStyle::Rush: return rush(t, image);
    case PoseStyle::Beam: return shown("Special1");
    case PoseStyle::Projectile: return shown("Special2");
    case PoseStyle::DropIn: return airborne(shown("Special2"));
    case PoseStyle::AirBeam: return airborne(shown("Special1"));
  }
  auto it = table().find(std::string(poseName));
  if (it == table().end()) return stance();
  return it->second(t, image, count);
}

}  // namespace art
