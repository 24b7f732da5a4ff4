// The soak's camera check: a close-up that outlasts twenty seconds is a stuck
// camera, unless a developer key went down on a fighter that answers it
// within those twenty seconds; the count runs from the last such press.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/game.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tools/soak_checks.h"

namespace soak {
namespace {

constexpr int kAway = 20 * 30;  // twenty seconds' worth of frames
constexpr int kPressEvery = 40;

struct HeldCloseUp {
  std::string_view name;
  duel::FighterNumber opponent;
  int pressesUntil;  // V goes down every kPressEvery frames before this frame
  int failsAt;       // the first frame the check reports; 0: none within the run
};

const HeldCloseUp kCases[] = {
    {"KeysPressedOnRamselTezThroughout", duel::fighter_numbers::objIARamselTez, 1200, 0},
    {"NoKeysPressed", duel::fighter_numbers::objIARamselTez, 0, kAway + 1},
    // The last press on frame 280 counts as the first frame of the twenty seconds.
    {"KeysPressedUntilAWhileAgo", duel::fighter_numbers::objIARamselTez, 300, 280 + kAway},
    {"KeysPressedOnAnOpponentWithoutThem", duel::fighter_numbers::objIAFighter1, 1200, kAway + 1},
};

class CameraCheck : public ::testing::TestWithParam<HeldCloseUp> {};

// The camera held in the opponent's close-up frame after frame, both fighters
// kept alive; every fortieth frame, if the case says so, V goes down.
TEST_P(CameraCheck, CountsFromTheLastDeveloperKeyOnAFighterThatHasThem) {
  const HeldCloseUp& c = GetParam();
  eng::HeadlessRunner runner(duel::setupGame, 3);
  eng::Engine& e = runner.engine();
  runner.step();
  duel::enterFightDirectly(e, duel::DirectFight{duel::FighterNumber(0), c.opponent, 0, false});
  runner.step();
  FrameChecks checks;
  int failedAt = 0;
  std::string message;
  for (int frame = 1; frame <= 1200 && failedAt == 0; ++frame) {
    const bool press = frame < c.pressesUntil && frame % kPressEvery == 0;
    if (press) runner.keyDown(eng::Key::V);
    runner.step();
    if (press) runner.keyUp(eng::Key::V);
    duel::setCameraMode(e, duel::CameraMode::FollowOpponent);
    duel::playerOne(e)->hp = duel::opponent(e)->hp = 100;
    message = checks.afterFrame(e);
    if (!message.empty()) failedAt = frame;
  }
  EXPECT_EQ(failedAt, c.failsAt) << message;
  if (c.failsAt) {
    EXPECT_NE(message.find("camera mode 2"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace soak
