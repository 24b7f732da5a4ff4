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

}  // namespace
