// Banners, level digits, the touch overlay, the two icons, the menu and
// screen buttons and the selection cursors: one style of dark plates with a
// light rim and bold stroke lettering.
#include <cmath>
#include <numbers>

#include "art/canvas.h"
#include "art/catalogue.h"
#include "art/lettering.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

constexpr Argb kInk = rgb(14, 18, 30);
constexpr Argb kPlateTop = rgb(52, 76, 140);
constexpr Argb kPlateBottom = rgb(24, 34, 72);
constexpr Argb kRim = rgb(220, 230, 255);
constexpr Argb kText = rgb(250, 250, 255);
constexpr Argb kGoldTop = rgb(255, 246, 170);
constexpr Argb kGoldBottom = rgb(255, 150, 30);

// A rounded rectangle as a polygon.
std::vector<Pt> rounded(double x0, double y0, double x1, double y1, double r) {
  // Walks the corners clockwise on screen from the top right, with y pointing down. Each corner is
  // an arc of 7 points 15 degrees apart, and the straight sides come from joining the end of one
  // arc to the start of the next. r must not exceed half the shorter side, or the arcs overlap.
  std::vector<Pt> p;
  const Pt corners[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  const double start[4] = {-90, 0, 90, 180};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= 6; ++i) {
      const double a = (start[k] + i * 15) * kPi / 180;
      p.push_back({corners[k].x + r * std::cos(a), corners[k].y + r * std::sin(a)});
    }
  }
  return p;
}

// The plate every button stands on, filling the canvas.
void plate(Canvas& c, double w, double h, Argb top, Argb bottom) {
  // A 360 x 80 button gets a radius of 16 (capped from 24) and a rim of 3.6; a 96 x 30 one gets 9
  // and the least rim, 1.5.
  const double r = std::min(h * 0.3, 16.0);
  const double rim = std::max(1.5, h * 0.045);
  // Painted back to front: shadow, light rim, then the face, inset by the rim width so that the
  // rim shows round it. The inner radii shrink by the same inset, which keeps the curves parallel,
  // and stop at 1 so that they cannot turn negative.
  c.fillPolygon(rounded(1, 2, w - 1, h - 0.5, r), Paint::solid(fade(kInk, 0.6)));
  c.fillPolygon(rounded(1, 1, w - 1, h - 2, r), Paint::solid(kRim));
  c.fillPolygon(rounded(1 + rim, 1 + rim, w - 1 - rim, h - 2 - rim, std::max(1.0, r - rim)),
                Paint::linear({0, 0}, top, {0, h}, bottom));
  // A sheen on the upper half.
  c.fillPolygon(rounded(1 + rim * 2, 1 + rim * 2, w - 1 - rim * 2, h * 0.45, std::max(1.0, r - rim * 2)),
                Paint::linear({0, 0}, argb(70, 255, 255, 255), {0, h * 0.45}, argb(0, 255, 255, 255)));
}

void labelButton(Canvas& c, double w, double h, std::string_view text) {
  plate(c, w, h, kPlateTop, kPlateBottom);
  double size = h * 0.42;
  const double room = w * 0.84;
  // Width grows in proportion to height, so one scaling is exact. "SIMPLE MATCH" on a 360 px
  // button starts 33.6 px high and 369.6 px wide; with room for 302.4 it shrinks to a height of
  // about 27.5.
  if (letteringWidth(text, size) > room) size *= room / letteringWidth(text, size);
  drawLetteringOutlined(c, text, w / 2, h / 2 - 1, size, std::max(1.6, size * 0.16), Paint::solid(kText), kInk,
                        std::max(0.8, size * 0.06));
}

void arrowButton(Canvas& c, double w, double h, bool left) {
  plate(c, w, h, kPlateTop, kPlateBottom);
  const double cx = w / 2, cy = h / 2 - 1, s = h * 0.26;
  const double d = left ? -1 : 1;
  c.fillPolygon({{cx - d * s * 0.8, cy - s}, {cx + d * s, cy}, {cx - d * s * 0.8, cy + s}}, Paint::solid(kText));
}

