#pragma once
// What the special-move tests of every side look at: the sounds each frame
// started, the heads and glow of a side, and whether a fighter sits in a wall;
// and the ways to stand a special's user and the other fighter by a wall.
#include <string>
#include <string_view>
#include <vector>

#include "arena/walls.h"
#include "fighter/hitting.h"
#include "fighter/record.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"

namespace duel::testing {

// Heads and hand glows show on the fighter's chest, this far below its origin.
inline constexpr double kChest = 45;

// The user of a special and the other fighter 30 px apart, one of them
// against the wall on side `wall` (-1 left, 1 right), the user given `scale`.
struct ByAWall {
  double wall;
  bool userAtTheWall;
  double scale;

  static std::vector<ByAWall> all() {
    std::vector<ByAWall> out;
    for (double wall : {-1.0, 1.0})
      for (bool user : {true, false})
        for (double scale : {-1.0, 1.0}) out.push_back({wall, user, scale});
    return out;
  }
  std::string text() const {
    return std::string(wall < 0 ? "left" : "right") + " wall, " + (userAtTheWall ? "user" : "other fighter") +
           " against it, scale " + (scale < 0 ? "-1" : "1");
  }
  void place(const eng::Engine& e, Fighter& user, Fighter& other) const {
    Fighter& at = userAtTheWall ? user : other;
    Fighter& off = userAtTheWall ? other : user;
    // The last x toward the wall at which the body still overlaps none.
    while (!e.placeMeeting(at, at.x + wall, at.y, eng::typeOf<objPared>())) at.x += wall;
    off.x = at.x - wall * 30;
    user.xscale = scale;
  }
};

class SpecialsProbe {
 public:
  explicit SpecialsProbe(Side side) : side_(side) {}

  // Steps the runner once and keeps the names of the sounds that frame started.
  std::vector<std::string> stepAndListen(eng::HeadlessRunner& runner) {
    runner.step();
    std::vector<std::string> out;
    for (const eng::SoundCall& c : runner.lastSoundCalls())
      if (c.kind == eng::SoundCall::Kind::Play) out.push_back(runner.engine().sounds().name(c.sound));
    sounds_.push_back(out);
    return out;
  }
  void forgetSounds() { sounds_.clear(); }

  bool started(std::string_view sound, int frame) const {
    for (const std::string& s : sounds_.at(static_cast<std::size_t>(frame)))
      if (s == sound) return true;
    return false;
  }
  bool lastFrameStarted(std::string_view sound) const {
    return !sounds_.empty() && started(sound, static_cast<int>(sounds_.size()) - 1);
  }
  int startedInAll(std::string_view sound) const {
    int n = 0;
    for (const auto& frame : sounds_)
      for (const std::string& s : frame) n += s == sound;
    return n;
  }

  SpecialHead* headOf(eng::Engine& e, int member) const {
    return static_cast<SpecialHead*>(e.first(specialHeadType(side_, member)));
  }
  SpecialGlow* glowOf(eng::Engine& e) const { return static_cast<SpecialGlow*>(e.first(specialGlowType(side_))); }
  int headsIn(const eng::Engine& e) const {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += e.count(specialHeadType(side_, k));
    return n;
  }
  static std::string spriteName(const eng::Engine& e, eng::SpriteId id) {
    return id.valid() ? e.sprites().name(id) : std::string();
  }
  static bool inWall(const eng::Engine& e, const Fighter& f) {
    return e.placeMeeting(f, f.x, f.y, eng::typeOf<objPared>()) != nullptr;
  }

  std::vector<std::vector<std::string>> sounds_;

 private:
  Side side_;
};

}  // namespace duel::testing
