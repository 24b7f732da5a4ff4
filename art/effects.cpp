// Beam heads, hand glows, trail pieces, thrown projectiles, blasts and the
// short-lived effects of a fight.
//
// Heads, glows and trail pieces are centred on their origin: the moves turn
// them (diagonal beams, glows fired left), so any offset would swing away.
// Blasts are never turned; they hang their picture kBlastBelowOrigin px below
// the origin, at chest height of a fighter whose origin is above its head.
#include <cmath>
#include <numbers>

#include "art/canvas.h"
#include "art/catalogue.h"
#include "art/image_counts.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

// A three-step colour ramp. Shapes put core in the middle and outer at the rim, and halos end in
// outer at zero alpha, so they fade without changing hue.
struct Energy {
  Argb core, mid, outer;
};

constexpr Energy kBlue{rgb(240, 252, 255), rgb(110, 210, 255), rgb(40, 110, 255)};
constexpr Energy kRed{rgb(255, 246, 220), rgb(255, 120, 60), rgb(210, 30, 20)};
constexpr Energy kRose{rgb(255, 240, 250), rgb(255, 120, 200), rgb(200, 40, 150)};
constexpr Energy kGreen{rgb(250, 255, 220), rgb(170, 255, 90), rgb(40, 170, 60)};
constexpr Energy kViolet{rgb(250, 235, 255), rgb(190, 120, 255), rgb(100, 40, 200)};
constexpr Energy kGold{rgb(255, 255, 235), rgb(255, 215, 80), rgb(240, 120, 20)};
constexpr Energy kOrange{rgb(255, 250, 230), rgb(255, 170, 60), rgb(230, 80, 10)};
constexpr Energy kCyan{rgb(245, 255, 255), rgb(150, 240, 255), rgb(40, 160, 220)};
constexpr Energy kDark{rgb(240, 220, 255), rgb(150, 70, 220), rgb(50, 10, 90)};
constexpr Energy kElectric{rgb(255, 255, 255), rgb(200, 230, 255), rgb(90, 120, 255)};

// A soft round glow: the halo fades out, the core is nearly solid.
void orb(Canvas& c, Pt at, double r, const Energy& e, double halo = 1.8) {
  // Painted from the widest circle inward, since each smaller one must cover the centre of the
  // last. With a halo of 1.0 the first circle is no wider than the body, so no glow shows beyond
  // r.
  c.fillCircle(at, r * halo, Paint::radial(at, r * halo, fade(e.outer, 0.55), withAlpha(e.outer, 0)));
  c.fillCircle(at, r, Paint::radial(at, r, e.mid, fade(e.outer, 0.9)));
  c.fillCircle(at, r * 0.55, Paint::radial(at, r * 0.55, e.core, fade(e.mid, 0.9)));
}

// Angles here are in radians, starting at turn and evenly spaced; c.arc() takes degrees, so
// callers of both must keep the two apart.
void rays(Canvas& c, Pt at, double r0, double r1, int count, double turn, double width, Argb colour) {
  for (int i = 0; i < count; ++i) {
    const double a = turn + i * 2 * kPi / count;
    c.line({at.x + r0 * std::cos(a), at.y + r0 * std::sin(a)}, {at.x + r1 * std::cos(a), at.y + r1 * std::sin(a)},
           width, Paint::solid(colour));
  }
}

eng::MaskRect box(double halfW, double halfH) { return {-halfW, -halfH, halfW, halfH}; }

// Canvas with (0, 0) on the sprite origin; `flip` mirrors the drawing so a
// picture drawn pointing right points left.
void centre(Canvas& c, double ox, double oy, bool flip) {
  // The shift comes before the mirror so that the mirror axis runs through the sprite origin; the
  // same ox then serves both directions.
  c.translate(ox, oy);
  if (flip) c.flipX();
}

// --- beam heads ----------------------------------------------------------------

// A beam head pointing right: a bright orb with a pointed front and a swirl.
void beamHead(Canvas& c, int image, const Energy& e) {
  // Over images 0 to 3 the sine gives 0, 1, 0, -1, so the head scales 1, 1.08, 1, 0.92 and the
  // four-image loop closes without a jump.
  const double pulse = 1 + 0.08 * std::sin(image * kPi / 2);
  c.fillEllipse({2, 0}, 34 * pulse, 22 * pulse, Paint::radial({2, 0}, 34 * pulse, fade(e.outer, 0.6), withAlpha(e.outer, 0)));
  c.fillPolygon({{-8, -19}, {34, 0}, {-8, 19}}, Paint::linear({-8, 0}, e.outer, {34, 0}, fade(e.mid, 0.8)));
  c.fillPolygon({{-4, -11}, {26, 0}, {-4, 11}}, Paint::linear({-4, 0}, e.mid, {26, 0}, fade(e.core, 0.9)));
  orb(c, {0, 0}, 17 * pulse, e, 1.0);
  for (int k = 0; k < 3; ++k) {
    const double a0 = image * 40 + k * 120;
    c.arc({0, 0}, 12 + 2 * k, a0, a0 + 90, 2, Paint::solid(fade(e.core, 0.8)));
  }
  c.fillEllipse({4, 0}, 9, 6, Paint::solid(e.core));
}