void banner(Canvas& c, double w, double h, std::string_view text, Argb ribbon, Argb top, Argb bottom) {
  // A slanted ribbon behind bold gold lettering.
  const double cy = h / 2;
  c.fillPolygon({{30, cy - 44}, {w - 10, cy - 52}, {w - 30, cy + 44}, {10, cy + 52}}, Paint::solid(fade(kInk, 0.75)));
  c.fillPolygon({{40, cy - 36}, {w - 20, cy - 44}, {w - 40, cy + 36}, {20, cy + 44}},
                Paint::linear({0, cy - 44}, lighten(ribbon, 0.2), {0, cy + 44}, darken(ribbon, 0.35)));
  c.line({40, cy - 36}, {w - 20, cy - 44}, 3, Paint::solid(fade(kRim, 0.8)));
  c.line({20, cy + 44}, {w - 40, cy + 36}, 3, Paint::solid(fade(kRim, 0.8)));
  double size = 72;
  // "YOU LOSE" is 513.6 px wide at 72, more than the 480 left on a 600 px banner, so it drops to
  // about 67.3. The stroke weight stays 13 either way.
  if (letteringWidth(text, size) > w - 120) size *= (w - 120) / letteringWidth(text, size);
  drawLetteringOutlined(c, text, w / 2, cy, size, 13, Paint::linear({0, cy - size / 2}, top, {0, cy + size / 2}, bottom),
                        kInk, 5);
}

// `image` counts from 0 and shows the digit one higher: 0 gives a red "1", 2 a yellow "3", and 3
// would wrap back to "1". It must not be negative, since it indexes the colours. The second char
// of `digit` ends the string.
void levelDigit(Canvas& c, int image) {
  const Argb colours[3] = {rgb(255, 68, 48), rgb(255, 136, 0), rgb(255, 250, 0)};
  const Argb col = colours[image % 3];
  const char digit[2] = {static_cast<char>('1' + image % 3), 0};
  c.fillCircle({50, 50}, 46, Paint::solid(fade(kInk, 0.85)));
  c.fillCircle({50, 50}, 42, Paint::radial({44, 40}, 48, lighten(col, 0.35), darken(col, 0.35)));
  c.strokeCircle({50, 50}, 42, 4, Paint::solid(kRim));
  drawLetteringOutlined(c, digit, 50, 50, 48, 10, Paint::solid(kText), kInk, 3);
}

// One on-screen key: a rounded cap with its letter or symbol.
void key(Canvas& c, double x, double y, double w, double h, std::string_view label, int arrow = -1) {
  // The overlay is drawn at half opacity over the fight: caps see-through, rims and symbols clear.
  c.fillPolygon(rounded(x, y, x + w, y + h, 4), Paint::solid(argb(210, 225, 232, 255)));
  c.fillPolygon(rounded(x + 1.2, y + 1.2, x + w - 1.2, y + h - 1.2, 3.5),
                Paint::linear({0, y}, argb(150, 90, 110, 170), {0, y + h}, argb(120, 40, 52, 96)));
  c.strokeEllipse({x + w / 2, y + h / 2}, w / 2 - 1.5, h / 2 - 1.5, 0.8, Paint::solid(argb(60, 255, 255, 255)));
  const double cx = x + w / 2, cy = y + h / 2;
  // An arrow replaces the label: this branch returns before any text is drawn, so the letters
  // passed for the four direction keys do not appear on them.
  if (arrow >= 0) {
    // 0 up, 1 left, 2 right, 3 down
    const double s = std::min(w, h) * 0.28;
    std::vector<Pt> tri;
    switch (arrow) {
      case 0: tri = {{cx - s, cy + s * 0.6}, {cx, cy - s * 0.8}, {cx + s, cy + s * 0.6}}; break;
      case 1: tri = {{cx + s * 0.6, cy - s}, {cx - s * 0.8, cy}, {cx + s * 0.6, cy + s}}; break;
      case 2: tri = {{cx - s * 0.6, cy - s}, {cx + s * 0.8, cy}, {cx - s * 0.6, cy + s}}; break;
      default: tri = {{cx - s, cy - s * 0.6}, {cx, cy + s * 0.8}, {cx + s, cy - s * 0.6}}; break;
    }
    c.fillPolygon(tri, Paint::solid(kText));
    return;
  }
  if (label == "II") {
    c.fillRect(cx - 6, cy - 7, cx - 2, cy + 7, Paint::solid(kText));
    c.fillRect(cx + 2, cy - 7, cx + 6, cy + 7, Paint::solid(kText));
    return;
  }
  const double size = std::min(h * 0.5, 12.0);
  drawLettering(c, label, cx, cy, size, 2.0, Paint::solid(kText));
}

