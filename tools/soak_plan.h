#pragma once
// What one soak fight is: the pair, the stage, the kind of match and a random
// input stream, all drawn from the fight's seed. The stream is written as an
// input script, so the very same text replays the fight in duel-headless.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/audio.h"
#include "platform/input.h"

namespace soak {

// splitmix64: small, fast and the same on every compiler and library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // True about once in n calls.
  bool oneIn(int n) { return below(n) == 0; }

 private:
  std::uint64_t s_;
};

struct Plan {
  std::uint64_t seed = 1;
  int playerOne = 0;   // 0..15
  int opponent = 16;   // 16..39, ignored in a tournament
  int stage = 0;
  bool tournament = false;
  // The frame at which the tool gives up on a knock-out and presses F5.
  std::uint64_t limit = 0;
  // Some fights get an early F5 of their own (0: none).
  std::uint64_t earlyRestart = 0;
};

// Ninety seconds' worth of frames: when a fight with no knock-out gets its F5.
inline constexpr std::uint64_t kDefaultLimit = 90 * eng::kFramesPerSecond;

// The frame the fight is entered after; the script starts with the next one.
inline constexpr std::uint64_t kStartFrame = 1;
// After the limit F5 is tapped again and again (the pause screen ignores it
// until the random clicks resume the fight); this long without an end is a fault.
inline constexpr std::uint64_t kRestartGrace = 30 * 30;

inline Plan makePlan(std::uint64_t seed, std::uint64_t limit) {
  Rng r(seed ^ 0x5EED0F1647ull);
  Plan p;
  p.seed = seed;
  p.playerOne = r.below(16);
  p.opponent = 16 + r.below(24);
  p.stage = r.below(7);
  p.tournament = r.oneIn(4);
  p.limit = limit;
  if (r.oneIn(20)) p.earlyRestart = kStartFrame + 1 + static_cast<std::uint64_t>(r.below(static_cast<int>(limit)));
  return p;
}

namespace detail {

using eng::Key;
// Both key sets: player one's (also the left set) and the right set. The pause
// keys of each set come separately and rarely, or the fight would be mostly paused.
inline constexpr std::array kFightKeys = {
    Key::A, Key::D, Key::S, Key::W, Key::R, Key::F, Key::T, Key::Y, Key::G, Key::H, Key::Z, Key::X,
    Key::Left, Key::Right, Key::Down, Key::Up, Key::J, Key::B, Key::K, Key::L, Key::N, Key::M, Key::C, Key::V};
// Attacks come a little more often, so that fights end in knock-outs.
inline constexpr std::array kAttackKeys = {Key::R, Key::F, Key::Z, Key::X, Key::J, Key::B, Key::C, Key::V};
inline constexpr std::array kPauseKeys = {Key::Escape, Key::Return};
// The slots that the two control orders look at, and one that no order reads.
inline constexpr std::array kSlots = {0, 1, 4, 5, 7};
inline constexpr std::array kPadButtons = {
    eng::PadButton::A,           eng::PadButton::X,          eng::PadButton::Y,
    eng::PadButton::B,           eng::PadButton::RightShoulder, eng::PadButton::LeftShoulder,
    eng::PadButton::RightStick,  eng::PadButton::DpadLeft,   eng::PadButton::DpadRight,
    eng::PadButton::Back,        eng::PadButton::Guide};
inline constexpr std::array kStickValues = {-1.0, -0.75, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75, 1.0};

}  // namespace detail

