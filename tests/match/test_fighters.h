#pragma once
// Small fighters of the tests' own: children of objPlayer1 and objPlayer2 with
// just what the referee and the pause read, registered in place of the real
// characters while a test runs.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "app/game.h"
#include "arena/globals.h"
#include "arena/pause.h"
#include "arena/rooms.h"
#include "fighter/controls.h"
#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"

namespace duel::testing {

// A fighter that is "in the air" lands when `landIn` counts down to 0.
template <class Self, class Side>
class TestFighterBase : public eng::Object<Self, Side> {
 public:
  int landIn = 0;
  bool readsSecondPlayer = false;

  void onStep() override {
    eng::Engine& e = this->engine();
    this->setInputs(readsSecondPlayer ? readSecondPlayerControls(e.input()) : readPlayerOneControls(e.input()));
    if (this->input_pause) pauseFight(e, readsSecondPlayer ? PauseBy::Opponent : PauseBy::PlayerOne);
    this->grounded = landIn == 0;
    if (landIn > 0) --landIn;
    this->runState();
  }
};

class objTestHero : public TestFighterBase<objTestHero, objPlayer1> {
 public:
  static constexpr const char* kTypeName = "objTestHero";
  void onCreate() override;
};

class objTestFoe : public TestFighterBase<objTestFoe, objPlayer2> {
 public:
  static constexpr const char* kTypeName = "objTestFoe";
  void onCreate() override;
};

// Stands only at the last tournament position, so a test can tell it apart.
class objTestFinalFoe : public TestFighterBase<objTestFinalFoe, objPlayer2> {
 public:
  static constexpr const char* kTypeName = "objTestFinalFoe";
  void onCreate() override;
};

// States the referee assigns: dead arms the end of the fight when it is entered
// and again when the fighter lands; win arms it when it is entered.
void TestState_Normal(Fighter& f);
void TestState_Other(Fighter& f);
void TestState_Dead(Fighter& f);
void TestState_Win(Fighter& f);

// Registers the test fighters (hero at every player-one number, foes at every
// opponent number, the final foe at objIARamselTez) and the shared states,
// and puts back what was there before.
class TestFighters {
 public:
  TestFighters();
  ~TestFighters();

 private:
  std::array<const eng::ObjectType*, FighterNumber::kCount> saved_{};
  SharedStates savedStates_;
};

// Adds sounds of known length where the art has none, and runs start-up.
void prepareRunner(eng::HeadlessRunner& runner);
// The instances part of the runner's last trace line.
std::string traceInstances(const eng::HeadlessRunner& runner);

// A running game with the test fighters, and sounds of known length if the art has none.
class FightTest : public ::testing::Test {
 protected:
  FightTest();

  eng::Engine& engine() { return runner.engine(); }
  MatchGlobals& g() { return globals(engine()); }
  objCamara& ref() { return *referee(engine()); }
  objPlayer1& hero() { return *playerOne(engine()); }
  objPlayer2& foe() { return *opponent(engine()); }

  // From the main menu into a fight room as a selection screen would (kept mark cleared).
  void enterFight(eng::RoomId room, std::optional<FighterNumber> p1 = fighter_numbers::objPlayer1Fighter1,
                  std::optional<FighterNumber> p2 = fighter_numbers::objIAFighter1);
  // Runs frames until the intro is over (camera mode 0).
  void skipIntro();
  // The simple match's fight room past its intro, both stand-ins given the
  // first character's idle body, so that what hits has something to touch.
  void enterFightWithBodies();
  bool started(std::string_view sound);
  int startedCount(std::string_view sound);

  TestFighters fighters;
  eng::HeadlessRunner runner;
};

}  // namespace duel::testing