// The overlay of the fight's twelve on-screen keys, on the 320 x 180 layer.
void touchOverlay(Canvas& c) {
  // The first two numbers are a cap's top left corner, not its centre. Order matters where caps
  // overlap: "W" reaches down to 147.2 while "A" and "D" begin at 142, and "S" begins at 165,
  // above their lower edge at 174. The later cap lies on top.
  key(c, 85, 147, 25.6, 25.6, "Z");
  key(c, 115, 147, 25.6, 25.6, "X");
  key(c, 145, 147, 25.6, 25.6, "H");
  key(c, 144, 0, 32, 32, "II");
  key(c, 227, 127, 25.6, 25.6, "Y");
  key(c, 287, 127, 25.6, 25.6, "R");
  key(c, 258, 107, 25.6, 25.6, "F");
  key(c, 258, 147, 25.6, 25.6, "T");
  key(c, 8, 120, 64, 27.2, "W", 0);
  key(c, 0, 142, 32, 32, "A", 1);
  key(c, 46, 142, 32, 32, "D", 2);
  key(c, 8, 165, 64, 27.2, "S", 3);
}

void iconBase(Canvas& c, double r, Argb col) {
  c.fillCircle({r, r}, r - 0.5, Paint::solid(fade(kInk, 0.85)));
  c.fillCircle({r, r}, r - 2, Paint::radial({r * 0.8, r * 0.7}, r * 1.2, lighten(col, 0.4), darken(col, 0.3)));
  c.strokeCircle({r, r}, r - 2, 1.5, Paint::solid(kRim));
}

void specialIcon(Canvas& c) {
  const double r = 14;
  iconBase(c, r, rgb(60, 150, 255));
  std::vector<Pt> star;
  // Ten points 36 degrees apart, starting straight up, with radius 9 on the even ones and 4 on the
  // odd ones: joined in order they make a five-pointed star.
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double rr = i % 2 == 0 ? 9 : 4;
    star.push_back({r + rr * std::cos(a), r + rr * std::sin(a)});
  }
  c.fillPolygon(star, Paint::solid(kText));
}

void transformIcon(Canvas& c) {
  const double r = 14;
  iconBase(c, r, rgb(255, 150, 30));
  for (int k = 0; k < 2; ++k) {
    // y is 17 and then 11, giving two upward chevrons, the lower one spanning 20 to 14 and the
    // upper one 14 to 8.
    const double y = r + 3 - k * 6;
    c.polyline({{r - 6, y + 3}, {r, y - 3}, {r + 6, y + 3}}, 2.5, Paint::solid(kText));
  }
}

void cursor(Canvas& c, double size, Argb col, std::string_view tag) {
  const double m = size / 2;
  const double r = m - 5;
  // The 5 px dark ring under the 3 px coloured one leaves 1 px of dark on either side, which keeps
  // the colour apart from the picture below.
  c.strokeCircle({m, m}, r, 5, Paint::solid(fade(kInk, 0.7)));
  c.strokeCircle({m, m}, r, 3, Paint::solid(col));
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2 + kPi / 4;
    const Pt p{m + r * std::cos(a), m + r * std::sin(a)};
    c.fillCircle(p, 3.2, Paint::solid(lighten(col, 0.4)));
  }
  // The badge comes after the studs: at size 56 it fully covers the upper right one, whose centre
  // lies about 3.9 px from its own.
  c.fillCircle({size - 9, 9}, 7.5, Paint::solid(kInk));
  c.fillCircle({size - 9, 9}, 6.5, Paint::solid(col));
  drawLettering(c, tag, size - 9, 9, 7, 1.6, Paint::solid(kText));
}

// Link buttons: plain symbols of their kind (a play screen, a chat bubble, a camera).
void linkButton(Canvas& c, double size, int kind) {
  // `kind` indexes this array before the switch runs, so only 0, 1 and 2 are valid, and the
  // default case stands for kind 2.
  const Argb cols[3] = {rgb(120, 80, 220), rgb(40, 150, 230), rgb(220, 70, 130)};
  const double m = size / 2;
  c.fillCircle({m, m + 1}, m - 1, Paint::solid(fade(kInk, 0.6)));
  c.fillCircle({m, m}, m - 2, Paint::radial({m * 0.8, m * 0.7}, m * 1.3, lighten(cols[kind], 0.3), darken(cols[kind], 0.3)));
  c.strokeCircle({m, m}, m - 3, 2, Paint::solid(kRim));
  // The symbols are laid out for a 56 px button and scaled from there: at 64 px, s is about 1.14
  // and 15 units become 17.1 px. The rim and the shadow offset keep fixed pixel sizes.
  const double s = size / 56.0;
  switch (kind) {
    case 0:
      c.fillPolygon(rounded(m - 15 * s, m - 11 * s, m + 15 * s, m + 9 * s, 4 * s), Paint::solid(kText));
      c.fillPolygon({{m - 4 * s, m - 6 * s}, {m + 6 * s, m - 1 * s}, {m - 4 * s, m + 4 * s}}, Paint::solid(cols[0]));
      c.fillRect(m - 6 * s, m + 11 * s, m + 6 * s, m + 14 * s, Paint::solid(kText));
      break;
    case 1:
      c.fillEllipse({m, m - 2 * s}, 15 * s, 11 * s, Paint::solid(kText));
      c.fillPolygon({{m - 8 * s, m + 5 * s}, {m - 12 * s, m + 15 * s}, {m - 1 * s, m + 7 * s}}, Paint::solid(kText));
      for (int i = -1; i <= 1; ++i) c.fillCircle({m + i * 6 * s, m - 2 * s}, 2 * s, Paint::solid(cols[1]));
      break;
    default:
      c.fillPolygon(rounded(m - 15 * s, m - 10 * s, m + 15 * s, m + 13 * s, 6 * s), Paint::solid(kText));
      c.fillCircle({m, m + 1.5 * s}, 7 * s, Paint::solid(cols[2]));
      c.fillCircle({m, m + 1.5 * s}, 4 * s, Paint::solid(kText));
      c.fillCircle({m + 10 * s, m - 5 * s}, 1.8 * s, Paint::solid(cols[2]));
      break;
  }
}

