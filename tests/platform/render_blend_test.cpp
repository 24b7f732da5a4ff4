#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/draw.h"
#include "platform/render.h"
#include "platform/resources.h"

// What software drawing writes straight into the target must be what SDL's
// own drawing would have written there, to the last unit of every channel:
// the window and the headless shots draw the same pictures.

namespace {

using eng::Color;
using eng::Image;

constexpr int kW = 128, kH = 72;

std::string show(std::uint32_t p) {
  char text[16];
  std::snprintf(text, sizeof text, "(%u,%u,%u)", (p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu);
  return text;
}

Image render(const eng::DisplayList& list) {
  eng::Sprites sprites;
  eng::Fonts fonts;
  auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
  r->render(list);
  return r->readPixels();
}

eng::DisplayList onePixelPerUnit() {
  eng::DisplayList list;
  list.clear = Color(10, 20, 30);
  list.room.source = {0, 0, kW, kH};
  list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  return list;
}

// SDL's blended fill: each channel (255 - a) * d / 255 + c * a / 255, each
// part rounded down. Over (10, 20, 30), (200, 100, 50) at 0.4 (102 of 255)
// gives (6 + 80, 12 + 40, 18 + 20); (0, 0, 255) at 0.25 (64) over that gives
// (64, 38, 28 + 64). Rounding once at the end, or dividing by 256, would be
// a unit off in some channel of each.
TEST(RenderBlendTest, TranslucentCirclesBlendToSdlsOwnSums) {
  eng::DisplayList list = onePixelPerUnit();
  eng::Draw d(&list.room);
  d.circle(40, 36, 20, Color(200, 100, 50), 0.4);
  d.circle(40, 36, 8, Color(0, 0, 255), 0.25);
  const Image img = render(list);
  struct Probe {
    const char* what;
    int x, y;
    std::uint32_t want;
  };
  const Probe probes[] = {
      {"under the first circle", 25, 36, 0x56'34'26},
      {"under the first at its rim row", 40, 17, 0x56'34'26},
      {"under both", 40, 36, 0x40'26'5C},
      {"under both, off the centre", 35, 38, 0x40'26'5C},
      {"clear of both", 70, 36, 0x0A'14'1E},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(show(img.at(p.x, p.y)), show(p.want)) << p.what << " at " << p.x << "," << p.y;
}

// Cut by the layer's own edge: the rows go as far as the edge and no further,
// whether or not what is left of them is a whole number of four-pixel groups.
TEST(RenderBlendTest, TranslucentCirclesStopAtTheEdgeOfTheirLayer) {
  eng::DisplayList list = onePixelPerUnit();
  // The layer shows in the left half only: pixels 0..63.
  list.room.source = {0, 0, kW / 2, kH};
  list.room.dest = {0, 0, eng::kWindowWidth / 2, eng::kWindowHeight};
  eng::Draw d(&list.room);
  d.circle(58, 36, 12, Color(200, 100, 50), 0.4);
  const Image img = render(list);
  for (int y = 25; y < 48; ++y) {
    EXPECT_EQ(show(img.at(64, y)), show(0x0A'14'1E)) << "past the edge, row " << y;
    EXPECT_EQ(show(img.at(58, y)), show(0x56'34'26)) << "inside, row " << y;
  }
  // Each row's last pixel inside the layer is blended, the first past it not.
  EXPECT_EQ(show(img.at(63, 36)), show(0x56'34'26));
}

// A screen's backdrop dimmed by a translucent rectangle right over it: the
// rectangle may be worked into the picture's own pixels, and every pixel must
// come out as when the rectangle is laid over the picture afterwards (here
// kept apart by a rectangle that draws nothing).
TEST(RenderBlendTest, ABackdropDimmedInOnePassLooksAsDimmedAfterwards) {
  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteDef def;
  def.name = "backdrop";
  def.width = 16;
  def.height = 9;
  def.render = [](int) {
    Image img(16, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 16; ++x)
        img.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 15) << 16 | static_cast<std::uint32_t>(y * 28) << 8 |
                       static_cast<std::uint32_t>((x * y * 7) & 0xFF);
    return img;
  };
  const eng::SpriteId backdrop = sprites.add(def);
  struct Case {
    const char* what;
    double x, y, scale;       // the picture, in target pixels
    double x1, y1, x2, y2;    // the rectangle
  };
  const Case cases[] = {
      {"the whole target", 0, 0, 8, 0, 0, kW, kH},
      {"both past the edges alike", -20, -10, 10, -20, -10, 140, 80},
      {"a rectangle over part of it", 0, 0, 8, 10, 10, 100, 60},
      {"a rectangle past it", 8, 8, 4, 0, 0, kW, kH},
  };
  for (const Case& c : cases) {
    // With the rectangle right after the picture, kept apart, and left out.
    Image images[3];
    for (int k = 0; k < 3; ++k) {
      eng::DisplayList list = onePixelPerUnit();
      eng::Draw d(&list.room);
      d.sprite(backdrop, 0, c.x, c.y, c.scale, c.scale);
      if (k == 1) d.rect(0, 0, 1, 1, Color(255, 255, 255), 0);
      if (k < 2) d.rect(c.x1, c.y1, c.x2, c.y2, Color(24, 28, 40), 0.62);
      auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
      r->render(list);
      images[k] = r->readPixels();
    }
    ASSERT_EQ(images[0].pixels.size(), images[1].pixels.size());
    for (std::size_t k = 0; k < images[0].pixels.size(); ++k)
      ASSERT_EQ(show(images[0].pixels[k]), show(images[1].pixels[k]))
          << c.what << ": pixel " << k % kW << "," << k / kW;
    // And the dimming is there.
    EXPECT_NE(show(images[0].at(50, 30)), show(images[2].at(50, 30))) << c.what;
  }
}

// One see-through picture drawn in one frame at several sizes, both ways
// round: each pixel of each copy shows the texel under its centre (counted
// from the far side when mirrored) blended over the background by SDL's
// sums. The picture has two inked parts with clear air between, so its rows
// are stretched and blended piece by piece.
TEST(RenderBlendTest, SeeThroughPicturesAtAnySizeAndEitherWayRoundShowTheTexelUnderEachPixel) {
  constexpr int kPicW = 40, kPicH = 12;
  auto texelAt = [](int x, int y) -> std::uint32_t {
    if ((x >= 9 && x < 30) || (x + y) % 4 == 0) return 0;
    return static_cast<std::uint32_t>(60 + 15 * ((x * 3 + y) % 13)) << 24 | static_cast<std::uint32_t>(x * 6) << 16 |
           static_cast<std::uint32_t>(y * 21) << 8 | 0x40u;
  };
  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteDef def;
  def.name = "figure";
  def.width = kPicW;
  def.height = kPicH;
  def.render = [&](int) {
    Image img(kPicW, kPicH, 0);
    for (int y = 0; y < kPicH; ++y)
      for (int x = 0; x < kPicW; ++x) img.at(x, y) = texelAt(x, y);
    return img;
  };
  const eng::SpriteId figure = sprites.add(def);
  // The origin is the top-left corner, so a copy mirrored across stands to
  // the left of x and one mirrored down above y. Whole-pixel boxes.
  struct Copy {
    int x, y, w, h;  // the box on the target
    bool acrossMirrored, downMirrored;
  };
  const Copy copies[] = {{2, 2, 36, 30, false, false},
                         {44, 2, 52, 30, true, false},
                         {100, 2, 26, 40, false, true},
                         {2, 40, 92, 26, true, true},
                         // Shown smaller than the picture, across or both ways.
                         {100, 46, 20, 6, false, false},
                         {100, 56, 24, 10, true, true}};
  eng::DisplayList list = onePixelPerUnit();
  eng::Draw d(&list.room);
  for (const Copy& c : copies)
    d.sprite(figure, 0, c.acrossMirrored ? c.x + c.w : c.x, c.downMirrored ? c.y + c.h : c.y,
             (c.acrossMirrored ? -1.0 : 1.0) * c.w / kPicW, (c.downMirrored ? -1.0 : 1.0) * c.h / kPicH);
  auto r = eng::makeSoftwareRenderer(sprites, fonts, kW, kH);
  r->render(list);
  const Image img = r->readPixels();
  const std::uint32_t bg = 0xFF0A141Eu;
  for (const Copy& c : copies)
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) {
        int tx = (2 * (x - c.x) + 1) * kPicW / (2 * c.w), ty = (2 * (y - c.y) + 1) * kPicH / (2 * c.h);
        if (c.acrossMirrored) tx = kPicW - 1 - tx;
        if (c.downMirrored) ty = kPicH - 1 - ty;
        const std::uint32_t s = texelAt(tx, ty), a = s >> 24;
        std::uint32_t want = bg;
        if (a != 0) {
          want = 0xFF000000u;
          for (int k = 0; k < 3; ++k) {
            const std::uint32_t sc = (s >> (8 * k)) & 0xFFu, dc = (bg >> (8 * k)) & 0xFFu;
            want |= (sc * a / 256 + dc * (255 - a) / 256) << (8 * k);
          }
        }
        ASSERT_EQ(show(img.at(x, y)), show(want)) << "copy at " << c.x << "," << c.y << ", pixel " << x << "," << y;
      }
}

}  // namespace
