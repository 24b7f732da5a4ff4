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

// A whole fight of player one's first character against each player-two
// fighter, with the game's own set-up: it stands idle after the intro, player
// one's blasts hurt it and it recovers, and either side's knock-out ends the fight.
class PlayerTwoFightRun : public ::testing::TestWithParam<int> {
 protected:
  void begin(std::uint64_t seed) {
    runner = std::make_unique<eng::HeadlessRunner>(setupGame, seed);
    runner->step();
    DirectFight fight{FighterNumber(0), FighterNumber(GetParam()), GetParam() % 7, false};
    ASSERT_EQ(directFightProblem(fight), "");
    enterFightDirectly(e(), fight);
    runner->step();
    ASSERT_EQ(e().room(), rooms::Fight_LocalVS);
    ASSERT_NE(opponent(e()), nullptr);
    ASSERT_EQ(opponent(e())->type().name(), fighterTypeName(FighterNumber(GetParam())));
    for (int frames = 0; cameraMode(e()) != CameraMode::Fight && frames < 200; ++frames) runner->step();
    ASSERT_EQ(cameraMode(e()), CameraMode::Fight);
  }
  eng::Engine& e() { return runner->engine(); }
  objPlayer2& foe() { return *opponent(e()); }
  // Runs until the fight room is left (at most ten seconds); true if `dying` ever held before.
  bool finish(const StateRef& dying) {
    bool seen = false;
    for (int k = 0; k < 10 * eng::kFramesPerSecond && e().room() == rooms::Fight_LocalVS; ++k) {
      runner->step();
      if (e().room() == rooms::Fight_LocalVS) seen = seen || foe().state == dying;
    }
    return seen;
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_P(PlayerTwoFightRun, StandsIdleIsHurtAndLosesTheFight) {
  begin(23 + static_cast<std::uint64_t>(GetParam()));
  // Whatever the second player presses, it stays idle.
  for (eng::Key k : {eng::Key::J, eng::Key::L, eng::Key::C, eng::Key::Down}) runner->keyDown(k);
  for (int k = 0; k < 3 * eng::kFramesPerSecond; ++k) {
    runner->step();
    ASSERT_EQ(foe().state, states::IAState_Normal) << "frame " << k;
  }
  for (eng::Key k : {eng::Key::J, eng::Key::L, eng::Key::C, eng::Key::Down}) runner->keyUp(k);

  // Player one holds the blast control; some blast reaches it, and it recovers.
  runner->keyDown(eng::Key::F);
  bool hurt = false;
  for (int k = 0; k < 6 * eng::kFramesPerSecond && !hurt; ++k) {
    runner->step();
    hurt = foe().hp < 100;
  }
  runner->keyUp(eng::Key::F);
  EXPECT_TRUE(hurt) << "player one's blasts never hurt it";
  bool recovered = false;
  for (int k = 0; k < 4 * eng::kFramesPerSecond && !recovered; ++k) {
    runner->step();
    recovered = foe().state == states::IAState_Normal;
  }
  EXPECT_TRUE(recovered);

  foe().hp = 0;
  EXPECT_TRUE(finish(states::EnemyState_Dead));
  EXPECT_EQ(e().room(), rooms::Character_Select_LocalVS);
}

TEST_P(PlayerTwoFightRun, WinsWhenPlayerOneIsKnockedOut) {
  begin(5);
  playerOne(e())->hp = 0;
  EXPECT_TRUE(finish(states::EnemyState_Win));
  EXPECT_EQ(e().room(), rooms::Character_Select_LocalVS);
}

INSTANTIATE_TEST_SUITE_P(EveryPlayerTwoFighter, PlayerTwoFightRun, ::testing::Range(16, 24), testing::fighterCaseName);

TEST(PlayerTwoFightStart, EverySlotMeantToHoldAMoveHoldsOne) {
  eng::HeadlessRunner runner(setupGame, 3);
  runner.step();
  for (const std::string& slot : emptyMoveSlots()) ADD_FAILURE() << slot << " holds no move";
}

}  // namespace
}  // namespace duel
