// How the opponent side's specials, computer and player-two alike, leave the
// fighter: never inside a wall wherever they place it, and never with the
// camera stuck in the close-up.
#include <gtest/gtest.h>

#include <optional>

#include "fighter/body.h"
#include "tests/player_two/powers_fixture.h"

namespace duel::testing {
namespace {

struct Placed {
  std::string_view state;
  std::optional<StateRef> goesOnWhile;  // a rush goes on only while player one shows this
};

const StateRef hurt = states::PlayerState_Hurt;
const StateRef hurt2Special = states::PlayerState_Hurt2Special;
const StateRef hurt3Special = states::PlayerState_Hurt3Special;

// Every special that moves the fighter: the rushes' dashes, steps and
// placements beside player one, the throws from above, beside and after a
// step, and the beam after a leap.
const Placed kComputerPlaced[] = {
    {"IAState_Fighter1Form1Special2", hurt3Special},
    {"IAState_Fighter2Form1Special2", hurt2Special},
    {"IAState_TorvikIxa2Special2", hurt},
    {"IAState_DashelSpecial2", hurt},
    {"IAState_SelwykSpecial2", hurt3Special},
    {"IAState_NerithUlmSpecial2", hurt},
    {"IAState_RamselTezSpecial1", hurt},
    {"IAState_RamselWixSpecial1", hurt},
    {"IAState_RamselWixSpecial2", hurt},
    {"IAState_Fighter1Form0Special2", std::nullopt},
    {"IAState_Fighter2Form0Special2", std::nullopt},
    {"IAState_TorvikIxaSpecial2", std::nullopt},
    {"IAState_LucraneForm1Special1", std::nullopt},
    {"IAState_DashelSpecial1", std::nullopt},
    {"IAState_KarthulSpecial2", std::nullopt},
    {"IAState_NerithSpecial2", std::nullopt},
    {"IAState_QuenlarIxaSpecial2", std::nullopt},
    {"IAState_ImvaraSpecial2", std::nullopt},
    {"IAState_RamselTezSpecial2", std::nullopt},
};

// The player-two rushes keep only the far step; the throws keep their twins' placements.
const Placed kPlayerTwoPlaced[] = {
    {"EnemyState_Fighter2Form1Special2", hurt2Special},
    {"EnemyState_Fighter1Form0Special2", std::nullopt},
    {"EnemyState_Fighter2Form0Special2", std::nullopt},
    {"EnemyState_QuenlarIxaSpecial2", std::nullopt},
    {"EnemyState_DashelSpecial1", std::nullopt},
    {"EnemyState_TorvikIxaSpecial2", std::nullopt},
    {"EnemyState_LucraneForm1Special1", std::nullopt},
};

std::string caseName(std::string_view state) { return std::string(state.substr(state.find('_') + 1)); }

template <class Side>
class PlacedOn : public Side, public ::testing::WithParamInterface<Placed> {
 protected:
  // Player one 30 px from the fighter, one of them against the wall, the
  // fighter facing either way: its body stays out of the wall on every frame.
  void checkEveryArrangement() {
    const Placed& c = GetParam();
    for (const ByAWall& by : ByAWall::all()) {
      SCOPED_TRACE(by.text());
      this->begin(c.state);
      Fighter& f = this->ia();
      by.place(this->engine(), f, this->hero());
      this->pin_ = c.goesOnWhile;
      for (int k = 0; k < 300 && f.state == this->special_; ++k) {
        this->step();
        ASSERT_FALSE(bodyInsideWalls(f)) << "image " << this->images_.back() << " at x " << f.x;
      }
      EXPECT_NE(f.state, this->special_);
    }
  }
};

using ComputerPlaced = PlacedOn<OpponentSpecials>;
using PlayerTwoPlaced = PlacedOn<PlayerTwoSpecials>;

TEST_P(ComputerPlaced, NoFrameLeavesTheFighterInsideAWall) { checkEveryArrangement(); }
TEST_P(PlayerTwoPlaced, NoFrameLeavesTheFighterInsideAWall) { checkEveryArrangement(); }

INSTANTIATE_TEST_SUITE_P(Cases, ComputerPlaced, ::testing::ValuesIn(kComputerPlaced),
                         [](const auto& info) { return caseName(info.param.state); });
INSTANTIATE_TEST_SUITE_P(Cases, PlayerTwoPlaced, ::testing::ValuesIn(kPlayerTwoPlaced),
                         [](const auto& info) { return caseName(info.param.state); });

struct Rush {
  std::string_view state;
  StateRef confirmedBy;  // what player one must show on the test
  double firstLook;      // the image of the first test
};

const Rush kComputerRushes[] = {
    {"IAState_Fighter1Form1Special2", hurt3Special, 12},
    {"IAState_Fighter2Form1Special2", hurt2Special, 6},
    {"IAState_TorvikIxa2Special2", hurt, 2},
    {"IAState_DashelSpecial2", hurt, 3},
    {"IAState_SelwykSpecial2", hurt3Special, 3},
    {"IAState_NerithUlmSpecial2", hurt, 5},
    {"IAState_RamselTezSpecial1", hurt, 8},
    {"IAState_RamselWixSpecial1", hurt, 7},
    {"IAState_RamselWixSpecial2", hurt, 6},
};

const Rush kPlayerTwoRushes[] = {
    {"EnemyState_Fighter1Form1Special2", hurt3Special, 12},
    {"EnemyState_Fighter2Form1Special2", hurt2Special, 8},
    {"EnemyState_DashelSpecial2", hurt, 3},
    {"EnemyState_TorvikIxa2Special2", hurt, 2},
    {"EnemyState_SelwykSpecial2", hurt3Special, 3},
};

template <class Side>
class RushEndsOn : public Side, public ::testing::WithParamInterface<Rush> {
 protected:
  // Player one already hurt by something else when the rush looks, and
  // untouchable: the test passes with no hit of the rush's own, so nothing
  // but the rush can end its close-up. Hurt for the whole rush, every later
  // look passes and every later hit misses; hurt only until the first look,
  // a later look fails. Either way, once the rush has handed over (to the
  // normal state, or to a hold for its first frame) the camera follows the fight.
  void checkTheCloseUpEnds() {
    const Rush& c = GetParam();
    for (bool hurtThroughout : {true, false}) {
      SCOPED_TRACE(hurtThroughout ? "hurt throughout" : "hurt until the first look");
      this->begin(c.state, -300);
      OpponentSpecials::bodiless(this->hero());
      this->pin_ = c.confirmedBy;
      Fighter& f = this->ia();
      for (int k = 0; k < 300 && f.state == this->special_; ++k) {
        this->step();
        if (!hurtThroughout && this->images_.back() >= c.firstLook - 1e-6) this->pin_ = states::PlayerState_Normal;
      }
      ASSERT_NE(f.state, this->special_);
      this->step();
      EXPECT_EQ(this->ref().special, CameraMode::Fight) << "left in " << f.state.name();
      // Back in its idle state (the player-two side passes through its normal state first),
      // the fighter takes its idle pose again, as it does only in the fight view.
      this->step();
      if (f.state == states::IAState_Normal) {
        EXPECT_EQ(f.action, Action::Idle);
      }
    }
  }
};

using ComputerRushEnds = RushEndsOn<OpponentSpecials>;
using PlayerTwoRushEnds = RushEndsOn<PlayerTwoSpecials>;

TEST_P(ComputerRushEnds, AConfirmationNoHitOfItsOwnMadeStillEndsTheCloseUp) { checkTheCloseUpEnds(); }
TEST_P(PlayerTwoRushEnds, AConfirmationNoHitOfItsOwnMadeStillEndsTheCloseUp) { checkTheCloseUpEnds(); }

INSTANTIATE_TEST_SUITE_P(Cases, ComputerRushEnds, ::testing::ValuesIn(kComputerRushes),
                         [](const auto& info) { return caseName(info.param.state); });
INSTANTIATE_TEST_SUITE_P(Cases, PlayerTwoRushEnds, ::testing::ValuesIn(kPlayerTwoRushes),
                         [](const auto& info) { return caseName(info.param.state); });

}  // namespace
}  // namespace duel::testing
