/*
 * Plays one headless fight per opponent number, with no scripted input for player one, and checks
 * the game after every frame. The frame loop tops up the opponent's ki, steps the runner, then
 * reads the referee's camera mode and both fighters' positions. Wall and room checks stop the test
 * at once, while the camera totals are judged after the loop.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "arena/rooms.h"
#include "arena/walls.h"
#include "fighter/generic_states.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"
#include "tests/opponents/fighter_case_names.h"

namespace duel {
namespace {

constexpr int kSoakFrames = 90 * eng::kFramesPerSecond;
constexpr int kLongestCloseUp = 10 * eng::kFramesPerSecond;

bool insideWall(const eng::Engine& e, const Fighter& f) {
  return e.placeMeeting(f, f.x, f.y, eng::typeOf<objPared>()) != nullptr;
}

// Each computer opponent with its ki topped up, so its decisions draw its
// specials whenever their lists allow: the camera never stays away from the
// fight for long, and the opponent never ends up in a wall or out of the room.
class SpecialsSoak : public ::testing::TestWithParam<int> {};

TEST_P(SpecialsSoak, CameraComesBackAndNoFighterIsLeftInAWall) {
  // The seed depends only on the parameter, 35 for opponent 24, so a failing fight can be
  // replayed.
  eng::HeadlessRunner runner(setupGame, 11 + static_cast<std::uint64_t>(GetParam()));
  runner.step();
  eng::Engine& e = runner.engine();
  enterFightDirectly(e, DirectFight{FighterNumber(0), FighterNumber(GetParam()), GetParam() % 7, false});
  runner.step();
  ASSERT_EQ(e.room(), rooms::Fight_LocalVS);
  int awayFor = 0, longest = 0, closeUps = 0, frames = 0;
  for (int frame = 0; frame < kSoakFrames && e.room() == rooms::Fight_LocalVS; ++frame) {
    if (objPlayer2* f = opponent(e); f && f->ki < 150) f->ki = 150;
    runner.step();
    // The step itself can leave the fight room, so this comes before the referee is required to
    // exist.
    if (e.room() != rooms::Fight_LocalVS) break;
    const objCamara* ref = referee(e);
    ASSERT_NE(ref, nullptr);
    const bool closeUp = ref->special == CameraMode::FollowOpponent || ref->special == CameraMode::FollowPlayerOne;
    // Counts consecutive frames: 100 away, one back, then 200 away gives a longest of 200, but
    // switching between the two follow modes doesn't reset it.
    awayFor = closeUp ? awayFor + 1 : 0;
    longest = std::max(longest, awayFor);
    // Adds frames, not separate close-ups, and player one's don't count.
    closeUps += ref->special == CameraMode::FollowOpponent;
    ++frames;
    for (const Fighter* f : {static_cast<const Fighter*>(playerOne(e)), static_cast<const Fighter*>(opponent(e))}) {
      if (!f) continue;
      ASSERT_FALSE(insideWall(e, *f)) << f->type().name() << " at " << f->x << "," << f->y << " frame " << frame
                                      << " state " << f->state.name();
      ASSERT_GE(f->x, 0) << f->state.name();
      ASSERT_LE(f->x, e.roomWidth()) << f->state.name();
    }
  }
  EXPECT_LE(longest, kLongestCloseUp);
  EXPECT_GT(closeUps, 0) << "no special in " << frames << " frames";
}

// The range's end is exclusive, so the last opponent is 39.
INSTANTIATE_TEST_SUITE_P(EveryOpponent, SpecialsSoak, ::testing::Range(24, 40), testing::fighterCaseName);

}  // namespace
}  // namespace duel
