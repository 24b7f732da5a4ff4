#pragma once
// A fight against the computer opponent that holds a special, the special
// entered by hand with the decision timer stopped, and what each frame did.
#include <optional>
#include <string>
#include <vector>

#include "art/fighters.h"
#include "match/camera.h"
#include "match/fight_rooms.h"
#include "opponents/supers.h"
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {

namespace os = opponent_specials;

struct SpecialHolder {
  FighterNumber number{0};
  int form = 0;
};

inline std::optional<SpecialHolder> specialHolderOf(std::string_view state) {
  for (const OpponentRow& r : opponentRoster()) {
    const auto& plan = plannedSlots(r);
    for (Slot s : {Slot::form0special1, Slot::form0special2, Slot::form1special1, Slot::form1special2})
      if (plan[static_cast<std::size_t>(s)] == state)
        return SpecialHolder{r.number, s == Slot::form1special1 || s == Slot::form1special2 ? 1 : 0};
  }
  return std::nullopt;
}

class OpponentSpecials : public OpponentFight {
 protected:
  // The holder of `state` with 100 ki, player one `dx` px from it at its height;
  // the special runs first in the next frame.
  void begin(std::string_view state, double dx = -400) {
    const auto h = specialHolderOf(state);
    ASSERT_TRUE(h) << state;
    fight(h->number);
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
    sounds_.clear();
  }

  // One frame; remembers the image the special ran on and the sounds started.
  void step() {
    const bool entering = ia().action != *os::poseOfSpecial(special_);
    images_.push_back(entering ? 0 : ia().image());
    if (pin_) hero().state = *pin_;
    runner.step();
    std::vector<std::string> out;
    for (const eng::SoundCall& c : runner.lastSoundCalls())
      if (c.kind == eng::SoundCall::Kind::Play) out.push_back(engine().sounds().name(c.sound));
    sounds_.push_back(out);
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

  bool started(std::string_view sound, int frame) const {
    for (const std::string& s : sounds_.at(static_cast<std::size_t>(frame)))
      if (s == sound) return true;
    return false;
  }
  int startedInAll(std::string_view sound) const {
    int n = 0;
    for (const auto& frame : sounds_)
      for (const std::string& s : frame) n += s == sound;
    return n;
  }

  SpecialHead* head(int n) { return static_cast<SpecialHead*>(engine().first(specialHeadType(Side::Opponent, n))); }
  SpecialGlow* body() { return static_cast<SpecialGlow*>(engine().first(specialGlowType(Side::Opponent))); }
  int headCount() {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += engine().count(specialHeadType(Side::Opponent, k));
    return n;
  }
  std::string name(eng::SpriteId id) { return id.valid() ? engine().sprites().name(id) : std::string(); }
  bool insideWall(const Fighter& f) { return engine().placeMeeting(f, f.x, f.y, eng::typeOf<objPared>()) != nullptr; }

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
  std::vector<std::vector<std::string>> sounds_;
};

}  // namespace duel::testing
