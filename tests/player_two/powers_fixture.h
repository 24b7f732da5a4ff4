#pragma once
// The computer opponents' special-move fixture, with a player-two fighter
// holding the special in place of its computer twin.
#include <optional>

#include "player_two/player_two.h"
#include "player_two/powers.h"
#include "tests/opponents/powers_fixture.h"

namespace duel::testing {

namespace ps = player_two::specials;

class PlayerTwoSpecials : public OpponentSpecials {
 protected:
  std::optional<SpecialHolder> holderOf(std::string_view state) override { return holderIn(playerTwoRoster(), state); }
  void startFight(FighterNumber n) override {
    setupOpponents(engine());
    setupPlayerTwo(engine());
    fighterRegistry().set(n, playerTwoType(n));
    enterFight(rooms::Fight_LocalVS, fighter_numbers::objPlayer1Fighter1, n);
    skipIntro();
    ASSERT_EQ(&foe().type(), playerTwoType(n));
    hero().setSprite(engine().sprites().require("Fighter1Form0Idle"));
    for (int t = 0; t < 7; ++t) ia().setTimer(t, 0);
  }
  // The frames run from the release on, the camera on each.
  std::vector<CameraMode> camerasAfter(int frames) {
    std::vector<CameraMode> out;
    for (int k = 0; k < frames; ++k) {
      step();
      out.push_back(ref().special);
    }
    return out;
  }
};

}  // namespace duel::testing
