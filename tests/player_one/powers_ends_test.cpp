// How player one's specials leave the fighter: never inside a wall wherever
// they place it, and never with the camera stuck in the close-up.
#include <gtest/gtest.h>

#include <optional>

#include "fighter/body.h"
#include "tests/player_one/powers_fixture.h"

namespace duel::testing {
namespace {

struct Placed {
  std::string_view state;
  std::optional<StateRef> goesOnWhile;  // a rush goes on only while the opponent shows this
};

const StateRef hurt = states::EnemyState_Damage;
const StateRef hurt2Special = states::EnemyState_Damage2Special;
const StateRef hurt3Special = states::EnemyState_Damage3Special;

// Every special that moves the fighter: the rushes' dashes and steps, the
// drop-ins, the far-side throw, the dash-in throws and the beam after a jump.
const Placed kPlaced[] = {
    {"PlayerState_Fighter1Form1Special2", hurt3Special},
    {"PlayerState_Fighter2Form1Special2", hurt2Special},
    {"PlayerState_SelwykSpecial2", hurt3Special},
    {"PlayerState_RamselTezSpecial1", hurt},
    {"PlayerState_RamselWixSpecial1", hurt},
    {"PlayerState_RamselWixSpecial2", hurt},
    {"PlayerState_DashelSpecial2", hurt},
    {"PlayerState_NerithUlmSpecial2", hurt},
    {"PlayerState_TorvikIxa2Special2", hurt},
    {"PlayerState_Fighter1Form0Special2", std::nullopt},
    {"PlayerState_Fighter2Form0Special2", std::nullopt},
    {"PlayerState_DashelSpecial1", std::nullopt},
    {"PlayerState_TorvikIxaSpecial2", std::nullopt},
    {"PlayerState_LucraneForm1Special1", std::nullopt},
    {"PlayerState_KarthulSpecial2", std::nullopt},
    {"PlayerState_NerithSpecial2", std::nullopt},
    {"PlayerState_QuenlarIxaSpecial2", std::nullopt},
    {"PlayerState_ImvaraSpecial2", std::nullopt},
    {"PlayerState_RamselTezSpecial2", std::nullopt},
};

std::string caseName(std::string_view state) { return std::string(state.substr(state.find('_') + 1)); }

class PlacedSpecials : public SpecialsTest, public ::testing::WithParamInterface<Placed> {};

// The opponent 30 px from the fighter, one of them against the wall: each
// placement lands beside, before or beyond the opponent, some of them on the
// wall's side of it; whichever way the fighter faces, its body stays out of
// the wall (a rush pose facing the wall may reach into it with its strike).
TEST_P(PlacedSpecials, NoFrameLeavesTheFighterInsideAWall) {
  const Placed& c = GetParam();
  for (const ByAWall& by : ByAWall::all()) {
    SCOPED_TRACE(by.text());
    begin(c.state);
    by.place(engine(), hero(), foe());
    for (int k = 0; k < 300 && hero().state == special_; ++k) {
      if (c.goesOnWhile) foe().state = *c.goesOnWhile;
      step();
      ASSERT_FALSE(bodyInsideWalls(hero())) << "frame " << k + 1 << " at x " << hero().x;
    }
    EXPECT_NE(hero().state, special_);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedSpecials, ::testing::ValuesIn(kPlaced),
                         [](const auto& info) { return caseName(info.param.state); });

struct Rush {
  std::string_view state;
  StateRef confirmedBy;  // what the opponent must show on the confirmation
  double confirmImage;   // the first confirmation
};

const Rush kRushes[] = {
    {"PlayerState_Fighter1Form1Special2", hurt3Special, 12},
    {"PlayerState_Fighter2Form1Special2", hurt2Special, 5},
    {"PlayerState_SelwykSpecial2", hurt3Special, 3},
    {"PlayerState_RamselTezSpecial1", hurt, 8},
    {"PlayerState_RamselWixSpecial1", hurt, 7},
    {"PlayerState_RamselWixSpecial2", hurt, 6},
    {"PlayerState_DashelSpecial2", hurt, 3},
    {"PlayerState_NerithUlmSpecial2", hurt, 5},
    {"PlayerState_TorvikIxa2Special2", hurt, 2},
};

class RushEnds : public SpecialsTest, public ::testing::WithParamInterface<Rush> {};

// The opponent already hurt by something else when the rush looks, and
// untouchable: the confirmation passes with no hit of the rush's own, so
// nothing but the rush can end its close-up. Hurt for the whole rush, every
// later look passes and every later hit misses; hurt only until the first
// look, a later look fails. Either way, once the rush has handed over (to
// the normal state, or to a hold for its first frame) the camera follows the
// fight and player one walks again.
TEST_P(RushEnds, AConfirmationNoHitOfItsOwnMadeStillEndsTheCloseUp) {
  const Rush& c = GetParam();
  for (bool hurtThroughout : {true, false}) {
    SCOPED_TRACE(hurtThroughout ? "hurt throughout" : "hurt until the first look");
    begin(c.state);
    foeWithoutBody();
    const int lookFrame = framesTo(c.confirmImage);
    int n = 0;
    for (; n < 300 && hero().state == special_; ++n) {
      foe().state = hurtThroughout || n < lookFrame ? c.confirmedBy : DUEL_STATE(TestState_Normal);
      step();
    }
    ASSERT_NE(hero().state, special_);
    step();
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight) << "left in " << hero().state.name();
    const bool walks = hero().state == states::PlayerState_Normal;
    if (walks) {
      const double x = hero().x;
      runner.keyDown(eng::Key::D);
      for (int k = 0; k < 4; ++k) step();
      runner.keyUp(eng::Key::D);
      EXPECT_GT(hero().x, x);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RushEnds, ::testing::ValuesIn(kRushes),
                         [](const auto& info) { return caseName(info.param.state); });

}  // namespace
}  // namespace duel::testing
