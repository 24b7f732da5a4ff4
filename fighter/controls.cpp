/*
 * Turns keyboard, gamepad and mouse state into the control flags of one side for one frame. A
 * side's device is chosen first, from which gamepad slots are connected; readDevice() then fills
 * the flags from it, looking up buttons and keys in one binding table through readControl(). The
 * release and held tests use the same table, so a control keeps one binding however it is read.
 * Nothing is remembered between calls, so connecting or removing a gamepad can change a side's
 * device from one call to the next.
 */
#include "fighter/controls.h"

#include <optional>

namespace duel {

namespace {

using eng::Key;
using eng::PadButton;

// An empty `pad` means that the control has no gamepad button; the three keys serve the three
// keyboard devices.
struct Binding {
  std::optional<PadButton> pad;
  Key playerOne;
  Key left;
  Key right;
};

// The player-one and left columns hold the same keys in every row. The two devices still differ,
// because readDevice() reads their walk, down and jump keys in different ways.
Binding bindingOf(Control c) {
  switch (c) {
    case Control::Jump: return {PadButton::A, Key::W, Key::W, Key::Up};
    case Control::Attack: return {PadButton::X, Key::R, Key::R, Key::J};
    case Control::Blast: return {PadButton::Y, Key::F, Key::F, Key::B};
    case Control::Block: return {PadButton::B, Key::T, Key::T, Key::K};
    case Control::Charge: return {PadButton::RightShoulder, Key::Y, Key::Y, Key::L};
    case Control::Teleport: return {PadButton::LeftShoulder, Key::G, Key::G, Key::N};
    case Control::Transform: return {PadButton::RightStick, Key::H, Key::H, Key::M};
    case Control::Special1: return {std::nullopt, Key::Z, Key::Z, Key::C};
    case Control::Special2: return {std::nullopt, Key::X, Key::X, Key::V};
    case Control::Pause: return {PadButton::Start, Key::Escape, Key::Escape, Key::Return};
  }
  return {std::nullopt, Key::None, Key::None, Key::None};
}

Key keyOn(const Device& d, const Binding& b) {
  switch (d.kind) {
    case Device::Kind::PlayerOneKeys: return b.playerOne;
    case Device::Kind::LeftKeys: return b.left;
    case Device::Kind::RightKeys: return b.right;
    case Device::Kind::Gamepad: break;
  }
  return Key::None;
}

enum class Reading { Pressed, Released, Held };

// One control on one device. A gamepad has no special-move buttons: always false there.
bool readControl(const eng::Input& in, const Device& d, Control c, Reading r) {
  Binding b = bindingOf(c);
  // Every path in this branch returns, so a gamepad without a button for the control never falls
  // through to a keyboard key.
  if (d.kind == Device::Kind::Gamepad) {
    if (!b.pad) return false;
    switch (r) {
      case Reading::Pressed: return in.padPressed(d.slot, *b.pad);
      case Reading::Released: return in.padReleased(d.slot, *b.pad);
      case Reading::Held: return in.padHeld(d.slot, *b.pad);
    }
    return false;
  }
  Key k = keyOn(d, b);
  switch (r) {
    case Reading::Pressed: return in.keyPressed(k);
    case Reading::Released: return in.keyReleased(k);
    case Reading::Held: return in.keyHeld(k);
  }
  return false;
}

bool pressedOn(const eng::Input& in, const Device& d, Control c) { return readControl(in, d, c, Reading::Pressed); }

}  // namespace

std::string_view deviceName(const Device& d) {
  switch (d.kind) {
    case Device::Kind::PlayerOneKeys: return "player-one keys";
    case Device::Kind::LeftKeys: return "left keys";
    case Device::Kind::RightKeys: return "right keys";
    case Device::Kind::Gamepad: break;
  }
  static constexpr std::string_view kPads[] = {"pad 0", "pad 1", "pad 2", "pad 3", "pad 4", "pad 5",
                                               "pad 6", "pad 7", "pad 8", "pad 9", "pad 10", "pad 11"};
  // The guard checks the platform's slot count and not the length of kPads, so kPads needs a name
  // for each of the kPadSlots slots.
  if (d.slot >= 0 && d.slot < eng::kPadSlots) return kPads[d.slot];
  return "pad ?";
}

Device playerOneDevice(const eng::Input& in) {
  if (in.padConnected(kPadPlayerOne)) return Device::gamepad(kPadPlayerOne);
  if (in.padConnected(kPadPlayerOneSpare)) return Device::gamepad(kPadPlayerOneSpare);
  return Device::playerOneKeys();
}

Device secondPlayerDevice(const eng::Input& in) {
  if (in.padConnected(kPadSecond)) return Device::gamepad(kPadSecond);
  // Player one holds slot 0 here, which leaves slot 4 free for the second player. With slots 0 and
  // 4 connected they get pads 0 and 4; with slot 0 alone the second player gets the left keys.
  if (in.padConnected(kPadPlayerOne)) {
    if (in.padConnected(kPadPlayerOneSpare)) return Device::gamepad(kPadPlayerOneSpare);
    return Device::leftKeys();
  }
  if (in.padConnected(kPadSecondSpare)) return Device::gamepad(kPadSecondSpare);
  // Slot 0 is absent here, so player one is using slot 4. The left keys overlap player one's
  // keyboard, so they are given out only while player one is on a gamepad.
  if (in.padConnected(kPadPlayerOneSpare)) return Device::leftKeys();
  return Device::rightKeys();
}

InputFlags readDevice(const eng::Input& in, const Device& d) {
  InputFlags f;
  switch (d.kind) {
    case Device::Kind::Gamepad: {
      double sx = in.padAxis(d.slot, eng::PadAxis::LeftX);
      double sy = in.padAxis(d.slot, eng::PadAxis::LeftY);
      // The stick counts from half deflection, inclusive: -0.5 walks left, -0.4 does nothing. One
      // axis cannot give left and right together, while two keys can.
      f.input_left = sx <= -0.5;
      f.input_right = sx >= 0.5;
      f.input_down = sy >= 0.5;
      f.input_jump = pressedOn(in, d, Control::Jump);
      break;
    }
    case Device::Kind::PlayerOneKeys:
      // Player one's walk, down and jump are held in the snapshot, so the on-screen keys count.
      f.input_left = in.keyHeld(Key::A);
      f.input_right = in.keyHeld(Key::D);
      f.input_down = in.keyHeld(Key::S);
      // Held, not pressed: the jump flag stays true for as long as W is down, while the other
      // devices give it only in the frame of the press.
      f.input_jump = in.keyHeld(Key::W);
      break;
    case Device::Kind::LeftKeys:
      f.input_left = in.keyDirect(Key::A);
      f.input_right = in.keyDirect(Key::D);
      f.input_down = in.keyDirect(Key::S);
      f.input_jump = pressedOn(in, d, Control::Jump);
      break;
    case Device::Kind::RightKeys:
      f.input_left = in.keyDirect(Key::Left);
      f.input_right = in.keyDirect(Key::Right);
      f.input_down = in.keyDirect(Key::Down);
      f.input_jump = pressedOn(in, d, Control::Jump);
      break;
  }
  // From here on the flags mark the press alone. A state that lasts while a button is down has to
  // end through controlReleased() or controlHeld().
  f.input_attack = pressedOn(in, d, Control::Attack);
  f.input_ki = pressedOn(in, d, Control::Blast);
  f.input_block = pressedOn(in, d, Control::Block);
  f.input_charge = pressedOn(in, d, Control::Charge);
  f.input_teleport = pressedOn(in, d, Control::Teleport);
  f.input_transform = pressedOn(in, d, Control::Transform);
  // No special-move binding on a gamepad: the flags carry no value, which is never true.
  f.input_special1 = pressedOn(in, d, Control::Special1);
  f.input_special2 = pressedOn(in, d, Control::Special2);
  f.input_pause = pressedOn(in, d, Control::Pause);
  return f;
}

InputFlags readPlayerOneControls(const eng::Input& in) { return readDevice(in, playerOneDevice(in)); }
InputFlags readSecondPlayerControls(const eng::Input& in) { return readDevice(in, secondPlayerDevice(in)); }

bool controlReleased(const eng::Input& in, const Device& d, Control c) {
  return readControl(in, d, c, Reading::Released);
}

bool controlHeld(const eng::Input& in, const Device& d, Control c) { return readControl(in, d, c, Reading::Held); }

bool secondPlayerSelect(const eng::Input& in) {
  Device d = secondPlayerDevice(in);
  switch (d.kind) {
    case Device::Kind::Gamepad: return in.padPressed(d.slot, PadButton::A);
    case Device::Kind::LeftKeys: return in.keyPressed(Key::Return);
    case Device::Kind::RightKeys: return in.mouseReleased(eng::MouseButton::Left);
    // secondPlayerDevice() does not return this kind; the case only completes the switch.
    case Device::Kind::PlayerOneKeys: break;
  }
  return false;
}

}  // namespace duel
