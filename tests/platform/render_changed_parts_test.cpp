#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "tests/platform/image_differences.h"
#include "tools/screens.h"

// A renderer that keeps its target draws again only where the picture changed,
// and lays a veil over the whole room into the stage under it where nothing
// lies between them. Frame after frame it must give exactly the pixels of one
// that draws each frame afresh in one go, and a frame that changes little
// must be drawn only in part.

namespace {

using eng::Image;

std::string targetName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "WithoutAlpha" : "WithAlpha";
}

std::unique_ptr<eng::FrameRenderer> renderer(const eng::Sprites& sprites, const eng::Fonts& fonts, int w, int h,
                                             bool opaqueTarget) {
  return eng::makeSoftwareRenderer(sprites, fonts, w, h, eng::SoftwareDrawing{true, opaqueTarget, true});
}

// One that draws every frame whole in one go.
std::unique_ptr<eng::FrameRenderer> afresh(const eng::Sprites& sprites, const eng::Fonts& fonts, int w, int h,
                                           bool opaqueTarget) {
  return eng::makeSoftwareRenderer(sprites, fonts, w, h, eng::SoftwareDrawing{true, opaqueTarget, false});
}

// A picture of one image, pixel(x, y) at each of its pixels.
eng::SpriteId addPicture(eng::Sprites& sprites, const char* name, int w, int h,
                         const std::function<std::uint32_t(int, int)>& pixel, int originX = 0, int originY = 0) {
  eng::SpriteDef def;
  def.name = name;
  def.width = w;
  def.height = h;
  def.originX = originX;
  def.originY = originY;
  def.render = [w, h, pixel](int) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = pixel(x, y);
    return img;
  };
  return sprites.add(def);
}

class RenderChangedPartsTest : public ::testing::TestWithParam<bool> {};

// Over a stage seen close up: a see-through fighter that moves, turns, comes
// and goes; a box, an outline, a ring, a dot and lines of text; a large
// see-through picture scaled as it is drawn; and a veil over the whole room
// whose opacity changes, over pictures with much clear air around their ink.
// The dot crosses the outline and the ring. The stage holds still for some frames and moves for
// others; one frame is the last one again; one clears to another colour.
TEST_P(RenderChangedPartsTest, WhatChangedLeavesNoTraceAndTheRestIsKept) {
  constexpr int kW = 320, kH = 180;
  eng::Sprites sprites;
  eng::Fonts fonts;
  const eng::FontId font = fonts.add({"sans", eng::defaultFontPath(), 12});
  const eng::SpriteId stage = addPicture(sprites, "stage", 120, 56, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 16 |
           static_cast<std::uint32_t>((x * 5 + y * 29) % 256) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
  });
  const eng::SpriteId fighter = addPicture(
      sprites, "fighter", 20, 30,
      [](int x, int y) { return (x + y) % 4 == 0 ? 0u : (static_cast<std::uint32_t>(80 + 7 * x) << 24) | 0xE03010u; },
      10, 30);
  // So large scaled up that it is scaled as it is drawn, not ahead.
  const eng::SpriteId haze = addPicture(sprites, "haze", 160, 90, [](int x, int y) {
    return (static_cast<std::uint32_t>((x * 3 + y) % 200) << 24) | 0x3080F0u;
  });
  const eng::SpriteId veil = addPicture(sprites, "veil", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
  // Ink in one corner of much clear air, so that it lands elsewhere mirrored.
  const eng::SpriteId spark = addPicture(sprites, "spark", 24, 20, [](int x, int y) {
    return x >= 3 && x < 9 && y >= 12 && y < 18 ? 0xC0F0E040u - static_cast<std::uint32_t>(x * 0x01000000) : 0u;
  });

  struct Frame {
    double stageX;    // where the stage is
    double fighterX;  // where the fighter stands; below 0: not there
    double angle;
    bool extras;      // the boxes, rings and text
    double hazeX;     // below 0: no haze
    double veil;      // the veil's opacity; 0: none
    eng::Color clear = eng::Color(0x0A, 0x14, 0x1E);
    double veilX = 0;  // a flash left behind by a view that moved on
  };
  const eng::Color dusk(0x0A, 0x14, 0x1E);
  const Frame frames[] = {
      {-40, 100, 0, true, -1, 0},   {-40, 110, 0, true, -1, 0},    {-40, 110, 0, true, -1, 0},
      {-40, 130, 0, false, -1, 0},  {-40, 130, 30, false, -1, 0},  {-40, 60, 0, true, -1, 0},
      {-40, -1, 0, false, -1, 0},   {-40, -1, 0, false, -1, 0},    {-52.5, 200, 0, true, -1, 0},
      {-52.5, 205, 0, true, -1, 0}, {-52.5, 205, 0, true, 10, 0},  {-52.5, 210, 0, true, 12, 0},
      {-52.5, 215, 0, true, -1, 0}, {-52.5, 215, 0, true, -1, 0.6}, {-52.5, 220, 0, true, -1, 0.5},
      {-52.5, 225, 0, true, -1, 0}, {-52.5, 240, 0, true, -1, 0},   {-52.5, 252, 0, true, -1, 0},
      {-52.5, 240, 0, true, -1, 0.45, dusk, 7.3}, {-52.5, 245, 0, true, -1, 0.4, dusk, -12.6},
      {-52.5, 230, 0, true, -1, 0, eng::Color(200, 0, 0)},
      {310, 230, 0, true, -1, 0, eng::Color(200, 0, 0)}, {-40, 20, 75, true, -1, 0}, {-40, 20, 0, false, -1, 0},
  };
  auto kept = renderer(sprites, fonts, kW, kH, GetParam());
  int n = 0;
  for (const Frame& f : frames) {
    ++n;
    eng::DisplayList list;
    list.clear = f.clear;
    list.room.source = {0, 0, kW, kH};
    list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
    list.gui.source = list.room.source;
    list.gui.dest = list.room.dest;
    eng::Draw room(&list.room);
    room.sprite(stage, 0, f.stageX, -10, 3.2, 3.5);
    if (f.hazeX >= 0) room.sprite(haze, 0, f.hazeX, 20, 2.5, 1.5, 0, eng::Color(250, 200, 200));
    if (f.fighterX >= 0) room.sprite(fighter, 0, f.fighterX, 150, -2.5, 2.5, f.angle);
    if (f.veil > 0) {
      // Between the stage and the veil: upright, mirrored either way, and
      // partly out of sight.
      room.sprite(spark, 0, 30, 20, 2.5, 2.5);
      room.sprite(spark, 0, 200, 30, -2.5, 1.7);
      room.sprite(spark, 0, 140, 150, 1.3, -2.5);
      room.sprite(spark, 0, 310, 120, 2.5, 2.5);
      room.sprite(veil, 0, f.veilX, f.veilX / 2, kW / 8.0, kH / 8.0, 0, eng::kWhite, f.veil);
      // Two copies laid at once, as when two specials flash together.
      if (f.veil == 0.5) room.sprite(veil, 0, f.veilX, f.veilX / 2, kW / 8.0, kH / 8.0, 0, eng::kWhite, f.veil);
    }
    if (f.extras) {
      eng::Draw gui(&list.gui);
      gui.rect(20, 10, 140, 22, eng::Color(200, 30, 30));
      gui.rect(18, 8, 142, 24, eng::Color(250, 250, 250), 0.5, true);
      gui.circle(250, 40, 14, eng::Color(30, 200, 90), 1, true);
      // Over the edge of the outline and, further right, the ring.
      gui.circle(f.fighterX, 30, 9, eng::Color(240, 240, 90), 0.6);
      gui.text(font, 160, 60, "ROUND " + std::to_string(1 + n / 6) + "\nFIGHT", eng::kWhite, 0.8, eng::HAlign::Center,
               eng::VAlign::Top, 1.5);
      gui.text(font, 20, 150, "1:1", eng::kWhite, 0.8, eng::HAlign::Center);
    }
    kept->render(list);
    auto whole = afresh(sprites, fonts, kW, kH, GetParam());
    whole->render(list);
    EXPECT_EQ(test::imageDifferences(kept->readPixels(), whole->readPixels(), "drawn afresh"), "") << "frame " << n;
    if (n == 2) {
      // The fighter and the dot under it moved, the stage and the rest did not.
      EXPECT_LT(kept->drawnShare(), 0.2) << "frame " << n;
    }
    if (n == 3) {
      // The same as the last frame: nothing to draw.
      EXPECT_EQ(kept->drawnShare(), 0.0);
    }
    if (n == 9) {
      EXPECT_EQ(kept->drawnShare(), 1.0) << "the stage moved: all of it is drawn";
    }
  }
}

