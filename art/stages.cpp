// The seven stages: sky, far layers, near layers and the ground, drawn at the
// fight room's aspect. The fight view mostly shows the band just above the
// floor line, so the horizon sits there and the sky carries the far layers.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/canvas.h"
#include "art/catalogue.h"

namespace art {

namespace {

// Paints every stage background and its thumbnail in code and hands them to the sprite store.
// installStageArt() loops over the stage numbers, and each sprite's painter sets a scale and calls
// paintStage(), which picks one stage function. Those functions work in plan units and paint from
// back to front: sky, distant shapes, ground, then foreground and floor edge, so the order of
// calls decides what hides what. Random detail comes from Scatter objects with fixed seeds, local
// to the function that uses them, so adding or removing one draw shifts the later details from
// that generator.
constexpr double kPi = std::numbers::pi;
// The scenery is laid out on a 1200 x 560 plan and drawn scaled to the
// picture's size.
constexpr double W = 1200;
// The plan's y runs downwards, so a smaller y is higher up and H is the bottom edge.
constexpr double H = 560;
constexpr double kPlanScale = kStageWidth / W;
// The floor line is given in picture pixels, so it is divided by the scale to get plan units.
// Anything that must meet the fighters' feet is placed relative to this value.
constexpr double kFloor = kStageFloorY / kPlanScale;
constexpr double kHorizon = 440;
// One scale factor serves both axes, so the picture must keep the plan's 1200:560 ratio. The
// comparison is exact, and a size that misses it stops the build instead of stretching the
// scenery.
static_assert(kStageHeight / H == kPlanScale, "the plan keeps the picture's aspect");

// A tiny deterministic generator for the scenery's scatter.
class Scatter {
 public:
  // The seed is multiplied and offset first, so that neighbouring seeds such as 31 and 32 do not
  // start from neighbouring states. The unsigned arithmetic wraps at 32 bits by definition.
  explicit Scatter(std::uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
  double next() {
    s_ = s_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves a 24-bit number, and dividing by 2 to the 24th gives a value
    // from 0 up to but not including 1. The low bits of this kind of generator are the least
    // random ones.
    return static_cast<double>(s_ >> 8) / 16777216.0;
  }
  // Includes a but not b, apart from rounding. Each call uses up one value of the sequence.
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  std::uint32_t s_;
};

// Fills the whole picture, so no layer above can leave a hole in it.
void sky(Canvas& c, Argb top, Argb bottom, double to = kHorizon + 20) {
  c.fillRect(0, 0, W, H, Paint::linear({0, 0}, top, {0, to}, bottom));
}

// A ridge line across the stage, filled down to `base`.
void ridge(Canvas& c, double base, double height, double roughness, std::uint32_t seed, const Paint& paint,
           double sharp = 0) {
  Scatter s(seed);
  std::vector<Pt> p{{0, base}};
  // Random phases give each seed its own skyline. The three waves then make about 1.3, 3.1 and 7.7
  // cycles across the stage, with the faster ones weaker. Roughness scales just the fastest wave
  // and the jitter.
  const double phase1 = s.range(0, 6), phase2 = s.range(0, 6), phase3 = s.range(0, 6);
  for (int i = 0; i <= 120; ++i) {
    const double x = W * i / 120.0;
    double y = std::sin(x / W * 2 * kPi * 1.3 + phase1) * 0.45 + std::sin(x / W * 2 * kPi * 3.1 + phase2) * 0.3 +
               std::sin(x / W * 2 * kPi * 7.7 + phase3) * 0.15 * roughness;
    // Taking the absolute value folds the valleys upwards, which leaves sharp creases where the
    // wave crosses zero. With sharp at 0.6, a value of -0.5 becomes 0.5 * 1.6 - 0.24 = 0.56, and 0
    // becomes -0.24.
    if (sharp > 0) y = std::abs(y) * (1 + sharp) - sharp * 0.4;
    y += (s.next() - 0.5) * 0.08 * roughness;
    // A y of 0 sits at 55% of the height. With roughness 1 and no sharpening the line stays
    // between about 8% and 102% of it, while a sharpened ridge can rise somewhat higher than
    // `height`.
    p.push_back({x, base - height * (0.55 + 0.5 * y)});
  }
  // Returns to the base at the right edge, so the polygon closes along a flat bottom. Nothing is
  // filled below `base`, which later layers have to cover.
  p.push_back({W, base});
  c.fillPolygon(p, paint);
}

void stars(Canvas& c, int count, double maxY, std::uint32_t seed) {
  Scatter s(seed);
  for (int i = 0; i < count; ++i) {
    // Separate declarators are evaluated in order, so x, y and radius always take their values
    // from the sequence in that order.
    const double x = s.range(0, W), y = s.range(0, maxY), r = s.range(0.6, 1.8);
    c.fillCircle({x, y}, r, Paint::solid(argb(static_cast<int>(s.range(120, 255)), 255, 255, 240)));
  }
}

void cloud(Canvas& c, double x, double y, double size, Argb colour) {
  // Each row is a puff: x offset, y offset and radius, all in multiples of `size`. A cloud of size
  // 50 therefore reaches 80 to the left of x and 82.5 to the right.
  const double offs[5][3] = {{0, 0, 1}, {-0.9, 0.25, 0.7}, {0.9, 0.2, 0.75}, {-0.4, -0.35, 0.7}, {0.45, -0.3, 0.65}};
  for (const auto& o : offs) c.fillEllipse({x + o[0] * size, y + o[1] * size}, size * o[2], size * o[2] * 0.6, Paint::solid(colour));
}

// The ground from the horizon to the bottom: a gradient with receding lines.
void ground(Canvas& c, Argb far, Argb nearColour, Argb lines, double top = kHorizon) {
  // Covers the full width from `top` down, so distant shapes must be painted before this call and
  // foreground ones after it.
  c.fillRect(0, top, W, H, Paint::linear({0, top}, far, {0, H}, nearColour));
  for (int i = 1; i <= 5; ++i) {
    const double t = static_cast<double>(i) / 5;
    // Squaring t crowds the lines near the horizon and spreads them towards the viewer. With top
    // at 440 the first three fall at 444.8, 459.2 and 483.2.
    const double y = top + (H - top) * t * t;
    c.fillRect(0, y, W, y + 1 + t, Paint::solid(lines));
  }
  for (int i = -8; i <= 8; ++i) {
    // The lines are 60 apart at the top and 200 apart at the bottom, so they seem to converge in
    // the distance. The one for i = 0 is vertical at the centre.
    const double xTop = W / 2 + i * 60, xBottom = W / 2 + i * 200;
    c.line({xTop, top}, {xBottom, H}, 1.2, Paint::solid(fade(lines, 0.6)));
  }
}

// The edge the fighters stand on.
void floorEdge(Canvas& c, Argb edge, Argb shade) {
  c.fillRect(0, kFloor - 2, W, kFloor + 2, Paint::solid(edge));
  // The shadow ends in the same colour with zero alpha, so it fades out without shifting hue. The
  // stages call this last, which lets the edge cover the feet of props that end at kFloor.
  c.fillRect(0, kFloor + 2, W, kFloor + 14, Paint::linear({0, kFloor + 2}, shade, {0, kFloor + 14}, withAlpha(shade, 0)));
}

// 0: a mountain temple courtyard at sunset.
void stageTemple(Canvas& c) {
  sky(c, rgb(70, 60, 140), rgb(255, 170, 90));
  c.fillCircle({820, 360}, 60, Paint::radial({820, 360}, 60, rgb(255, 240, 180), rgb(255, 170, 80)));
  // The halo reaches zero alpha exactly at its rim, so it shows no outline against the sky.
  c.fillCircle({820, 360}, 160, Paint::radial({820, 360}, 160, argb(90, 255, 220, 150), argb(0, 255, 200, 120)));
  cloud(c, 250, 200, 50, argb(120, 255, 200, 200));
  cloud(c, 980, 150, 40, argb(110, 255, 210, 210));
  // The ridges end 10 below the horizon, where the ground drawn later overlaps them and leaves no
  // gap. The higher ridge comes first because it is farther away.
  ridge(c, kHorizon + 10, 220, 1.0, 3, Paint::linear({0, 230}, rgb(120, 90, 150), {0, kHorizon}, rgb(190, 120, 130)), 0.6);
  ridge(c, kHorizon + 10, 120, 1.4, 4, Paint::solid(rgb(95, 70, 110)));
  // A temple hall on the far terrace.
  const double tx = 330, ty = 400;
  c.fillRect(tx - 90, ty - 40, tx + 90, ty + 40, Paint::solid(rgb(120, 50, 50)));
  for (int k = 0; k < 3; ++k) {
    // Each roof is 34 above the last and 30 narrower on each side: y is 360, 326 and 292, with
    // half-widths of 130, 100 and 70.
    const double y = ty - 40 - k * 34, w = 130 - k * 30;
    c.fillPolygon({{tx - w, y}, {tx + w, y}, {tx + w * 0.7, y - 18}, {tx - w * 0.7, y - 18}}, Paint::solid(rgb(60, 40, 60)));
    // The storey fills the space above a roof, from y - 18 up to y - 34. For k = 0 that is 342 up
    // to 326, which is where the next roof begins.
    c.fillRect(tx - w * 0.55, y - 34 + 18 * (k == 2 ? 0 : 1) - (k == 2 ? 0 : 18), tx + w * 0.55, y - 18, Paint::solid(rgb(130, 55, 55)));
  }
  for (int k = -2; k <= 2; ++k) c.fillRect(tx + k * 34 - 5, ty - 40, tx + k * 34 + 5, ty + 40, Paint::solid(rgb(80, 30, 35)));
  ground(c, rgb(170, 120, 110), rgb(110, 80, 80), argb(90, 60, 40, 40));
  // Stone slabs and two lanterns on the courtyard.
  for (int i = 0; i < 13; ++i) c.fillRect(i * 96.0, kFloor - 26, i * 96.0 + 92, kFloor, Paint::linear({0, kFloor - 26}, rgb(190, 150, 130), {0, kFloor}, rgb(150, 110, 100)));
  for (double x : {160.0, 1040.0}) {
    // The post ends at kFloor - 26, the back edge of the slabs, and its top is hidden by the
    // lantern box drawn next.
    c.fillRect(x - 6, kFloor - 110, x + 6, kFloor - 26, Paint::solid(rgb(90, 80, 80)));
    c.fillRect(x - 20, kFloor - 130, x + 20, kFloor - 104, Paint::solid(rgb(110, 100, 100)));
    c.fillCircle({x, kFloor - 117}, 9, Paint::radial({x, kFloor - 117}, 12, rgb(255, 230, 150), rgb(255, 150, 50)));
    c.fillPolygon({{x - 30, kFloor - 130}, {x + 30, kFloor - 130}, {x, kFloor - 150}}, Paint::solid(rgb(70, 60, 65)));
  }
  floorEdge(c, rgb(120, 85, 80), argb(120, 50, 30, 30));
}

// 1: a desert canyon at noon.
void stageCanyon(Canvas& c) {
  sky(c, rgb(60, 140, 230), rgb(200, 230, 250));
  c.fillCircle({200, 110}, 40, Paint::radial({200, 110}, 40, rgb(255, 255, 230), rgb(255, 240, 170)));
  c.fillCircle({200, 110}, 110, Paint::radial({200, 110}, 110, argb(80, 255, 255, 220), argb(0, 255, 255, 220)));
  ridge(c, kHorizon, 90, 0.6, 11, Paint::solid(rgb(210, 160, 130)));
  // Mesas: flat-topped rocks with banded sides.
  const double mesas[4][3] = {{180, 300, 170}, {560, 340, 120}, {860, 280, 210}, {1120, 320, 130}};
  for (const auto& m : mesas) {
    const double x = m[0], top = m[1], half = m[2];
    c.fillPolygon({{x - half, kHorizon + 10}, {x - half * 0.8, top}, {x + half * 0.8, top}, {x + half, kHorizon + 10}},
                  Paint::linear({0, top}, rgb(205, 110, 70), {0, kHorizon}, rgb(160, 80, 60)));
    for (int k = 1; k < 5; ++k) {
      const double y = top + (kHorizon - top) * k / 5;
      // The band widens with depth to follow the sloping sides. For the first mesa and k = 1, y is
      // 328 and the half-width is 170 * 0.84 = 142.8.
      c.fillRect(x - half * (0.8 + 0.2 * k / 5), y, x + half * (0.8 + 0.2 * k / 5), y + 4, Paint::solid(argb(70, 120, 50, 40)));
    }
    c.fillRect(x - half * 0.8, top, x + half * 0.8, top + 5, Paint::solid(rgb(230, 150, 100)));
  }
  ground(c, rgb(230, 190, 130), rgb(200, 150, 90), argb(60, 150, 100, 60));
  Scatter s(12);
  for (int i = 0; i < 14; ++i) {
    const double x = s.range(0, W), y = s.range(kHorizon + 10, kFloor - 6);
    c.fillEllipse({x, y}, s.range(6, 16), s.range(3, 7), Paint::solid(rgb(170, 120, 80)));
  }
  // Two cacti.
  for (double x : {90.0, 1010.0}) {
    const Paint green = Paint::solid(rgb(70, 140, 80));
    c.capsule({x, kFloor - 4}, {x, kFloor - 120}, 11, 9, green);
    // Each arm is two capsules that share an end point and a radius of 6, so the elbow has no
    // notch. Moving one end means moving the other.
    c.capsule({x, kFloor - 60}, {x - 26, kFloor - 64}, 6, 6, green);
    c.capsule({x - 26, kFloor - 64}, {x - 26, kFloor - 96}, 6, 5, green);
    c.capsule({x, kFloor - 80}, {x + 24, kFloor - 84}, 6, 6, green);
    c.capsule({x + 24, kFloor - 84}, {x + 24, kFloor - 108}, 6, 5, green);
  }
  floorEdge(c, rgb(180, 130, 80), argb(110, 120, 70, 40));
}

// 2: city rooftops at night.
void stageRooftops(Canvas& c) {
  sky(c, rgb(10, 12, 40), rgb(70, 50, 110));
  stars(c, 160, 320, 21);
  // The gradient's centre lies up and to the left of the disc's, which makes the moon look lit
  // from that side.
  c.fillCircle({950, 120}, 46, Paint::radial({935, 105}, 60, rgb(255, 255, 240), rgb(210, 210, 190)));
  c.fillCircle({950, 120}, 130, Paint::radial({950, 120}, 130, argb(60, 200, 200, 255), argb(0, 200, 200, 255)));
  Scatter s(22);
  // The far row is drawn first, paler, taller and raised by 40, and the near row then covers parts
  // of it.
  for (int layer = 0; layer < 2; ++layer) {
    const Argb body = layer == 0 ? rgb(40, 40, 80) : rgb(22, 22, 48);
    const Argb lit = layer == 0 ? argb(170, 255, 220, 140) : argb(230, 255, 210, 120);
    // Starting left of the picture avoids a bare strip at the edge. Each building draws a varying
    // number of random values for its windows, so changing one building's size changes all those
    // after it.
    double x = -20;
    while (x < W) {
      const double w = s.range(50, 110), h = s.range(layer == 0 ? 120 : 60, layer == 0 ? 300 : 200);
      const double top = kHorizon + 20 - h - (layer == 0 ? 40 : 0);
      c.fillRect(x, top, x + w, kFloor, Paint::solid(body));
      if (s.next() < 0.3) c.fillRect(x + w * 0.45, top - 30, x + w * 0.5, top, Paint::solid(body));
      for (double wy = top + 10; wy < kHorizon + 10; wy += 16) {
        // Windows are 6 wide and must start more than 10 before the right wall, so each leaves
        // over 4 of wall beside it. About 35% of them are lit.
        for (double wx = x + 8; wx < x + w - 10; wx += 14) {
          if (s.next() < 0.35) c.fillRect(wx, wy, wx + 6, wy + 8, Paint::solid(lit));
        }
      }
      x += w + s.range(4, 20);
    }
  }
  // The roof the fight is on: a ledge, a water tank and vents.
  c.fillRect(0, kFloor - 40, W, H, Paint::linear({0, kFloor - 40}, rgb(60, 58, 80), {0, H}, rgb(30, 28, 40)));
  // The ledge straddles the top of the roof at kFloor - 40 and hides that seam.
  c.fillRect(0, kFloor - 44, W, kFloor - 36, Paint::solid(rgb(90, 88, 110)));
  c.fillRect(140, kFloor - 150, 220, kFloor - 60, Paint::solid(rgb(70, 60, 70)));
  c.fillPolygon({{130, kFloor - 150}, {230, kFloor - 150}, {180, kFloor - 180}}, Paint::solid(rgb(60, 50, 60)));
  for (double lx : {150.0, 210.0}) c.fillRect(lx - 3, kFloor - 60, lx + 3, kFloor - 40, Paint::solid(rgb(50, 45, 55)));
  c.fillRect(980, kFloor - 80, 1060, kFloor - 40, Paint::solid(rgb(80, 80, 95)));
  c.fillRect(990, kFloor - 92, 1050, kFloor - 80, Paint::solid(rgb(95, 95, 110)));
  c.fillCircle({600, kFloor - 60}, 5, Paint::solid(rgb(255, 60, 60)));
  floorEdge(c, rgb(110, 105, 130), argb(120, 10, 10, 20));
}

// 3: a snowy mountain pass.
void stageSnow(Canvas& c) {
  sky(c, rgb(120, 170, 220), rgb(225, 235, 245));
  ridge(c, kHorizon, 300, 1.0, 31, Paint::linear({0, 140}, rgb(245, 250, 255), {0, kHorizon}, rgb(150, 170, 200)), 0.9);
  ridge(c, kHorizon + 10, 170, 1.2, 32, Paint::linear({0, 270}, rgb(230, 238, 250), {0, kHorizon}, rgb(120, 140, 175)), 0.7);
  Scatter s(33);
  // Pines in two rows.
  for (int row = 0; row < 2; ++row) {
    // The far row has more but smaller trees, and its base at kHorizon + 20 is where this stage's
    // ground starts.
    const int count = row == 0 ? 26 : 11;
    for (int i = 0; i < count; ++i) {
      const double x = s.range(0, W);
      const double base = row == 0 ? kHorizon + 20 : kFloor - 20;
      const double h = row == 0 ? s.range(40, 70) : s.range(110, 160);
      const Argb green = row == 0 ? rgb(60, 90, 100) : rgb(30, 70, 60);
      for (int k = 0; k < 3; ++k) {
        // The three tiers overlap because each is half the tree's height but starts less than a
        // third above the last. For h = 64 they begin 0, 20 and 40 above the base, with
        // half-widths of 22.4, 17.28 and 12.16.
        const double y0 = base - h * k / 3.2, w = h * (0.35 - k * 0.08);
        c.fillPolygon({{x - w, y0}, {x, y0 - h * 0.5}, {x + w, y0}}, Paint::solid(green));
        // The snow covers the upper half of a tier. At half height the triangle is half as wide,
        // so the cap's edges line up with the green ones.
        c.fillPolygon({{x - w * 0.5, y0 - h * 0.25}, {x, y0 - h * 0.5}, {x + w * 0.5, y0 - h * 0.25}},
                      Paint::solid(rgb(240, 245, 255)));
      }
    }
  }
  ground(c, rgb(225, 232, 245), rgb(190, 205, 230), argb(50, 120, 140, 180), kHorizon + 20);
  // The flakes cover the whole picture, so they come after the ground to fall in front of it as
  // well.
  for (int i = 0; i < 120; ++i) {
    c.fillCircle({s.range(0, W), s.range(0, H)}, s.range(1, 2.6), Paint::solid(argb(200, 255, 255, 255)));
  }
  floorEdge(c, rgb(170, 185, 215), argb(90, 90, 110, 150));
}

// 4: a volcanic waste.
void stageVolcano(Canvas& c) {
  sky(c, rgb(40, 10, 20), rgb(200, 70, 30));
  // The volcano with its glowing crater and a smoke plume.
  c.fillPolygon({{380, kHorizon + 10}, {560, 180}, {660, 180}, {860, kHorizon + 10}}, Paint::linear({0, 180}, rgb(70, 30, 30), {0, kHorizon}, rgb(40, 20, 25)));
  // The glow's half-width of 52 is slightly more than the 50 of the crater's flat top, so it
  // covers the rim from edge to edge.
  c.fillEllipse({610, 182}, 52, 10, Paint::radial({610, 182}, 52, rgb(255, 220, 120), rgb(230, 80, 20)));
  // Each puff moves right and up, grows and thins: size goes from 34 to 70 while alpha drops from
  // 140 to 68.
  for (int k = 0; k < 7; ++k) cloud(c, 600 + k * 40.0, 140 - k * 22.0, 34 + k * 6.0, argb(140 - k * 12, 60, 40, 45));
  c.polyline({{600, 190}, {590, 260}, {610, 320}, {595, 400}}, 6, Paint::solid(rgb(255, 140, 40)));
  ridge(c, kHorizon + 10, 110, 1.6, 41, Paint::solid(rgb(50, 25, 30)), 0.5);
  Scatter s(42);
  for (int i = 0; i < 80; ++i) {
    // The draw from 120 to 220 is just a coin toss at 170, giving about half the embers a yellower
    // colour and half a redder one.
    c.fillCircle({s.range(0, W), s.range(0, kHorizon)}, s.range(0.8, 2.2), Paint::solid(argb(200, 255, s.range(120, 220) > 170 ? 200 : 120, 60)));
  }
  ground(c, rgb(70, 35, 35), rgb(35, 20, 25), argb(90, 20, 10, 10));
  // Lava rivers across the plain.
  for (int k = 0; k < 3; ++k) {
    std::vector<Pt> river;
    // Nearer rivers are lower, wavier, thicker and brighter. For k = 0, 1, 2 the centre line is at
    // 458, 480 and 502, and the width is 3, 5 and 7.
    const double y = kHorizon + 18 + k * 22;
    for (int i = 0; i <= 24; ++i) river.push_back({W * i / 24.0, y + std::sin(i * 0.9 + k * 2) * (4 + k * 2)});
    c.polyline(river, 3 + k * 2, Paint::solid(rgb(255, 120 + k * 30, 30)));
  }
  for (double x : {120.0, 980.0}) {
    c.fillPolygon({{x - 50, kFloor}, {x - 30, kFloor - 70}, {x + 10, kFloor - 90}, {x + 45, kFloor - 40}, {x + 55, kFloor}},
                  Paint::linear({0, kFloor - 90}, rgb(80, 45, 45), {0, kFloor}, rgb(40, 20, 25)));
    c.line({x - 20, kFloor - 60}, {x + 5, kFloor - 30}, 2, Paint::solid(rgb(255, 120, 40)));
  }
  floorEdge(c, rgb(120, 50, 40), argb(140, 20, 5, 5));
}

// 5: a forest glade with light falling through the trees.
void stageForest(Canvas& c) {
  sky(c, rgb(150, 200, 170), rgb(230, 245, 200));
  Scatter s(51);
  for (int layer = 0; layer < 3; ++layer) {
    const Argb trunk = layer == 0 ? rgb(120, 150, 120) : layer == 1 ? rgb(80, 100, 70) : rgb(50, 60, 40);
    const Argb leaves = layer == 0 ? rgb(130, 180, 130) : layer == 1 ? rgb(70, 130, 70) : rgb(40, 90, 45);
    // The layers have 9, 7 and 5 trees, while the trunks' half-width grows from 10 to 18 to 26, so
    // nearer trees are fewer and larger.
    const int count = 9 - layer * 2;
    for (int i = 0; i < count; ++i) {
      const double x = s.range(0, W), w = 10 + layer * 8.0;
      const double base = layer == 2 ? kFloor : kHorizon + 20 - layer * 4.0;
      c.fillRect(x - w, 0, x + w, base, Paint::solid(trunk));
      for (int k = 0; k < 2; ++k) {
        cloud(c, x + s.range(-40, 40), s.range(40, 220 + layer * 40.0), 62 + layer * 22.0, leaves);
      }
    }
    // The light shafts go in straight after the farthest trees, so the two nearer layers stand in
    // front of them.
    if (layer == 0) {
      for (int k = 0; k < 5; ++k) {
        const double x = 150 + k * 230.0;
        c.fillPolygon({{x, 0}, {x + 60, 0}, {x + 200, kFloor}, {x + 110, kFloor}},
                      Paint::linear({0, 0}, argb(70, 255, 255, 210), {0, kFloor}, argb(0, 255, 255, 210)));
      }
    }
  }
  ground(c, rgb(110, 150, 70), rgb(60, 100, 45), argb(50, 30, 60, 20), kHorizon + 20);
  for (int i = 0; i < 60; ++i) {
    const double x = s.range(0, W), y = s.range(kHorizon + 24, H);
    // Each blade starts at its root and rises 5 to 12 with a small lean to either side.
    c.line({x, y}, {x + s.range(-3, 3), y - s.range(5, 12)}, 1.5, Paint::solid(rgb(90, 150, 60)));
  }
  for (int i = 0; i < 16; ++i) c.fillCircle({s.range(0, W), s.range(kHorizon + 30, kFloor)}, 2.5, Paint::solid(rgb(255, 240, 120)));
  floorEdge(c, rgb(80, 110, 50), argb(100, 20, 40, 10));
}

// 6: a crystal plateau under a strange sky.
void stageCrystal(Canvas& c) {
  sky(c, rgb(30, 10, 60), rgb(170, 80, 170));
  stars(c, 120, 300, 61);
  c.fillCircle({280, 150}, 70, Paint::radial({250, 120}, 100, rgb(150, 230, 255), rgb(40, 90, 170)));
  // Stroked after the planet's disc, so the ring passes in front of it.
  c.strokeEllipse({280, 150}, 120, 22, 4, Paint::solid(argb(160, 220, 200, 255)), -12);
  c.fillCircle({1000, 90}, 22, Paint::radial({992, 84}, 30, rgb(255, 220, 240), rgb(200, 100, 160)));
  ridge(c, kHorizon + 10, 130, 1.3, 62, Paint::linear({0, 300}, rgb(90, 50, 130), {0, kHorizon}, rgb(60, 30, 90)), 0.4);
  Scatter s(63);
  // Draws a five-cornered crystal standing on `base`, with its tip h above and w as half its
  // width. Its gradient runs from a lighter top left to a darker bottom right.
  auto shard = [&](double x, double base, double h, double w, Argb col) {
    c.fillPolygon({{x - w, base}, {x - w * 0.6, base - h * 0.8}, {x, base - h}, {x + w * 0.6, base - h * 0.75}, {x + w, base}},
                  Paint::linear({x - w, base - h}, lighten(col, 0.5), {x + w, base}, darken(col, 0.3)));
    c.line({x, base - h}, {x - w * 0.2, base}, 1.5, Paint::solid(argb(150, 255, 255, 255)));
  };
  // These stand 14 below the horizon, and the ground drawn next hides their feet, so they seem to
  // grow out of it.
  for (int i = 0; i < 12; ++i) shard(s.range(0, W), kHorizon + 14, s.range(40, 110), s.range(10, 22), rgb(120, 200, 230));
  ground(c, rgb(110, 70, 150), rgb(50, 30, 80), argb(80, 200, 150, 255));
  for (double x : {110.0, 1080.0}) {
    shard(x, kFloor, 170, 34, rgb(190, 120, 240));
    // The smaller crystal overlaps the right side of the larger one and is drawn second to stand
    // in front.
    shard(x + 40, kFloor, 100, 22, rgb(120, 220, 240));
  }
  floorEdge(c, rgb(160, 120, 220), argb(120, 20, 10, 40));
}

// Expects the canvas to be scaled to plan units already. Any number outside 0 to 5 gives the
// crystal stage, so a higher kStageCount would repeat that picture until a case is added.
void paintStage(Canvas& c, int stage) {
  switch (stage) {
    case 0: stageTemple(c); break;
    case 1: stageCanyon(c); break;
    case 2: stageRooftops(c); break;
    case 3: stageSnow(c); break;
    case 4: stageVolcano(c); break;
    case 5: stageForest(c); break;
    default: stageCrystal(c); break;
  }
}

// Thumbnails show the part of the stage a fight sees: a 16:9 window over the
// full height, centred.
void paintThumbnail(Canvas& c, int stage) {
  // The width of plan that matches the thumbnail's shape at full height. For a 16:9 thumbnail this
  // is about 995.6, so about 102 is cut from each side and props near the edges may be lost.
  const double cropW = H * kThumbWidth / kThumbHeight;
  const double k = kThumbWidth / cropW;
  c.scale(k);
  // The shift is in plan units and relies on the scale being set first. Swapping the two calls
  // would move the window by the wrong amount.
  c.translate(-(W - cropW) / 2, 0);
  paintStage(c, stage);
  // The frame is measured in thumbnail pixels, so the plan transform has to be removed first.
  // Otherwise its 2-pixel sides would be scaled and shifted.
  c.resetTransform();
  c.fillRect(0, 0, kThumbWidth, 2, Paint::solid(rgb(220, 230, 255)));
  c.fillRect(0, kThumbHeight - 2, kThumbWidth, kThumbHeight, Paint::solid(rgb(220, 230, 255)));
  c.fillRect(0, 0, 2, kThumbHeight, Paint::solid(rgb(220, 230, 255)));
  c.fillRect(kThumbWidth - 2, 0, kThumbWidth, kThumbHeight, Paint::solid(rgb(220, 230, 255)));
}

}  // namespace

// The number is added without padding and counts from 0, so the first stage is "sStage0". Code
// that looks the sprite up needs the same numbering.
std::string stageBackgroundName(int stage) { return "sStage" + std::to_string(stage); }
std::string stageThumbnailName(int stage) { return "sStageMini" + std::to_string(stage); }

// Adds two sprites for each stage and one shared tile for walls and floor. The painters capture
// the stage number by value, so each keeps its own even if it runs after the loop has moved on.
void installStageArt(eng::Sprites& sprites) {
  for (int s = 0; s < kStageCount; ++s) {
    sprites.add(makeSprite(stageBackgroundName(s), kStageWidth, kStageHeight, 0, 0, 1, {}, 0,
                           [s](Canvas& c, int) {
                             // Must come before paintStage(), whose coordinates are in plan units
                             // and would otherwise be taken as picture pixels.
                             c.scale(kPlanScale);
                             paintStage(c, s);
                           }));
    sprites.add(makeSprite(stageThumbnailName(s), kThumbWidth, kThumbHeight, 0, 0, 1,
                           {{0, 0, kThumbWidth, kThumbHeight}}, 0,
                           [s](Canvas& c, int) { paintThumbnail(c, s); }));
  }
  // The walls and the floor are instances stretched from this tile; the stage
  // picture already shows the ground, so the tile itself is clear.
  sprites.add(makeSprite(std::string(names::kWall), 32, 32, 0, 0, 1, {{0, 0, 32, 32}}, 0, {}));
}

}  // namespace art
