#include <gtest/gtest.h>

#include "app/game.h"
#include "arena/globals.h"
#include "arena/rooms.h"
#include "fighter/generic_states.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "opponents/ia_states.h"
#include "platform/headless.h"
#include "tests/opponents/fighter_case_names.h"

namespace duel {
namespace {

// A whole fight of player one's first character against each computer
// opponent, with the game's own set-up: the intro, the first decision, player
// one's blasts hurting the opponent, a knock-out and the way back to the
// selection screen.
class OpponentFightRun : public ::testing::TestWithParam<int> {};

TEST_P(OpponentFightRun, DecidesIsHurtByBlastsAndLosesTheFight) {
  eng::HeadlessRunner runner(setupGame, 11 + static_cast<std::uint64_t>(GetParam()));
  runner.step();
  eng::Engine& e = runner.engine();
  DirectFight fight{FighterNumber(0), FighterNumber(GetParam()), GetParam() % 7, false};
  ASSERT_EQ(directFightProblem(fight), "");
  enterFightDirectly(e, fight);
  runner.step();
  ASSERT_EQ(e.room(), rooms::Fight_LocalVS);
  objPlayer2* foe = opponent(e);
  ASSERT_NE(foe, nullptr);
  ASSERT_EQ(foe->type().name(), fighterTypeName(FighterNumber(GetParam())));

  int frames = 0;
  while (cameraMode(e) != CameraMode::Fight && frames++ < 200) runner.step();
  ASSERT_EQ(cameraMode(e), CameraMode::Fight);

  // Decisions begin ten frames after the intro, so within a few seconds it moves.
  bool decided = false;
  for (int k = 0; k < 3 * eng::kFramesPerSecond && !decided; ++k) {
    runner.step();
    decided = foe->state != states::IAState_Normal;
  }
  EXPECT_TRUE(decided) << "no decision after the intro";

  // Player one holds the blast control; some blast reaches the opponent.
  runner.keyDown(eng::Key::F);
  bool hurt = false;
  for (int k = 0; k < 6 * eng::kFramesPerSecond && !hurt; ++k) {
    runner.step();
    hurt = foe->hp < 100;
  }
  runner.keyUp(eng::Key::F);
  EXPECT_TRUE(hurt) << "player one's blasts never hurt the opponent";

  // A knock-out set by the test ends the fight and returns to the selection screen.
  foe->hp = 0;
  bool dead = false;
  for (int k = 0; k < 10 * eng::kFramesPerSecond && e.room() == rooms::Fight_LocalVS; ++k) {
    runner.step();
    if (e.room() == rooms::Fight_LocalVS) dead = dead || foe->state == states::EnemyState_Dead;
  }
  EXPECT_TRUE(dead);
  EXPECT_EQ(e.room(), rooms::Character_Select_LocalVS);
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, OpponentFightRun, ::testing::Range(24, 40), testing::fighterCaseName);

TEST(OpponentFightRunF5, TheDeveloperKeyRestartsTheGameFromAFight) {
  eng::HeadlessRunner runner(setupGame, 5);
  runner.step();
  enterFightDirectly(runner.engine(), DirectFight{FighterNumber(3), FighterNumber(30), 0, false});
  for (int k = 0; k < 130; ++k) runner.step();
  ASSERT_EQ(runner.engine().room(), rooms::Fight_LocalVS);
  runner.keyDown(eng::Key::F5);
  runner.step();
  runner.keyUp(eng::Key::F5);
  runner.step();
  EXPECT_NE(runner.engine().room(), rooms::Fight_LocalVS);
}

TEST(MoveSlots, EverySlotOfEveryFighterMeantToHoldAMoveHoldsOne) {
  eng::HeadlessRunner runner(setupGame, 1);
  const std::vector<std::string> empty = emptyMoveSlots();
  EXPECT_TRUE(empty.empty()) << empty.size() << " empty, the first " << empty.front();
}

TEST(DirectFightStart, RefusesNumbersOfTheWrongSideAndStagesOutOfRange) {
  eng::HeadlessRunner runner(setupGame, 1);
  EXPECT_NE(directFightProblem(DirectFight{FighterNumber(24), FighterNumber(25), 0, false}), "");
  EXPECT_NE(directFightProblem(DirectFight{FighterNumber(0), FighterNumber(3), 0, false}), "");
  EXPECT_NE(directFightProblem(DirectFight{FighterNumber(0), FighterNumber(40), 0, false}), "");
  EXPECT_NE(directFightProblem(DirectFight{FighterNumber(0), FighterNumber(24), 7, false}), "");
  EXPECT_EQ(directFightProblem(DirectFight{FighterNumber(15), FighterNumber(39), 6, false}), "");
  // In a tournament the list decides: the opponent number is not looked at.
  EXPECT_EQ(directFightProblem(DirectFight{FighterNumber(0), FighterNumber(3), 0, true}), "");
}

}  // namespace
}  // namespace duel
