#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/render.h"
#include "platform/resources.h"

// Scaled pictures that reach past the edges of what is drawn (a stage seen
// close up, a fighter half off the screen) show each texel on exactly the
// pixels it covers when drawn whole, mirrored ones too.

namespace {

using eng::Image;

constexpr int kW = 128, kH = 72;
constexpr std::uint32_t kClear = 0xFF0A141E;

std::uint32_t texel(int tx, int ty, bool holes) {
  if (holes && (tx + ty) % 3 == 0) return 0;  // see-through
  return 0xFF000000u | (static_cast<std::uint32_t>(tx * 4 + 7) << 16) | (static_cast<std::uint32_t>(ty * 5 + 5) << 8) |
         0x80u;
}

struct EdgeCase {
  const char* what;
  int texW, texH;
  bool holes;
  double x, y, xscale, yscale;
  // Pictures scaled past twice the window area are scaled as they are drawn:
  // cut, their texels may land a pixel off.
  bool huge = false;
};

TEST(RenderEdgesTest, ScaledPicturesCutByTheEdgesKeepEveryTexelWhereItWouldBe) {
  const EdgeCase cases[] = {
      {"past the left and top edges", 10, 6, false, -7.3, -4.1, 2.6, 2.6},
      {"past the right and bottom edges", 10, 6, false, 110.2, 60.7, 2.6, 3.1},
      {"larger than the target every way", 60, 40, false, -20.4, -15.2, 3.0, 2.7},
      {"with see-through texels", 60, 40, true, -20.4, -15.2, 2.7, 2.7},
      {"mirrored across, past the left edge", 12, 8, true, 20.5, 30.0, -3.3, 2.0},
      {"mirrored both ways, past the corner", 12, 8, false, 130.0, 75.0, -2.2, -2.4},
      {"shrunk, past the edge", 40, 30, false, -10.0, -5.0, 0.7, 0.6},
      {"huge, past every edge", 60, 40, false, -900.3, -700.8, 50.3, 50.1, true},
      {"huge and see-through, past every edge", 60, 40, true, -900.3, -700.8, 50.3, 50.1, true},
  };
  for (const EdgeCase& c : cases) {
    eng::Sprites sprites;
    eng::Fonts fonts;
    eng::SpriteDef def;
    def.name = "grid";
    def.width = c.texW;
    def.height = c.texH;
    def.render = [c](int) {
      Image img(c.texW, c.texH);
      for (int y = 0; y < c.texH; ++y)
        for (int x = 0; x < c.texW; ++x) img.at(x, y) = texel(x, y, c.holes);
      return img;
    };
    const eng::SpriteId grid = sprites.add(def);

    eng::DisplayList list;
    list.clear = eng::Color(0x0A, 0x14, 0x1E);
    list.room.source = {0, 0, kW, kH};
    list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
    eng::SpriteCmd cmd;
    cmd.sprite = grid;
    cmd.x = c.x;
    cmd.y = c.y;
    cmd.xscale = c.xscale;
    cmd.yscale = c.yscale;
    list.room.cmds = {cmd};
    auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
    r->render(list);
    const Image img = r->readPixels();
    ASSERT_EQ(img.width, kW);

    // Where the whole picture lands, in whole pixels, mirrored about its origin.
    const double w = c.texW * std::abs(c.xscale), h = c.texH * std::abs(c.yscale);
    const double left = c.xscale < 0 ? c.x - w : c.x, top = c.yscale < 0 ? c.y - h : c.y;
    const long x0 = std::lround(left), x1 = std::lround(left + w);
    const long y0 = std::lround(top), y1 = std::lround(top + h);
    // Each pixel shows the texel under its centre; right at a texel boundary
    // either neighbour will do.
    const double slack = c.huge ? 1.0 : 0.05;  // pixels
    auto candidates = [slack](long p, long d0, long d1, int texels, bool mirrored, int out[2]) {
      const double perPixel = texels / static_cast<double>(d1 - d0);
      const double u = (static_cast<double>(p - d0) + 0.5) * perPixel;
      for (int k = 0; k < 2; ++k) {
        int t = std::clamp(static_cast<int>(std::floor(u + (k == 0 ? -slack : slack) * perPixel)), 0, texels - 1);
        out[k] = mirrored ? texels - 1 - t : t;
      }
    };
    int wrong = 0, shown = 0;
    int firstX = -1, firstY = -1;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const std::uint32_t got = img.at(px, py) | 0xFF000000u;
        const bool inside = px >= x0 && px < x1 && py >= y0 && py < y1;
        bool ok = false;
        if (!inside) {
          ok = got == kClear;
        } else {
          ++shown;
          int tx[2], ty[2];
          candidates(px, x0, x1, c.texW, c.xscale < 0, tx);
          candidates(py, y0, y1, c.texH, c.yscale < 0, ty);
          for (int i = 0; i < 2 && !ok; ++i)
            for (int j = 0; j < 2 && !ok; ++j) {
              std::uint32_t want = texel(tx[i], ty[j], c.holes);
              if (want == 0) want = kClear;
              ok = got == want;
            }
        }
        if (!ok && wrong++ == 0) {
          firstX = px;
          firstY = py;
        }
      }
    EXPECT_GT(shown, 0) << c.what;
    EXPECT_EQ(wrong, 0) << c.what << ": first wrong pixel at (" << firstX << "," << firstY << ")";
  }
}

}  // namespace

