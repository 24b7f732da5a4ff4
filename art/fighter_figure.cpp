/*
 * Draws a fighter facing -x as a jointed figure built from capsules, circles and polygons. Joint
 * angles in degrees and effect strengths come from a Pose, colours, build and gear from a Look;
 * lerp blends two poses into one in between. drawFigure adjusts copies of both and hands them to a
 * Painter, which has pose() turn the angles into Skeleton points and then paints from back to
 * front. Movement of cloth, hair and flames depends on the image number alone, with no stored
 * state, so the same input gives the same picture.
 */
#include "art/fighter_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bone lengths. drawFigure widens limbs, torso and head but leaves these alone, so the reach of a
// pose does not depend on the build.
constexpr double kTorso = 22, kUpperArm = 12, kForearm = 11, kThigh = 18, kShin = 18, kFoot = 6;
constexpr Argb kInk = rgb(24, 18, 30);

double rad(double deg) { return deg * kPi / 180.0; }

// A limb direction: 0 = down, 90 = to the front (-x), 180 = up.
Pt dir(double deg, double len) { return {-len * std::sin(rad(deg)), len * std::cos(rad(deg))}; }
Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt scale(Pt a, double s) { return {a.x * s, a.y * s}; }
Pt lerpPt(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Turns p about c by deg (> 0 tips the top forward, to -x).
Pt turn(Pt p, Pt c, double deg) {
  // Worked case: a point 10 above c has dy = -10, and 90 degrees takes it to x = c.x - 10 at the
  // height of c, which is forward.
  double r = rad(deg), dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * std::cos(r) + dy * std::sin(r), c.y - dx * std::sin(r) + dy * std::cos(r)};
}

