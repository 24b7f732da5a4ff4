#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "arena/rooms.h"
#include "match/direct_fight.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "tests/platform/image_differences.h"

// Software drawing blends lines of text straight into the target's pixels.
// Whatever the line's tint, opacity, scale and place, it must come out exactly
// as SDL's own copy of it would, to the last unit of every channel: into a
// target with an alpha channel (the headless shots) and into one without (the
// window's own pixels).

namespace {

using eng::Color;
using eng::Image;

// Both ways of drawing, onto the same kind of target.
struct BothWays {
  BothWays(const eng::Sprites& sprites, const eng::Fonts& fonts, int w, int h, bool opaqueTarget)
      : own(eng::makeSoftwareRenderer(sprites, fonts, w, h, eng::SoftwareDrawing{true, opaqueTarget})),
        sdl(eng::makeSoftwareRenderer(sprites, fonts, w, h, eng::SoftwareDrawing{false, opaqueTarget})) {}

  // How many pixels differ, and the first of them; empty when none does.
  std::string differences(const eng::DisplayList& list) {
    own->render(list);
    sdl->render(list);
    return test::imageDifferences(own->readPixels(), sdl->readPixels(), "SDL gives");
  }

  std::unique_ptr<eng::FrameRenderer> own, sdl;
};

std::string targetName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "WithoutAlpha" : "WithAlpha";
}

// ------------------------------------------------------------ single lines

constexpr int kW = 320, kH = 180;

struct Line {
  const char* text;
  double x, y;
  double scale = 1;
  Color color = eng::kWhite;
  double alpha = 1;
  eng::HAlign halign = eng::HAlign::Left;
  eng::VAlign valign = eng::VAlign::Top;
};

struct TextCase {
  const char* what;
  std::vector<std::vector<Line>> frames;  // drawn one frame after another, each compared
  double stretch = 1;                     // the layer's units this many times wider than tall
  // The part of the target the layer shows in, in target pixels.
  int viewLeft = 0, viewTop = 0, viewRight = kW, viewBottom = kH;
};

class RenderOwnTextTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    font = fonts.add({"sans", eng::defaultFontPath(), 12});
    // A backdrop of many colours, so every line blends over pixels of its own.
    eng::SpriteDef def;
    def.name = "backdrop";
    def.width = kW;
    def.height = kH;
    def.render = [](int) {
      Image img(kW, kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          img.at(x, y) = 0xFF000000u | (static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16) |
                         (static_cast<std::uint32_t>((y * 5) & 0xFF) << 8) | static_cast<std::uint32_t>((x ^ y) & 0xFF);
      return img;
    };
    backdrop = sprites.add(def);
  }

  eng::DisplayList listOf(const TextCase& c, const std::vector<Line>& lines) const {
    eng::DisplayList list;
    list.clear = Color(10, 20, 30);
    // Units of one target pixel down and `stretch` across, shown only in the view.
    const double toWindow = static_cast<double>(eng::kWindowWidth) / kW;
    list.gui.dest = {c.viewLeft * toWindow, c.viewTop * toWindow, c.viewRight * toWindow, c.viewBottom * toWindow};
    list.gui.source = {c.viewLeft / c.stretch, static_cast<double>(c.viewTop), c.viewRight / c.stretch,
                       static_cast<double>(c.viewBottom)};
    list.room.source = {0, 0, kW, kH};
    list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
    eng::SpriteCmd under;
    under.sprite = backdrop;
    list.room.cmds = {under};
    for (const Line& l : lines) {
      eng::TextCmd t;
      t.font = font;
      t.text = l.text;
      t.x = l.x;
      t.y = l.y;
      t.scale = l.scale;
      t.color = l.color;
      t.alpha = l.alpha;
      t.halign = l.halign;
      t.valign = l.valign;
      list.gui.cmds.push_back(t);
    }
    return list;
  }

  eng::Sprites sprites;
  eng::Fonts fonts;
  eng::FontId font;
  eng::SpriteId backdrop;
};

