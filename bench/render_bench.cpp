/*
 * Times the software renderer on one fixed, made-up frame, so no game code runs. Two small
 * painters make the pictures, and the sprite definitions hold them as callbacks taking an image
 * index. The display list is filled once before the timed loop and then only read, so each
 * iteration draws the same commands.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/draw.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace {

// Scales before dividing, so each ramp stays within its 8 bits: at w = 240 the last column gives
// 239 * 255 / 240 = 253.
eng::Image gradient(int w, int h) {
  eng::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = 0xFF000000u | (static_cast<std::uint32_t>(x * 255 / w) << 16) |
                     (static_cast<std::uint32_t>(y * 255 / h) << 8) | 0x40u;
  return img;
}

// A figure-sized sprite with transparent surroundings, like a fighter frame.
eng::Image figure(int w, int h, int index) {
  eng::Image img(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Maps the picture to -1..1 both ways, so the test below keeps an ellipse touching the
      // edges. Column 0 gives dx = -1 and stays transparent.
      double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      // The index shifts one colour channel by 40 per image: 0 to 120 for four images. From index
      // 7 (280) it would spill into the next channel.
      if (dx * dx + dy * dy < 1) img.at(x, y) = 0xFF000000u | (0x30u << 16) | (static_cast<std::uint32_t>(40 * index) << 8) | 0xC0u;
    }
  return img;
}

// One fight-like frame: the room through a 480 x 240 view (stretched
// differently across and down, as in play), a HUD layer and a text line.
void BM_SoftwareRenderFullFrame(benchmark::State& state) {
  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::SpriteDef bg;
  bg.name = "bg";
  bg.width = 240;
  bg.height = 120;
  bg.render = [](int) { return gradient(240, 120); };
  eng::SpriteId background = sprites.add(bg);
  eng::SpriteDef fig;
  fig.name = "figure";
  fig.width = 32;
  fig.height = 48;
  fig.originX = 16;
  fig.originY = 48;
  fig.imageCount = 4;
  fig.render = [](int i) { return figure(32, 48, i); };
  eng::SpriteId figureId = sprites.add(fig);
  eng::FontId font = fonts.add({"sans", eng::defaultFontPath(), 10});

  eng::DisplayList list;
  list.clear = eng::kBlack;
  list.room.source = {0, 0, 480, 240};
  list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  list.gui.source = {0, 0, 320, 180};
  list.gui.dest = list.room.dest;
  eng::Draw room(&list.room);
  // Scale 2 makes the 240 x 120 picture cover the 480 x 240 view exactly.
  room.sprite(background, 0, 0, 0, 2, 2);
  for (int i = 0; i < 50; ++i) {
    // Scatters the figures repeatably, x within 20..459 and y within 80..229: i = 12 lands at (24,
    // 116).
    double x = 20 + (i * 37) % 440, y = 80 + (i * 53) % 150;
    double xscale = i % 3 == 0 ? -1 : 1;
    double angle = i % 5 == 0 ? 15.0 * i : 0;
    room.sprite(figureId, i, x, y, xscale, 1, angle, eng::kWhite, i % 4 == 0 ? 0.6 : 1);
  }
  eng::Draw gui(&list.gui);
  gui.rect(8, 8, 120, 16, eng::Color(200, 40, 40));
  gui.rect(200, 8, 312, 16, eng::Color(40, 40, 200));
  gui.rect(8, 8, 120, 16, eng::kWhite, 1, true);
  gui.rect(0, 150, 320, 180, eng::kBlack, 0.5);
  gui.text(font, 160, 160, "Round 1 - Fight!", eng::kWhite, 1, eng::HAlign::Center, eng::VAlign::Middle);

  // Drawn whole every time: the same frame again would otherwise draw nothing.
  eng::SoftwareDrawing whole;
  whole.inParts = false;
  auto renderer = eng::makeSoftwareRenderer(sprites, fonts, eng::kWindowWidth, eng::kWindowHeight, whole);
  for (auto _ : state) {
    renderer->render(list);
    // Reading the picture back is inside the timed loop, so its cost counts too.
    eng::Image img = renderer->readPixels();
    benchmark::DoNotOptimize(img.pixels.data());
  }
}
BENCHMARK(BM_SoftwareRenderFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
