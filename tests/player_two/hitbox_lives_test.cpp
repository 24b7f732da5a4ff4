#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game.h"
#include "fighter/generic_states.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tests/player_two/powers_fixture.h"

namespace duel::testing {
namespace {

using K = HitKind;
using namespace fighter_timer;

// The opponent side's hitboxes against player one, with a fighter of either
// opponent side: computer opponents (IAState_ moves) or player-two fighters
// (EnemyState_ moves).
class BothSides : public PlayerTwoSpecials {
 protected:
  static bool computer(std::string_view state) { return state.starts_with("IAState_"); }

  std::optional<SpecialHolder> holderOf(std::string_view state) override {
    return computer(state) ? OpponentSpecials::holderOf(state) : PlayerTwoSpecials::holderOf(state);
  }
  void startFight(FighterNumber n) override {
    if (n.playerTwoFighter())
      PlayerTwoSpecials::startFight(n);
    else
      OpponentSpecials::startFight(n);
  }

  // The first character of either side with `state` in any slot.
  static std::optional<SpecialHolder> anySlotHolder(std::string_view state) {
    auto find = [&](const auto& roster) -> std::optional<SpecialHolder> {
      for (const auto& r : roster) {
        const auto& plan = plannedSlots(r);
        for (int s = 0; s < kSlotCount; ++s) {
          if (plan[static_cast<std::size_t>(s)] != state) continue;
          const auto slot = static_cast<Slot>(s);
          const bool second = slot == Slot::form1special1 || slot == Slot::form1special2;
          return SpecialHolder{r.number, second ? 1 : 0};
        }
      }
      return std::nullopt;
    };
    return computer(state) ? find(opponentRoster()) : find(playerTwoRoster());
  }