namespace {

// One-colour pictures and translucent rectangles are blended in one pass of
// their own; stacked copies of one picture in one place, as a single copy.
TEST(RenderEdgesTest, VeilsOfOneColourBlendAsTheCopiesTheyStandFor) {
  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteDef def;
  def.name = "veil";
  def.width = 8;
  def.height = 8;
  def.render = [](int) { return Image(8, 8, 0x96C86432); };  // (200, 100, 50) at 150 of 255
  const eng::SpriteId veil = sprites.add(def);

  struct Expect {
    const char* what;
    std::vector<double> alphas;  // sprite copies, one after another
    double rectAlpha;            // or a rectangle of the same colour (when no copies)
  };
  const Expect cases[] = {
      {"one copy", {0.76}, 0},
      {"three copies stacked", {0.5, 0.3, 0.9}, 0},
      {"a copy at no opacity", {0.0}, 0},
      {"a translucent rectangle", {}, 0.4},
  };
  const double bg[3] = {10, 20, 30}, ink[3] = {200, 100, 50};
  for (const Expect& c : cases) {
    eng::DisplayList list;
    list.clear = eng::Color(10, 20, 30);
    list.room.source = {0, 0, kW, kH};
    list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
    eng::Draw d(&list.room);
    double want[3] = {bg[0], bg[1], bg[2]};
    for (double a : c.alphas) {
      d.sprite(veil, 0, -4, -4, 20, 12, 0, eng::kWhite, a);  // past every edge
      const double o = 150.0 / 255.0 * a;
      for (int k = 0; k < 3; ++k) want[k] = ink[k] * o + want[k] * (1 - o);
    }
    if (c.alphas.empty()) {
      d.rect(10, 10, 100, 60, eng::Color(200, 100, 50), c.rectAlpha);
      for (int k = 0; k < 3; ++k) want[k] = ink[k] * c.rectAlpha + bg[k] * (1 - c.rectAlpha);
    }
    auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
    r->render(list);
    const Image img = r->readPixels();
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{90, 55}, std::pair{50, 30}}) {
      const std::uint32_t p = img.at(x, y);
      const double got[3] = {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                             static_cast<double>(p & 0xFF)};
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 3.0) << c.what << " channel " << k << " at " << x;
    }
  }
}

}  // namespace

namespace {

// A picture made of one texel per pixel of `img`, drawn at (x, y) scaled by
// (xscale, yscale) in a layer whose units are the target's pixels.
Image drawOne(const Image& picture, double x, double y, double xscale, double yscale, eng::Color tint = eng::kWhite,
              double alpha = 1) {
  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteDef def;
  def.name = "picture";
  def.width = picture.width;
  def.height = picture.height;
  def.render = [picture](int) { return picture; };
  const eng::SpriteId id = sprites.add(def);
  eng::DisplayList list;
  list.clear = eng::Color(0x0A, 0x14, 0x1E);
  list.room.source = {0, 0, kW, kH};
  list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  eng::SpriteCmd cmd;
  cmd.sprite = id;
  cmd.x = x;
  cmd.y = y;
  cmd.xscale = xscale;
  cmd.yscale = yscale;
  cmd.tint = tint;
  cmd.alpha = alpha;
  list.room.cmds = {cmd};
  auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
  r->render(list);
  return r->readPixels();
}

Image grid(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = texel(x % 60, y % 50, false);
  return img;
}

// Rows of runs of one colour, 1 to 40 texels long, that end in other places
// on every row (a stage drawn in flat colours).
Image stripes(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0, run = 0; x < w; ++run) {
      const int len = 1 + (run * 7 + y * 3) % 40;
      for (int k = 0; k < len && x < w; ++k, ++x) img.at(x, y) = texel(run % 60, y % 50, false);
    }
  return img;
}

struct ScaledCase {
  const char* what;
  int texW, texH;
  double x, y, xscale, yscale;
  bool runs = false;  // a large picture of stripes rather than a grid
};