// A small deterministic hash for flicker.
double noise(int a, int b) {
  // Unsigned arithmetic on purpose: these products overflow, which wraps for unsigned values but
  // is undefined for signed ones.
  unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 16 bits and scales them to 0 through 1, both ends included. Callers subtract 0.5 where
  // they want a swing to either side.
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Joint positions in canvas units, with y growing downward. pose() fills them relative to the hip
// first and moves them to their final place as its last step.
struct Skeleton {
  Pt hip, chest, neck, head;
  Pt leadShoulder, leadElbow, leadHand;
  Pt rearShoulder, rearElbow, rearHand;
  Pt leadHip, leadKnee, leadAnkle, leadToe, leadHeel;
  Pt rearHip, rearKnee, rearAnkle, rearToe, rearHeel;
  double headAngle = 0;   // total head turn
  double torsoAngle = 0;  // total torso turn
  double leadShin = 0, rearShin = 0;

  // pose() turns and shifts the figure through this list, so a new joint has to be added here or
  // it stays behind near the origin. The pointers refer to this very object, not to a copy of it.
  std::vector<Pt*> all() {
    return {&hip, &chest, &neck, &head, &leadShoulder, &leadElbow, &leadHand, &rearShoulder, &rearElbow,
            &rearHand, &leadHip, &leadKnee, &leadAnkle, &leadToe, &leadHeel, &rearHip, &rearKnee, &rearAnkle,
            &rearToe, &rearHeel};
  }
};

Skeleton pose(const Look& look, const Pose& p) {
  Skeleton s;
  s.hip = {0, 0};
  // 180 is straight up, so subtracting the lean tips the chest toward 90, the front. A lean of 90
  // would lay the torso out level.
  s.chest = dir(180 - p.lean, kTorso);
  // Neck and head take only 0.6 of the lean, so a crouching fighter keeps looking more or less
  // ahead.
  s.neck = add(s.chest, dir(180 - p.lean * 0.6, 3));
  s.head = add(s.neck, dir(180 - p.lean * 0.6, look.headR * 0.95));
  s.leadShoulder = add(s.chest, {-1.0, 1.5});
  s.rearShoulder = add(s.chest, {1.5, 0.5});
  s.leadElbow = add(s.leadShoulder, dir(p.leadArm, kUpperArm));
  // The upper arm's angle is measured from straight down whatever the lean, and the elbow adds to
  // it: 30 at the shoulder and 60 at the elbow give a forearm at 90, pointing forward.
  s.leadHand = add(s.leadElbow, dir(p.leadArm + p.leadElbow, kForearm));
  s.rearElbow = add(s.rearShoulder, dir(p.rearArm, kUpperArm));
  s.rearHand = add(s.rearElbow, dir(p.rearArm + p.rearElbow, kForearm));
  s.leadHip = {-1.0, 0};
  s.rearHip = {1.5, 0};
  // Knees subtract where elbows add, so a positive value folds the shin backward: thigh 40 and
  // knee 60 give a shin at -20.
  s.leadShin = p.leadLeg - p.leadKnee;
  s.rearShin = p.rearLeg - p.rearKnee;
  s.leadKnee = add(s.leadHip, dir(p.leadLeg, kThigh));
  s.leadAnkle = add(s.leadKnee, dir(s.leadShin, kShin));
  // The foot stands at a right angle to the shin, the toe toward the front and a short heel behind
  // it.
  s.leadToe = add(s.leadAnkle, dir(s.leadShin + 90, kFoot));
  s.leadHeel = add(s.leadAnkle, dir(s.leadShin - 90, 1.5));
  s.rearKnee = add(s.rearHip, dir(p.rearLeg, kThigh));
  s.rearAnkle = add(s.rearKnee, dir(s.rearShin, kShin));
  s.rearToe = add(s.rearAnkle, dir(s.rearShin + 90, kFoot));
  s.rearHeel = add(s.rearAnkle, dir(s.rearShin - 90, 1.5));
  // These sums include the whole-body turn, because the points are rotated separately below and
  // details such as the face need the total angle.
  s.headAngle = p.rot + p.head + p.lean * 0.3;
  s.torsoAngle = p.rot + p.lean;
  if (p.rot != 0)
    for (Pt* q : s.all()) *q = turn(*q, s.hip, p.rot);
  // Rest the lowest point on the floor, then lift airborne figures.
  double lowest = -1e9;
  // The largest y is the lowest point, as y grows downward. The 2.5 allows for the thickness of
  // the limb around the joint.
  for (Pt* q : s.all()) lowest = std::max(lowest, q->y + 2.5);
  // Head, chest and waist are much thicker than a limb, so their radii count too; otherwise a
  // figure lying down would sink into the floor.
  lowest = std::max({lowest, s.head.y + look.headR + 1, s.chest.y + look.shoulderR + 1, s.hip.y + look.waistR + 1});
  // Puts the lowest point at kFeetY whatever the pose, so bent knees lower the body and do not
  // lift the feet. An airLift of 10 then raises it by 10, and the pose's own y counts only when it
  // is not grounded.
  double dy = kFeetY - lowest - p.airLift + (p.grounded ? 0 : p.y);
  for (Pt* q : s.all()) *q = add(*q, {p.x, dy});
  return s;
}

// Holds references to the canvas, the look and the pose, so all three have to outlive it.
// drawFigure creates one for a single draw() call.
class Painter {
 public:
  Painter(Canvas& c, const Look& look, const Pose& p, int image) : c_(c), look_(look), p_(p), image_(image) {}

  // Outline then fill then a soft highlight, for one round-ended piece.
  void piece(Pt a, Pt b, double ra, double rb, Argb colour) {
    c_.capsule(a, b, ra + 1.0, rb + 1.0, Paint::solid(kInk));
    c_.capsule(a, b, ra, rb, Paint::solid(colour));
    Pt back = {0.4 * ra, 0.25 * ra};
    // Shade goes toward the back and below, the highlight toward the front and above, so the light
    // appears to come from the upper front on all pieces.
    c_.capsule(add(a, back), add(b, back), ra * 0.6, rb * 0.6, Paint::solid(fade(darken(colour, 0.35), 0.5)));
    Pt off = {-0.35 * ra, -0.35 * ra};
    c_.capsule(add(a, off), add(b, off), ra * 0.4, rb * 0.4, Paint::solid(fade(lighten(colour, 0.35), 0.55)));
  }
  void ball(Pt c, double r, Argb colour) {
    c_.fillCircle(c, r + 1.0, Paint::solid(kInk));
    c_.fillCircle(c, r, Paint::solid(colour));
    c_.fillCircle(add(c, {-0.35 * r, -0.35 * r}), r * 0.4, Paint::solid(fade(lighten(colour, 0.35), 0.55)));
  }
  // Needs at least one point, because front() is called for the outline. Callers list corners in
  // order around the shape, and the fill closes it.
  void poly(const std::vector<Pt>& pts, Argb colour, bool outline = true) {
    if (outline) {
      std::vector<Pt> loop = pts;
      loop.push_back(pts.front());
      // The stroke is 2 wide and centred on the edge. The fill painted afterwards covers its inner
      // half, leaving about 1 px of ink, the same as around piece and ball.
      c_.polyline(loop, 2.0, Paint::solid(kInk));
    }
    c_.fillPolygon(pts, Paint::solid(colour));
  }

  void arm(Pt shoulder, Pt elbow, Pt hand, double shade) {
    Argb sleeve = look_.longSleeveColour ? look_.trim : look_.top;
    Argb upper = look_.sleeves == Sleeves::None ? look_.skin : sleeve;
    Argb lower = look_.sleeves == Sleeves::Long ? sleeve : look_.skin;
    double r = look_.armR;
    piece(shoulder, elbow, r * 1.15, r, darken(upper, shade));
    piece(elbow, hand, r, r * 0.9, darken(lower, shade));
    // A cuff over the last 45 percent of a bare forearm. Gloves of the same colour as the skin
    // mean bare hands, and the test still holds during a flash because flashed() mixes both
    // colours alike.
    if (look_.sleeves != Sleeves::Long && look_.gloves != look_.skin)
      piece(lerpPt(elbow, hand, 0.55), hand, r * 1.05, r * 1.05, darken(look_.gloves, shade));
    ball(hand, r * 1.3, darken(look_.gloves, shade));
    // One straight line from the upper arm to the forearm; it cuts across the bend of the elbow.
    if (look_.markings) c_.line(lerpPt(shoulder, elbow, 0.2), lerpPt(elbow, hand, 0.7), 0.9, Paint::solid(fade(look_.aura, 0.8)));
  }

  void leg(Pt hip, Pt knee, Pt ankle, Pt heel, Pt toe, double shade) {
    double r = look_.legR;
    Argb pants = darken(look_.pants, shade);
    Argb boots = darken(look_.boots, shade);
    // Share of the shin left to the trousers. With the 18 long shin a boot height of 9 gives 0.5;
    // 0 gives 1, no shaft at all; 18 or more is clamped to 0, a boot up to the knee.
    double bootFrac = std::clamp(1.0 - look_.bootHeight / kShin, 0.0, 1.0);
    Pt bootTop = lerpPt(knee, ankle, bootFrac);
    // All the ink goes down before any colour. Outlining the parts one at a time, as piece does,
    // would draw a dark line across the knee and the ankle.
    c_.capsule(hip, knee, r * 1.25 + 1, r + 1, Paint::solid(kInk));
    c_.capsule(knee, ankle, r + 1, r * 0.8 + 1, Paint::solid(kInk));
    c_.capsule(heel, toe, 2.3, 1.9, Paint::solid(kInk));
    c_.capsule(hip, knee, r * 1.25, r, Paint::solid(pants));
    c_.capsule(knee, bootTop, r, r * 0.9, Paint::solid(pants));
    Pt back = {0.45 * r, 0.2 * r};
    // Taken from the unshaded trouser colour, so both legs get the same shadow tone even though
    // the rear one is darker.
    Argb shadow = fade(darken(look_.pants, 0.35), 0.5);
    c_.capsule(add(hip, back), add(knee, back), r * 0.7, r * 0.55, Paint::solid(shadow));
    c_.capsule(add(knee, back), add(bootTop, back), r * 0.55, r * 0.5, Paint::solid(shadow));
    c_.capsule(bootTop, ankle, r * 0.95, r * 0.85, Paint::solid(boots));
    c_.capsule(heel, toe, 1.3, 1.0, Paint::solid(boots));
    Pt off = {-0.4 * r, -0.3 * r};
    c_.capsule(add(hip, off), add(knee, off), r * 0.45, r * 0.35, Paint::solid(fade(lighten(pants, 0.3), 0.5)));
  }

  void aura(const Skeleton& s, double strength) {
    if (strength <= 0) return;
    Pt centre = lerpPt(s.hip, s.chest, 0.4);
    Argb a = look_.aura;
    // The glow follows the body, while the flames below are placed by the floor line and x = 0, so
    // they stay on the ground when the figure leaves it.
    c_.fillEllipse(centre, 30, 44, Paint::radial(centre, 44, fade(a, 0.45 * strength), fade(a, 0)));
    // Flame tongues rising around the body.
    for (int k = 0; k < 9; ++k) {
      // Nine tongues from -22 to 22, spaced 5.5 apart, shifted by up to 2 either way per image.
      // Every noise call mixes image and k differently so that position, height, width and bend
      // vary independently.
      double fx = -22 + k * 5.5 + (noise(image_, k) - 0.5) * 4;
      double base = kFeetY + 1 - std::fabs(fx) * 0.25;
      // Between 34 and 68 tall at full strength, and shorter in proportion below that.
      double h = (34 + 34 * noise(image_ * 7 + 3, k)) * strength;
      double w = 4 + 3 * noise(k, image_ + 11);
      double bend = (noise(image_ + 5, k * 3) - 0.5) * 10;
      std::vector<Pt> tongue = {{fx - w, base}, {fx - w * 0.4 + bend * 0.5, base - h * 0.6}, {fx + bend, base - h},
                                {fx + w * 0.5 + bend * 0.4, base - h * 0.55}, {fx + w, base}};
      c_.fillPolygon(tongue, Paint::linear({fx, base}, fade(a, 0.55 * strength), {fx, base - h}, fade(lighten(a, 0.6), 0)));
    }
  }

  void speedLines(const Skeleton& s, double strength) {
    if (strength <= 0) return;
    for (int k = 0; k < 6; ++k) {
      double y = s.chest.y - 8 + k * 11 + noise(image_, k) * 4;
      // Lines begin behind the hip and run on toward +x, the fighter's back, so they read as a
      // rush forward. Their far end fades to colour 0, fully transparent.
      double x0 = s.hip.x + 6 + noise(k, image_ + 2) * 8;
      double len = (16 + 22 * noise(image_ + 1, k)) * strength;
      c_.line({x0, y}, {x0 + len, y}, 1.4, Paint::linear({x0, y}, fade(lighten(look_.aura, 0.5), 0.8), {x0 + len, y}, 0));
    }
  }

  void cape(const Skeleton& s) {
    double sway = (noise(image_, 41) - 0.5) * 4 + p_.speedLines * 10;
    Pt top = add(s.chest, {1.5, 1});
    // A factor above 1 continues the line from chest to hip beyond the hip, by 0.6 of the torso or
    // about 13 units, so the hem hangs below the waist and follows the lean.
    Pt down = lerpPt(s.chest, s.hip, 1.6);
    // Sway is added to the two rear hem corners only; the points at the shoulders stay fixed to
    // the body.
    std::vector<Pt> pts = {add(top, {-2, -1}), add(top, {5, 0}), add(down, {16 + sway, 8}), add(down, {8 + sway * 0.5, 13}),
                           add(down, {1, 10})};
    poly(pts, darken(look_.trim, 0.15));
  }

  void scarf(const Skeleton& s) {
    double sway = (noise(image_, 9) - 0.5) * 5 + p_.speedLines * 8;
    Pt n = lerpPt(s.neck, s.chest, 0.3);
    c_.capsule(add(n, {-3, 0}), add(n, {3, 0}), 2.6, 2.6, Paint::solid(kInk));
    c_.capsule(add(n, {-3, 0}), add(n, {3, 0}), 1.8, 1.8, Paint::solid(look_.trim));
    // The tail's root stays at the neck and its free end streams toward the back, further the
    // stronger the speed lines are.
    std::vector<Pt> tail = {add(n, {2, -1.5}), add(n, {14 + sway, 2 + sway * 0.3}), add(n, {20 + sway, 7}),
                            add(n, {12 + sway, 6}), add(n, {2, 2})};
    poly(tail, look_.trim);
  }

  void torso(const Skeleton& s) {
    Argb top = look_.top;
    // Robe skirt first, so the torso sits over its waist.
    if (look_.robe) {
      Pt w = s.hip;
      // The hem hangs from points 35 percent down each shin, so the skirt spreads with the stride.
      Pt lk = lerpPt(s.leadKnee, s.leadAnkle, 0.35), rk = lerpPt(s.rearKnee, s.rearAnkle, 0.35);
      std::vector<Pt> skirt = {add(w, {-look_.waistR - 1, -2}), add(w, {look_.waistR + 1, -2}), add(rk, {4, 2}),
                               add(lk, {-4, 2})};
      poly(skirt, darken(top, 0.15));
    }
    c_.capsule(s.hip, s.chest, look_.waistR + 1, look_.shoulderR + 1, Paint::solid(kInk));
    c_.capsule(s.hip, s.chest, look_.waistR, look_.shoulderR, Paint::solid(top));
    Pt fwd = dir(90 + s.torsoAngle, 1);
    // The back half in shade.
    Pt backOff = scale(fwd, -0.45 * look_.shoulderR);
    // Painted as a narrower dark capsule shifted to the back. It has to come before the bare
    // chest, collar and markings, which lie over it.
    c_.capsule(add(s.hip, backOff), add(s.chest, backOff), look_.waistR * 0.55, look_.shoulderR * 0.55,
               Paint::solid(fade(darken(top, 0.35), 0.45)));
    if (look_.chestBare) {
      // Bare skin from 35 to 95 percent of the way up the torso, pushed to the front so that cloth
      // remains visible behind.
      Pt a = add(lerpPt(s.hip, s.chest, 0.35), scale(fwd, look_.waistR * 0.55));
      Pt b = add(lerpPt(s.hip, s.chest, 0.95), scale(fwd, look_.shoulderR * 0.55));
      c_.capsule(a, b, look_.waistR * 0.45, look_.shoulderR * 0.55, Paint::solid(look_.skin));
    }
    // Collar trim and a chest highlight on the front side.
    c_.capsule(add(s.chest, scale(fwd, 2.5)), add(s.chest, scale(fwd, -3)), 1.4, 1.4, Paint::solid(look_.trim));
    Pt hl = add(lerpPt(s.hip, s.chest, 0.7), scale(fwd, look_.shoulderR * 0.45));
    c_.fillEllipse(hl, 2.2, 4.5, Paint::solid(fade(lighten(top, 0.4), 0.45)), -s.torsoAngle);
    if (look_.markings) {
      c_.line(lerpPt(s.hip, s.chest, 0.15), lerpPt(s.hip, s.chest, 0.85), 1.0, Paint::solid(fade(look_.aura, 0.9)));
    }
    if (look_.shoulderPads) {
      // Just the rear shoulder gets a pad here.
      c_.fillEllipse(s.rearShoulder, 5.5, 3.5, Paint::solid(kInk), -s.torsoAngle);
      c_.fillEllipse(s.rearShoulder, 4.5, 2.6, Paint::solid(look_.gear), -s.torsoAngle);
    }
  }

  void belt(const Skeleton& s) {
    Pt fwd = dir(90 + s.torsoAngle, 1);
    Pt w = lerpPt(s.hip, s.chest, 0.08);
    Pt a = add(w, scale(fwd, look_.waistR + 0.5)), b = add(w, scale(fwd, -look_.waistR - 0.5));
    c_.capsule(a, b, 2.3, 2.3, Paint::solid(kInk));
    c_.capsule(a, b, 1.5, 1.5, Paint::solid(look_.belt));
    // Each hanging part uses its own second number for noise (77 here, 41 for the cape, 9 for the
    // scarf), so they do not all swing in step.
    double sway = (noise(image_, 77) - 0.5) * 3 + p_.speedLines * 6;
    c_.line(b, add(b, {5 + sway, 7}), 1.6, Paint::solid(look_.belt));
  }

  // Head-frame point: (dx, dy) in head radii, front = -x.
  Pt hp(const Skeleton& s, double dx, double dy) const {
    // Working in head radii lets the same face, hair and gear numbers fit any head size. An offset
    // of (-1, 0) is the front rim of the skull and (0, -1) the crown, before the head's own turn
    // is applied.
    double r = look_.headR;
    return turn(add(s.head, {dx * r, dy * r}), s.head, s.headAngle);
  }
  std::vector<Pt> arcPts(const Skeleton& s, double radius, double fromDeg, double toDeg, int n) const {
    std::vector<Pt> pts;
    // Gives n + 1 points with both ends included, so n has to be above zero. In this frame 180 is
    // the face side, -90 the crown and 0 the back of the head.
    for (int i = 0; i <= n; ++i) {
      double a = rad(fromDeg + (toDeg - fromDeg) * i / n);
      pts.push_back(hp(s, radius * std::cos(a), radius * std::sin(a)));
    }
    return pts;
  }

  // Painted before the skull, which then hides the inner part of these shapes. Styles not listed
  // have nothing hanging behind and fall through to the default.
  void backHair(const Skeleton& s) {
    Argb h = look_.hair;
    double sway = (noise(image_, 5) - 0.5) * 0.3 + p_.speedLines * 0.6;
    switch (look_.hairStyle) {
      case HairStyle::Long:
      case HairStyle::Tendrils: {
        std::vector<Pt> pts = arcPts(s, 1.1, -120, 10, 6);
        // Three extra corners close the arc: two for the ends of the hair, which sway, and one
        // under the skull, which does not.
        pts.push_back(hp(s, 1.5 + sway, 2.6));
        pts.push_back(hp(s, 0.4 + sway * 0.5, 2.4));
        pts.push_back(hp(s, 0.2, 0.6));
        poly(pts, darken(h, 0.1));
        if (look_.hairStyle == HairStyle::Tendrils)
          for (int k = 0; k < 3; ++k) {
            // The wave is added at the middle of a strand and subtracted at its tip, so it
            // wriggles like a rope. Adding k keeps the three out of step.
            double w = std::sin(image_ * 1.3 + k) * 0.4;
            c_.polyline({hp(s, 0.7, -0.5 + k * 0.4), hp(s, 1.8 + sway, -0.1 + k * 0.6 + w),
                         hp(s, 2.6 + sway, 0.6 + k * 0.7 - w)},
                        2.2, Paint::solid(lighten(h, 0.1)));
          }
        break;
      }
      case HairStyle::Ponytail:
        // The wide ink stroke under the narrower coloured one leaves 0.8 of outline on either
        // side.
        c_.polyline({hp(s, 0.9, -0.5), hp(s, 1.7 + sway, 0.2), hp(s, 1.9 + sway * 1.5, 1.6)}, 4.2, Paint::solid(kInk));
        c_.polyline({hp(s, 0.9, -0.5), hp(s, 1.7 + sway, 0.2), hp(s, 1.9 + sway * 1.5, 1.6)}, 2.6, Paint::solid(h));
        break;
      case HairStyle::Braids:
        // Four beads down the back. Sway is multiplied by k, so the top one stays at the head and
        // the lowest swings the most.
        for (int k = 0; k < 4; ++k) ball(hp(s, 0.85 + k * 0.12 + sway * k * 0.3, 0.5 + k * 0.45), 1.6, h);
        break;
      case HairStyle::Bob: {
        std::vector<Pt> pts = arcPts(s, 1.15, -150, 40, 7);
        pts.push_back(hp(s, 0.9, 0.9));
        pts.push_back(hp(s, 0.1, 0.7));
        poly(pts, darken(h, 0.1));
        break;
      }
      default:
        break;
    }
  }

  void frontHair(const Skeleton& s) {
    Argb h = look_.hair;
    switch (look_.hairStyle) {
      case HairStyle::Bald:
        c_.fillEllipse(hp(s, -0.2, -0.55), 2.0, 1.0, Paint::solid(fade(rgb(255, 255, 255), 0.45)));
        break;
      case HairStyle::Spikes: {
        // The arc runs from the brow over the crown to the back; the points added after it trace
        // the hairline back to the start, leaving the face free.
        std::vector<Pt> cap = arcPts(s, 1.12, -165, 15, 8);
        cap.push_back(hp(s, 0.3, -0.1));
        cap.push_back(hp(s, -0.6, -0.45));
        poly(cap, h);
        // Swept-back flames of hair.
        for (int k = 0; k < 4; ++k) {
          double a = -150 + k * 38;
          Pt base1 = hp(s, 1.0 * std::cos(rad(a - 14)), 1.0 * std::sin(rad(a - 14)));
          Pt base2 = hp(s, 1.0 * std::cos(rad(a + 14)), 1.0 * std::sin(rad(a + 14)));
          // The tip lies 25 degrees past the middle of its base and another 0.4 radii back, which
          // sweeps the spikes away from the face.
          Pt tip = hp(s, 1.9 * std::cos(rad(a + 25)) + 0.4, 1.9 * std::sin(rad(a + 25)) - 0.1);
          poly({base1, tip, base2}, h);
        }
        break;
      }
      case HairStyle::Mohawk:
        // No cap is drawn for this style, so the skin shows on both sides of the ridge. The five
        // spikes stand at -150 to -46 degrees.
        for (int k = 0; k < 5; ++k) {
          double a = -150 + k * 26;
          Pt b1 = hp(s, std::cos(rad(a - 10)) * 0.95, std::sin(rad(a - 10)) * 0.95);
          Pt b2 = hp(s, std::cos(rad(a + 10)) * 0.95, std::sin(rad(a + 10)) * 0.95);
          Pt tip = hp(s, std::cos(rad(a + 8)) * 1.75, std::sin(rad(a + 8)) * 1.75);
          poly({b1, tip, b2}, h);
        }
        break;
      case HairStyle::Topknot: {
        std::vector<Pt> cap = arcPts(s, 1.1, -160, 20, 8);
        cap.push_back(hp(s, 0.4, -0.1));
        cap.push_back(hp(s, -0.7, -0.5));
        poly(cap, h);
        ball(hp(s, 0.35, -1.3), look_.headR * 0.38, h);
        break;
      }
      // These six share one cap; what tells most of them apart is the part painted by backHair. A
      // plain crop has nothing there.
      case HairStyle::Crop:
      case HairStyle::Ponytail:
      case HairStyle::Long:
      case HairStyle::Tendrils:
      case HairStyle::Bob:
      case HairStyle::Braids: {
        std::vector<Pt> cap = arcPts(s, 1.1, -170, 25, 8);
        cap.push_back(hp(s, 0.45, 0.0));
        cap.push_back(hp(s, -0.3, -0.35));
        cap.push_back(hp(s, -0.75, -0.25));
        poly(cap, h);
        break;
      }
    }
  }

  // Painted last on the head, over hair and face, so a cap covers whatever hair lies under it.
  void headgear(const Skeleton& s) {
    Argb g = look_.gear;
    switch (look_.headgear) {
      case Headgear::None:
        break;
      case Headgear::Horns: {
        std::vector<Pt> cap = arcPts(s, 1.12, -175, 10, 8);
        cap.push_back(hp(s, -1.05, -0.1));
        poly(cap, g);
        std::vector<Pt> horn = {hp(s, -0.3, -0.95), hp(s, -1.1, -1.9), hp(s, -1.3, -1.5), hp(s, 0.2, -0.8)};
        poly(horn, lighten(g, 0.5));
        std::vector<Pt> horn2 = {hp(s, 0.5, -0.85), hp(s, 0.6, -2.0), hp(s, 1.0, -0.55)};
        poly(horn2, lighten(g, 0.3));
        break;
      }
      case Headgear::Hood: {
        std::vector<Pt> hood = arcPts(s, 1.35, -190, 60, 10);
        // After the arc around the head, these corners go down to the shoulder and up in front of
        // the ear, leaving the face open.
        hood.push_back(hp(s, 1.2, 1.6));
        hood.push_back(hp(s, 0.0, 1.0));
        hood.push_back(hp(s, -0.55, 0.35));
        hood.push_back(hp(s, -0.7, -0.7));
        poly(hood, g);
        break;
      }
      case Headgear::Visor: {
        Pt a = hp(s, -1.1, -0.2), b = hp(s, 0.3, -0.25);
        c_.capsule(a, b, 2.6, 2.2, Paint::solid(kInk));
        c_.capsule(a, b, 1.8, 1.5, Paint::solid(g));
        c_.capsule(hp(s, -1.05, -0.2), hp(s, -0.5, -0.22), 1.0, 0.8, Paint::solid(lighten(look_.aura, 0.3)));
        break;
      }
      case Headgear::WideHat: {
        Pt brim = hp(s, 0.0, -0.75);
        // The brim is given one unit more in both radii for its ink, the same margin the other
        // pieces use.
        c_.fillEllipse(brim, look_.headR * 2.1 + 1, look_.headR * 0.42 + 1, Paint::solid(kInk), -s.headAngle);
        c_.fillEllipse(brim, look_.headR * 2.1, look_.headR * 0.42, Paint::solid(g), -s.headAngle);
        std::vector<Pt> crown = {hp(s, -0.9, -0.8), hp(s, -0.1, -1.75), hp(s, 0.9, -0.8)};
        poly(crown, darken(g, 0.1));
        break;
      }
      case Headgear::Crest: {
        std::vector<Pt> cap = arcPts(s, 1.12, -175, 5, 8);
        cap.push_back(hp(s, -1.0, -0.15));
        poly(cap, g);
        for (int k = 0; k < 3; ++k) {
          std::vector<Pt> f = {hp(s, -0.2 + k * 0.35, -1.0), hp(s, 1.4 + k * 0.35, -2.0 + k * 0.55),
                               hp(s, 0.5 + k * 0.35, -0.9)};
          // The middle plume has the plain trim colour and the two beside it a lighter one, so
          // that they can be told apart where they overlap.
          poly(f, k == 1 ? look_.trim : lighten(look_.trim, 0.3));
        }
        break;
      }
      case Headgear::Goggles: {
        Pt a = hp(s, -1.05, -0.55), b = hp(s, 1.05, -0.45);
        c_.capsule(a, b, 1.8, 1.8, Paint::solid(kInk));
        c_.capsule(a, b, 1.1, 1.1, Paint::solid(darken(g, 0.4)));
        // The lens sits at -0.65, on the brow and above the eye at -0.12, so the goggles are worn
        // pushed up and the eye stays visible.
        ball(hp(s, -0.8, -0.65), 2.2, g);
        c_.fillCircle(hp(s, -0.8, -0.65), 1.3, Paint::solid(look_.glowingEyes ? lighten(look_.aura, 0.4) : rgb(120, 200, 230)));
        break;
      }
      case Headgear::Headband: {
        Pt a = hp(s, -1.05, -0.4), b = hp(s, 1.05, -0.35);
        c_.capsule(a, b, 1.9, 1.9, Paint::solid(kInk));
        c_.capsule(a, b, 1.2, 1.2, Paint::solid(g));
        double sway = (noise(image_, 13) - 0.5) * 0.6 + p_.speedLines * 0.8;
        // Both ribbons start at b, the rear end of the band, so the knot stays put while the loose
        // ends move.
        c_.polyline({b, hp(s, 2.2 + sway, 0.1), hp(s, 2.9 + sway, 0.8)}, 1.6, Paint::solid(g));
        c_.polyline({b, hp(s, 2.0 + sway, 0.5), hp(s, 2.4 + sway, 1.3)}, 1.4, Paint::solid(darken(g, 0.15)));
        break;
      }
      case Headgear::Helmet: {
        std::vector<Pt> cap = arcPts(s, 1.15, -180, 40, 9);
        cap.push_back(hp(s, 0.9, 0.9));
        cap.push_back(hp(s, 0.2, 0.7));
        cap.push_back(hp(s, 0.1, -0.1));
        cap.push_back(hp(s, -1.15, -0.05));
        poly(cap, g);
        c_.line(hp(s, -1.0, -0.35), hp(s, 0.6, -1.0), 1.0, Paint::solid(lighten(g, 0.45)));
        break;
      }
    }
  }

  void headAndFace(const Skeleton& s) {
    double r = look_.headR;
    bool hood = look_.headgear == Headgear::Hood;
    // Neck.
    c_.capsule(s.chest, s.head, 2.6 + 1, 2.4 + 1, Paint::solid(kInk));
    c_.capsule(s.chest, s.head, 2.6, 2.4, Paint::solid(darken(look_.skin, 0.1)));
    // A hood encloses the head, so neither back nor front hair is drawn under it; strands would
    // otherwise stick out through the cloth.
    if (!hood) backHair(s);
    // Comes after the back hair and before the skull, so the scarf covers the hair while the chin
    // overlaps the scarf.
    if (look_.scarf) scarf(s);
    // Skull and jaw.
    c_.fillCircle(s.head, r + 1, Paint::solid(kInk));
    // Skull and jaw are both inked before either is filled, otherwise an outline would run across
    // the cheek.
    c_.fillEllipse(hp(s, -0.35, 0.45), r * 0.62 + 1, r * 0.55 + 1, Paint::solid(kInk));
    c_.fillCircle(s.head, r, Paint::solid(look_.skin));
    c_.fillEllipse(hp(s, -0.35, 0.45), r * 0.62, r * 0.55, Paint::solid(look_.skin));
    c_.fillCircle(hp(s, -0.2, -0.3), r * 0.55, Paint::solid(fade(lighten(look_.skin, 0.3), 0.35)));
    // Nose, ear, mouth.
    c_.fillCircle(hp(s, -1.0, 0.05), 1.2, Paint::solid(darken(look_.skin, 0.08)));
    c_.fillCircle(hp(s, 0.2, 0.05), 1.5, Paint::solid(darken(look_.skin, 0.2)));
    c_.line(hp(s, -0.85, 0.55), hp(s, -0.55, 0.55), 0.8, Paint::solid(darken(look_.skin, 0.5)));
    if (look_.beard) {
      std::vector<Pt> b = {hp(s, -0.95, 0.45), hp(s, -0.75, 1.35), hp(s, -0.1, 1.2), hp(s, 0.2, 0.3),
                           hp(s, -0.2, 0.6)};
      poly(b, look_.hair);
    }
    // Eye.
    bool visor = look_.headgear == Headgear::Visor;
    // A visor covers the eye region, so eye and brow are left out together.
    if (!visor) {
      Pt eye = hp(s, -0.62, -0.12);
      // Blended poses give values in between, but the eye has two states, so it switches halfway
      // through a blink.
      if (p_.eyesClosed > 0.5) {
        c_.line(add(eye, {-1.3, 0}), add(eye, {1.0, 0.3}), 0.9, Paint::solid(kInk));
      } else if (look_.glowingEyes) {
        c_.fillCircle(eye, 3.2, Paint::radial(eye, 3.2, fade(look_.aura, 0.8), fade(look_.aura, 0)));
        c_.fillEllipse(eye, 1.5, 1.0, Paint::solid(lighten(look_.aura, 0.6)));
      } else {
        c_.fillEllipse(eye, 1.5, 1.1, Paint::solid(rgb(250, 250, 250)));
        c_.fillCircle(add(eye, scale(dir(90 + s.headAngle, 1), 0.6)), 0.8, Paint::solid(look_.eyes));
      }
      // Brow.
      c_.line(hp(s, -0.95, -0.38), hp(s, -0.3, -0.45), 1.0, Paint::solid(darken(look_.hair, 0.2)));
    }
    if (!hood) frontHair(s);
    headgear(s);
  }

  void energy(const Skeleton& s) {
    if (p_.energy <= 0) return;
    // With both hands in use the ball floats midway between them, then is pushed slightly forward
    // so it does not sit on the knuckles.
    Pt at = p_.energyBothHands ? lerpPt(s.leadHand, s.rearHand, 0.5) : s.leadHand;
    at = add(at, dir(90 + s.torsoAngle * 0.3, 2));
    // The smallest charge already gives a ball of radius just over 3, and a full one gives 11.
    // Zero never gets here because of the return above.
    double r = 3 + 8 * p_.energy;
    double pulse = 1 + 0.12 * std::sin(image_ * 2.1);
    c_.fillCircle(at, r * 1.8 * pulse, Paint::radial(at, r * 1.8 * pulse, fade(look_.aura, 0.55), fade(look_.aura, 0)));
    c_.fillCircle(at, r * pulse, Paint::radial(at, r * pulse, rgb(255, 255, 255), fade(lighten(look_.aura, 0.3), 0.9)));
    for (int k = 0; k < 4; ++k) {
      double a = image_ * 37 + k * 90;
      Pt tip = add(at, {std::cos(rad(a)) * r * 1.9, std::sin(rad(a)) * r * 1.9});
      c_.line(at, tip, 1.0, Paint::linear(at, fade(rgb(255, 255, 255), 0.9), tip, fade(look_.aura, 0)));
    }
  }

  void trail(const Skeleton& s) {
    auto sweep = [&](Pt tip, Pt from) {
      Pt d = sub(tip, from);
      double len = std::hypot(d.x, d.y);
      // A tip lying on its joint has no direction, and the division below would yield NaN
      // coordinates.
      if (len < 1e-6) return;
      Pt n = {-d.y / len, d.x / len};
      for (int k = 1; k <= 3; ++k) {
        Pt a = add(tip, scale(n, k * 2.8));
        // Streaks run back along 0.6 of the limb and spread from 2.8 to 4 units per step away from
        // it, so they open like a wake behind the blow.
        Pt b = add(add(tip, scale(d, -0.6)), scale(n, k * 4.0));
        c_.line(a, b, 1.6, Paint::linear(a, fade(rgb(255, 255, 255), 0.9 - k * 0.2), b, 0));
        Pt a2 = add(tip, scale(n, -k * 2.8));
        Pt b2 = add(add(tip, scale(d, -0.6)), scale(n, -k * 4.0));
        // This side is fainter than the other, 0.5, 0.3 and 0.1 against 0.7, 0.5 and 0.3, which
        // keeps the wake from looking like a symmetrical arrow.
        c_.line(a2, b2, 1.2, Paint::linear(a2, fade(rgb(255, 255, 255), 0.7 - k * 0.2), b2, 0));
      }
      c_.fillCircle(tip, 4.5, Paint::radial(tip, 4.5, fade(rgb(255, 255, 240), 0.9), fade(look_.aura, 0)));
    };
    switch (p_.trail) {
      case Trail::None: break;
      case Trail::LeadArm: sweep(s.leadHand, s.leadElbow); break;
      case Trail::RearArm: sweep(s.rearHand, s.rearElbow); break;
      // For kicks the direction is taken from knee to toe, so the wake follows the shin and foot
      // and not the whole leg.
      case Trail::LeadLeg: sweep(s.leadToe, s.leadKnee); break;
      case Trail::RearLeg: sweep(s.rearToe, s.rearKnee); break;
      case Trail::BothArms:
        sweep(s.leadHand, s.leadElbow);
        sweep(s.rearHand, s.rearElbow);
        break;
    }
  }

  void tail(const Skeleton& s) {
    double sway = std::sin(image_ * 0.9) * 2;
    Pt base = add(s.hip, dir(s.torsoAngle - 90, 3));
    std::vector<Pt> pts = {base, add(base, {8, 6 + sway}), add(base, {14, 2 + sway}), add(base, {17, -5 + sway})};
    c_.polyline(pts, 5.0, Paint::solid(kInk));
    c_.polyline(pts, 3.2, Paint::solid(look_.hair));
  }

  // The order is the depth order: effects behind the body, then the far limbs shaded by 0.28, the
  // torso, the near leg, the head, and last the near arm with what it holds. Moving a call changes
  // what hides what.
  void draw() {
    Skeleton s = pose(look_, p_);
    // The stronger of two glows wins, not their sum: the pose's own aura or the look's standing
    // glow, which a pose can turn down to nothing through calm.
    aura(s, std::max(p_.aura, look_.glow * 0.75 * p_.calm));
    speedLines(s, p_.speedLines);
    if (look_.cape) cape(s);
    arm(s.rearShoulder, s.rearElbow, s.rearHand, 0.28);
    leg(s.rearHip, s.rearKnee, s.rearAnkle, s.rearHeel, s.rearToe, 0.28);
    if (look_.tail) tail(s);
    torso(s);
    leg(s.leadHip, s.leadKnee, s.leadAnkle, s.leadHeel, s.leadToe, 0.0);
    if (look_.robe) {
      // The robe's front flap over the lead thigh.
      Pt lk = lerpPt(s.leadKnee, s.leadAnkle, 0.3);
      std::vector<Pt> flap = {add(s.hip, {-look_.waistR, -1}), add(s.hip, {look_.waistR * 0.6, -1}), add(lk, {2, 2}),
                              add(lk, {-5, 2})};
      poly(flap, look_.top);
    }
    // Follows the lead leg and the robe's flap so that it covers the seam where both meet the
    // waist.
    belt(s);
    headAndFace(s);
    arm(s.leadShoulder, s.leadElbow, s.leadHand, 0.0);
    energy(s);
    trail(s);
  }

 private:
  Canvas& c_;
  const Look& look_;
  const Pose& p_;
  int image_;
};

// Returns a tinted copy; f = 0 changes nothing and f = 1 makes all nine listed colours the same
// near-white. Eyes and aura are left out and keep their colour.
Look flashed(const Look& l, double f) {
  Look o = l;
  Argb white = rgb(255, 240, 240);
  for (Argb* c : {&o.skin, &o.hair, &o.top, &o.trim, &o.pants, &o.belt, &o.boots, &o.gloves, &o.gear}) *c = mix(*c, white, f);
  return o;
}

}  // namespace