// The drill-shaped head: a spiral cone.
void drillHead(Canvas& c, int image, const Energy& e) {
  c.fillEllipse({0, 0}, 34, 22, Paint::radial({0, 0}, 34, fade(e.outer, 0.55), withAlpha(e.outer, 0)));
  c.fillPolygon({{-16, -18}, {32, 0}, {-16, 18}}, Paint::linear({-16, 0}, e.outer, {32, 0}, e.mid));
  for (int k = 0; k < 5; ++k) {
    // Four image steps of 2.25 px add up to the 9 px between stripes, so the thread seems to run
    // forward endlessly when image 3 wraps to 0.
    const double x = -14 + k * 9 + (image % 4) * 2.25;
    // Half height of the cone at x: 18 at its base (x = -16) and 0 at its tip (x = 32). The
    // furthest stripe, k = 4 at image 3, starts at x = 28.75 with h about 1.2, so h stays
    // positive.
    const double h = 18 * (1 - (x + 16) / 48);
    c.line({x, -h}, {x + 5, h}, 2.5, Paint::solid(fade(e.core, 0.85)));
  }
  orb(c, {-14, 0}, 12, e, 1.2);
}

// The gun-beam head: an arrowhead with rings.
void gunHead(Canvas& c, int image, const Energy& e) {
  c.fillEllipse({0, 0}, 34, 22, Paint::radial({0, 0}, 34, fade(e.outer, 0.55), withAlpha(e.outer, 0)));
  c.fillPolygon({{-18, -14}, {6, -14}, {30, 0}, {6, 14}, {-18, 14}, {-10, 0}},
                Paint::linear({-18, 0}, e.outer, {30, 0}, e.mid));
  for (int k = 0; k < 3; ++k) {
    // As in the drill, four steps of 2.5 px make up the 10 px spacing, so the ring positions
    // repeat with the loop. The rings get 2 px less tall toward the point to stay near the
    // arrowhead's outline.
    const double x = -12 + k * 10 + (image % 4) * 2.5;
    c.strokeEllipse({x, 0}, 4, 15 - k * 2, 2, Paint::solid(fade(e.core, 0.9)));
  }
  c.fillEllipse({10, 0}, 10, 5, Paint::solid(e.core));
}

// --- trail pieces ----------------------------------------------------------------

// A head lays a piece wherever its shape has come clear of the pieces of its
// kind. A piece's shape reaches as far ahead as the head's, so the head always
// leads its trail; pieces then lie less than (2 * head reach + speed) apart,
// and a piece whose shape reaches back at least (head reach + speed) closes up
// on the last one. The fastest head, a diagonal beam (36 across, 30 up, 47
// along its way), needs 71; 76 leaves room.
constexpr double kHeadReach = 24;   // half-length of a beam head's shape
// Tied to the head's reach, so a longer head shape lengthens the front of its trail too.
constexpr double kTrailFront = kHeadReach;
// Not derived from kHeadReach: at a reach of 24 it closes the gap for speeds up to 52 px (76 -
// 24). Raise it by hand if the reach or the fastest beam grows past that.
constexpr double kTrailBack = 76;
// The band is drawn 4 px past the shape at each end. It has no fade at its ends, so neighbouring
// pieces overlap instead of showing a seam.
constexpr double kTrailDrawnFront = 28;  // the drawn band, a little beyond the shape
constexpr double kTrailDrawnBack = 80;