// The game's name over an energy swoosh, for the main menu.
void title(Canvas& c, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  c.fillEllipse({cx, cy + 6}, w * 0.46, h * 0.34, Paint::radial({cx, cy}, w * 0.46, argb(120, 80, 160, 255), argb(0, 80, 160, 255)));
  // Two crossing strokes, one per fighter's colour.
  c.fillPolygon({{40, cy + 40}, {w - 60, cy - 70}, {w - 40, cy - 54}, {70, cy + 56}}, Paint::linear({40, 0}, argb(0, 80, 200, 255), {w, 0}, rgb(120, 220, 255)));
  c.fillPolygon({{60, cy - 70}, {w - 40, cy + 40}, {w - 70, cy + 56}, {40, cy - 54}}, Paint::linear({w, 0}, argb(0, 255, 110, 60), {0, 0}, rgb(255, 150, 70)));
  // At height 120 the word is 428 px wide, which fits the 640 px canvas. There is no shrinking
  // here as in `banner`, so a longer word would need a smaller height.
  drawLetteringOutlined(c, "DUEL", cx, cy, 120, 22, Paint::linear({0, cy - 60}, kGoldTop, {0, cy + 60}, kGoldBottom), kInk, 8);
}

// The backdrop of the menu screens: a dark arena under a spotlight.
void menuBackground(Canvas& c, double w, double h) {
  c.fillRect(0, 0, w, h, Paint::linear({0, 0}, rgb(16, 20, 42), {0, h}, rgb(28, 18, 40)));
  c.fillEllipse({w / 2, h * 0.42}, w * 0.55, h * 0.6, Paint::radial({w / 2, h * 0.42}, w * 0.55, argb(90, 70, 110, 220), argb(0, 70, 110, 220)));
  // Far crowd: rows of dim heads.
  for (int row = 0; row < 3; ++row) {
    // Rows go from far to near: each is 22 px lower, starts 11 px further right and is larger and
    // a little brighter. The bodies run to the bottom edge, so a nearer row has to be painted
    // after the one behind it.
    const double y = h * 0.72 + row * 22;
    for (double x = 10 + row * 11; x < w; x += 26) {
      const double r = 9 + row * 1.5;
      c.fillCircle({x, y}, r, Paint::solid(argb(255, 22 + row * 6, 22 + row * 5, 44 + row * 6)));
      c.fillRect(x - r * 1.1, y + r * 0.6, x + r * 1.1, h, Paint::solid(argb(255, 22 + row * 6, 22 + row * 5, 44 + row * 6)));
    }
  }
  // Light beams from above.
  for (int k = 0; k < 4; ++k) {
    // A beam widens from 36 px at the top to 100 px at its foot. The foot moves 93 px further left
    // with each beam: the first leans right by 40 to 140 px, the last leans left by 139 to 239, so
    // the outer beams point inwards. They are painted after the crowd and so tint it.
    const double x = w * (0.15 + 0.233 * k);
    c.fillPolygon({{x - 18, 0}, {x + 18, 0}, {x + 140 - 93 * k, h * 0.8}, {x + 40 - 93 * k, h * 0.8}},
                  Paint::linear({0, 0}, argb(50, 200, 220, 255), {0, h * 0.8}, argb(0, 200, 220, 255)));
  }
  c.fillRect(0, h - 6, w, h, Paint::solid(rgb(60, 80, 150)));
}

