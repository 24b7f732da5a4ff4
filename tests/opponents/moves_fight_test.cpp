#include <gtest/gtest.h>

#include "fighter/generic_states.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/rooms.h"
#include "tests/opponents/fighter_case_names.h"

namespace duel {
namespace {

// Each computer opponent, with the game's own set-up, against a player one
// that never touches the controls: it walks in, strings its hits together and
// knocks player one out, and the fight ends in the selection screen. Most
// fights take under a minute; a hitting object that missed stays in play and
// keeps later hits of its kind from striking, which slows a few to three or four.
// Against a player one who never moves, some seeds stall for good (an opponent
// resting on player one's head with its missed hitboxes above it); these seeds end.
constexpr int kFightLimit = 300 * eng::kFramesPerSecond;

class OpponentWinsAgainstIdle : public ::testing::TestWithParam<int> {};

TEST_P(OpponentWinsAgainstIdle, WithinFiveMinutes) {
  eng::HeadlessRunner runner(setupGame, 5 + static_cast<std::uint64_t>(GetParam()));
  runner.step();
  eng::Engine& e = runner.engine();
  const DirectFight fight{FighterNumber(0), FighterNumber(GetParam()), GetParam() % 7, false};
  ASSERT_EQ(directFightProblem(fight), "");
  enterFightDirectly(e, fight);
  runner.step();
  ASSERT_EQ(e.room(), rooms::Fight_LocalVS);

  bool knockedOut = false, comboHit = false;
  int frames = 0;
  for (; frames < kFightLimit && e.room() == rooms::Fight_LocalVS; ++frames) {
    runner.step();
    if (e.room() != rooms::Fight_LocalVS) break;
    objPlayer1* p1 = playerOne(e);
    ASSERT_NE(p1, nullptr);
    knockedOut = knockedOut || p1->state == states::PlayerState_Dead;
    comboHit = comboHit || p1->state == states::PlayerState_Hurt4 || p1->state == states::PlayerState_Hurt3;
  }
  EXPECT_TRUE(knockedOut) << "player one still standing after " << frames << " frames";
  EXPECT_TRUE(comboHit) << "never launched nor slammed";
  EXPECT_EQ(e.room(), rooms::Character_Select_LocalVS) << "the fight did not end within " << kFightLimit << " frames";
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, OpponentWinsAgainstIdle, ::testing::Range(24, 40), testing::fighterCaseName);

}  // namespace
}  // namespace duel
