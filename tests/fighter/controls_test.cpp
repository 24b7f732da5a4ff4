/*
 * Feeds made-up input events to an eng::Input one frame at a time and checks which device each
 * player ends up with and which control flags that device yields. Rig holds the input between
 * frames, and the readers under test are asked after a frame has been processed. Press and release
 * readings describe the change from one frame to the next, so the tests depend on which events
 * share a frame and which come in a later one.
 */
#include "fighter/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace duel {
namespace {

using eng::InputEvent;
using eng::Key;
using eng::PadButton;

InputEvent padConnect(int slot) {
  InputEvent e;
  e.type = InputEvent::Type::PadConnect;
  e.slot = slot;
  return e;
}
InputEvent padButton(int slot, PadButton b, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
  e.slot = slot;
  e.button = b;
  return e;
}
InputEvent padAxis(int slot, eng::PadAxis a, double v) {
  InputEvent e;
  e.type = InputEvent::Type::PadAxisMove;
  e.slot = slot;
  e.axis = a;
  e.value = v;
  return e;
}
InputEvent mouse(bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
  e.mouse = eng::MouseButton::Left;
  return e;
}

// The same Input lives through all frames of a Rig, which is what turns a press into a hold. A
// test that needs a clean start, with no pad connected and no key down, makes a new Rig.
struct Rig {
  eng::Input in;
  std::vector<eng::VirtualKey> vkeys;
  // A view of 100 by 100 makes touch fractions easy to place: 0.05 lands at 5 and 0.25 at 25.
  void frame(std::vector<InputEvent> events = {}) { in.beginFrame(events, vkeys, 100, 100); }
  // Uses up one frame for the connections, so buttons sent through the next call to frame are
  // pressed on pads that are already known.
  void connect(std::initializer_list<int> slots) {
    std::vector<InputEvent> ev;
    for (int s : slots) ev.push_back(padConnect(s));
    frame(ev);
  }
};

struct OrderCase {
  std::vector<int> slots;
  Device playerOne;
  Device second;
};

TEST(Controls, DeviceOrdersOverEverySetOfSlots) {
  const Device keys = Device::playerOneKeys(), left = Device::leftKeys(), right = Device::rightKeys();
  const Device p0 = Device::gamepad(0), p1 = Device::gamepad(1), p4 = Device::gamepad(4), p5 = Device::gamepad(5);
  // All 16 subsets of slots 0, 1, 4 and 5. Player one takes pad 0, else 4, else the keyboard. The
  // second player takes pad 1 first. With pad 0 present it then tries 4 and falls back to the left
  // keys; without pad 0 it tries 5, then the left keys if player one holds pad 4, else the right
  // keys. So {5} and {4, 5} give pad 5, but {0, 5} gives the left keys.
  const std::vector<OrderCase> cases = {
      {{}, keys, right},         {{0}, p0, left},          {{1}, keys, p1},         {{4}, p4, left},
      {{5}, keys, p5},           {{0, 1}, p0, p1},         {{0, 4}, p0, p4},        {{0, 5}, p0, left},
      {{1, 4}, p4, p1},          {{1, 5}, keys, p1},       {{4, 5}, p4, p5},        {{0, 1, 4}, p0, p1},
      {{0, 1, 5}, p0, p1},       {{0, 4, 5}, p0, p4},      {{1, 4, 5}, p4, p1},     {{0, 1, 4, 5}, p0, p1},
  };
  for (const OrderCase& c : cases) {
    Rig rig;
    std::vector<InputEvent> ev;
    for (int s : c.slots) ev.push_back(padConnect(s));
    ev.push_back(padConnect(7));  // slots outside both orders change nothing
    rig.frame(ev);
    std::string label;
    for (int s : c.slots) label += std::to_string(s) + " ";
    SCOPED_TRACE("connected: " + label);
    EXPECT_EQ(playerOneDevice(rig.in), c.playerOne) << deviceName(playerOneDevice(rig.in));
    EXPECT_EQ(secondPlayerDevice(rig.in), c.second) << deviceName(secondPlayerDevice(rig.in));
    // Never the same device; and player one's keyboard never shares its keys with the left set.
    EXPECT_NE(playerOneDevice(rig.in), secondPlayerDevice(rig.in));
    if (playerOneDevice(rig.in) == keys) {
      EXPECT_NE(secondPlayerDevice(rig.in), left);
    }
  }
}

// Losing pad 0 moves both players in the same frame: player one goes to the keyboard, and the
// second player must leave the left keys, which overlap with it, for the right ones.
TEST(Controls, UnpluggedPadDropsOutNextFrame) {
  Rig rig;
  rig.connect({0});
  EXPECT_EQ(playerOneDevice(rig.in), Device::gamepad(0));
  InputEvent e;
  e.type = InputEvent::Type::PadDisconnect;
  e.slot = 0;
  rig.frame({e});
  EXPECT_EQ(playerOneDevice(rig.in), Device::playerOneKeys());
  EXPECT_EQ(secondPlayerDevice(rig.in), Device::rightKeys());
}

// The member pointer lets one loop set just the flag that belongs to the button.
struct ButtonCase {
  PadButton button;
  bool InputFlags::*flag;
};

TEST(Controls, GamepadBindingOnEveryPadSlot) {
  const std::vector<ButtonCase> cases = {
      {PadButton::A, &InputFlags::input_jump},           {PadButton::X, &InputFlags::input_attack},
      {PadButton::Y, &InputFlags::input_ki},             {PadButton::B, &InputFlags::input_block},
      {PadButton::RightShoulder, &InputFlags::input_charge}, {PadButton::LeftShoulder, &InputFlags::input_teleport},
      {PadButton::RightStick, &InputFlags::input_transform}, {PadButton::Start, &InputFlags::input_pause},
  };
  for (int slot : {0, 1, 4, 5}) {
    for (const ButtonCase& c : cases) {
      Rig rig;
      rig.connect({slot});
      rig.frame({padButton(slot, c.button, true)});
      // The whole struct is compared, so a button that also set a second flag would fail here. On
      // a pad, jump is a press like the rest, hence the empty flags one frame later.
      InputFlags expected;
      expected.*c.flag = true;
      EXPECT_EQ(readDevice(rig.in, Device::gamepad(slot)), expected) << eng::padButtonName(c.button);
      rig.frame();  // held, not pressed again
      EXPECT_EQ(readDevice(rig.in, Device::gamepad(slot)), InputFlags{}) << eng::padButtonName(c.button);
    }
  }
}

TEST(Controls, StickThresholds) {
  struct Case {
    eng::PadAxis axis;
    double value;
    bool left, right, down;
  };
  // The limit itself counts: -0.5 is left while -0.49 is nothing. Positive LeftY is down, and the
  // stick pushed fully the other way sets none of the three directions.
  const std::vector<Case> cases = {
      {eng::PadAxis::LeftX, -0.5, true, false, false},  {eng::PadAxis::LeftX, -0.49, false, false, false},
      {eng::PadAxis::LeftX, 0.5, false, true, false},   {eng::PadAxis::LeftX, 0.49, false, false, false},
      {eng::PadAxis::LeftY, 0.5, false, false, true},   {eng::PadAxis::LeftY, -1.0, false, false, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.connect({0});
    rig.frame({padAxis(0, c.axis, c.value)});
    InputFlags f = readPlayerOneControls(rig.in);
    EXPECT_EQ(f.input_left, c.left) << c.value;
    EXPECT_EQ(f.input_right, c.right) << c.value;
    EXPECT_EQ(f.input_down, c.down) << c.value;
  }
}

TEST(Controls, SpecialFlagsHaveNoValueOnAPad) {
  // Player one on pad 0 or 4, the second player on pad 1, 4 or 5: Z, X, C, V do nothing.
  struct Case {
    std::vector<int> slots;
    bool playerOne;
  };
  // The flag picks the reader. For the second player {1} means pad 1, {0, 4} pad 4 because pad 0
  // is player one's, and {5} pad 5.
  for (const Case& c : std::vector<Case>{{{0}, true}, {{4}, true}, {{1}, false}, {{0, 4}, false}, {{5}, false}}) {
    Rig rig;
    std::vector<InputEvent> ev;
    for (int s : c.slots) ev.push_back(padConnect(s));
    rig.frame(ev);
    rig.frame({InputEvent::keyDown(Key::Z), InputEvent::keyDown(Key::X), InputEvent::keyDown(Key::C),
               InputEvent::keyDown(Key::V)});
    InputFlags f = c.playerOne ? readPlayerOneControls(rig.in) : readSecondPlayerControls(rig.in);
    EXPECT_FALSE(f.input_special1);
    EXPECT_FALSE(f.input_special2);
  }
  // Without pads the same keys do work, which shows that the pads caused the false results above.
  Rig keys;
  keys.frame({InputEvent::keyDown(Key::Z), InputEvent::keyDown(Key::V)});
  EXPECT_TRUE(readPlayerOneControls(keys.in).input_special1);
  EXPECT_TRUE(readSecondPlayerControls(keys.in).input_special2);
}

struct KeyCase {
  bool InputFlags::*flag;
  Key playerOne, left, right;
};

TEST(Controls, KeyboardBindingsOfTheThreeSets) {
  const std::vector<KeyCase> cases = {
      {&InputFlags::input_attack, Key::R, Key::R, Key::J},     {&InputFlags::input_ki, Key::F, Key::F, Key::B},
      {&InputFlags::input_block, Key::T, Key::T, Key::K},      {&InputFlags::input_charge, Key::Y, Key::Y, Key::L},
      {&InputFlags::input_teleport, Key::G, Key::G, Key::N},   {&InputFlags::input_transform, Key::H, Key::H, Key::M},
      {&InputFlags::input_special1, Key::Z, Key::Z, Key::C},   {&InputFlags::input_special2, Key::X, Key::X, Key::V},
      {&InputFlags::input_pause, Key::Escape, Key::Escape, Key::Return},
      {&InputFlags::input_left, Key::A, Key::A, Key::Left},    {&InputFlags::input_right, Key::D, Key::D, Key::Right},
      {&InputFlags::input_down, Key::S, Key::S, Key::Down},    {&InputFlags::input_jump, Key::W, Key::W, Key::Up},
  };
  for (const KeyCase& c : cases) {
    // The left set has the same keys as player one's keyboard; the two differ in how some of them
    // are read, which a single fresh press cannot show.
    const std::pair<Device, Key> sets[] = {
        {Device::playerOneKeys(), c.playerOne}, {Device::leftKeys(), c.left}, {Device::rightKeys(), c.right}};
    for (const auto& [device, key] : sets) {
      Rig rig;
      rig.frame({InputEvent::keyDown(key)});
      InputFlags expected;
      expected.*c.flag = true;
      EXPECT_EQ(readDevice(rig.in, device), expected) << deviceName(device) << " " << eng::keyName(key);
    }
  }
}

TEST(Controls, HeldAndPressedReadings) {
  Rig rig;
  // All three keys go down here and the next frame brings no events, so they are held but no
  // longer newly pressed.
  rig.frame({InputEvent::keyDown(Key::W), InputEvent::keyDown(Key::A), InputEvent::keyDown(Key::Up)});
  rig.frame();
  // Player one's jump is held: it stays set while W is down. The left and right sets' jump is a press.
  EXPECT_TRUE(readDevice(rig.in, Device::playerOneKeys()).input_jump);
  EXPECT_FALSE(readDevice(rig.in, Device::leftKeys()).input_jump);
  EXPECT_FALSE(readDevice(rig.in, Device::rightKeys()).input_jump);
  EXPECT_TRUE(readDevice(rig.in, Device::leftKeys()).input_left);
}

TEST(Controls, OnScreenKeysActOnlyThroughPlayerOnesKeyboard) {
  Rig rig;
  rig.vkeys = {eng::VirtualKey{eng::RectF{0, 0, 10, 10}, Key::A}, eng::VirtualKey{eng::RectF{20, 0, 30, 10}, Key::Z}};
  InputEvent t;
  t.type = InputEvent::Type::TouchDown;
  t.finger = 1;
  t.x = 0.05;
  t.y = 0.05;
  // Two fingers, one per on-screen key: x 0.05 falls in the box from 0 to 10, and 0.25 in the one
  // from 20 to 30.
  InputEvent t2 = t;
  t2.finger = 2;
  t2.x = 0.25;
  rig.frame({t, t2});
  InputFlags p1 = readPlayerOneControls(rig.in);
  EXPECT_TRUE(p1.input_left);
  EXPECT_TRUE(p1.input_special1);
  // The left key set reads the walk keys' direct state: the physical keyboard only.
  EXPECT_FALSE(readDevice(rig.in, Device::leftKeys()).input_left);
  // With a pad in slot 0 the on-screen keys are not read at all.
  rig.frame({padConnect(0)});
  // No finger was lifted, so A is still touched; the flag drops because player one's device
  // changed.
  EXPECT_FALSE(readPlayerOneControls(rig.in).input_left);
}

TEST(Controls, ReleaseAndHeldTestsLookOnlyAtTheChosenDevice) {
  Rig rig;
  rig.frame({InputEvent::keyDown(Key::T)});
  EXPECT_TRUE(playerOneHeld(rig.in, Control::Block));
  rig.frame({InputEvent::keyUp(Key::T)});
  EXPECT_TRUE(playerOneReleased(rig.in, Control::Block));
  EXPECT_FALSE(playerOneHeld(rig.in, Control::Block));

  Rig pad;
  pad.connect({0});
  // F is the keyboard's blast key and B the pad's block button, so each source holds a different
  // control.
  pad.frame({InputEvent::keyDown(Key::F), padButton(0, PadButton::B, true)});
  EXPECT_TRUE(playerOneHeld(pad.in, Control::Block));
  // Two blast releases from the wrong places, F on the keyboard and Y on slot 4, arrive together
  // with the one release that counts, B on slot 0.
  pad.frame({InputEvent::keyUp(Key::F), padButton(0, PadButton::B, false), padButton(4, PadButton::Y, false)});
  EXPECT_FALSE(playerOneReleased(pad.in, Control::Blast)) << "the keyboard is not read while a pad is in slot 0";
  EXPECT_TRUE(playerOneReleased(pad.in, Control::Block));

  // With no pad the second player has the right keys, where L is charge; player one's charge is Y.
  Rig second;
  second.frame({InputEvent::keyDown(Key::L)});
  second.frame({InputEvent::keyUp(Key::L)});
  EXPECT_TRUE(secondPlayerReleased(second.in, Control::Charge));
  EXPECT_FALSE(playerOneReleased(second.in, Control::Charge));
}

TEST(Controls, SecondCursorSelectFollowsTheSecondPlayerOrder) {
  // On the right keys the second cursor is the mouse, and it selects when the button is released,
  // not when it goes down.
  Rig right;
  right.frame({mouse(true)});
  EXPECT_FALSE(secondPlayerSelect(right.in));
  right.frame({mouse(false)});
  EXPECT_TRUE(secondPlayerSelect(right.in));

  // Pad 0 alone puts the second player on the left keys, where a press of Return selects.
  Rig left;
  left.connect({0});
  left.frame({InputEvent::keyDown(Key::Return)});
  EXPECT_TRUE(secondPlayerSelect(left.in));

  // Once the second player has pad 1, a mouse click no longer selects; button A does.
  Rig pad;
  pad.connect({1});
  pad.frame({mouse(true), InputEvent::keyDown(Key::Return)});
  pad.frame({mouse(false)});
  EXPECT_FALSE(secondPlayerSelect(pad.in));
  pad.frame({padButton(1, PadButton::A, true)});
  EXPECT_TRUE(secondPlayerSelect(pad.in));
}

}  // namespace
}  // namespace duel

namespace duel {
namespace {

TEST(Controls, RightKeySetReadersIgnoreEveryGamepad) {
  eng::Input in;
  std::vector<eng::InputEvent> ev;
  // With all four pads in, player one resolves to pad 0 and the second player to pad 1, so J
  // reaches neither. RightKeysOnly skips that choice and still sees it.
  for (int slot : {0, 1, 4, 5}) {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::PadConnect;
    e.slot = slot;
    ev.push_back(e);
  }
  ev.push_back(eng::InputEvent::keyDown(eng::Key::J));
  in.beginFrame(ev, {}, 100, 100);
  EXPECT_TRUE(readControls(in, ControlSource::RightKeysOnly).input_attack);
  EXPECT_FALSE(readControls(in, ControlSource::SecondPlayer).input_attack);
  EXPECT_FALSE(readControls(in, ControlSource::PlayerOne).input_attack);
}

}  // namespace
}  // namespace duel
