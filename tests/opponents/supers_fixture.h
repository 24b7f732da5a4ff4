#pragma once
// A fight against the computer opponent that holds a special, the special
// entered by hand with the decision timer stopped, and what each frame did.
#include <optional>
#include <string>
#include <vector>

#include "arena/walls.h"
#include "art/fighters.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "opponents/supers.h"
#include "tests/fighter/supers_probe.h"
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {

namespace os = opponent_specials;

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

class OpponentSpecials : public OpponentFight {
 protected:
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

  // One frame; remembers the image the special ran on and the sounds started.
  void step() {
    const bool entering = ia().action != *os::poseOfSpecial(special_);
    images_.push_back(entering ? 0 : ia().image());
    if (pin_) hero().state = *pin_;
    probe_.stepAndListen(runner);
  }
  // Frames while the special runs (at most `max`); the number run, the leaving frame included.
  int runSpecial(int max = 400) {
    for (int n = 1; n <= max; ++n) {
      step();
      if (!(ia().state == special_)) return n;
    }
    return max + 1;
  }
  // Runs the special until its image reaches `image` (the frame that runs on it not yet run).
  void runToImage(double image, int max = 400) {
    for (int n = 0; n < max && ia().state == special_; ++n) {
      if (ia().action == *os::poseOfSpecial(special_) && ia().fromImage(image)) return;
      step();
    }
  }
  // The image the leaving frame ran on, and the one before it.
  double lastImage() const { return images_.back(); }
  double imageBefore() const { return images_.size() < 2 ? -1 : images_[images_.size() - 2]; }

  bool started(std::string_view sound, int frame) const { return probe_.started(sound, frame); }
  int startedInAll(std::string_view sound) const { return probe_.startedInAll(sound); }

  SpecialHead* head(int n) { return probe_.headOf(engine(), n); }
  SpecialGlow* body() { return probe_.glowOf(engine()); }
  int headCount() { return probe_.headsIn(engine()); }
  std::string name(eng::SpriteId id) { return SpecialsProbe::spriteName(engine(), id); }
  bool insideWall(const Fighter& f) { return SpecialsProbe::inWall(engine(), f); }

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

  StateRef special_;
  std::optional<StateRef> pin_;  // player one's state, set before every frame
  std::vector<double> images_;
  SpecialsProbe probe_{Side::Opponent};
};

}  // namespace duel::testing
