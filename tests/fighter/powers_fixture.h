#pragma once
// What the special-move fixtures of every side share on top of their fight:
// the special its user runs, the image each frame ran on and the sounds it
// started, and the heads and hand glow of the user's side.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fighter/powers.h"
#include "tests/fighter/powers_probe.h"

namespace duel::testing {

template <class Fight>
class SpecialsFixture : public Fight {
 protected:
  explicit SpecialsFixture(Side side) : probe_(side) {}

  // The fighter that runs the special.
  virtual Fighter& user() = 0;

  // One frame; remembers the image the special ran on (0 on its entry) and
  // returns the names of the sounds the frame started.
  std::vector<std::string> step() {
    const std::optional<Action> pose = specials::poseOfSpecial(special_);
    images_.push_back(pose && user().action == *pose ? user().image() : 0);
    beforeStep();
    std::vector<std::string> out = probe_.stepAndListen(this->runner);
    afterStep();
    return out;
  }
  virtual void beforeStep() {}
  virtual void afterStep() {}

  // Frames while the special runs (at most `max`); the number run, the leaving frame included.
  int runSpecial(int max = 400) {
    for (int n = 1; n <= max; ++n) {
      step();
      if (!(user().state == special_)) return n;
    }
    return max + 1;
  }
  // Runs the special until its image reaches `image` (the frame that runs on it not yet run).
  void runToImage(double image, int max = 400) {
    const std::optional<Action> pose = specials::poseOfSpecial(special_);
    for (int n = 0; n < max && user().state == special_; ++n) {
      if (pose && user().action == *pose && user().fromImage(image)) return;
      step();
    }
  }
  // The image the leaving frame ran on, and the one before it.
  double lastImage() const { return images_.back(); }
  double imageBefore() const { return images_.size() < 2 ? -1 : images_[images_.size() - 2]; }

  bool lastFrameStarted(std::string_view sound) const { return probe_.lastFrameStarted(sound); }
  bool started(std::string_view sound, int frame) const { return probe_.started(sound, frame); }
  int startedInAll(std::string_view sound) const { return probe_.startedInAll(sound); }

  SpecialHead* head(int n) { return probe_.headOf(this->engine(), n); }
  SpecialGlow* glow() { return probe_.glowOf(this->engine()); }
  int headCount() { return probe_.headsIn(this->engine()); }
  std::string name(eng::SpriteId id) { return SpecialsProbe::spriteName(this->engine(), id); }
  bool insideWall(const Fighter& f) { return SpecialsProbe::inWall(this->engine(), f); }

  StateRef special_;
  std::vector<double> images_;
  SpecialsProbe probe_;
};

}  // namespace duel::testing
