#pragma once
// A running game for the screen tests: the whole set-up with the tests' own
// small fighters in place of the characters, and mouse helpers in room coordinates.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game.h"
#include "arena/globals.h"
#include "arena/rooms.h"
#include "fighter/controls.h"
#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"
#include "shell/screens.h"
#include "shell/selection.h"
#include "tests/match/test_fighters.h"

namespace duel::screen_testing {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();

  eng::Engine& engine() { return runner.engine(); }
  MatchGlobals& g() { return globals(engine()); }

  // Goes to a room at the end of the next frame (kept mark left as it is).
  void enter(eng::RoomId room);
  // The pointer onto a point of the current room, through its view.
  void pointAt(double roomX, double roomY);
  void press();
  void release();
  // The button event alone, for the next frame.
  void button(bool down);
  // Pointer there, button down and up: the press and the release each take a frame.
  void click(double roomX, double roomY);
  void clickFace(int face);

  eng::SoundId knownSound(std::string_view sound);
  int soundStarts(std::string_view sound);
  bool soundCalled(eng::SoundCall::Kind kind, std::string_view sound);

  // A missing object ends the test as a failure, not as a crash of the whole run.
  template <class T>
  T& only() {
    T* t = engine().first<T>();
    if (!t) throw std::runtime_error(std::string(T::kTypeName) + " missing in " + engine().roomName());
    return *t;
  }

  duel::testing::TestFighters fighters;
  eng::HeadlessRunner runner;

 private:
  double pointerX_ = 0, pointerY_ = 0;
};

}  // namespace duel::screen_testing
