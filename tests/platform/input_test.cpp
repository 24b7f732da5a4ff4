/*
 * Checks how Input turns the events of a frame into held, pressed and released. devices puts each
 * device behind the same functions, run plays a list of frames on a fresh Input and records one
 * Seen per frame, and the first test compares those records for every device and case. The rule
 * they share is that a tap that begins and ends in one frame counts as held for that frame, and
 * its release is put off to the next. The last test checks that consuming the mouse buttons
 * cancels the put-off release too.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Input;
using eng::InputEvent;

// One key or button, seen through the same three questions whatever the device.
struct Device {
  std::string name;
  // event makes the down or up event to feed in; the three questions below are asked after
  // beginFrame has taken it.
  std::function<InputEvent(bool down)> event;
  std::function<bool(const Input&)> held, pressed, released;
};

std::vector<Device> devices() {
  std::vector<Device> out;
  out.push_back(Device{
      "key",
      [](bool down) { return down ? InputEvent::keyDown(eng::Key::J) : InputEvent::keyUp(eng::Key::J); },
      [](const Input& in) { return in.keyHeld(eng::Key::J); },
      [](const Input& in) { return in.keyPressed(eng::Key::J); },
      [](const Input& in) { return in.keyReleased(eng::Key::J); },
  });
  // Differs from the entry before only in held, which asks keyDirect, so both ways of reading a
  // key must agree in every case.
  out.push_back(Device{
      "key, direct state",
      [](bool down) { return down ? InputEvent::keyDown(eng::Key::J) : InputEvent::keyUp(eng::Key::J); },
      [](const Input& in) { return in.keyDirect(eng::Key::J); },
      [](const Input& in) { return in.keyPressed(eng::Key::J); },
      [](const Input& in) { return in.keyReleased(eng::Key::J); },
  });
  out.push_back(Device{
      "pad button",
      [](bool down) {
        InputEvent e;
        e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
        // Has to stay the slot that run connects before the first recorded frame.
        e.slot = 4;
        e.button = eng::PadButton::X;
        return e;
      },
      [](const Input& in) { return in.padHeld(4, eng::PadButton::X); },
      [](const Input& in) { return in.padPressed(4, eng::PadButton::X); },
      [](const Input& in) { return in.padReleased(4, eng::PadButton::X); },
  });
  out.push_back(Device{
      "mouse button",
      [](bool down) {
        InputEvent e;
        e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        e.mouse = eng::MouseButton::Left;
        e.x = 200;
        e.y = 100;
        return e;
      },
      [](const Input& in) { return in.mouseHeld(eng::MouseButton::Left); },
      [](const Input& in) { return in.mousePressed(eng::MouseButton::Left); },
      [](const Input& in) { return in.mouseReleased(eng::MouseButton::Left); },
  });
  return out;
}

struct Seen {
  bool held, pressed, released;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failed comparison, so
// it belongs in the namespace of Seen.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}

// Feeds one list of events per frame (true: down) and returns what each frame showed.
std::vector<Seen> run(const Device& d, const std::vector<std::vector<bool>>& frames) {
  Input in;
  // The pad is connected in a frame of its own that is not recorded, so out[0] belongs to the
  // first frame of the case.
  InputEvent connect;
  connect.type = InputEvent::Type::PadConnect;
  connect.slot = 4;
  std::vector<InputEvent> first = {connect};
  in.beginFrame(first, {}, 320, 180);
  std::vector<Seen> out;
  for (const std::vector<bool>& frame : frames) {
    std::vector<InputEvent> events;
    for (bool down : frame) events.push_back(d.event(down));
    // Runs for an empty list as well, since that is where the release of an earlier tap shows up.
    in.beginFrame(events, {}, 320, 180);
    out.push_back(Seen{d.held(in), d.pressed(in), d.released(in)});
  }
  return out;
}

TEST(Input, ATapWithinOneFrameIsHeldThenAndReleasedInTheNextOnEveryDevice) {
  constexpr Seen kIdle{false, false, false};
  // In "tap, then a new press as the tap lets go", frame 1 gets down and up and shows held and
  // pressed only. Frame 2 gets down, so the put-off release meets the new press and all three are
  // true. Frame 3 gets up and shows released alone. In the row with "press again" the key is down
  // at the end of frame 1, so no release is put off.
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> frames;
    std::vector<Seen> expect;
  } cases[] = {
      {"tap", {{true, false}, {}, {}}, {{true, true, false}, {false, false, true}, kIdle}},
      {"tap, press again, release",
       {{true, false, true}, {}, {false}},
       {{true, true, false}, {true, false, false}, {false, false, true}}},
      {"press and release in separate frames",
       {{true}, {}, {false}, {}},
       {{true, true, false}, {true, false, false}, {false, false, true}, kIdle}},
      {"tap, then a new press as the tap lets go",
       {{true, false}, {true}, {false}},
       {{true, true, false}, {true, true, true}, {false, false, true}}},
      {"held, then let go and tapped in one frame",
       {{true}, {false, true, false}, {}},
       {{true, true, false}, {true, true, true}, {false, false, true}}},
  };
  for (const Device& d : devices())
    for (const Case& c : cases) EXPECT_EQ(run(d, c.frames), c.expect) << d.name << ": " << c.name;
}

TEST(Input, AClickTheAdvertisementCardTookWithinOneFrameLeavesNothingBehind) {
  Input in;
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  InputEvent up = down;
  up.type = InputEvent::Type::MouseUp;
  std::vector<InputEvent> tap = {down, up};
  in.beginFrame(tap, {}, 320, 180);
  // Has to follow beginFrame, which takes in the click; from here on this frame shows the button
  // neither pressed nor held.
  in.consumeMouseButtons();
  EXPECT_FALSE(in.mousePressed(eng::MouseButton::Left));
  EXPECT_FALSE(in.mouseHeld(eng::MouseButton::Left));
  // An ordinary tap would show its release in this empty frame, so a leftover of the consumed
  // click would turn up here.
  in.beginFrame({}, {}, 320, 180);
  EXPECT_FALSE(in.mouseReleased(eng::MouseButton::Left));
  EXPECT_FALSE(in.mouseHeld(eng::MouseButton::Left));
}

}  // namespace
