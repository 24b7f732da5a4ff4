#pragma once
// A fight against one real player-two fighter, player one being the tests'
// own stand-in with a body to touch; and the moves entered straight away.
#include <gtest/gtest.h>

#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "opponents/ia_states.h"
#include "player_two/player_two.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {

class PlayerTwoFight : public FightTest {
 protected:
  // A simple match against player-two fighter `n`, the intro over, nothing pending.
  void fight(FighterNumber n) {
    if (engine().room() == rooms::Fight_LocalVS) {
      engine().gotoRoom(rooms::MainMenu);
      runner.step();
    }
    setupOpponents(engine());
    setupPlayerTwo(engine());
    fighterRegistry().set(n, playerTwoType(n));
    enterFight(rooms::Fight_LocalVS, fighter_numbers::objPlayer1Fighter1, n);
    skipIntro();
    ASSERT_EQ(&foe().type(), playerTwoType(n));
    hero().setSprite(eng::SpriteId::none());
    groundY = foe().y;
    quiet();
  }
  PlayerTwoFighter& p2() { return static_cast<PlayerTwoFighter&>(foe()); }
  void quiet() {
    for (int t = 0; t < 7; ++t) p2().setTimer(t, 0);
  }
  // Puts the fighter at (x, y) in `form`, idle-posed toward player one on its left, and enters `st`.
  void start(const StateRef& st, double x = 1100, std::optional<double> y = std::nullopt, int form = 0) {
    engine().destroyAll(hittingRoot(Side::Opponent));
    PlayerTwoFighter& f = p2();
    f.x = x;
    f.y = y.value_or(groundY);
    hero().x = x - 300;
    hero().y = f.y;
    f.xspeed = f.yspeed = 0;
    f.form = form;
    f.action = Action::Idle;
    f.xscale = 1;
    f.canAttack = true;
    f.canAttack2 = f.canAttack3 = false;
    quiet();
    f.state = st;
  }
  // The same, and the entry frame run.
  void enter(const StateRef& st, double x = 1100, std::optional<double> y = std::nullopt, int form = 0) {
    start(st, x, y, form);
    runner.step();
  }
  // Steps until the state run on the next frame will see image `k` or beyond
  // (the frame it ends on); returns false if the state changes first.
  bool runToImage(double k, int limit = 200) {
    const StateRef st = p2().state;
    for (int n = 0; n < limit; ++n) {
      if (p2().state != st) return false;
      if (p2().fromImage(k)) return true;
      runner.step();
    }
    return false;
  }
  // One frame with the right key set's attack pressed (and down held if asked).
  void pressAttack(bool down = false) {
    if (down) runner.keyDown(eng::Key::Down);
    runner.keyDown(eng::Key::J);
    runner.step();
    runner.keyUp(eng::Key::J);
    if (down) runner.keyUp(eng::Key::Down);
  }

  double groundY = 0;
};

}  // namespace duel::testing
