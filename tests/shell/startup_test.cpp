/*
 * Runs the game headless from setupGame and checks start-up, the F5 restart and the main menu's
 * buttons. Input and room changes are queued on the runner or engine and checked after a step, so
 * the order of event, step and expectation matters. Start-up takes one step, from Global_Variables
 * to MainMenu. The same set of expected globals serves both a fresh start and a restart, which
 * ties the two to one definition of a clean state.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "arena/globals.h"
#include "arena/rooms.h"
#include "shell/menu.h"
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
  const std::pair<eng::RoomId, const char*> named[] = {
      {rooms::Global_Variables, "Global_Variables"},
      {rooms::MainMenu, "MainMenu"},
      {rooms::Character_Select_LocalVS, "Character_Select_LocalVS"},
      {rooms::Character_Select_Tournament, "Character_Select_Tournament"},
      {rooms::Fight_LocalVS, "Fight_LocalVS"},
      {rooms::Fight_Tournament, "Fight_Tournament"},
      {rooms::PauseMenu, "PauseMenu"},
      {rooms::Credits, "Credits"},
  };
  // The table above has one entry for each of the eight rooms, so adding a room means extending
  // both the table and this count.
  ASSERT_EQ(e.roomCount(), 8);
  for (const auto& [room, name] : named) EXPECT_EQ(e.roomDef(room).name, name);
  EXPECT_EQ(e.room(), rooms::Global_Variables);
  // Checked before the first step, while the engine is still in Global_Variables, so the menu has
  // had no chance to set these values itself.
  expectStartUpValues(globals(e));
  runner.step();
  EXPECT_EQ(e.room(), rooms::MainMenu);
  EXPECT_EQ(e.count<objSimpleMatch>() + e.count<objTournament>() + e.count<objCredits>(), 3);
  // The seven stages in order, each with its thumbnail.
  for (int s = 0; s < 7; ++s) {
    SCOPED_TRACE(s);
    const eng::SpriteId background = e.sprites().find("sStage" + std::to_string(s));
    const eng::SpriteId thumbnail = e.sprites().find("sStageMini" + std::to_string(s));
    // Stops here if a name isn't found; otherwise two invalid ids could compare equal below and
    // hide a missing sprite.
    ASSERT_TRUE(background.valid() && thumbnail.valid());
    EXPECT_EQ(globals(e).mapas[static_cast<std::size_t>(s)], background);
    EXPECT_EQ(globals(e).miniMapas[static_cast<std::size_t>(s)], thumbnail);
  }
}

TEST(StartUp, MainMenuSetsTheRoundFlag) {
  eng::HeadlessRunner runner(setupGame);
  runner.step();
  // Start-up already left round1 at 1, so it is cleared first; the 1 expected below can then only
  // come from entering the menu again.
  globals(runner.engine()).round1 = 0;
  runner.engine().gotoRoom(rooms::MainMenu);
  runner.step();
  EXPECT_EQ(globals(runner.engine()).round1, 1);
}

TEST_F(ShellFlow, F5RestartsTheWholeGameWithStartUpValues) {
  enterFight(rooms::Fight_Tournament);
  runner.run(3);
  // Each value differs from its start-up value (0, 0 and 100), so a restart that skipped one would
  // show.
  g().imapa = 4;
  g().i = 6;
  g().hp = 22;
  // A kept room is engine state rather than a match global, so it is set here and checked
  // separately at the end.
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
  // A marker: a restart would put imapa back to 0, even if the room ended up as MainMenu again.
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

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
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
  // After the press alone, Credits has already opened, while Tournament still shows MainMenu until
  // the release below.
  EXPECT_EQ(e.room(), c.onPress ? c.target : rooms::MainMenu);
  if (c.onPress) {
    bool clicked = false;
    for (const eng::SoundCall& call : runner.lastSoundCalls())
      clicked |= call.kind == eng::SoundCall::Kind::Play && call.sound == e.sounds().find("soundSelect");
    EXPECT_TRUE(clicked);
    // The press has already left the menu, so this case has no release to play.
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

// A plain test can share the suite name because the parameterised cases run under the prefix
// Cases/MenuButtons.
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