TEST_P(RenderOwnTextTest, LinesComeOutAsSdlCopiesThem) {
  const Color orange(230, 120, 40), blue(40, 90, 250);
  const TextCase cases[] = {
      {"white, as drawn", {{{"As drawn", 20, 20}}}},
      {"tinted, as drawn", {{{"Tinted", 20, 20, 1, orange}}}},
      {"faded, as drawn", {{{"Faded", 20, 20, 1, eng::kWhite, 0.45}}}},
      {"tinted and all but gone", {{{"Faint", 20, 20, 1, blue, 0.004}}}},
      {"scaled by a fraction", {{{"Scaled a little", 20, 20, 1.37}}}},
      {"scaled, tinted and faded", {{{"Scaled and faded", 20, 20, 1.62, orange, 0.7}}}},
      {"widened by the layer", {{{"Wide", 10, 20, 1.2, blue, 0.9}}}, 1.8},
      {"narrowed by the layer", {{{"Narrow letters", 10, 20, 1.0, orange}}}, 0.6},
      {"several lines, centred and right-aligned",
       {{{"One\nTwo lines\nThree", 160, 90, 1.3, orange, 0.8, eng::HAlign::Center, eng::VAlign::Middle},
         {"Right\nAligned", 300, 170, 1.1, blue, 1, eng::HAlign::Right, eng::VAlign::Bottom}}}},
      {"cut by the view on the left and top",
       {{{"Cut at the corner", 30, 40, 1.4, orange, 0.8}}}, 1, 60, 50, 300, 170},
      {"cut by the view on the right and bottom",
       {{{"Cut at the far corner", 150, 140, 1.4, blue}}}, 1, 10, 10, 240, 155},
      {"cut by the view, widened", {{{"Cut and wide", 25, 60, 1.1, orange, 0.9}}}, 1.6, 60, 50, 150, 170},
      {"cut by the view, narrowed", {{{"Cut and narrowed letters", 80, 60, 1.2, blue}}}, 0.6, 60, 65, 170, 170},
      {"cut by the view, as drawn", {{{"Cut as drawn", 40, 60, 1, orange, 0.6}}}, 1, 60, 65, 120, 170},
      {"wholly outside the view", {{{"Not shown", 10, 10, 1.3, orange}}}, 1, 100, 100, 300, 170},
      {"past the left and top edges", {{{"Off the edge", -20, -6, 1.4, orange, 0.8}}}},
      {"past the right and bottom edges", {{{"Off the far edge", 270, 170, 1.4, blue}}}},
      {"past an edge, widened", {{{"Off and wide", -20, 100, 1, orange}}}, 1.7},
      {"past an edge, as drawn", {{{"Off as drawn", -15, 170, 1, orange}}}},
      // Scaled by 1.04 the line is rasterised at the size of the one as drawn,
      // so both are copies of one texture.
      {"scaled, then as drawn in the same frame",
       {{{"Twice over", 20, 20, 1.04, orange}, {"Twice over", 20, 60, 1, eng::kWhite}}}},
      {"as drawn, then scaled in the same frame",
       {{{"Twice over", 20, 20, 1, eng::kWhite}, {"Twice over", 20, 60, 1.04, blue, 0.8}}}},
      {"scaled one frame, as drawn the next",
       {{{"Once again", 20, 20, 1.04, orange}}, {{"Once again", 20, 20, 1, orange}}, {{"Once again", 30, 50, 1}}}},
      {"past an edge one frame, as drawn the next",
       {{{"Once again", -10, 20, 1.04, orange}}, {{"Once again", 20, 20, 1}}, {{"Once again", 20, 20, 1.04, blue}}}},
  };
  for (const TextCase& c : cases) {
    BothWays both(sprites, fonts, kW, kH, GetParam());
    for (std::size_t f = 0; f < c.frames.size(); ++f)
      EXPECT_EQ(both.differences(listOf(c, c.frames[f])), "") << c.what << ", frame " << f + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderOwnTextTest, ::testing::Bool(), targetName);

// ----------------------------------------------------------- whole screens

struct Screen {
  const char* what;
  void (*enter)(eng::HeadlessRunner&);
  int steps;
  int framesPerStep;
};

void menu(eng::HeadlessRunner& r) { r.engine().gotoRoom(duel::rooms::MainMenu); }
void selection(eng::HeadlessRunner& r) { r.engine().gotoRoom(duel::rooms::Character_Select_LocalVS); }
void tournament(eng::HeadlessRunner& r) { r.engine().gotoRoom(duel::rooms::Character_Select_Tournament); }
void credits(eng::HeadlessRunner& r) { r.engine().gotoRoom(duel::rooms::Credits); }
void fight(eng::HeadlessRunner& r) {
  duel::enterFightDirectly(r.engine(), duel::DirectFight{duel::FighterNumber(7), duel::FighterNumber(36), 4});
}
void paused(eng::HeadlessRunner& r) {
  fight(r);
  r.run(150);
  r.keyDown(eng::Key::Escape);
  r.step();
  r.keyUp(eng::Key::Escape);
}

class RenderOwnTextScreensTest : public ::testing::TestWithParam<bool> {};

TEST_P(RenderOwnTextScreensTest, EveryScreenComesOutAsSdlDrawsIt) {
  const Screen screens[] = {
      {"the main menu", menu, 3, 20},
      {"the selection screen", selection, 4, 15},
      {"the tournament selection", tournament, 3, 15},
      {"the credits rolling", credits, 8, 45},
      {"a fight with its HUD", fight, 8, 40},
      {"the pause menu", paused, 2, 10},
  };
  for (const Screen& s : screens) {
    eng::HeadlessRunner runner(duel::setupGame, 11);
    runner.step();
    s.enter(runner);
    runner.step();
    BothWays both(runner.engine().sprites(), runner.engine().fonts(), eng::kWindowWidth, eng::kWindowHeight,
                  GetParam());
    for (int i = 0; i < s.steps; ++i) {
      // The pointer moving over the screen, so highlights and the cursor show.
      runner.mouseMove(200 + (i * 137) % 880, 250 + (i * 71) % 300);
      runner.run(static_cast<std::uint64_t>(s.framesPerStep));
      EXPECT_EQ(both.differences(runner.engine().display()), "") << s.what << ", step " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderOwnTextScreensTest, ::testing::Bool(), targetName);

}  // namespace
