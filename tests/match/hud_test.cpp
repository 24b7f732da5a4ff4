/*
 * These tests call the HUD's drawing and decision functions directly, without a fight or an
 * engine. Bars are drawn into a local display layer and read back with barAt, while energy levels,
 * digits, layout and icons are checked by their return values. The case tables sit on the
 * boundaries, where the two sides' rules differ.
 */
#include <gtest/gtest.h>

#include <variant>

#include "match/gui.h"
#include "match/hud.h"
#include "tests/match/hud_probe.h"
#include "tests/shell/screen_fixture.h"

namespace duel::screen_testing {
namespace {

using namespace colours;

TEST(HudBar, FillsFromTheLeftByTheClampedAmountWithTheBlendedColour) {
  struct Case {
    double amount;
    std::optional<double> fillRight;
    eng::Color fill;
  };
  // The bar runs from 10 to 110, so amount 50 ends the fill at 60. Amounts above 100 stop at 110,
  // and at zero or below no fill rectangle is drawn at all, though the back and outline remain.
  const Case cases[] = {
      {-20, std::nullopt, {}}, {0, std::nullopt, {}}, {50, 60, blend(red, green, 0.5)},
      {100, 110, green},       {250, 110, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    eng::DisplayLayer layer;
    eng::Draw d(&layer);
    drawBar(d, 10, 5, 110, 15, c.amount, dark, red, green);
    const BarSeen b = barAt(layer, 10, 5);
    ASSERT_TRUE(b.found);
    EXPECT_EQ(b.back.x2, 110);
    EXPECT_EQ(b.back.color, dark);
    ASSERT_EQ(b.fill.has_value(), c.fillRight.has_value());
    if (b.fill) {
      EXPECT_DOUBLE_EQ(b.fill->x2, *c.fillRight);
      EXPECT_EQ(b.fill->color, c.fill);
    }
    EXPECT_TRUE(b.outlined);
  }
  // The halves are 160.5, 156 and 107.5, so this also fixes that a half rounds up.
  EXPECT_EQ(blend(red, green, 0.5), eng::Color(161, 156, 108));
}

TEST(HudEnergy, LevelsAndDigitsMeetTheBoundariesFromEachSide) {
  struct Case {
    HudSide side;
    double ki;
    std::optional<int> level;
    double amount;
    eng::Color back, bar;
    std::optional<int> digit;
  };
  const HudSide one = HudSide::PlayerOne, opp = HudSide::Opponent;
  // At exactly 100 and 200 player one already starts the next level with an empty bar, while the
  // opponent still shows the old level full. The digits change at the same values for both sides.
  // Above 300 neither side has a level, but player one keeps digit 2 and the opponent has none.
  const Case cases[] = {
      {one, 99, 1, 99, dark, red, std::nullopt},  {opp, 99, 1, 99, dark, red, std::nullopt},
      {one, 100, 2, 0, red, orange, 0},           {opp, 100, 1, 100, dark, red, 0},
      {one, 200, 3, 0, orange, yellow, 1},        {opp, 200, 2, 100, red, orange, 1},
      {one, 250, 3, 50, orange, yellow, 1},       {opp, 250, 3, 50, orange, yellow, 1},
      {one, 300, 3, 100, orange, yellow, 2},      {opp, 300, 3, 100, orange, yellow, 2},
      {one, 301, std::nullopt, 0, {}, {}, 2},     {opp, 301, std::nullopt, 0, {}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.side == one ? "player one ki " : "opponent ki ") + std::to_string(c.ki));
    const std::optional<EnergyLevel> level = energyLevel(c.side, c.ki);
    // An empty level is a valid result, so presence is compared before any field is read.
    ASSERT_EQ(level.has_value(), c.level.has_value());
    if (level) {
      EXPECT_EQ(level->level, *c.level);
      EXPECT_DOUBLE_EQ(level->amount, c.amount);
      EXPECT_EQ(level->back, c.back);
      EXPECT_EQ(level->bar, c.bar);
    }
    EXPECT_EQ(levelDigitImage(c.side, c.ki), c.digit);
  }
}

TEST(HudLayoutChoice, LargeWithAPadInSlotZeroOrFourDrawnAtAQuarterOnTheLayer) {
  struct Case {
    std::vector<int> slots;
    HudLayout expected;
  };
  // Only slots 0 and 4 count: pads in 1 and 5 leave the layout small.
  const Case cases[] = {{{}, HudLayout::Small},     {{0}, HudLayout::Large}, {{4}, HudLayout::Large},
                        {{0, 4}, HudLayout::Large}, {{1, 5}, HudLayout::Small}};
  for (const Case& c : cases) {
    eng::Input in;
    std::vector<eng::InputEvent> events;
    for (int s : c.slots) {
      eng::InputEvent e;
      e.type = eng::InputEvent::Type::PadConnect;
      e.slot = s;
      events.push_back(e);
    }
    // The connect events go straight into one input frame, so the layout depends on nothing but
    // the slots listed.
    in.beginFrame(events, {}, 320, 180);
    EXPECT_EQ(hudLayout(in), c.expected) << c.slots.size() << " pads";
  }
  // Every item of both layouts lies on the 320 by 180 layer.
  for (HudLayout l : {HudLayout::Small, HudLayout::Large})
    for (HudSide s : {HudSide::PlayerOne, HudSide::Opponent}) {
      const EnergyPlace p = energyPlace(l, s);
      EXPECT_GE(p.x1, 0);
      EXPECT_LE(p.x2, 320);
      EXPECT_LE(p.y2, 180);
      EXPECT_LE(p.digitX, 320);
      EXPECT_LE(p.digitY, 180);
    }
  const EnergyPlace large = energyPlace(HudLayout::Large, HudSide::Opponent);
  EXPECT_DOUBLE_EQ(large.x1, 220);
  EXPECT_DOUBLE_EQ(large.y2, 175);
  EXPECT_DOUBLE_EQ(large.digitX, 305);
}

TEST(HudIcons, TransformationIconNeverForAOneFormCharacter) {
  EXPECT_FALSE(specialIconShown(99.9));
  EXPECT_TRUE(specialIconShown(100));
  // With formMax 0 there is no further form, so no amount of energy may show the icon.
  for (double ki : {0.0, 100.0, 300.0}) EXPECT_FALSE(transformIconShown(ki, 0, 0));
  EXPECT_FALSE(transformIconShown(99, 0, 1));
  EXPECT_TRUE(transformIconShown(100, 0, 1));
  EXPECT_FALSE(transformIconShown(300, 1, 1));
}

}  // namespace
}  // namespace duel::screen_testing
