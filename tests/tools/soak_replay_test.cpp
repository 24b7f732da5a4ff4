// Soak fights that once failed, replayed from their seeds exactly as the soak
// runs them, to the end of the fight, with every frame checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/soak_fight.h"

namespace soak {
namespace {

struct Replay {
  std::string_view what;
  std::uint64_t seed;
};

const Replay kReplays[] = {
    // Player one's dash-in throws beside an opponent close to a wall.
    {"QuenlarIxaDashesInAtTheLeftWall", 5407},
    {"QuenlarIxaDashesInAtTheRightWall", 201119},
    {"QuenlarIxaDashesInAtTheRightWallAgain", 201626},
    {"ImvaraDashesInAtTheRightWall", 201789},
    // A rush confirmed by an earlier hit, whose own hits all missed.
    {"TorvikIxa2RushWithoutAHitOfItsOwn", 91188},
    // The opponent's transformation completed during player one's close-up.
    {"PyndorTransformedDuringLucranesCloseUp", 201841},
    // A second person at the right key set restarting RamselTez's specials.
    {"DeveloperKeysOnRamselTez", 90044},
    {"DeveloperKeysOnRamselTez", 90623},
    {"DeveloperKeysOnRamselTez", 91297},
    {"DeveloperKeysOnRamselTez", 91393},
    {"DeveloperKeysOnRamselTez", 91404},
    {"DeveloperKeysOnRamselTez", 91470},
    {"DeveloperKeysOnRamselTez", 91483},
};

class SoakReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(SoakReplay, EndsTheFightWithEveryCheckPassed) {
  const Plan plan = makePlan(GetParam().seed, kDefaultLimit);
  const Result r = runFight(plan);
  EXPECT_TRUE(r.outcome == Outcome::KnockOut || r.outcome == Outcome::TimeLimit ||
              r.outcome == Outcome::EarlyRestart)
      << planText(plan) << ": " << outcomeName(r.outcome) << " at frame " << r.failFrame << ": " << r.message;
  EXPECT_GT(r.frames, kStartFrame);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakReplay, ::testing::ValuesIn(kReplays), [](const auto& info) {
  return std::string(info.param.what) + std::to_string(info.param.seed);
});

}  // namespace
}  // namespace soak