// Blends the numeric fields one by one. A number added to Pose needs its own line here, or it will
// jump at the halfway point with the fields that are not blended.
Pose lerp(const Pose& a, const Pose& b, double t) {
  auto l = [t](double x, double y) { return x + (y - x) * t; };
  // Fields that cannot be blended, such as the trail kind and the grounded flag, come whole from
  // the nearer pose; at exactly 0.5 that is b.
  Pose o = t < 0.5 ? a : b;
  o.x = l(a.x, b.x);
  o.y = l(a.y, b.y);
  o.lean = l(a.lean, b.lean);
  o.head = l(a.head, b.head);
  o.leadArm = l(a.leadArm, b.leadArm);
  o.leadElbow = l(a.leadElbow, b.leadElbow);
  o.rearArm = l(a.rearArm, b.rearArm);
  o.rearElbow = l(a.rearElbow, b.rearElbow);
  o.leadLeg = l(a.leadLeg, b.leadLeg);
  o.leadKnee = l(a.leadKnee, b.leadKnee);
  o.rearLeg = l(a.rearLeg, b.rearLeg);
  o.rearKnee = l(a.rearKnee, b.rearKnee);
  o.rot = l(a.rot, b.rot);
  o.airLift = l(a.airLift, b.airLift);
  o.aura = l(a.aura, b.aura);
  o.calm = l(a.calm, b.calm);
  o.energy = l(a.energy, b.energy);
  o.flash = l(a.flash, b.flash);
  o.alpha = l(a.alpha, b.alpha);
  o.speedLines = l(a.speedLines, b.speedLines);
  o.eyesClosed = l(a.eyesClosed, b.eyesClosed);
  return o;
}

