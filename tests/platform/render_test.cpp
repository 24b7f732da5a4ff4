/*
 * Draws small scenes in software and checks the pixels, then checks the PNG and WAV writers by
 * reading their files back. A test fills a display list, renders it into a 128 x 72 target and
 * probes single pixels, counts inked ones or compares whole images. The fixture registers the
 * sprites and the font first, since draw commands name them by the ids that registering returns.
 * Most drawing tests make a fresh renderer for a picture. Those about what a renderer carries from
 * one frame to the next hold on to one and render with it repeatedly.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace {

using eng::Color;
using eng::DisplayLayer;
using eng::DisplayList;
using eng::Image;

// Layer destinations are in window units, so they are divided by 10 to get target pixels: a port
// starting at 640 starts at pixel 64.
constexpr int kW = 128, kH = 72;  // a tenth of the window area each way
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// Splits a 0xAARRGGBB pixel and drops its alpha, so 0xFF0A141E becomes (10, 20, 30). Checks made
// through this say nothing about alpha.
Color rgb(std::uint32_t p) {
  return Color(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p));
}

// Each channel is judged alone and the limit is inclusive. The slack absorbs rounding in blends:
// half of 255 over half of 10 is 132.5, which may land on either side.
bool near(Color a, Color b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string show(Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A layer whose units are the pixels of the small renderer.
DisplayLayer pixelLayer() {
  // 128 x 72 units fill the whole window, and the renderer maps the window to 128 x 72 pixels, so
  // one unit ends as one pixel. The layer comes back with no commands, so assigning it also
  // empties a used one.
  DisplayLayer l;
  l.source = {0, 0, kW, kH};
  l.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  return l;
}

// Holds the resources and the display list for one test. GoogleTest builds a new fixture for each
// test, so changes to the list don't leak between tests, but they do stay from case to case inside
// one. A loop must therefore set again whatever its previous round changed.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 8 x 4: red on the left half, green on the right; origin inside the red half.
    eng::SpriteDef def;
    def.name = "halves";
    def.width = 8;
    def.height = 4;
    def.originX = 2;
    def.originY = 1;
    def.imageCount = 2;
    // Image 1 is plain blue and image 0 has the two halves, so a probe tells which image was
    // drawn. With two images, index -1 must wrap to 1 and show blue.
    def.render = [](int index) {
      Image img(8, 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) img.at(x, y) = index == 1 ? 0xFF0000FF : (x < 4 ? kRed : kGreen);
      return img;
    };
    halves = sprites.add(def);

    eng::SpriteDef white;
    white.name = "white";
    white.width = 4;
    white.height = 4;
    white.render = [](int) { return Image(4, 4, 0xFFFFFFFF); };
    whiteBox = sprites.add(white);

    font = fonts.add({"sans", eng::defaultFontPath(), 12});
    // The same colour is written out again in the background probes, in the ink counter and as
    // 0xFF0A141E further down. All of them must change together.
    list.clear = Color(10, 20, 30);
    list.room = pixelLayer();
  }

  // Renders the current list with a renderer of its own, so nothing kept from an earlier picture
  // can affect the result. The size checks are EXPECT because ASSERT can't be used in a function
  // that returns a value.
  Image draw() {
    auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
    r->render(list);
    Image img = r->readPixels();
    EXPECT_EQ(img.width, kW);
    EXPECT_EQ(img.height, kH);
    return img;
  }

  // Non-background pixels inside [x0, x1) x [y0, y1).
  static int inked(const Image& img, int x0, int y0, int x1, int y1) {
    // A pixel counts as soon as one channel is more than 8 away from the clear colour, so the very
    // faintest edges of smoothed shapes are left out.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!near(rgb(img.at(x, y)), Color(10, 20, 30), 8)) ++n;
    return n;
  }

  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteId halves, whiteBox;
  eng::FontId font;
  DisplayList list;
};

// A target pixel and the colour it should show, give or take the tolerance.
struct Probe {
  int x, y;
  Color expect;
};

struct SpriteCase {
  const char* what;
  eng::SpriteCmd cmd;
  std::vector<Probe> probes;
  eng::RectF source{0, 0, kW, kH};  // the room layer's units; the default is one per pixel
};

TEST_F(RenderTest, SpritePlacementMirroringRotationTintAndAlpha) {
  const Color red(255, 0, 0), green(0, 255, 0), bg(10, 20, 30);
  // The defaults draw the picture plainly, so each case spells out arguments only as far as the
  // one it is about.
  auto cmd = [&](double x, double y, double xs = 1, double ys = 1, double angle = 0, Color tint = eng::kWhite,
                 double alpha = 1, int image = 0) {
    eng::SpriteCmd c;
    c.sprite = halves;
    c.image = image;
    c.x = x;
    c.y = y;
    c.xscale = xs;
    c.yscale = ys;
    c.angle = angle;
    c.tint = tint;
    c.alpha = alpha;
    return c;
  };
  // Boxes follow from the origin: at scale 2 the left edge is 20 - 2 * 2 = 16 and the picture is
  // 16 wide, so x runs 16..31 with green from 24. In the stretched layer, y 20 lands on row 40,
  // and the turned picture covers x 39..42, y 28..43. Stretching before turning would give x
  // 38..45, y 34..41 instead, which the probes at (45,40) and (40,30) would catch. Half alpha
  // gives 255 / 2 + 10 / 2, about 133, for red.
  const std::vector<SpriteCase> cases = {
      // Origin (2,1) at (20,30): the image covers x 18..25, y 29..32.
      {"origin lands on the point", cmd(20, 30),
       {{18, 29, red}, {21, 32, red}, {22, 29, green}, {25, 32, green}, {17, 30, bg}, {26, 30, bg}, {20, 28, bg},
        {20, 33, bg}}},
      // Mirrored about the origin: x 14..21, green now on the left.
      {"negative xscale mirrors about the origin", cmd(20, 30, -1),
       {{14, 30, green}, {17, 30, green}, {18, 30, red}, {21, 30, red}, {22, 30, bg}, {13, 30, bg}}},
      // Flipped upside down about the origin: y 27..30.
      {"negative yscale mirrors about the origin", cmd(20, 30, 1, -1),
       {{18, 27, red}, {18, 30, red}, {18, 31, bg}, {18, 26, bg}}},
      {"scale grows about the origin", cmd(20, 30, 2, 2),
       {{16, 28, red}, {23, 35, red}, {24, 28, green}, {31, 35, green}, {32, 30, bg}, {15, 30, bg}}},
      // A quarter turn counter-clockwise: the green half now points up.
      {"angle turns counter-clockwise about the origin", cmd(40, 40, 1, 1, 90),
       {{40, 35, green}, {40, 40, red}, {44, 40, bg}, {36, 40, bg}}},
      // The same turn in a layer stretched twice as much down as across: the
      // picture turns in layer units, then stretches.
      {"angle in a layer scaled differently across and down", cmd(40, 20, 1, 1, 90),
       {{40, 30, green}, {41, 34, green}, {40, 39, red}, {41, 42, red}, {40, 46, bg}, {45, 40, bg}, {37, 40, bg}},
       {0, 0, kW, kH / 2.0}},
      {"image index wraps, negative too", cmd(20, 30, 1, 1, 0, eng::kWhite, 1, -1),
       {{19, 30, Color(0, 0, 255)}, {24, 30, Color(0, 0, 255)}}},
      {"tint multiplies", cmd(20, 30, 1, 1, 0, Color(128, 255, 255)), {{19, 30, Color(128, 0, 0)}}},
      {"alpha blends over what is there", cmd(20, 30, 1, 1, 0, eng::kWhite, 0.5),
       {{19, 30, Color(133, 10, 15)}, {23, 30, Color(5, 138, 15)}}},
      {"zero alpha draws nothing", cmd(20, 30, 1, 1, 0, eng::kWhite, 0), {{19, 30, bg}}},
  };
  for (const SpriteCase& c : cases) {
    // Set for every case, because a stretched source would otherwise carry over to the cases after
    // it.
    list.room.source = c.source;
    list.room.cmds = {c.cmd};
    Image img = draw();
    for (const Probe& p : c.probes) {
      Color got = rgb(img.at(p.x, p.y));
      EXPECT_TRUE(near(got, p.expect)) << c.what << " at (" << p.x << "," << p.y << "): got " << show(got)
                                       << " want " << show(p.expect);
    }
  }
}

TEST_F(RenderTest, RectanglesFillAndOutlineBetweenCornersInAnyOrder) {
  const Color c(200, 100, 50), bg(10, 20, 30);
  // The first rectangle gives its far corner first and must still fill x 10..19, y 10..14. The
  // larger coordinate is exclusive, hence background at x 20 and y 15.
  list.room.cmds = {eng::RectCmd{20, 15, 10, 10, c, 1, false}, eng::RectCmd{30, 10, 40, 20, c, 1, true}};
  Image img = draw();
  const std::vector<Probe> probes = {
      {10, 10, c}, {19, 14, c}, {15, 12, c}, {20, 12, bg}, {15, 15, bg}, {9, 12, bg},
      // Outline of [30,40) x [10,20): the border pixels only.
      {30, 15, c}, {39, 15, c}, {35, 10, c}, {35, 19, c}, {35, 15, bg}, {31, 11, bg}, {40, 15, bg}, {35, 20, bg}};
  for (const Probe& p : probes)
    EXPECT_TRUE(near(rgb(img.at(p.x, p.y)), p.expect)) << "(" << p.x << "," << p.y << ") got "
                                                       << show(rgb(img.at(p.x, p.y)));
}

TEST_F(RenderTest, CirclesFilledAndOutlined) {
  const Color c(250, 250, 0), bg(10, 20, 30);
  // Probe (36,42) is about 8.5 from the centre and inside the radius of 10. Probe (38,44) is about
  // 11.3 away yet within the bounding square, so a filled square would fail there. The rims are
  // looked for in small boxes, which leaves their exact pixels open.
  list.room.cmds = {eng::CircleCmd{30, 36, 10, c, 1, false}, eng::CircleCmd{90, 36, 10, c, 1, true}};
  Image img = draw();
  EXPECT_TRUE(near(rgb(img.at(30, 36)), c));
  EXPECT_TRUE(near(rgb(img.at(36, 42)), c));
  EXPECT_TRUE(near(rgb(img.at(42, 36)), bg));
  EXPECT_TRUE(near(rgb(img.at(38, 44)), bg));
  EXPECT_TRUE(near(rgb(img.at(90, 36)), bg));
  EXPECT_GT(inked(img, 99, 34, 102, 39), 0);  // the rim on the right
  EXPECT_GT(inked(img, 88, 25, 93, 28), 0);   // and at the top
}

// A renderer keeps the rims it drew; every frame must still come out as one
// drawn by a renderer that never drew before: rings sharing a centre, more
// rings than are kept, and earlier ones coming back.
TEST_F(RenderTest, RingsDrawnFrameAfterFrameMatchRingsDrawnAfresh) {
  const Color c(250, 250, 0);
  struct Ring {
    double x, y, r;
  };
  // The first two frames swap the order of the same rings, the third moves the centre by one pixel
  // at the same radius, the fourth has nine rings at once, and the last brings back two drawn
  // earlier.
  const std::vector<std::vector<Ring>> frames = {
      {{30, 36, 10}, {30, 36, 20}},
      {{30, 36, 20}, {30, 36, 10}},
      {{31, 36, 10}, {30, 37, 10}},
      {{10, 10, 5}, {20, 20, 6}, {30, 30, 7}, {40, 40, 8}, {50, 50, 9}, {60, 30, 10}, {70, 20, 11}, {80, 10, 12},
       {90, 36, 13}},
      {{30, 36, 10}, {10, 10, 5}},
  };
  // Lives across all the frames, while draw() below builds a new renderer each time to compare
  // with.
  auto kept = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    list.room.cmds.clear();
    for (const Ring& ring : frames[f]) list.room.cmds.push_back(eng::CircleCmd{ring.x, ring.y, ring.r, c, 1, true});
    kept->render(list);
    const Image got = kept->readPixels(), fresh = draw();
    // Compared exactly, with no tolerance: a kept ring must not differ by even one unit in a
    // channel.
    EXPECT_TRUE(got.pixels == fresh.pixels) << "frame " << f;
  }
}

// A ring drawn again in the same place is blended straight in: the very
// pixels SDL's own lines give, opaque or see-through, on either kind of
// target, wherever the view cuts it or the target's edge does.
TEST_F(RenderTest, RingsBlendedStraightInAreSdlsOwnLines) {
  struct Ring {
    double x, y, r, alpha;
  };
  // Centres and radii off the pixel grid, a ring smaller than a pixel, and two that cross the
  // target's edges: the one at (5,36) reaches x -7, and the one at (120,70) passes both the right
  // and bottom edges.
  const std::vector<Ring> rings = {
      {30, 36, 10, 1},      {30.4, 36.7, 20, 0.5}, {64.25, 20.5, 3, 0.5}, {100, 40, 17.3, 1},
      {5, 36, 12, 0.5},     {120, 70, 9, 1},       {64, 36, 0.7, 0.5},    {40, 50, 25, 0.2},
  };
  struct View {
    const char* what;
    eng::RectF dest;  // where the room shows in the window; outside it rings are cut
  };
  // The second view shows pixels x 17..109, y 15..55. It cuts the ring of radius 20 on its left
  // side and leaves the one at (120,70) wholly outside.
  const View views[] = {
      {"the whole target", {0, 0, eng::kWindowWidth, eng::kWindowHeight}},
      {"cut across the rings", {170, 150, 1100, 560}},
  };
  for (bool opaqueTarget : {false, true})
    for (const View& view : views) {
      // Starting from a new layer drops the rings pushed for the view before.
      list.room = pixelLayer();
      // The source is the destination divided by 10, so a unit stays one pixel and the rings keep
      // their places; the view changes only where they are cut.
      list.room.source = {view.dest.left / 10, view.dest.top / 10, view.dest.right / 10, view.dest.bottom / 10};
      list.room.dest = view.dest;
      for (const Ring& ring : rings)
        list.room.cmds.push_back(eng::CircleCmd{ring.x, ring.y, ring.r, Color(250, 200, 40), ring.alpha, true});
      // Both settings get the same target kind and the same inParts, and ownRings is switched off
      // for the reference alone, so a differing pixel points to the ring drawing.
      eng::SoftwareDrawing ours, sdls;
      ours.opaqueTarget = sdls.opaqueTarget = opaqueTarget;
      ours.inParts = sdls.inParts = false;
      sdls.ownRings = false;
      auto blended = eng::makeSoftwareRenderer(sprites, fonts, kW, kH, ours);
      auto drawn = eng::makeSoftwareRenderer(sprites, fonts, kW, kH, sdls);
      drawn->render(list);
      const Image want = drawn->readPixels();
      // One render isn't enough, since a ring is blended straight in only when it is drawn again
      // in the same place. The list doesn't change, so one reference image serves all three
      // rounds.
      for (int n = 1; n <= 3; ++n) {
        blended->render(list);
        const Image got = blended->readPixels();
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            if (got.at(x, y) != want.at(x, y) && differ++ == 0) {
              firstX = x;
              firstY = y;
            }
        EXPECT_EQ(differ, 0) << view.what << (opaqueTarget ? ", opaque target" : ", target with alpha") << ", time "
                             << n << ": first at (" << firstX << "," << firstY << ")";
      }
    }
}

TEST_F(RenderTest, LayersMapSourceToDestination) {
  const Color c(255, 255, 255), bg(10, 20, 30);
  struct Case {
    const char* what;
    eng::RectF source, dest;
    eng::RectCmd rect;
    std::vector<Probe> probes;
  };
  // A unit maps to (unit - source start) * scale + destination start. In the scrolled view the
  // scale is 2, so x 10..20 becomes 0..19 and y becomes (10 - 5) * 2 = 10 up to 29. In the port,
  // the rectangle would span pixels 44..73 but is cut at 64, so pixel 63 stays background.
  const std::vector<Case> cases = {
      {"half the units, twice the size", {0, 0, 64, 36}, {0, 0, 1280, 720}, {10, 10, 20, 20, c},
       {{20, 20, c}, {39, 39, c}, {40, 30, bg}, {19, 30, bg}}},
      {"a scrolled view", {10, 5, 74, 41}, {0, 0, 1280, 720}, {10, 10, 20, 20, c},
       {{0, 10, c}, {19, 29, c}, {20, 20, bg}}},
      {"different scales across and down", {0, 0, 128, 36}, {0, 0, 1280, 720}, {10, 10, 20, 20, c},
       {{10, 20, c}, {19, 39, c}, {20, 30, bg}, {15, 40, bg}}},
      // Right half of the window; what falls outside it is cut off.
      {"a port in part of the window", {0, 0, 64, 72}, {640, 0, 1280, 720}, {-20, 0, 10, 10, c},
       {{64, 5, c}, {73, 9, c}, {63, 5, bg}, {74, 5, bg}}},
  };
  for (const Case& k : cases) {
    list.room.source = k.source;
    list.room.dest = k.dest;
    list.room.cmds = {k.rect};
    Image img = draw();
    for (const Probe& p : k.probes)
      EXPECT_TRUE(near(rgb(img.at(p.x, p.y)), p.expect))
          << k.what << " at (" << p.x << "," << p.y << ") got " << show(rgb(img.at(p.x, p.y)));
  }
}

TEST_F(RenderTest, LayersStackRoomThenGuiThenScreen) {
  const Color red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
  list.room.cmds = {eng::RectCmd{0, 0, kW, kH, red}};
  list.gui = pixelLayer();
  list.gui.cmds = {eng::RectCmd{0, 0, 64, kH, green}};
  list.screen.source = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  list.screen.dest = list.screen.source;
  // 320 window units are 32 pixels, so blue ends at x 31, green shows from 32 to 63 and red from
  // 64 on. Each probe sits in a strip where a different layer is topmost.
  list.screen.cmds = {eng::RectCmd{0, 0, 320, 720, blue}};  // window units: the left quarter
  Image img = draw();
  EXPECT_TRUE(near(rgb(img.at(10, 30)), blue));
  EXPECT_TRUE(near(rgb(img.at(40, 30)), green));
  EXPECT_TRUE(near(rgb(img.at(100, 30)), red));
}

// The target is cleared only around an opaque picture drawn first (a stage, a
// backdrop with a border): every pixel it leaves shows the clear colour, never
// what the frame before drew there.
TEST_F(RenderTest, ClearColourShowsAroundAnOpaqueFirstPictureFrameAfterFrame) {
  struct Case {
    const char* what;
    double x, y, xscale, yscale;  // the halves picture, origin (2, 1)
    eng::RectF view;              // the room layer's destination, in window units
    int x0, y0, x1, y1;           // the pixels it covers
  };
  // The covered boxes are worked out from the origin and then clipped. For the first, left is 22 -
  // 2 * 10 = 2, top is 13 - 12 = 1, and the 80 x 48 picture ends at 82 and 49. Cut by the view, it
  // would span x -4..92 and y -6..58, which the view trims to 10..90 and 5..50.
  const Case cases[] = {
      {"inside, scaled", 22, 13, 10, 12, {0, 0, 1280, 720}, 2, 1, 82, 49},
      {"as drawn", 42, 31, 1, 1, {0, 0, 1280, 720}, 40, 30, 48, 34},
      {"past the left and top edges", 10, 5, 8, 10, {0, 0, 1280, 720}, 0, 0, 58, 35},
      {"past the right edge only", 90, 20, 7, 4, {0, 0, 1280, 720}, 76, 16, 128, 32},
      {"cut by its layer's view", 20, 10, 12, 16, {100, 50, 900, 500}, 10, 5, 90, 50},
      {"covering all of the target", 20, 10, 20, 25, {0, 0, 1280, 720}, 0, 0, 128, 72},
  };
  for (const Case& c : cases) {
    // The same renderer must draw both frames, or there would be no earlier blue left to show
    // through.
    auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
    // First a frame blue all over.
    eng::SpriteCmd blue;
    blue.sprite = halves;
    blue.image = 1;
    blue.x = -10;
    blue.y = -10;
    blue.xscale = 40;
    blue.yscale = 40;
    // Undoes the view and source that the case before left in the list, so blue reaches every
    // pixel: at scale 40 it spans x -90..230 and y -50..110.
    list.room = pixelLayer();
    list.room.cmds = {blue};
    r->render(list);
    eng::SpriteCmd pic;
    pic.sprite = halves;
    pic.x = c.x;
    pic.y = c.y;
    pic.xscale = c.xscale;
    pic.yscale = c.yscale;
    list.room.dest = c.view;
    list.room.source = {c.view.left / 10, c.view.top / 10, c.view.right / 10, c.view.bottom / 10};
    list.room.cmds = {pic};
    r->render(list);
    const Image img = r->readPixels();
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Forcing the alpha bits on leaves only the colour to compare. It is compared exactly:
        // inside the box pure red or green, outside it the clear colour, so leftover blue is wrong
        // in both places.
        const std::uint32_t p = img.at(x, y) | 0xFF000000u;
        const bool covered = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        const bool ok = covered ? (p == kRed || p == kGreen) : p == 0xFF0A141Eu;
        if (!ok && wrong++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    EXPECT_EQ(wrong, 0) << c.what << ": first wrong pixel at (" << firstX << "," << firstY << ")";
  }
}

TEST_F(RenderTest, TextInksAndAligns) {
  auto text = [&](std::string s, double x, double y, eng::HAlign h, eng::VAlign v) {
    eng::TextCmd t;
    t.font = font;
    t.text = std::move(s);
    t.x = x;
    t.y = y;
    t.halign = h;
    t.valign = v;
    return t;
  };
  // The emptiness checks stop at column 8 and row 8, leaving a pixel of slack beside the point for
  // smoothed edges. The right and bottom checks below leave slack likewise.
  list.room.cmds = {text("Hi", 10, 10, eng::HAlign::Left, eng::VAlign::Top)};
  Image img = draw();
  EXPECT_GT(inked(img, 10, 10, 40, 30), 10);
  EXPECT_EQ(inked(img, 0, 0, 9, kH), 0);
  EXPECT_EQ(inked(img, 0, 0, kW, 9), 0);

  // Right and bottom aligned: the ink ends at the point.
  list.room.cmds = {text("Hi", 100, 60, eng::HAlign::Right, eng::VAlign::Bottom)};
  img = draw();
  EXPECT_GT(inked(img, 70, 40, 101, 61), 10);
  EXPECT_EQ(inked(img, 102, 0, kW, kH), 0);
  EXPECT_EQ(inked(img, 0, 62, kW, kH), 0);

  // Two lines stand twice as tall as one.
  list.room.cmds = {text("H", 64, 10, eng::HAlign::Center, eng::VAlign::Top),
                    text("H\nH", 100, 10, eng::HAlign::Center, eng::VAlign::Top)};
  img = draw();
  // Returns the last row with ink between the two columns, or -1 if there is none.
  auto lowest = [&](int x0, int x1) {
    int last = -1;
    for (int y = 0; y < kH; ++y)
      if (inked(img, x0, y, x1, y + 1) > 0) last = y;
    return last;
  };
  // Both texts start at the same height and an H has no part below the baseline, so the difference
  // between the two is the spacing of the lines. Checking that the first is above 10 also rules
  // out the -1 for no ink.
  int one = lowest(54, 74), two = lowest(90, 110);
  EXPECT_GT(one, 10);
  EXPECT_GT(two, one + 8);
}

TEST(PngTest, WritesAFileLibpngReadsBack) {
  // Unequal sides show up swapped dimensions, and 0x123456 shows up swapped channels. The half
  // clear and fully clear pixels must keep their colours, so the writer may not multiply colour by
  // alpha.
  Image img(3, 2);
  img.at(0, 0) = 0xFFFF0000;
  img.at(1, 0) = 0x8000FF00;
  img.at(2, 0) = 0x000000FF;
  img.at(0, 1) = 0xFF123456;
  img.at(1, 1) = 0xFFFFFFFF;
  img.at(2, 1) = 0xFF000000;
  const std::string path = (std::filesystem::temp_directory_path() / "duel_render_test.png").string();
  ASSERT_TRUE(eng::writePng(path, img));

  // libpng's simplified reader needs the struct zeroed and the version set before the first call,
  // and puts its error text in message.
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&in, path.c_str()), 0) << in.message;
  ASSERT_EQ(in.width, 3u);
  ASSERT_EQ(in.height, 2u);
  // Must come after the header is read and before the buffer is sized, because PNG_IMAGE_SIZE
  // depends on the format as well as on width and height.
  in.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(in));
  ASSERT_NE(png_image_finish_read(&in, nullptr, buf.data(), 0, nullptr), 0) << in.message;
  for (int i = 0; i < 6; ++i) {
    std::uint32_t p = img.pixels[static_cast<std::size_t>(i)];
    // Rebuilds 0xAARRGGBB from bytes in R, G, B, A order: 00 FF 00 80 becomes 0x8000FF00. Alpha is
    // widened to unsigned first, since a byte of 128 or more shifted by 24 doesn't fit a signed
    // int.
    std::uint32_t back = (static_cast<std::uint32_t>(buf[i * 4 + 3]) << 24) | (buf[i * 4] << 16) |
                         (buf[i * 4 + 1] << 8) | buf[i * 4 + 2];
    EXPECT_EQ(back, p) << "pixel " << i;
  }
  std::filesystem::remove(path);

  // An image with no pixels and a folder that doesn't exist must both be reported as false.
  EXPECT_FALSE(eng::writePng(path, Image()));
  EXPECT_FALSE(eng::writePng("/nonexistent-dir/x.png", img));
}

TEST(WavTest, WritesAMonoPcmHeaderAndLittleEndianSamples) {
  const std::string path = (std::filesystem::temp_directory_path() / "duel_render_test.wav").string();
  ASSERT_TRUE(eng::writeWav(path, {1, -2, 0x1234}, 44100));
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A 44-byte header, then three samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 6u);
  auto u32 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24); };
  auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
  auto tag = [&](std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); };
  EXPECT_EQ(tag(0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 50 - 8 = 42.
  EXPECT_EQ(u32(4), 36u + 6u);
  EXPECT_EQ(tag(8), "WAVE");
  EXPECT_EQ(tag(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  // Bytes per second: 44100 samples of 2 bytes.
  EXPECT_EQ(u32(28), 88200u);
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(tag(36), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(u16(44), 1);
  // -2 as a 16-bit two's complement number. Like 0x1234 after it, it has two different bytes, so a
  // swapped byte order would show.
  EXPECT_EQ(u16(46), 0xFFFE);
  EXPECT_EQ(u16(48), 0x1234);
  std::filesystem::remove(path);
  EXPECT_FALSE(eng::writeWav("/nonexistent-dir/x.wav", {1}, 44100));
}

}  // namespace