// The game's own screens, frame by frame as the window draws them.
struct ScreenCase {
  const char* name;
  std::function<bench::ShownScreen()> make;
  // At least this many of the frames drawn in part.
  int inPart;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class RenderChangedScreensTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(RenderChangedScreensTest, EveryFrameComesOutAsDrawnAfresh) {
  constexpr int kFrames = 45;
  bench::ShownScreen shown = GetParam().make();
  eng::Engine& e = shown.screen->engine();
  auto kept = renderer(e.sprites(), e.fonts(), eng::kWindowWidth, eng::kWindowHeight, true);
  std::vector<eng::InputEvent> events;
  int inPart = 0;
  for (int i = 1; i <= kFrames; ++i) {
    if (shown.before) shown.before();
    events.clear();
    if (shown.input) shown.input(static_cast<std::uint64_t>(i), events);
    e.frame(events);
    kept->render(e.display());
    if (kept->drawnShare() < 1) ++inPart;
    // Every few frames compared, the rest only drawn, as the window draws them.
    if (i % 3 != 0) continue;
    auto whole = afresh(e.sprites(), e.fonts(), eng::kWindowWidth, eng::kWindowHeight, true);
    whole->render(e.display());
    EXPECT_EQ(test::imageDifferences(kept->readPixels(), whole->readPixels(), "drawn afresh"), "") << "frame " << i;
  }
  EXPECT_GE(inPart, GetParam().inPart);
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderChangedPartsTest, ::testing::Bool(), targetName);

INSTANTIATE_TEST_SUITE_P(
    Screens, RenderChangedScreensTest,
    ::testing::Values(ScreenCase{"MainMenu", bench::mainMenu, 40},
                      ScreenCase{"Selection",
                                 [] { return bench::selection(2, duel::rooms::Character_Select_LocalVS); }, 30},
                      ScreenCase{"TournamentSelection",
                                 [] { return bench::selection(3, duel::rooms::Character_Select_Tournament); }, 30},
                      ScreenCase{"Credits", bench::credits, 40}, ScreenCase{"Paused", bench::paused, 40},
                      ScreenCase{"Fight", bench::fight, 10}, ScreenCase{"FightMidSpecial", bench::fightMidSpecial, 0}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