// One piece of a beam's body pointing right: a band that is brightest in the
// middle, with streaks that run toward the front.
void trailPiece(Canvas& c, const Energy& e, double thickness, bool rings) {
  const double h = thickness / 2;
  const double b = -kTrailDrawnBack, f = kTrailDrawnFront;
  // Each glow is built from two rectangles that meet at y = 0, because a linear paint here runs
  // between two colours only and the band needs edge, middle, edge. The meeting colours must be
  // equal or a line shows along the beam.
  c.fillRect(b, -h - 4, f, 0, Paint::linear({0, -h - 4}, withAlpha(e.outer, 0), {0, 0}, fade(e.outer, 0.8)));
  c.fillRect(b, 0, f, h + 4, Paint::linear({0, 0}, fade(e.outer, 0.8), {0, h + 4}, withAlpha(e.outer, 0)));
  c.fillRect(b, -h * 0.6, f, 0, Paint::linear({0, -h * 0.6}, fade(e.mid, 0.3), {0, 0}, e.mid));
  c.fillRect(b, 0, f, h * 0.6, Paint::linear({0, 0}, e.mid, {0, h * 0.6}, fade(e.mid, 0.3)));
  c.fillRect(b, -h * 0.22, f, h * 0.22, Paint::solid(e.core));
  for (int k = 0; k < 5; ++k) {
    // Streaks start at x = -74, -54, -34, -14 and 6, alternating above and below the middle. Each
    // ends 20% nearer the axis than it began, which makes the band look as if it runs forward.
    const double x = b + 6 + k * 20;
    const double y = (k % 2 ? 1 : -1) * h * 0.45;
    c.line({x, y}, {x + 10, y * 0.8}, 1.5, Paint::solid(fade(e.core, 0.7)));
  }
  if (rings) {
    for (int k = 0; k < 3; ++k) c.strokeEllipse({-60.0 + 40 * k, 0}, 3, h + 2, 1.5, Paint::solid(fade(e.core, 0.6)));
  }
}

// --- hand glows ------------------------------------------------------------------

void handGlow(Canvas& c, int image, const Energy& e, bool spikes) {
  // The same four-image pulse as the beam head's, a little stronger: 1, 1.1, 1, 0.9. At its widest
  // the halo reaches about 26.6 px (11 * 1.1 * 2.2), inside the 32 px on each side of the glow
  // sprite's origin.
  const double pulse = 1 + 0.1 * std::sin(image * kPi / 2);
  orb(c, {0, 0}, 11 * pulse, e, 2.2);
  // Eight spikes stand about 0.785 rad apart, so four turns of 0.4 come to nearly two gaps and the
  // spiked glow loops almost smoothly.
  rays(c, {0, 0}, 8, spikes ? 26 : 20, spikes ? 8 : 6, image * 0.4, 1.6, fade(e.core, 0.7));
}

// --- thrown projectiles ------------------------------------------------------------

void sun(Canvas& c, int image, const Energy& e) {
  // Twelve rays stand about 0.52 rad apart and each image turns them by half a gap, so every
  // second image nearly repeats. They are drawn before the orb, which hides their inner ends.
  rays(c, {0, 0}, 14, 30, 12, image * 0.26, 3, fade(e.mid, 0.8));
  orb(c, {0, 0}, 18, e, 1.6);
  c.strokeCircle({0, 0}, 13, 2, Paint::solid(fade(e.core, 0.8)));
}

void disc(Canvas& c, int image, const Energy& e) {
  c.fillEllipse({0, 0}, 24, 16, Paint::radial({0, 0}, 24, fade(e.outer, 0.6), withAlpha(e.outer, 0)));
  c.strokeEllipse({0, 0}, 16, 10, 5, Paint::solid(e.mid));
  c.strokeEllipse({0, 0}, 16, 10, 1.5, Paint::solid(e.core));
  // The two arcs are half a turn apart, so a quarter turn per image gives two alternating pictures
  // and any even image count loops cleanly.
  const double a = image * 90.0;
  c.arc({0, 0}, 19, a, a + 70, 2, Paint::solid(fade(e.core, 0.8)));
  c.arc({0, 0}, 19, a + 180, a + 250, 2, Paint::solid(fade(e.core, 0.8)));
}

// A comet falling down and to the right.
void comet(Canvas& c, int image, const Energy& e) {
  // Unit vector of the fall, about 40 degrees below level: dx is about 0.77 and dy about 0.64. The
  // tail is laid out against it and the head a little ahead along it.
  const double ang = std::atan2(30.0, 36.0);
  const double dx = std::cos(ang), dy = std::sin(ang);
  // Counts down so that the far, small orbs (radius 4 at 28 px) are painted first and the near,
  // large ones (8.5 at 7 px) lie on top. Odd images push the tail back 2 px as a flicker.
  for (int k = 4; k >= 1; --k) {
    const double d = k * 7.0 + (image % 2) * 2;
    // mid takes the place of core here, so the tail has no bright centres and the head stands out.
    orb(c, {-dx * d, -dy * d}, 10 - k * 1.5, {e.mid, e.mid, e.outer}, 1.3);
  }
  orb(c, {6 * dx, 6 * dy}, 12, e, 1.5);
}