// Opaque pictures scaled at full opacity are written straight into the
// target: every pixel shows exactly the texel under its centre, however large
// the picture and wherever it is cut.
TEST(RenderEdgesTest, OpaquePicturesScaledStraightInShowTheTexelUnderEachPixelCentre) {
  const ScaledCase cases[] = {
      {"enlarged, inside", 10, 6, 5, 7, 3.0, 4.0},
      {"enlarged by a fraction, past the corner", 40, 30, -13.2, -9.6, 8.0 / 3.0, 3.0},
      {"shrunk", 200, 150, 3, 2, 0.4, 0.3},
      {"mirrored across and down", 12, 8, 100.4, 60.2, -5.5, -4.25},
      {"huge, past every edge", 180, 84, -176.0, -167.7, 8.0 / 3.0 * 4, 3.0 * 4},
      {"huge and mirrored", 180, 84, 300.0, 200.0, -8.0 / 3.0 * 4, 3.0 * 4},
      {"long runs, enlarged by a fraction, past every edge", 600, 240, -170.3, -95.2, 8.0 / 3.0, 3.0, true},
      {"long runs, shrunk", 600, 240, 2.5, 3, 0.2, 0.25, true},
      {"long runs, shrunk across and enlarged down", 600, 240, -3.7, -200.4, 0.21, 1.9, true},
      {"long runs, mirrored down", 600, 240, 4.2, 80.3, 0.2, -0.3, true},
      {"long runs, mirrored across", 600, 240, 120.6, 1.3, -0.2, 0.3, true},
  };
  for (const ScaledCase& c : cases) {
    const Image picture = c.runs ? stripes(c.texW, c.texH) : grid(c.texW, c.texH);
    const Image img = drawOne(picture, c.x, c.y, c.xscale, c.yscale);
    const double w = c.texW * std::abs(c.xscale), h = c.texH * std::abs(c.yscale);
    const double left = c.xscale < 0 ? c.x - w : c.x, top = c.yscale < 0 ? c.y - h : c.y;
    const long x0 = std::lround(left), x1 = std::lround(left + w);
    const long y0 = std::lround(top), y1 = std::lround(top + h);
    auto under = [](long p, long d0, long d1, int texels, bool mirrored) {
      const long t = (2 * (p - d0) + 1) * texels / (2 * (d1 - d0));
      return static_cast<int>(mirrored ? texels - 1 - t : t);
    };
    int wrong = 0, firstX = -1, firstY = -1;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const bool inside = px >= x0 && px < x1 && py >= y0 && py < y1;
        const std::uint32_t want =
            inside ? picture.at(under(px, x0, x1, c.texW, c.xscale < 0), under(py, y0, y1, c.texH, c.yscale < 0))
                   : kClear;
        if ((img.at(px, py) | 0xFF000000u) != want && wrong++ == 0) {
          firstX = px;
          firstY = py;
        }
      }
    EXPECT_EQ(wrong, 0) << c.what << ": first wrong pixel at (" << firstX << "," << firstY << ")";
  }
}

// Where the picture fits in a copy scaled ahead, that copy (tinted a shade,
// which keeps it off the straight path) shows the same texels.
TEST(RenderEdgesTest, OpaquePicturesScaledStraightInMatchTheCopiesScaledAhead) {
  const ScaledCase cases[] = {
      {"enlarged, past the corner", 40, 30, -13.2, -9.6, 8.0 / 3.0, 3.0},
      {"shrunk", 200, 150, 3, 2, 0.4, 0.3},
      {"mirrored", 12, 8, 100.4, 60.2, -5.5, -4.25},
  };
  for (const ScaledCase& c : cases) {
    const Image picture = grid(c.texW, c.texH);
    const Image straight = drawOne(picture, c.x, c.y, c.xscale, c.yscale);
    const Image bySdl = drawOne(picture, c.x, c.y, c.xscale, c.yscale, eng::Color(255, 255, 254));
    int wrong = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const std::uint32_t a = straight.at(px, py), b = bySdl.at(px, py);
        const bool same = ((a ^ b) & 0xFFFF00u) == 0 && std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) <= 1;
        if (!same) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

// See-through pictures are blended straight into the target: each channel
// moves from what is there towards the texel by its opacity.
TEST(RenderEdgesTest, SeeThroughTexelsBlendByTheirOwnOpacity) {
  const std::uint32_t opacities[] = {0, 1, 64, 128, 200, 254, 255};
  constexpr int n = static_cast<int>(std::size(opacities));
  // Several rows, so runs of four and the pixels left over are both blended.
  Image picture(n * 3, 3);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.at(x, y) = (opacities[(x + y) % n] << 24) | 0xF05A10u;
  for (double alpha : {1.0, 0.5}) {
    const Image img = drawOne(picture, 3, 4, 1, 1, eng::kWhite, alpha);
    const double bg[3] = {0x0A, 0x14, 0x1E}, ink[3] = {0xF0, 0x5A, 0x10};
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const double o = opacities[(x + y) % n] / 255.0 * alpha;
        const std::uint32_t p = img.at(3 + x, 4 + y);
        const double got[3] = {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                               static_cast<double>(p & 0xFF)};
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(got[k], ink[k] * o + bg[k] * (1 - o), 2.0)
              << "opacity " << opacities[(x + y) % n] << " at " << alpha << ", channel " << k;
        // A clear texel leaves the pixel exactly as it was.
        if (opacities[(x + y) % n] == 0) {
          EXPECT_EQ(p | 0xFF000000u, kClear) << "at " << x << "," << y;
        }
      }
    // Nothing outside the picture changes.
    EXPECT_EQ(img.at(2, 4) | 0xFF000000u, kClear);
    EXPECT_EQ(img.at(3 + picture.width, 4) | 0xFF000000u, kClear);
  }
}

}  // namespace
