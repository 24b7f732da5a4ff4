#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/rooms.h"
#include "tests/match/test_fighters.h"
#include "tests/named_cases.h"

namespace duel {
namespace {

using testing::CaseName;

void expectStartUpValues(const MatchGlobals& g) {
  EXPECT_TRUE(g.volume);
  EXPECT_TRUE(g.music);
  EXPECT_EQ(g.round1, 1);
  EXPECT_EQ(g.round2, 0);
  EXPECT_FALSE(g.Rpersistent);
  EXPECT_EQ(g.i, 0);
  EXPECT_EQ(g.imapa, 0);
  EXPECT_FALSE(g.room_behind_pause2.valid());
  EXPECT_EQ(g.hp, 100);
  EXPECT_FALSE(g.player1Character.has_value());
  EXPECT_FALSE(g.player2Character.has_value());
  ASSERT_EQ(g.mapas.size(), 7u);
  ASSERT_EQ(g.miniMapas.size(), 7u);
}

using ShellFlow = testing::FightTest;

TEST(StartUp, SetsTheMatchGlobalsAndMovesOnToTheMainMenu) {
  eng::HeadlessRunner runner(setupGame);
  eng::Engine& e = runner.engine();
  ASSERT_EQ(e.roomCount(), rooms::kCount);
  for (int r = 0; r < rooms::kCount; ++r) EXPECT_EQ(e.roomDef(eng::RoomId(r)).name, rooms::kNames[static_cast<std::size_t>(r)]);
  EXPECT_EQ(e.room(), rooms::Global_Variables);
  expectStartUpValues(globals(e));
  runner.step();
  EXPECT_EQ(e.room(), rooms::MainMenu);
  EXPECT_EQ(e.count<objSimpleMatch>() + e.count<objTournament>() + e.count<objCredits>(), 3);
  for (int s = 0; s < kStageCount; ++s) {
    EXPECT_EQ(globals(e).mapas[static_cast<std::size_t>(s)], e.sprites().find(stageBackgroundName(s)));
    EXPECT_EQ(globals(e).miniMapas[static_cast<std::size_t>(s)], e.sprites().find(stageThumbnailName(s)));
  }
}

TEST(StartUp, MainMenuSetsTheRoundFlag) {
  eng::HeadlessRunner runner(setupGame);
  runner.step();
  globals(runner.engine()).round1 = 0;
  runner.engine().gotoRoom(rooms::MainMenu);
  runner.step();
  EXPECT_EQ(globals(runner.engine()).round1, 1);
}

TEST_F(ShellFlow, F5RestartsTheWholeGameWithStartUpValues) {
  enterFight(rooms::Fight_Tournament);
  runner.run(3);
  g().imapa = 4;
  g().i = 6;
  g().hp = 22;
  engine().setRoomKept(rooms::Fight_LocalVS, true);
  runner.keyDown(eng::Key::F5);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Global_Variables);
  runner.keyUp(eng::Key::F5);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::MainMenu);
  expectStartUpValues(g());
  EXPECT_FALSE(engine().roomKept(rooms::Fight_LocalVS));
}

TEST_F(ShellFlow, F5DoesNothingOutsideTheFightRooms) {
  ASSERT_EQ(engine().room(), rooms::MainMenu);
  g().imapa = 3;
  runner.keyDown(eng::Key::F5);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::MainMenu);
  EXPECT_EQ(g().imapa, 3);
}

struct ButtonCase {
  const char* name;
  double x, y;  // window coordinates of the button
  bool onPress;
  eng::RoomId target;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MenuButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MenuButtons, LeadToTheirScreenOnTheirOwnTrigger) {
  const ButtonCase& c = GetParam();
  eng::HeadlessRunner runner(setupGame);
  eng::Engine& e = runner.engine();
  runner.step();
  ASSERT_EQ(e.room(), rooms::MainMenu);
  runner.mouseMove(c.x, c.y);
  runner.step();
  runner.mouseButton(true);
  runner.step();
  EXPECT_EQ(e.room(), c.onPress ? c.target : rooms::MainMenu);
  if (c.onPress) {
    bool clicked = false;
    for (const eng::SoundCall& call : runner.lastSoundCalls())
      clicked |= call.kind == eng::SoundCall::Kind::Play && call.sound == e.sounds().find("soundSelect");
    EXPECT_TRUE(clicked || !e.sounds().find("soundSelect").valid());
    return;
  }
  runner.mouseButton(false);
  runner.step();
  EXPECT_EQ(e.room(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuButtons,
                         ::testing::Values(ButtonCase{"SimpleMatch", 640, 300, false, rooms::Character_Select_LocalVS},
                                           ButtonCase{"Tournament", 640, 400, false, rooms::Character_Select_Tournament},
                                           ButtonCase{"Credits", 640, 500, true, rooms::Credits}),
                         CaseName{});

TEST(MenuButtons, CreditsIgnoresAReleaseAndTheOthersAPress) {
  eng::HeadlessRunner runner(setupGame);
  eng::Engine& e = runner.engine();
  runner.step();
  runner.mouseMove(100, 100);
  runner.mouseButton(true);
  runner.step();
  runner.mouseMove(640, 500);  // pressed elsewhere, released over the credits button
  runner.mouseButton(false);
  runner.step();
  EXPECT_EQ(e.room(), rooms::MainMenu);
  runner.mouseMove(640, 300);
  runner.mouseButton(true);  // a press over the simple match button
  runner.step();
  EXPECT_EQ(e.room(), rooms::MainMenu);
  runner.mouseMove(640, 620);  // released below every button
  runner.mouseButton(false);
  runner.step();
  EXPECT_EQ(e.room(), rooms::MainMenu);
}

}  // namespace
}  // namespace duel
