#pragma once
// What the special-move tables of every side share: the side column, case
// names by side and state, each side's heads, holds and close-up, and each
// side's fight opened for one row with the other fighter to its right or left.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/player_one/powers_fixture.h"
#include "tests/player_two/powers_fixture.h"

namespace duel::testing {

enum class SideOf { PlayerOne, Opponent, PlayerTwo };

inline std::string sideName(SideOf s) {
  switch (s) {
    case SideOf::PlayerOne: return "PlayerOne";
    case SideOf::Opponent: return "Opponent";
    case SideOf::PlayerTwo: return "PlayerTwo";
  }
  return "";
}

// The short words the side tables are written in.
namespace side_tables {
using specials::Wall;
constexpr SideOf P1 = SideOf::PlayerOne;
constexpr SideOf IA = SideOf::Opponent;
constexpr SideOf P2 = SideOf::PlayerTwo;
constexpr Sounds none = Sounds::none;
constexpr Sounds chargeUp = Sounds::chargeUp;
constexpr Sounds teleport = Sounds::teleportSet;
constexpr std::string_view drask = "soundDraskHold";
constexpr std::string_view thalm = "soundThalm";
constexpr bool yes = true;
constexpr bool no = false;
constexpr Wall whileNone = Wall::WhileNone;
constexpr Wall always = Wall::Always;
}  // namespace side_tables

// "PlayerOne_Fighter1Form0Special1", for a case with `side` and `state`.
struct SideAndStateName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    const std::string_view state = info.param.state;
    return sideName(info.param.side) + "_" + std::string(state.substr(state.find('_') + 1));
  }
};

// The cases of `table` on `side`.
template <class Case, std::size_t N>
std::vector<Case> casesOf(const Case (&table)[N], SideOf side) {
  std::vector<Case> out;
  for (const Case& c : table)
    if (c.side == side) out.push_back(c);
  return out;
}

// Player one's pairs start with the right-hand head, the opponent side's with the left.
inline int memberOf(SideOf side, int pair, bool right) {
  const bool first = right == (side == SideOf::PlayerOne);
  return (pair == 1 ? 1 : 3) + (first ? 0 : 1);
}
inline StateRef holdOf(SideOf side, int slot) {
  if (side == SideOf::PlayerOne) return slot == 1 ? states::PlayerState_Special1Hold : states::PlayerState_Special2Hold;
  return slot == 1 ? states::EnemyState_Special1Hold : states::EnemyState_Special2Hold;
}
inline CameraMode closeUpOf(SideOf side) {
  return side == SideOf::PlayerOne ? CameraMode::FollowPlayerOne : CameraMode::FollowOpponent;
}

// Player one's fight: the user at 700 holds the special in slot `slot` of
// `form`, the stand-in 400 px to its right or left without a body.
class PlayerOneFight : public SpecialsTest {
 public:
  void TestBody() override {}
  void start(FighterNumber heldBy, int form, int slot, std::string_view state, bool right) {
    SpecialsTest::begin(held(heldBy, form, slot), state, right ? 1100 : 300);
    foeWithoutBody();
    probe_.forgetSounds();
  }
  Fighter& other() { return foe(); }
  using SpecialsTest::engine;
  using SpecialsTest::expectSpeedStop;
  using SpecialsTest::framesTo;
  using SpecialsTest::glow;
  using SpecialsTest::head;
  using SpecialsTest::headCount;
  using SpecialsTest::imageBefore;
  using SpecialsTest::images_;
  using SpecialsTest::insideWall;
  using SpecialsTest::lastFrameStarted;
  using SpecialsTest::lastImage;
  using SpecialsTest::name;
  using SpecialsTest::runSpecial;
  using SpecialsTest::special_;
  using SpecialsTest::startedInAll;
  using SpecialsTest::step;
  using SpecialsTest::user;
};

// The opponent side's fight: the first holder of the state, which the case
// names, with player one 400 px to its right or left.
template <class Fixture>
class OpponentSideFight : public Fixture {
 public:
  void TestBody() override {}
  void start(FighterNumber heldBy, int form, int /*slot*/, std::string_view state, bool right) {
    const auto h = this->holderOf(state);
    ASSERT_TRUE(h) << state;
    EXPECT_EQ(h->number, heldBy) << "held by";
    EXPECT_EQ(h->form, form) << "in form";
    this->begin(state, right ? 400 : -400);
  }
  Fighter& other() { return this->hero(); }
  using Fixture::bodiless;
  using Fixture::engine;
  using Fixture::glow;
  using Fixture::head;
  using Fixture::headCount;
  using Fixture::imageBefore;
  using Fixture::images_;
  using Fixture::insideWall;
  using Fixture::lastFrameStarted;
  using Fixture::lastImage;
  using Fixture::name;
  using Fixture::runSpecial;
  using Fixture::special_;
  using Fixture::startedInAll;
  using Fixture::step;
  using Fixture::user;
};

// Runs `check(fight)` in the fight of the case's side.
template <class Case, class Check>
void inFightOf(const Case& c, Check check) {
  switch (c.side) {
    case SideOf::PlayerOne: {
      PlayerOneFight fight;
      check(fight);
      break;
    }
    case SideOf::Opponent: {
      OpponentSideFight<OpponentSpecials> fight;
      check(fight);
      break;
    }
    case SideOf::PlayerTwo: {
      OpponentSideFight<PlayerTwoSpecials> fight;
      check(fight);
      break;
    }
  }
}

}  // namespace duel::testing
