#include "tests/player_one/fixture.h"

namespace duel::testing {

namespace {
constexpr std::string_view kFoeBody = "Fighter1Form0Idle";
}

void setupWithPlayerOne(eng::Engine& engine) {
  setupGame(engine);
  setupPlayerOne(engine);
}

PlayerOneRegistered::PlayerOneRegistered() {
  FighterRegistry& reg = fighterRegistry();
  for (const player_one::RosterRow& row : player_one::kRoster)
    saved_[static_cast<std::size_t>(row.number.value())] = reg.set(row.number, &playerOneType(row.number));
  saved_[static_cast<std::size_t>(fighter_numbers::objIAFighter1.value())] =
      reg.set(fighter_numbers::objIAFighter1, &eng::typeOf<objTestFoe>());
}

PlayerOneRegistered::~PlayerOneRegistered() {
  FighterRegistry& reg = fighterRegistry();
  for (const player_one::RosterRow& row : player_one::kRoster)
    reg.set(row.number, saved_[static_cast<std::size_t>(row.number.value())]);
  reg.set(fighter_numbers::objIAFighter1, saved_[static_cast<std::size_t>(fighter_numbers::objIAFighter1.value())]);
}

// registered is declared before runner, so the types are in place when the runner sets up its game
// and are taken out only after the runner is gone.
PlayerOneTest::PlayerOneTest() : runner(setupWithPlayerOne, 7) { prepareRunner(runner); }

PlayerOneCharacter& PlayerOneTest::make(FighterNumber n, double x, double y) {
  return static_cast<PlayerOneCharacter&>(engine().create(playerOneType(n), x, y));
}

objTestFoe& PlayerOneTest::makeFoe(double x, double y) {
  objTestFoe& f = engine().create<objTestFoe>(x, y);
  f.setSprite(sprite(kFoeBody));
  return f;
}

// The globals name both fighters before the room is entered, and the change of room is checked
// after the step that carries it out. A failed ASSERT leaves only this function, so the caller
// runs on.
void PlayerOneTest::enterFight(FighterNumber n) {
  MatchGlobals& g = globals(engine());
  g.player1Character = n;
  g.player2Character = fighter_numbers::objIAFighter1;
  g.room_behind_pause2 = rooms::Fight_LocalVS;
  engine().setRoomKept(rooms::Fight_LocalVS, false);
  engine().gotoRoom(rooms::Fight_LocalVS);
  runner.step();
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  foe().setSprite(sprite(kFoeBody));
}

PlayerOneCharacter& PlayerOneTest::hero() { return static_cast<PlayerOneCharacter&>(*playerOne(engine())); }
objTestFoe& PlayerOneTest::foe() { return static_cast<objTestFoe&>(*opponent(engine())); }

}  // namespace duel::testing