void spikedOrb(Canvas& c, int image, const Energy& e) {
  for (int i = 0; i < 8; ++i) {
    const double a = image * 0.3 + i * kPi / 4;
    // The spikes' base corners lie at radius 10, under the orb of radius 15 drawn afterwards, so
    // only the tips out to 26 show clear of its body.
    c.fillPolygon({{10 * std::cos(a - 0.3), 10 * std::sin(a - 0.3)}, {26 * std::cos(a), 26 * std::sin(a)},
                   {10 * std::cos(a + 0.3), 10 * std::sin(a + 0.3)}},
                  Paint::solid(fade(e.mid, 0.85)));
  }
  orb(c, {0, 0}, 15, e, 1.5);
}

// A crescent slash pointing right that opens over the images.
void crescent(Canvas& c, int image, const Energy& e) {
  // Scale of the slash: 0.6 at image 0 and 1.0 at image 4. It grows by image number, not by a
  // share of the total, so a higher image count would go on enlarging it past 1.
  const double grow = 0.6 + 0.1 * image;
  c.fillEllipse({4, 0}, 30 * grow, 26 * grow, Paint::radial({4, 0}, 30 * grow, fade(e.outer, 0.45), withAlpha(e.outer, 0)));
  // The arc is centred 8 px behind the origin so that its bulge faces right. The core arc below
  // stops 10 degrees short at both ends, leaving the tips in the dimmer colour.
  c.arc({-8, 0}, 24 * grow, -70, 70, 9 * grow, Paint::solid(fade(e.mid, 0.95)));
  c.arc({-8, 0}, 24 * grow, -60, 60, 3.5 * grow, Paint::solid(e.core));
}

void fireWheel(Canvas& c, int image, const Energy& e) {
  for (int k = 0; k < 5; ++k) {
    const double x = -8 - k * 6;
    // Each puff lags the one before by one radian, so the tail waves along its length instead of
    // bobbing as a whole.
    const double y = std::sin(image * 1.3 + k) * 5;
    c.fillEllipse({x, y}, 12 - k * 1.5, 7 - k, Paint::solid(fade(e.outer, 0.7 - 0.1 * k)));
  }
  orb(c, {6, 0}, 15, e, 1.4);
  for (int i = 0; i < 4; ++i) {
    // An eighth of pi per image turns the four arcs a quarter turn in four images, which lands
    // each arc on the next one's place.
    const double a = image * kPi / 8 + i * kPi / 2;
    c.arc({6, 0}, 10, a * 180 / kPi, a * 180 / kPi + 50, 2.5, Paint::solid(fade(e.core, 0.9)));
  }
}

void petals(Canvas& c, int image, const Energy& e) {
  c.fillCircle({0, 0}, 24, Paint::radial({0, 0}, 24, fade(e.outer, 0.5), withAlpha(e.outer, 0)));
  for (int i = 0; i < 5; ++i) {
    // The petal angle is kept in degrees for the ellipse's rotation and in radians for its
    // position. Both must come from the same value, or the petals would no longer point out from
    // the centre.
    const double a = image * 24.0 + i * 72;
    const double r = a * kPi / 180;
    c.fillEllipse({9 * std::cos(r), 9 * std::sin(r)}, 10, 5, Paint::solid(fade(e.mid, 0.9)), a);
  }
  c.fillCircle({0, 0}, 6, Paint::solid(e.core));
}

void blade(Canvas& c, int image, const Energy& e) {
  c.fillEllipse({0, 0}, 30, 18, Paint::radial({0, 0}, 30, fade(e.outer, 0.45), withAlpha(e.outer, 0)));
  // Odd images open the two back corners by 3 px, so the blade flutters while its tip and rear
  // notch stay put.
  const double wobble = (image % 2) * 3;
  c.fillPolygon({{-20, -14 - wobble}, {26, 0}, {-20, 14 + wobble}, {-6, 0}}, Paint::linear({-20, 0}, e.outer, {26, 0}, e.mid));
  c.line({-10, 0}, {22, 0}, 2.5, Paint::solid(e.core));
}

