#pragma once
// A fight against one real computer opponent, player one being the tests' own
// stand-in with a body to touch. Slots can be given stand-in states that tell
// which slot a decision entered.
#include <gtest/gtest.h>

#include "fighter/generic_states.h"
#include "opponents/decision.h"
#include "opponents/ia_states.h"
#include "opponents/opponent.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {

// A stand-in move per slot; each is its own routine, so the state names the slot.
StateRef standInFor(Slot s);

class OpponentFight : public FightTest {
 protected:
  // A simple match against the real opponent numbered `n`, the intro over.
  void fight(FighterNumber n);
  ComputerOpponent& ia() { return static_cast<ComputerOpponent&>(foe()); }
  // Fills every slot the character's row plans with its stand-in.
  void standInSlots();
  // Player one far to the left of the opponent, or right on it.
  void placeFar();
  void placeNear();
  // Runs frames until `done` holds, at most `limit`; returns the frames run.
  int runUntil(const std::function<bool()>& done, int limit = 400);
};

}  // namespace duel::testing