void drawFigure(Canvas& canvas, const Look& look, const Pose& given, int image) {
  // Even a full flash mixes in only 55 percent of white, so the fighter remains recognisable.
  Look l = given.flash > 0 ? flashed(look, given.flash * 0.55) : look;
  Pose pose = given;
  // Stance habits apply to upright poses only. Once the body is turned at all, as in a fall, the
  // angles are used exactly as given.
  if (pose.rot == 0) {
    pose.lean += look.posture;
    pose.leadLeg *= look.spread;
    pose.rearLeg *= look.spread;
  }
  // The table's builds are in life-size units; sturdier shapes read better at 80 px.
  l.shoulderR *= 1.3;
  l.waistR *= 1.3;
  l.armR *= 1.3;
  l.legR *= 1.3;
  // The head grows less than the body parts, 1.18 against 1.3, which keeps it in proportion to the
  // sturdier build.
  l.headR *= 1.18;
  // A tolerance instead of a comparison with 1, because blending may leave a value just short of
  // it, and the layer below costs a whole extra canvas.
  if (pose.alpha >= 0.999) {
    Painter(canvas, l, pose, image).draw();
    return;
  }
  if (pose.alpha <= 0.001) return;
  // A see-through figure is painted solid on its own layer and laid down once. Fading each piece
  // separately would let outlines and hidden limbs show through wherever pieces overlap.
  Canvas layer(canvas.width(), canvas.height());
  // The layer has the size of the target and repeats its translation, flip and zoom in this order,
  // so the figure lands on the same pixels as it would if drawn directly. The copy can then go to
  // (0, 0) without another flip.
  layer.translate(canvas.translation().x, canvas.translation().y);
  if (canvas.flipped()) layer.flipX();
  layer.scale(canvas.zoom());
  Painter(layer, l, pose, image).draw();
  canvas.blit(layer.image(), 0, 0, false, false, pose.alpha);
}

}  // namespace art