// The input script of a fight, frames kStartFrame+1 onwards.
inline std::string makeScript(const Plan& plan) {
  using namespace detail;
  Rng r(plan.seed * 0x2545F4914F6CDD1Dull + 7);
  std::ostringstream out;
  std::array<bool, eng::kKeyCount> held{};
  std::array<bool, eng::kPadSlots> plugged{};
  std::array<std::array<bool, eng::kPadButtonCount>, eng::kPadSlots> buttons{};
  bool fingerDown[3] = {false, false, false};
  auto key = [&](std::uint64_t f, Key k, bool down) {
    out << f << " key " << (down ? "down " : "up ") << eng::keyName(k) << '\n';
    held[static_cast<int>(k)] = down;
  };
  auto toggleKey = [&](std::uint64_t f, Key k) { key(f, k, !held[static_cast<int>(k)]); };
  auto slot = [&] { return kSlots[static_cast<std::size_t>(r.below(static_cast<int>(kSlots.size())))]; };

  const std::uint64_t first = kStartFrame + 1;
  for (int s : {0, 1, 4, 5})
    if (r.oneIn(4)) {
      out << first << " pad connect " << s << '\n';
      plugged[static_cast<std::size_t>(s)] = true;
    }
  const std::uint64_t last = plan.limit + kRestartGrace;
  bool clickHeld = false;
  for (std::uint64_t f = first; f <= last; ++f) {
    // Walking, jumping, attacking: a few toggles a frame over both key sets.
    for (int n = r.below(3); n > 0; --n) toggleKey(f, kFightKeys[static_cast<std::size_t>(r.below(kFightKeys.size()))]);
    if (r.oneIn(3)) {
      Key k = kAttackKeys[static_cast<std::size_t>(r.below(kAttackKeys.size()))];
      if (!held[static_cast<int>(k)]) key(f, k, true);
    }
    if (r.oneIn(600)) toggleKey(f, kPauseKeys[static_cast<std::size_t>(r.below(2))]);
    // Gamepads plugged and pulled, buttons, the stick and the pause button.
    if (r.oneIn(300)) {
      int s = slot();
      auto& p = plugged[static_cast<std::size_t>(s)];
      p = !p;
      out << f << " pad " << (p ? "connect " : "disconnect ") << s << '\n';
    }
    if (r.oneIn(3)) {
      int s = slot();
      auto b = kPadButtons[static_cast<std::size_t>(r.below(kPadButtons.size()))];
      auto& d = buttons[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)];
      d = !d;
      out << f << " pad " << (d ? "down " : "up ") << s << ' ' << eng::padButtonName(b) << '\n';
    }
    if (r.oneIn(700)) {
      int s = slot();
      auto& d = buttons[static_cast<std::size_t>(s)][static_cast<std::size_t>(eng::PadButton::Start)];
      d = !d;
      out << f << " pad " << (d ? "down " : "up ") << s << " start\n";
    }
    if (r.oneIn(5)) {
      int s = slot();
      auto a = r.oneIn(2) ? eng::PadAxis::LeftX : (r.oneIn(2) ? eng::PadAxis::LeftY : eng::PadAxis::TriggerRight);
      out << f << " pad axis " << s << ' ' << eng::padAxisName(a) << ' '
          << kStickValues[static_cast<std::size_t>(r.below(kStickValues.size()))] << '\n';
    }
    // The on-screen keys, touched anywhere on the layer over the fight.
    if (r.oneIn(40)) {
      int finger = r.below(3);
      bool& down = fingerDown[finger];
      down = !down;
      out << f << " touch " << (down ? "down " : "up ") << finger << ' ' << r.below(320) << ' ' << r.below(180) << '\n';
    }
    // Clicks where the pause screen has its resume button: they resume a pause
    // within a few seconds and touch nothing in a fight.
    if (clickHeld) {
      out << f << " mouse up left\n";
      clickHeld = false;
    } else if (r.oneIn(90)) {
      out << f << " mouse move 640 350\n" << f << " mouse down left\n";
      clickHeld = true;
    }
    if (f == plan.earlyRestart) key(f, Key::F5, true);
    if (f == plan.earlyRestart + 1) key(f, Key::F5, false);
    if (f >= plan.limit) key(f, Key::F5, (f - plan.limit) % 2 == 0);
  }
  return out.str();
}

}  // namespace soak
