#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "arena/globals.h"
#include "arena/rooms.h"
#include "fighter/generic_states.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tests/opponents/fighter_case_names.h"

namespace duel {
namespace {

// Each computer opponent, with the game's own set-up, against a player one
// that only takes a short step every two seconds, left and right by turns: it
// walks in, strings its hits together and knocks player one out, and the
// fight ends in the selection screen. The steps take player one out from
// under an opponent resting on its head, where the opponent's air hits pass
// above it. Every seed of the range, on a stage of its own.
constexpr int kFightLimit = 120 * eng::kFramesPerSecond;
constexpr int kStepEvery = 2 * eng::kFramesPerSecond;
constexpr int kStepFrames = 6;
constexpr std::uint64_t kFirstSeed = 1, kLastSeed = 12;

struct Ending {
  bool knockedOut = false;
  bool comboHit = false;
  bool backAtSelection = false;
  int frames = 0;
};

Ending fightAgainstAStepper(FighterNumber opponentNumber, std::uint64_t seed) {
  Ending end;
  eng::HeadlessRunner runner(setupGame, seed);
  runner.step();
  eng::Engine& e = runner.engine();
  const DirectFight fight{FighterNumber(0), opponentNumber, static_cast<int>(seed % 7), false};
  EXPECT_EQ(directFightProblem(fight), "");
  enterFightDirectly(e, fight);
  runner.step();
  EXPECT_EQ(e.room(), rooms::Fight_LocalVS);

  for (; end.frames < kFightLimit && e.room() == rooms::Fight_LocalVS; ++end.frames) {
    const int phase = end.frames % kStepEvery;
    const eng::Key key = (end.frames / kStepEvery) % 2 == 0 ? eng::Key::A : eng::Key::D;
    if (phase == 0) runner.keyDown(key);
    if (phase == kStepFrames) runner.keyUp(key);
    runner.step();
    if (e.room() != rooms::Fight_LocalVS) break;
    const objPlayer1* p1 = playerOne(e);
    if (!p1) {
      ADD_FAILURE() << "no player one in the fight";
      return end;
    }
    end.knockedOut = end.knockedOut || p1->state == states::PlayerState_Dead;
    end.comboHit = end.comboHit || p1->state == states::PlayerState_Hurt4 || p1->state == states::PlayerState_Hurt3;
  }
  end.backAtSelection = e.room() == rooms::Character_Select_LocalVS;
  return end;
}

class OpponentWinsAgainstAStepper : public ::testing::TestWithParam<int> {};

TEST_P(OpponentWinsAgainstAStepper, OnEverySeedWithinTwoMinutes) {
  const FighterNumber n(GetParam());
  bool comboHit = false;
  for (std::uint64_t seed = kFirstSeed; seed <= kLastSeed; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const Ending end = fightAgainstAStepper(n, seed);
    EXPECT_TRUE(end.knockedOut) << "player one still standing after " << end.frames << " frames";
    EXPECT_TRUE(end.backAtSelection) << "the fight did not end within " << kFightLimit << " frames";
    comboHit = comboHit || end.comboHit;
  }
  // Some fights are won by other hits alone; over the seeds a chain reaches its launch or slam.
  EXPECT_TRUE(comboHit) << "never launched nor slammed";
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, OpponentWinsAgainstAStepper, ::testing::Range(24, 40),
                         testing::fighterCaseName);

}  // namespace
}  // namespace duel
