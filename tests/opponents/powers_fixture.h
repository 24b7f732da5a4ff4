#pragma once
// A fight against the computer opponent that holds a special, the special
// entered by hand with the decision timer stopped, and what each frame did.
#include <optional>
#include <string>
#include <vector>

#include "arena/walls.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "opponents/powers.h"
#include "tests/fighter/powers_fixture.h"
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {

namespace os = opponents::specials;

struct SpecialHolder {
  FighterNumber number{0};
  int form = 0;
};

// The first character of `roster` with `state` in a special slot, and the form of that slot.
template <class Roster>
std::optional<SpecialHolder> holderIn(const Roster& roster, std::string_view state) {
  for (const auto& r : roster) {
    const auto& plan = plannedSlots(r);
    for (Slot s : {Slot::form0special1, Slot::form0special2, Slot::form1special1, Slot::form1special2})
      if (plan[static_cast<std::size_t>(s)] == state)
        return SpecialHolder{r.number, s == Slot::form1special1 || s == Slot::form1special2 ? 1 : 0};
  }
  return std::nullopt;
}

inline std::optional<SpecialHolder> specialHolderOf(std::string_view state) { return holderIn(opponentRoster(), state); }

class OpponentSpecials : public SpecialsFixture<OpponentFight> {
 protected:
  OpponentSpecials() : SpecialsFixture(Side::Opponent) {}
  Fighter& user() override { return ia(); }

  // Who holds `state`, and the fight against it.
  virtual std::optional<SpecialHolder> holderOf(std::string_view state) { return specialHolderOf(state); }
  virtual void startFight(FighterNumber n) { fight(n); }

  // The holder of `state` with 100 ki, player one `dx` px from it at its height;
  // the special runs first in the next frame.
  void begin(std::string_view state, double dx = -400) {
    const auto h = holderOf(state);
    ASSERT_TRUE(h) << state;
    startFight(h->number);
    ComputerOpponent& f = ia();
    f.setTimer(fighter_timer::kDecision, 0);
    f.form = h->form;
    f.ki = 100;
    hero().x = f.x + dx;
    hero().y = f.y;
    special_ = opponentMove(state);
    ASSERT_TRUE(special_.isSet()) << state;
    f.state = special_;
    images_.clear();
    probe_.forgetSounds();
  }

  void beforeStep() override {
    if (pin_) hero().state = *pin_;
  }

  // Nothing touches it any more.
  static void bodiless(Fighter& f) { f.setSprite(eng::SpriteId::none()); }

  // The first x from the fighter's own toward `dir` at which it would overlap a wall.
  double wallFace(const Fighter& f, double dir) {
    const double w = engine().roomWidth();
    for (double x = f.x; x > -w && x < 2 * w; x += dir)
      if (engine().placeMeeting(f, x, f.y, eng::typeOf<objPared>())) return x;
    ADD_FAILURE() << "no wall";
    return f.x;
  }

  std::optional<StateRef> pin_;  // player one's state, set before every frame
};

}  // namespace duel::testing
