#pragma once
// A running game with player one's real characters, and an opponent stand-in
// that neither moves nor acts (objTestFoe) for the fight rooms.
#include <gtest/gtest.h>

#include <array>

#include "player_one/player_one.h"
#include "player_one/slots.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {

void setupWithPlayerOne(eng::Engine& engine);

// Puts the sixteen characters at their numbers and the stand-in at
// objIAFighter1 while it lives, and puts back what stood there.
class PlayerOneRegistered {
 public:
  PlayerOneRegistered();
  ~PlayerOneRegistered();

 private:
  std::array<const eng::ObjectType*, FighterNumber::kCount> saved_{};
};

class PlayerOneTest : public ::testing::Test {
 protected:
  PlayerOneTest();

  eng::Engine& engine() { return runner.engine(); }
  // Character n, created in the current room.
  PlayerOneCharacter& make(FighterNumber n, double x = 700, double y = 679);
  // The stand-in opponent, with a body to touch.
  objTestFoe& makeFoe(double x, double y = 679);
  eng::SpriteId sprite(std::string_view name) { return engine().sprites().find(name); }
  std::string spriteName(const eng::Instance& i) { return engine().sprites().name(i.sprite()); }

  // A fight room with character n and the stand-in, the stand-in given a body.
  void enterFight(FighterNumber n);
  PlayerOneCharacter& hero();
  objTestFoe& foe();

  PlayerOneRegistered registered;
  eng::HeadlessRunner runner;
};

}  // namespace duel::testing