void crystal(Canvas& c, int image, const Energy& e) {
  c.fillCircle({0, 0}, 22, Paint::radial({0, 0}, 22, fade(e.outer, 0.5), withAlpha(e.outer, 0)));
  // Four images of 15 degrees make 60, the gap between two of the six points, so the star's
  // outline loops without a jump.
  const double turn = image * 15.0 * kPi / 180;
  std::vector<Pt> star;
  for (int i = 0; i < 12; ++i) {
    const double a = turn + i * kPi / 6;
    // Even corners are tips at radius 18 and odd ones are notches at 7. The glint drawn below
    // relies on this: star[0] and star[6] are opposite tips.
    const double r = i % 2 == 0 ? 18 : 7;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  c.fillPolygon(star, Paint::radial({0, 0}, 18, e.core, e.mid));
  c.polyline({star[0], star[6]}, 1.2, Paint::solid(fade(e.core, 0.8)));
}

// The standing whirlwind: from above the origin down to the floor.
void tornado(Canvas& c, int image, const Energy& e) {
  // Nine hoops run from y = -8 down to 80 and narrow from 18 to 6. The 0.8 rad lag between hoops
  // makes the column snake; the fill after them spans -8 to 88, close to a fighter's kFeetY of 89.
  for (int k = 0; k < 9; ++k) {
    const double y = -8 + k * 11;
    const double w = 18 - k * 1.5;
    const double shift = std::sin(image * 1.1 + k * 0.8) * 3;
    c.strokeEllipse({shift, y}, w, 4, 3, Paint::solid(fade(k % 2 ? e.mid : e.outer, 0.75)));
  }
  c.fillEllipse({0, 40}, 10, 48, Paint::linear({0, -8}, fade(e.core, 0.5), {0, 88}, fade(e.mid, 0.1)));
}

void bolts(Canvas& c, int image, const Energy& e) {
  orb(c, {2, 0}, 13, e, 1.6);
  for (int i = 0; i < 5; ++i) {
    // The bolts are 72 degrees apart and turn 37 per image, so each image puts them roughly in the
    // gaps of the one before, which reads as crackling.
    const double a = (image * 37 + i * 72) * kPi / 180;
    const Pt p0{2 + 8 * std::cos(a), 8 * std::sin(a)};
    const Pt p1{2 + 16 * std::cos(a + 0.3), 16 * std::sin(a + 0.3)};
    const Pt p2{2 + 24 * std::cos(a - 0.1), 20 * std::sin(a - 0.1)};
    c.polyline({p0, p1, p2}, 1.6, Paint::solid(e.core));
  }
}

// --- blasts and effects --------------------------------------------------------------

void blast(Canvas& c, int image, const Energy& e) {
  // Only y is offset, so the left-right mirror in centre() leaves the blast at the same height.
  // The table's mask for the bullets uses the same constant, which keeps shape and picture
  // together.
  const double y = kBlastBelowOrigin;
  for (int k = 3; k >= 1; --k) c.fillCircle({-k * 5.0, y}, 7 - k * 1.4, Paint::solid(fade(e.mid, 0.5 - 0.1 * k)));
  orb(c, {2, y}, 7 + (image % 2), e, 1.7);
}

void spark(Canvas& c, int image, const Energy& e, int images) {
  // Progress of the effect, from 1/images up to exactly 1 on the last image. It is right only if
  // images equals the sprite's own image count.
  const double t = (image + 1.0) / images;
  const double y = 0;
  // Full strength up to the halfway point, then a straight fall to 0. With six images, image 3 has
  // t = 0.67 and shows at 0.67, and image 5 is fully faded.
  const double fadeOut = 1 - std::max(0.0, t - 0.5) * 2;
  c.fillCircle({0, y}, 10 + 18 * t, Paint::radial({0, y}, 10 + 18 * t, fade(e.mid, 0.8 * fadeOut), withAlpha(e.outer, 0)));
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + 0.2;
    // The rays move outward while they shorten: about 14 px long on the first of six images and 4
    // px on the last, which ends at radius 24.
    const double r0 = 6 + 14 * t, r1 = r0 + 12 * (1 - t) + 4;
    c.line({r0 * std::cos(a), y + r0 * std::sin(a)}, {r1 * std::cos(a), y + r1 * std::sin(a)}, 3 * (1 - t) + 1,
           Paint::solid(fade(e.core, fadeOut)));
  }
  if (t < 0.6) c.fillCircle({0, y}, 7 * (1 - t), Paint::solid(e.core));
}

void fireball(Canvas& c, int image, int images, double size) {
  const double t = (image + 1.0) / images;
  // Unlike the spark, this stops at 0.1 rather than 0, so a trace of the explosion is still there
  // on the last image.
  const double fadeOut = t < 0.5 ? 1 : 1 - (t - 0.5) * 1.8;
  const Pt at{0, 0};
  // size is the radius reached at the end: the glow opens from just over half of it to all of it,
  // and the shock ring drawn last starts near the centre and catches up at t = 1.
  c.fillCircle(at, size * (0.5 + 0.5 * t), Paint::radial(at, size * (0.5 + 0.5 * t), fade(rgb(255, 200, 80), fadeOut),
                                                         withAlpha(rgb(200, 40, 10), 0)));
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * kPi / 7 + image * 0.2;
    const double r = size * 0.45 * t;
    const Pt p{at.x + r * std::cos(a), at.y + r * std::sin(a)};
    // Using 1.1 - t instead of 1 - t keeps the radius above zero on the last image. Each flame
    // gets its smoke just after it, slightly lower right, so the smoke partly covers it.
    c.fillCircle(p, size * 0.22 * (1.1 - t), Paint::solid(fade(rgb(255, 140, 40), 0.8 * fadeOut)));
    c.fillCircle({p.x + 2, p.y + 3}, size * 0.12 * (1.1 - t), Paint::solid(fade(rgb(90, 60, 60), 0.6 * fadeOut)));
  }
  // The white-hot middle lasts for the first three images, both for the seven-image hit and for
  // the eight-image clash.
  if (t < 0.5) c.fillCircle(at, size * 0.3 * (1 - t), Paint::solid(rgb(255, 255, 230)));
  c.strokeCircle(at, size * t, 2.5 * (1 - t) + 0.5, Paint::solid(fade(rgb(255, 240, 200), fadeOut)));
}

