#pragma once
// A running game for the screen tests: the whole set-up, sounds of known
// length where the art has none, small fighters of the tests' own registered
// in place of the characters, and mouse helpers in room coordinates.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "fighter/controls.h"
#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/rooms.h"
#include "shell/screens.h"
#include "shell/selection.h"

namespace duel::screen_testing {

// Reads its side's controls and pauses on them, nothing else.
template <class Self, class Side>
class PausingFighter : public eng::Object<Self, Side> {
 public:
  bool secondPlayer = false;
  void onStep() override {
    eng::Engine& e = this->engine();
    this->setInputs(secondPlayer ? readSecondPlayerControls(e.input()) : readPlayerOneControls(e.input()));
    if (this->input_pause) pauseFight(e, secondPlayer ? PauseBy::Opponent : PauseBy::PlayerOne);
  }
};

class objScreenTestHero : public PausingFighter<objScreenTestHero, objPlayer1> {
 public:
  static constexpr const char* kTypeName = "objScreenTestHero";
  void onCreate() override { formMax = 1; }
};

class objScreenTestFoe : public PausingFighter<objScreenTestFoe, objPlayer2> {
 public:
  static constexpr const char* kTypeName = "objScreenTestFoe";
  void onCreate() override { secondPlayer = true; }
};

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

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

  int soundStarts(std::string_view sound);
  bool soundCalled(eng::SoundCall::Kind kind, std::string_view sound);

  template <class T>
  T& only() {
    T* t = engine().first<T>();
    EXPECT_NE(t, nullptr) << T::kTypeName << " missing in " << engine().roomName();
    return *t;
  }

  eng::HeadlessRunner runner;

 private:
  std::array<const eng::ObjectType*, FighterNumber::kCount> saved_{};
  double pointerX_ = 0, pointerY_ = 0;
};

}  // namespace duel::screen_testing
