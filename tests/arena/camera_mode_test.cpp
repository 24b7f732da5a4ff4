/*
 * Checks the camera mode helpers in a bare room, with and without a referee. The mode lives in the
 * referee's `special`, and a room with no referee reads as Fight. Each test steps the runner once
 * before it looks for the referee.
 */
#include <gtest/gtest.h>

#include <utility>

#include "arena/camera_mode.h"
#include "match/camera.h"
#include "platform/headless.h"

namespace duel {
namespace {

// One room of 800 by 600, with the referee or without, and no fighters.
eng::HeadlessRunner::Setup roomWithReferee(bool withReferee) {
  // Captures the flag by value, because the setup outlives this call and its parameter.
  return [withReferee](eng::Engine& e) {
    eng::RoomDef def;
    def.name = withReferee ? "refereed" : "empty";
    def.width = 800;
    def.height = 600;
    if (withReferee) def.placed.push_back(eng::place<objCamara>(400, 300));
    e.addRoom(std::move(def));
  };
}

TEST(CameraMode, FightWhereNoRefereeStandsAndNothingToSet) {
  eng::HeadlessRunner runner(roomWithReferee(false));
  runner.step();
  eng::Engine& e = runner.engine();
  EXPECT_EQ(refereeBase(e), nullptr);
  setCameraMode(e, CameraMode::FollowOpponent);
  armEndOfFight(e);
  EXPECT_EQ(cameraMode(e), CameraMode::Fight);
}

TEST(CameraMode, ReadAndSetOnTheRefereeOfTheRoom) {
  eng::HeadlessRunner runner(roomWithReferee(true));
  runner.step();
  eng::Engine& e = runner.engine();
  ASSERT_NE(referee(e), nullptr);
  EXPECT_EQ(refereeBase(e), referee(e));
  EXPECT_EQ(cameraMode(e), CameraMode::Intro);

  setCameraMode(e, CameraMode::FollowPlayerOne);
  EXPECT_EQ(referee(e)->special, CameraMode::FollowPlayerOne);
  // A close-up ends only when the mode named is the one now set: FollowOpponent changes nothing
  // while FollowPlayerOne is on.
  endOwnCloseUp(e, CameraMode::FollowOpponent);
  EXPECT_EQ(cameraMode(e), CameraMode::FollowPlayerOne) << "the other side's close-up is left alone";
  endOwnCloseUp(e, CameraMode::FollowPlayerOne);
  EXPECT_EQ(cameraMode(e), CameraMode::Fight);

  armEndOfFight(e);
  EXPECT_EQ(referee(e)->timer(kRefereeEndTimer), 150);
}

}  // namespace
}  // namespace duel