void groundHit(Canvas& c, int image, int images) {
  const double t = (image + 1.0) / images;
  const double fadeOut = 1 - t * 0.85;
  // Dust rolling out along the floor, and a ring flat on it.
  c.strokeEllipse({0, -3}, 20 + 42 * t, 4 + 5 * t, 3 * (1 - t) + 1, Paint::solid(fade(rgb(255, 240, 200), fadeOut)));
  for (int i = 0; i < 6; ++i) {
    const double side = i % 2 ? 1 : -1;
    // i / 2 is an integer division, so puffs 0 and 1, 2 and 3, 4 and 5 form left and right pairs
    // at 10, 24 and 38 px, each moving out by a further 26 * t.
    const double x = side * (10 + (i / 2) * 14 + 26 * t);
    const double r = 9 + 4 * (i / 2) - 3 * t;
    c.fillCircle({x, -r * 0.8 - 2 * t}, r, Paint::solid(fade(rgb(170, 150, 125), 0.75 * fadeOut)));
  }
  for (int i = 0; i < 5; ++i) {
    const double x = -24 + i * 12;
    // Odd shards start from 18 px and even ones from 10, and all shrink as their tips rise. At t =
    // 0.5, shard 1 has h = 11 and its tip at y = -16, leaning 2 px outward.
    const double h = (10 + (i % 2) * 8) * (1 - t) + 2;
    c.fillPolygon({{x - 3, 0}, {x + (i - 2) * 2, -h - 10 * t}, {x + 3, 0}}, Paint::solid(fade(rgb(120, 100, 80), fadeOut)));
  }
}

void clash(Canvas& c, int image, int images) {
  // The fireball goes first so that the white rays lie over it. The rays reach 60 px at t = 1,
  // which fits the 64 px on each side of the clash sprite's origin, and fade out completely there.
  fireball(c, image, images, 40);
  const double t = (image + 1.0) / images;
  rays(c, {0, 0}, 14 + 20 * t, 30 + 30 * t, 10, 0.3, 2.5 * (1 - t) + 0.5, fade(rgb(255, 255, 255), 1 - t));
}

void specialWall(Canvas& c, int image) {
  // A faint column of rising streaks around the user of a special move.
  for (int i = 0; i < 10; ++i) {
    const double x = -36 + i * 8;
    // 37 px per streak scatters the starting heights, and 20 px per image makes them rise; the
    // remainder by 90 sends a streak back to the bottom. Streak 3 goes from y = 79 at image 0 to
    // 59 at image 1.
    const double y0 = 100 - std::fmod(i * 37.0 + image * 20.0, 90.0);
    c.line({x, y0}, {x, y0 - 24}, 1.5, Paint::linear({x, y0}, withAlpha(rgb(255, 255, 255), 0), {x, y0 - 24}, argb(60, 220, 230, 255)));
  }
  c.fillEllipse({0, 88}, 40, 6, Paint::radial({0, 88}, 40, argb(50, 200, 220, 255), argb(0, 200, 220, 255)));
}

// --- the table -----------------------------------------------------------------------

struct Effect {
  std::string name;
  int w, h;
  // The origin in pixels from the image's top left corner. The draw function must centre on these
  // same numbers, or the picture slips away from its mask.
  double ox, oy;
  int images;
  // Measured from the origin, not from the image corner, which is why its left and top are
  // negative in these rows.
  eng::MaskRect mask;
  double speed;
  // Called with the canvas still at the image corner and the image number; each entry calls
  // centre() first. It may run long after the table is gone, so it holds its colours and settings
  // by value.
  std::function<void(Canvas&, int)> draw;
};

// A sprite may be given more images than its row asks for but never fewer, so shapes passed to
// thrown() must cope with an image number beyond their own count.
int countFor(const std::string& name, int own) { return std::max(own, minimumImageCount(name)); }