// One row of the table: canvas size, the origin within it, the number of images and the function
// that paints a given image. `draw` is only stored when the table is built, not run.
struct Picture {
  std::string name;
  int w, h;
  double ox, oy;
  int images;
  std::function<void(Canvas&, int)> draw;
};

// Builds a fresh table at each call, so a caller may move parts out of it, as installScreenArt
// does with `draw`.
std::vector<Picture> screenTable() {
  std::vector<Picture> t;
  auto centred = [&](std::string name, int w, int h, std::function<void(Canvas&, int)> draw, int images = 1) {
    t.push_back({std::move(name), w, h, w / 2.0, h / 2.0, images, std::move(draw)});
  };
  // The size appears twice in such rows, once for the canvas and once inside the lambda, which
  // cannot see the first. Change both together, or the picture no longer fits its canvas.
  centred("sRound1", 600, 160, [](Canvas& c, int) { banner(c, 600, 160, "ROUND 1", rgb(40, 70, 160), kGoldTop, kGoldBottom); });
  centred("sWin", 600, 160, [](Canvas& c, int) { banner(c, 600, 160, "YOU WIN", rgb(30, 130, 80), kGoldTop, kGoldBottom); });
  centred("sLose", 600, 160, [](Canvas& c, int) {
    banner(c, 600, 160, "YOU LOSE", rgb(150, 30, 40), rgb(235, 235, 245), rgb(150, 160, 190));
  });
  centred("sprNumber1", 100, 100, levelDigit, 3);

  t.push_back({std::string(names::kGui), 320, 180, 0, 0, 1, [](Canvas& c, int) { touchOverlay(c); }});
  centred(std::string(names::kSpecialIcon), 28, 28, [](Canvas& c, int) { specialIcon(c); });
  centred(std::string(names::kTransformIcon), 28, 28, [](Canvas& c, int) { transformIcon(c); });

  // Menu-sized buttons (the main menu, pause and credits screens are 1280 x 720).
  auto big = [&](std::string name, std::string_view text) {
    // `text` is captured as a view and read later, when the button is painted, so `big` must be
    // given literals or other text that outlives the sprite.
    centred(std::move(name), 360, 80, [text](Canvas& c, int) { labelButton(c, 360, 80, text); });
  };
  big("sSimpleMatch", "SIMPLE MATCH");
  big("sTournament", "TOURNAMENT");
  big("sCredits", "CREDITS");
  big("sResume", "RESUME");
  big("sPauseExit", "MAIN MENU");
  big("sCreditsExit", "BACK");

  // Selection-screen buttons (that room is 640 x 360).
  centred("sBack", 96, 30, [](Canvas& c, int) { labelButton(c, 96, 30, "BACK"); });
  centred("sExit", 96, 30, [](Canvas& c, int) { labelButton(c, 96, 30, "EXIT"); });
  centred("sMapLeft", 30, 30, [](Canvas& c, int) { arrowButton(c, 30, 30, true); });
  centred("sMapRight", 30, 30, [](Canvas& c, int) { arrowButton(c, 30, 30, false); });
  centred(std::string(names::kCursor1), 56, 56, [](Canvas& c, int) { cursor(c, 56, rgb(80, 190, 255), "1"); });
  centred(std::string(names::kCursor2), 56, 56, [](Canvas& c, int) { cursor(c, 56, rgb(255, 90, 80), "2"); });

  centred("sTitle", 640, 220, [](Canvas& c, int) { title(c, 640, 220); });
  t.push_back({"sMenuBackground", 1280, 720, 0, 0, 1, [](Canvas& c, int) { menuBackground(c, 1280, 720); }});

  centred("sTwitch", 64, 64, [](Canvas& c, int) { linkButton(c, 64, 0); });
  centred("sTwitter", 64, 64, [](Canvas& c, int) { linkButton(c, 64, 1); });
  centred("sInstagram", 64, 64, [](Canvas& c, int) { linkButton(c, 64, 2); });
  return t;
}

}  // namespace

const std::vector<std::string>& screenSpriteNames() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (const Picture& p : screenTable()) l.push_back(p.name);
    return l;
  }();
  return list;
}

void installScreenArt(eng::Sprites& sprites) {
  for (Picture& p : screenTable()) {
    // Buttons and cursors are found under the pointer by their mask: the whole picture.
    const eng::MaskRect whole{-p.ox, -p.oy, p.w - p.ox, p.h - p.oy};
    sprites.add(makeSprite(p.name, p.w, p.h, p.ox, p.oy, p.images, {whole}, 0, std::move(p.draw)));
  }
}

}  // namespace art