  // The move again from its first image, as a new decision would enter it.
  void again() {
    ia().action = Action::Idle;
    ia().ki = 100;
    ia().state = special_;
  }
  // A frame with no decision of the opponent's own in between.
  void quietStep() {
    ia().setTimer(kDecision, 0);
    step();
  }
  Hitbox* hitboxOf(HitKind kind) { return static_cast<Hitbox*>(engine().first(hitKindType(kind))); }
  // Runs until a hitbox of `kind` is in play (at most `max` frames); its id, or none.
  std::optional<eng::InstanceId> runUntilMade(HitKind kind, int max = 200) {
    for (int k = 0; k < max; ++k) {
      quietStep();
      if (Hitbox* h = hitboxOf(kind)) return h->id();
    }
    return std::nullopt;
  }
};

// ------------------------------------------------------------------ a missed hitbox goes

struct LifeCase {
  std::string_view name;  // the case's own words
  HitKind kind;
  std::string_view move;  // a move that makes one
  int life;
};

// clang-format off
const LifeCase kLives[] = {
    {"Hit1OfSelwyk",                  K::objHitbox1,               "IAState_SelwykAttack",             10},
    {"Hit3OfFighter1",                K::objPlayer2Hitbox2,        "IAState_Fighter1Attack3",          10},
    {"Hit3OfSelwyk",                  K::objPlayer2Hitbox3,        "IAState_SelwykAttack3",            10},
    {"DashelsRush",                   K::objHitbox1Special,        "IAState_DashelSpecial2",           10},
    {"RamselWixsPlacedRush",          K::objHitbox1Special,        "IAState_RamselWixSpecial2",        10},
    {"Fighter2sRush",                 K::objPlayer2Hitbox2Special, "IAState_Fighter2Form1Special2",    15},
    {"PlayerTwoFighter2sRush",        K::objPlayer2Hitbox2Special, "EnemyState_Fighter2Form1Special2", 15},
    {"SelwyksLaunch",                 K::objPlayer2Hitbox4Special, "IAState_SelwykSpecial2",           10},
    {"PlayerTwoFighter1sLaunch",      K::objPlayer2Hitbox4Special, "EnemyState_Fighter1Form1Special2", 10},
};
// clang-format on

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class MissedHitbox : public BothSides, public ::testing::WithParamInterface<LifeCase> {};

// Player one has no body: the move's hitbox misses. It stays its whole life,
// whatever the camera does, goes without a sound, and the same move made
// again afterwards strikes with a hitbox of its own.
TEST_P(MissedHitbox, GoesSilentlyAfterItsLifeAndTheNextMoveMakesANewOne) {
  const LifeCase& c = GetParam();
  const auto h = anySlotHolder(c.move);
  ASSERT_TRUE(h) << c.move;
  startFight(h->number);
  ia().form = h->form;
  ia().ki = 100;
  hero().x = ia().x - 300;
  hero().y = ia().y;
  bodiless(hero());
  special_ = opponentMove(c.move);
  ASSERT_TRUE(special_.isSet());
  again();

  const std::optional<eng::InstanceId> first = runUntilMade(c.kind);
  ASSERT_TRUE(first) << "the move made no " << hitKindInfo(c.kind).name;
  probe_.forgetSounds();
  for (int k = 1; k < c.life; ++k) {
    quietStep();
    Hitbox* box = hitboxOf(c.kind);
    ASSERT_NE(box, nullptr) << "gone " << k << " frames after it was made";
    EXPECT_EQ(box->id(), *first);
  }
  quietStep();
  EXPECT_EQ(hitboxOf(c.kind), nullptr) << "still there after its life of " << c.life << " frames";
  for (std::string_view miss : {"soundMiss1", "soundMiss2", "soundMiss3"}) EXPECT_EQ(startedInAll(miss), 0) << miss;

  while (ia().state == special_) quietStep();
  again();
  const std::optional<eng::InstanceId> next = runUntilMade(c.kind);
  ASSERT_TRUE(next) << "the move made again made no " << hitKindInfo(c.kind).name;
  EXPECT_NE(*next, *first);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissedHitbox, ::testing::ValuesIn(kLives),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ rushes still confirm

// Every rush of both sides against a real player one standing within reach:
// its own hitbox lands, the look finds the hurt, and the rush runs to its end
// and pays for it.
class RushOnPlayerOne : public BothSides, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(RushOnPlayerOne, ItsOwnHitLandsAndTheRushConfirms) {
  const std::string_view state = GetParam();
  begin(state, -40);
  ComputerOpponent& f = ia();
  runSpecial();
  // Its hits give it a little ki back; a rush that gave up would have kept its 100.
  EXPECT_LT(f.ki, 50) << "the rush gave up at image " << lastImage();
  const bool holds = f.state == states::EnemyState_Special1Hold || f.state == states::EnemyState_Special2Hold;
  const bool endsInHold = !state.ends_with("TorvikIxa2Special2") && !state.ends_with("DashelSpecial2") &&
                          !state.ends_with("NerithUlmSpecial2");
  EXPECT_EQ(holds, endsInHold) << f.state;
}

std::vector<std::string_view> bothSidesRushes() {
  std::vector<std::string_view> out;
  for (const specials::RushRow& r : os::rushRows()) out.push_back(r.state);
  for (const specials::RushRow& r : ps::rushRows()) out.push_back(r.state);
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryRush, RushOnPlayerOne, ::testing::ValuesIn(bothSidesRushes()),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------------ Selwyk after a missed launch

struct LeftOver {
  std::string_view name;
  HitKind kind;
  double dx, dy;  // from player one
};

// A launch that missed: Selwyk's own rush launch left beside player one, or a
// melee launch left in the air on the path the rush's launch carries player one.
const LeftOver kLeftOvers[] = {
    {"OwnLaunchBeside", K::objPlayer2Hitbox4Special, -250, 0},
    {"MeleeLaunchOnTheFlightPath", K::objPlayer2Hitbox3, -66, -75},
};

void PrintTo(const LeftOver& c, std::ostream* os) { *os << c.name; }

class SelwykAfterAMiss : public ::testing::TestWithParam<LeftOver> {};

// With the game's own player one, whose launch really flies.
TEST_P(SelwykAfterAMiss, Special2StillLaunchesAndBeams) {
  const LeftOver& c = GetParam();
  eng::HeadlessRunner runner(setupGame, 5);
  runner.step();
  eng::Engine& e = runner.engine();
  enterFightDirectly(e, DirectFight{FighterNumber(0), fighter_numbers::objIASelwyk, 0, false});
  runner.step();
  ASSERT_NE(referee(e), nullptr);
  for (int k = 0; k < 300 && referee(e)->special != CameraMode::Fight; ++k) runner.step();
  ASSERT_TRUE(playerOne(e) && opponent(e));
  objPlayer1& p1 = *playerOne(e);
  objPlayer2& f = *opponent(e);
  auto quietStep = [&] {
    f.setTimer(kDecision, 0);
    runner.step();
  };
  for (int k = 0; k < 60 && !(p1.grounded && f.grounded); ++k) quietStep();

  createHitbox(e, c.kind, p1.x + c.dx, p1.y + c.dy, e.sprites().require("Fighter1Form1Special2Hitbox"), 0, 1, 10.0);
  // Both stand idle a second after the miss.
  for (int k = 0; k < eng::kFramesPerSecond; ++k) quietStep();
  f.x = p1.x + 300;
  f.ki = 100;
  const StateRef special = opponentMove("IAState_SelwykSpecial2");
  f.state = special;
  bool launched = false;
  for (int k = 0; k < 200 && f.state == special; ++k) {
    quietStep();
    launched = launched || p1.state == states::PlayerState_Hurt3Special;
  }
  EXPECT_TRUE(launched);
  EXPECT_EQ(f.state, states::EnemyState_Special2Hold);
  EXPECT_TRUE(e.exists(specialHeadType(Side::Opponent, 3)) || e.exists(specialHeadType(Side::Opponent, 4)))
      << "no beam after the launch";
}

INSTANTIATE_TEST_SUITE_P(LeftOvers, SelwykAfterAMiss, ::testing::ValuesIn(kLeftOvers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duel::testing