std::vector<Effect> effectTable() {
  std::vector<Effect> t;
  auto head = [&](std::string name, const Energy& e, bool left, void (*shape)(Canvas&, int, const Energy&)) {
    // One symmetric box serves both directions: left flips only the drawing, not the mask.
    t.push_back({std::move(name), 80, 56, 40, 28, 4, box(kHeadReach, 18), 0.5, [e, left, shape](Canvas& c, int i) {
                   centre(c, 40, 28, left);
                   shape(c, i, e);
                 }});
  };
  head("drask4", kBlue, false, beamHead);
  head("drask5", kBlue, true, beamHead);
  head("Reddrask4", kRed, false, beamHead);
  head("Reddrask5", kRed, true, beamHead);
  head("Rosedrask4", kRose, false, beamHead);
  head("Rosedrask5", kRose, true, beamHead);
  head("CoruskHead", kGreen, false, drillHead);
  head("PellorGunHead", kViolet, false, gunHead);

  auto trail = [&](std::string name, const Energy& e, bool left, double thickness, bool rings) {
    constexpr int w = static_cast<int>(kTrailDrawnBack + kTrailDrawnFront);
    // The origin sits where the head stood, the shape reaching back the way it came.
    const double ox = left ? kTrailDrawnFront : kTrailDrawnBack;
    // This shape is longer behind than in front, so it has to be mirrored by hand: -24 to 76 when
    // pointing left, -76 to 24 when pointing right.
    const eng::MaskRect shape =
        left ? eng::MaskRect{-kTrailFront, -10, kTrailBack, 10} : eng::MaskRect{-kTrailBack, -10, kTrailFront, 10};
    t.push_back({std::move(name), w, 40, ox, 20, 1, shape, 0, [e, left, thickness, rings, ox](Canvas& c, int) {
                   centre(c, ox, 20, left);
                   trailPiece(c, e, thickness, rings);
                 }});
  };
  // trailSprite() returns these names as literals, so a renamed piece must be changed there as
  // well.
  trail("draskTrailRight", kBlue, false, 20, false);
  trail("draskTrailLeft", kBlue, true, 20, false);
  trail("RosedraskTrailRight", kRose, false, 20, false);
  trail("RosedraskTrailLeft", kRose, true, 20, false);
  trail("ReddraskTrailRight", kRed, false, 22, false);
  trail("ReddraskTrailLeft", kRed, true, 22, false);
  trail("PellorGunTrailRight", kViolet, false, 16, true);
  trail("PellorGunTrailLeft", kViolet, true, 16, true);

  auto glow = [&](std::string name, const Energy& e, bool spikes) {
    t.push_back({std::move(name), 64, 64, 32, 32, 4, box(14, 14), 0.5, [e, spikes](Canvas& c, int i) {
                   centre(c, 32, 32, false);
                   handGlow(c, i, e, spikes);
                 }});
  };
  glow(std::string(names::kHandGlow), kBlue, false);
  glow("CoruskBody", kGreen, true);
  glow("PellorGunBody", kViolet, true);
  glow("Reddrask8", kRed, false);
  glow("Rosedrask8", kRose, false);

  auto thrown = [&](std::string name, int w, int h, double ox, double oy, int images, eng::MaskRect m,
                    const Energy& e, void (*shape)(Canvas&, int, const Energy&)) {
    // Worked out before the push because name is moved from in the row below; reading it after the
    // move would look up an unspecified string.
    const int n = countFor(name, images);
    t.push_back({std::move(name), w, h, ox, oy, n, m, 0.5, [e, shape, ox, oy](Canvas& c, int i) {
                   centre(c, ox, oy, false);
                   shape(c, i, e);
                 }});
  };
  thrown("Solmara", 72, 72, 36, 36, 4, box(20, 20), kGold, sun);
  thrown("sFighter2Special", 56, 44, 28, 22, 4, box(18, 17), kOrange, disc);
  thrown("sFighter2Special2", 64, 64, 32, 32, 4, box(18, 18), kGold, comet);
  thrown("sDashelSpecial", 64, 64, 32, 32, 4, box(18, 18), kDark, spikedOrb);
  thrown("LucraneSpecialAttack2", 80, 64, 40, 32, 5, box(22, 20), kViolet, crescent);
  thrown("RamselOrn4Special", 72, 48, 36, 24, 4, box(20, 17), kRed, fireWheel);
  thrown("NerithSpecial", 64, 56, 32, 28, 4, box(18, 17), kRose, petals);
  thrown("KarthulSpecial", 72, 48, 36, 24, 4, box(22, 17), kGreen, blade);
  thrown("ImvaraSpecial", 56, 56, 28, 28, 4, box(17, 17), kCyan, crystal);
  // The one off-centre shape among these: the origin is 20 px from the top of a 112 px image and
  // the mask runs down to 88, covering the whole column.
  thrown("PyndorSpecial", 56, 112, 28, 20, 4, {-16, -12, 16, 88}, kGold, tornado);
  thrown("PyndorSpecial3", 64, 64, 32, 32, 4, box(18, 18), kOrange, sun);
  thrown("sWendrelSpecial", 64, 56, 32, 28, 4, box(18, 17), kElectric, bolts);

  for (int k = 0; k < 4; ++k) {
    // The first two bullets are cyan and the last two orange; within each pair the odd index
    // points left.
    const bool playerOne = k < 2;
    const bool left = k % 2 == 1;
    const Energy e = playerOne ? kCyan : kOrange;
    t.push_back({std::string(names::kBullet[k]), 40, 64, 20, 8, 2, {-8, kBlastBelowOrigin - 8, 8, kBlastBelowOrigin + 8}, 0.5,
                 [e, left](Canvas& c, int i) {
                   centre(c, 20, 8, left);
                   blast(c, i, e);
                 }});
  }

  // The hit effects are centred on their origin: they are made on the victim's chest.
  t.push_back({std::string(names::kHitSpark), 72, 72, 36, 36, 6, box(10, 10), 0.5,
               [](Canvas& c, int i) {
                 centre(c, 36, 36, false);
                 // The 6 repeats this row's image count. Change both together, since the effect's
                 // timing is measured against it; the same holds for the three effects after it
                 // that take a count.
                 spark(c, i, {rgb(255, 255, 255), rgb(255, 230, 120), rgb(255, 120, 40)}, 6);
               }});
  t.push_back({std::string(names::kProjectileHit), 96, 96, 48, 48, 7, box(14, 14), 0.5,
               [](Canvas& c, int i) {
                 centre(c, 48, 48, false);
                 fireball(c, i, 7, 36);
               }});
  // The origin is on row 55 of 56, so nearly the whole picture stands above the floor line it is
  // placed on.
  t.push_back({std::string(names::kGroundHit), 144, 56, 72, 55, 6, {-40, -20, 40, 0}, 0.5, [](Canvas& c, int i) {
                 centre(c, 72, 55, false);
                 groundHit(c, i, 6);
               }});
  t.push_back({std::string(names::kClash), 128, 128, 64, 64, 8, box(30, 30), 0.4, [](Canvas& c, int i) {
                 centre(c, 64, 64, false);
                 clash(c, i, 8);
               }});
  t.push_back({std::string(names::kSpecialWall), 96, 128, 48, 20, 4, {-40, -10, 40, 100}, 0.25, [](Canvas& c, int i) {
                 centre(c, 48, 20, false);
                 specialWall(c, i);
               }});
  return t;
}

}  // namespace

