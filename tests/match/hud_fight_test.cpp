/*
 * These tests run whole fight rooms and read back what the HUD left on the GUI layer. Each one
 * enters a room through fight(), changes fighter, referee, pad or touch state, steps the runner,
 * and then looks at the draw commands of that latest frame or at the input. A change therefore
 * shows only after a further step. Bars are found by the exact corner of their back rectangle, so
 * moving a bar in the layout means changing the coordinates here as well.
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

class HudInFight : public ScreenTest {
 protected:
  // Both picks must be set before the room is entered. The ASSERT here ends only this helper, not
  // the test that called it.
  void fight(eng::RoomId room) {
    g().player1Character = FighterNumber(0);
    g().player2Character = FighterNumber(24);
    engine().setRoomKept(room, false);
    enter(room);
    ASSERT_EQ(engine().room(), room);
  }
  const eng::DisplayLayer& gui() { return engine().display().gui; }
  // Which banners were drawn this frame, in order, by their pictures or stand-in texts.
  std::vector<std::string> banners() {
    std::vector<std::string> out;
    for (const eng::DrawCmd& c : gui().cmds) {
      if (const auto* s = std::get_if<eng::SpriteCmd>(&c)) {
        const std::string& n = engine().sprites().name(s->sprite);
        if (n == "sWin" || n == "sLose" || n == "sRound1") out.push_back(n);
      } else if (const auto* t = std::get_if<eng::TextCmd>(&c)) {
        if (t->text == "YOU WIN") out.push_back("sWin");
        if (t->text == "YOU LOSE") out.push_back("sLose");
        if (t->text == "ROUND 1") out.push_back("sRound1");
      }
    }
    return out;
  }
};

TEST_F(HudInFight, RoundBannerDuringTheIntroThenBothResultBannersLoseOnTop) {
  fight(rooms::Fight_LocalVS);
  runner.step();
  EXPECT_EQ(banners(), std::vector<std::string>{"sRound1"});
  runner.run(kIntroFrames);
  EXPECT_TRUE(banners().empty());
  objCamara& ref = only<objCamara>();
  ref.player1Won = true;
  runner.step();
  EXPECT_EQ(banners(), std::vector<std::string>{"sWin"});
  // player1Won stays set, so both banners are drawn, and sLose must come second to lie on top.
  ref.player2Won = true;  // the win turned into a loss
  runner.step();
  EXPECT_EQ(banners(), (std::vector<std::string>{"sWin", "sLose"}));
}

TEST_F(HudInFight, HealthAtZeroOrBelowIsAnEmptyDarkBar) {
  fight(rooms::Fight_LocalVS);
  for (double hp : {0.0, -12.0}) {
    playerOne(engine())->hp = hp;
    opponent(engine())->hp = hp;
    runner.step();
    for (double x1 : {7.5, 187.5}) {
      const BarSeen b = barAt(gui(), x1, 7.5);
      ASSERT_TRUE(b.found);
      EXPECT_EQ(b.back.color, dark);
      EXPECT_FALSE(b.fill.has_value());
    }
  }
}

TEST_F(HudInFight, TournamentHealthBarShowsTheCarriedHealth) {
  fight(rooms::Fight_Tournament);
  g().hp = 40;
  playerOne(engine())->hp = 100;
  runner.step();
  const BarSeen b = barAt(gui(), 7.5, 7.5);
  ASSERT_TRUE(b.fill.has_value());
  // The bar is 125 wide, so 40 carried health ends it at 57.5. Had the fighter's own 100 been
  // used, it would end at 132.5.
  EXPECT_DOUBLE_EQ(b.fill->x2, 7.5 + 125 * 0.4);
}

TEST_F(HudInFight, EnergyBarsMoveWithThePadsEveryFrame) {
  fight(rooms::Fight_LocalVS);
  playerOne(engine())->ki = 150;
  runner.step();
  EXPECT_TRUE(barAt(gui(), 13.75, 21.25).found);
  // A pad in slot 4 selects the large layout, so the bar leaves its small place at once and
  // returns when the pad is gone.
  runner.padConnect(4);
  runner.step();
  EXPECT_FALSE(barAt(gui(), 13.75, 21.25).found);
  const BarSeen large = barAt(gui(), 31.25, 167.5);
  ASSERT_TRUE(large.found);
  EXPECT_EQ(large.back.color, red);
  // Energy 150 is halfway through the second level: half of the width 68.75 puts the right edge at
  // 65.625.
  EXPECT_DOUBLE_EQ(large.fill->x2, 31.25 + (100 - 31.25) * 0.5);
  runner.padConnect(4, false);
  runner.step();
  EXPECT_TRUE(barAt(gui(), 13.75, 21.25).found);
}

TEST_F(HudInFight, OnScreenKeysActAsPlayerOnesKeysUntilTheTouchEnds) {
  fight(rooms::Fight_LocalVS);
  ASSERT_EQ(engine().virtualKeys().size(), 12u);
  const eng::Input& in = engine().input();
  runner.touch(1, 270, 160, true);  // the block key T
  runner.step();
  EXPECT_TRUE(in.keyPressed(eng::Key::T));
  EXPECT_TRUE(playerOneHeld(in, Control::Block));
  // In the second frame of the same touch the key is still held but no longer newly pressed.
  runner.step();
  EXPECT_TRUE(playerOneHeld(in, Control::Block));
  EXPECT_FALSE(in.keyPressed(eng::Key::T));
  runner.touch(1, 270, 160, false);
  runner.step();
  EXPECT_TRUE(playerOneReleased(in, Control::Block));
  EXPECT_FALSE(playerOneHeld(in, Control::Block));
  runner.touch(2, 300, 20, true);  // no key there
  runner.step();
  EXPECT_FALSE(in.keyHeld(eng::Key::R));
}

TEST_F(HudInFight, IconsShowWhatPlayerOneCanAfford) {
  fight(rooms::Fight_LocalVS);
  // An icon may be drawn as a sprite or as a circle, so either one at the icon's exact position
  // counts.
  auto drawnAt = [&](double x, double y) {
    for (const eng::DrawCmd& c : gui().cmds) {
      if (const auto* s = std::get_if<eng::SpriteCmd>(&c); s && s->x == x && s->y == y) return true;
      if (const auto* r = std::get_if<eng::CircleCmd>(&c); r && r->x == x && r->y == y) return true;
    }
    return false;
  };
  const objSpecial1& special = only<objSpecial1>();
  const objTransform& transform = only<objTransform>();
  struct Case {
    double ki;
    int form, formMax;
    bool special, transform;
  };
  // At 99 neither icon shows, and at 100 both do. With 300 the transformation icon still stays
  // away when form has reached formMax, as in 0 of 0 and 1 of 1.
  const Case cases[] = {{99, 0, 1, false, false}, {100, 0, 1, true, true}, {300, 0, 0, true, false},
                        {300, 1, 1, true, false}};
  for (const Case& c : cases) {
    objPlayer1& p1 = *playerOne(engine());
    p1.ki = c.ki;
    p1.form = c.form;
    p1.formMax = c.formMax;
    runner.step();
    EXPECT_EQ(drawnAt(special.x, special.y), c.special) << "ki " << c.ki;
    EXPECT_EQ(drawnAt(transform.x, transform.y), c.transform) << "ki " << c.ki << " form " << c.form << "/" << c.formMax;
  }
}

}  // namespace
}  // namespace duel::screen_testing
