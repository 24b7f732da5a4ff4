#pragma once
// Player one's controls and the second-player controls: which device a side
// reads this frame, the input flags that device gives, and the few release
// and held tests that states make on the device itself.
#include <string_view>

#include "fighter/record.h"
#include "platform/input.h"

namespace duel {

// Gamepad slots that the two orders use.
inline constexpr int kPadPlayerOne = 0;
inline constexpr int kPadSecond = 1;
inline constexpr int kPadPlayerOneSpare = 4;
inline constexpr int kPadSecondSpare = 5;

// The device one side reads in a frame.
struct Device {
  enum class Kind { Gamepad, PlayerOneKeys, LeftKeys, RightKeys };
  Kind kind = Kind::PlayerOneKeys;
  int slot = -1;  // gamepads only
  bool operator==(const Device&) const = default;

  static Device gamepad(int s) { return Device{Kind::Gamepad, s}; }
  static Device playerOneKeys() { return Device{Kind::PlayerOneKeys, -1}; }
  static Device leftKeys() { return Device{Kind::LeftKeys, -1}; }
  static Device rightKeys() { return Device{Kind::RightKeys, -1}; }
};
std::string_view deviceName(const Device& d);

// Slot 0, else slot 4, else player one's keyboard binding.
Device playerOneDevice(const eng::Input& in);
// Slot 1; else with slot 0 connected: slot 4 if connected, else the left key
// set; else slot 5; else with slot 4 connected: the left key set; else the
// right key set. Never the device of playerOneDevice() in the same frame.
Device secondPlayerDevice(const eng::Input& in);

// The flags one device gives. On a gamepad the special-move flags have no
// binding and stay false.
InputFlags readDevice(const eng::Input& in, const Device& d);
InputFlags readPlayerOneControls(const eng::Input& in);
InputFlags readSecondPlayerControls(const eng::Input& in);
// The seven computer opponents without pause read only this.
inline InputFlags readRightKeySet(const eng::Input& in) { return readDevice(in, Device::rightKeys()); }

// Which controls a fighter's step reads.
enum class ControlSource { PlayerOne, SecondPlayer, RightKeysOnly };
inline InputFlags readControls(const eng::Input& in, ControlSource source) {
  switch (source) {
    case ControlSource::PlayerOne: return readPlayerOneControls(in);
    case ControlSource::SecondPlayer: return readSecondPlayerControls(in);
    case ControlSource::RightKeysOnly: break;
  }
  return readRightKeySet(in);
}

// Controls with a button or key of their own, for the release and held tests.
enum class Control { Jump, Attack, Blast, Block, Charge, Teleport, Transform, Special1, Special2, Pause };

// On `d`, did the control go up this frame / is it down now? A gamepad has no
// special-move buttons: those tests are false there.
bool controlReleased(const eng::Input& in, const Device& d, Control c);
bool controlHeld(const eng::Input& in, const Device& d, Control c);

// The same on the device that player one's order picks now (the block, blast
// and charge releases, and the block held test of timer 6).
inline bool playerOneReleased(const eng::Input& in, Control c) { return controlReleased(in, playerOneDevice(in), c); }
inline bool playerOneHeld(const eng::Input& in, Control c) { return controlHeld(in, playerOneDevice(in), c); }
inline bool secondPlayerReleased(const eng::Input& in, Control c) {
  return controlReleased(in, secondPlayerDevice(in), c);
}
inline bool secondPlayerHeld(const eng::Input& in, Control c) { return controlHeld(in, secondPlayerDevice(in), c); }

// The second selection cursor's select, in the second-player order: face
// button 1 pressed on a gamepad, Enter pressed in the left key set, the left
// mouse button released in the right key set.
bool secondPlayerSelect(const eng::Input& in);

}  // namespace duel