// The flash covers the whole fight room from its origin, so it fills the view
// whether it is made at the room's corner or at the view's.
constexpr int kFlashW = 1800, kFlashH = 840;

// The list is built once, on the first call, and the reference stays valid afterwards. The flash
// is not in the table, so its name is added by hand, just as installEffectArt() adds its sprite
// separately.
const std::vector<std::string>& effectSpriteNames() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (const Effect& e : effectTable()) l.push_back(e.name);
    l.emplace_back(names::kFlash);
    return l;
  }();
  return list;
}

void installEffectArt(eng::Sprites& sprites) {
  // The loop takes entries by non-const reference so that each draw function can be moved into its
  // sprite; the table is a fresh copy that ends with the loop.
  for (Effect& e : effectTable()) {
    sprites.add(makeSprite(e.name, e.w, e.h, e.ox, e.oy, e.images, {e.mask}, e.speed, std::move(e.draw)));
  }
  sprites.add(makeSprite(std::string(names::kFlash), kFlashW, kFlashH, 0, 0, 1, {{0, 0, kFlashW, kFlashH}}, 0,
                         // The flash object pulses its opacity for as long as a special lasts,
                         // so the picture itself is a veil rather than a white-out.
                         [](Canvas& c, int) { c.clear(argb(150, 255, 250, 236)); }));
}

// The views point at string literals, so they never dangle. The empty result has a null data(), so
// test it with empty() before handing it on.
std::string_view trailSprite(int number) {
  switch (number) {
    case 16: return "draskTrailLeft";
    case 22: return "draskTrailRight";
    case 17: return "RosedraskTrailLeft";
    case 23: return "RosedraskTrailRight";
    case 18: return "ReddraskTrailLeft";
    case 24: return "ReddraskTrailRight";
    case 28: return "PellorGunTrailLeft";
    case 27: return "PellorGunTrailRight";
    default: return {};
  }
}

}  // namespace art
