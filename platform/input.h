#pragma once
// Devices as the game sees them: a keyboard snapshot per frame plus its direct
// state, gamepads by slot, the mouse, and touch through on-screen keys that act
// as keyboard keys.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace eng {

enum class Key : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Return, Space, Tab, Backspace,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl,
  Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// SDL's key names ("A", "Return", "Escape", "F5", "Left", ...).
std::string_view keyName(Key key);
Key keyFromName(std::string_view name);  // Key::None when unknown

enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);
inline constexpr int kPadSlots = 12;

// SDL game-controller names ("a", "start", "leftshoulder", "leftx", ...).
std::string_view padButtonName(PadButton b);
bool padButtonFromName(std::string_view name, PadButton& out);
std::string_view padAxisName(PadAxis a);
bool padAxisFromName(std::string_view name, PadAxis& out);

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

struct InputEvent {
  enum class Type : std::uint8_t {
    KeyDown, KeyUp,
    MouseMove, MouseDown, MouseUp,       // x, y in window coordinates (1280 by 720)
    PadConnect, PadDisconnect, PadDown, PadUp, PadAxisMove,
    TouchDown, TouchMove, TouchUp,       // x, y as fractions 0..1 of the window area
    Quit
  };
  Type type = Type::Quit;
  Key key = Key::None;
  MouseButton mouse = MouseButton::Left;
  int slot = 0;
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  double value = 0;
  double x = 0, y = 0;
  std::int64_t finger = 0;

  static InputEvent keyDown(Key k) { InputEvent e; e.type = Type::KeyDown; e.key = k; return e; }
  static InputEvent keyUp(Key k) { InputEvent e; e.type = Type::KeyUp; e.key = k; return e; }
};

// An on-screen key: a rectangle of the over-screen layer that acts as a keyboard key.
struct VirtualKey {
  RectF rect;
  Key key = Key::None;
};

// A key or button pressed and released within one frame's events counts as
// pressed and held in that frame and released at the start of the next; pressed
// again in the same frame, it stays held.
class Input {
 public:
  // Applies the frame's events. `vkeys` are the on-screen keys in force and
  // guiW/guiH the over-screen layer's size.
  void beginFrame(std::span<const InputEvent> events, std::span<const VirtualKey> vkeys, double guiW, double guiH);

  // Keyboard snapshot: physical keys and on-screen keys.
  bool keyHeld(Key k) const { return held_[idx(k)]; }
  bool keyPressed(Key k) const { return pressed_[idx(k)]; }
  bool keyReleased(Key k) const { return released_[idx(k)]; }
  std::span<const Key> keysPressed() const { return pressedList_; }
  // Direct state: the physical keyboard only.
  bool keyDirect(Key k) const { return physical_[idx(k)]; }

  bool padConnected(int slot) const;
  bool padHeld(int slot, PadButton b) const;
  bool padPressed(int slot, PadButton b) const;
  bool padReleased(int slot, PadButton b) const;
  double padAxis(int slot, PadAxis a) const;

  double mouseWindowX() const { return mouseX_; }
  double mouseWindowY() const { return mouseY_; }
  bool mouseHeld(MouseButton b) const { return mouseHeld_[static_cast<int>(b)]; }
  bool mousePressed(MouseButton b) const { return mousePressed_[static_cast<int>(b)]; }
  bool mouseReleased(MouseButton b) const { return mouseReleased_[static_cast<int>(b)]; }
  // Swallows this frame's mouse presses and releases (an advertisement card took
  // them); a click that went down and up within this frame is swallowed whole.
  void consumeMouseButtons();
  // The release of a button whose press the card took belongs to the card as well.
  void dropSwallowedReleases();

  struct Finger {
    std::int64_t id = 0;
    double x = 0, y = 0;  // fractions of the window area
  };
  std::span<const Finger> fingers() const { return fingers_; }

  bool quitRequested() const { return quit_; }

 private:
  static int idx(Key k) { return static_cast<int>(k); }
  struct FrameTouches;
  // One handler per device kind, each taking that kind's events in turn.
  void keyEvent(const InputEvent& e);
  void mouseEvent(const InputEvent& e);
  void padEvent(const InputEvent& e);
  void touchEvent(const InputEvent& e, FrameTouches& touches);
  // The physical keys and the on-screen keys under a finger (or under a
  // finger that tapped within the frame) as one keyboard snapshot.
  void mergeOnScreenKeys(std::span<const VirtualKey> vkeys, double guiW, double guiH, std::span<const Finger> brief);
  struct Pad {
    bool connected = false;
    std::array<bool, kPadButtonCount> held{}, pressed{}, released{}, releaseNext{};
    std::array<double, kPadAxisCount> axes{};
  };
  std::array<bool, kKeyCount> physical_{}, physicalPressed_{}, physicalReleased_{}, physicalReleaseNext_{};
  std::array<bool, kKeyCount> held_{}, pressed_{}, released_{}, virtualHeld_{};
  std::vector<Key> pressedList_;
  std::array<Pad, kPadSlots> pads_{};
  double mouseX_ = 0, mouseY_ = 0;
  std::array<bool, 3> mouseHeld_{}, mousePressed_{}, mouseReleased_{}, mouseReleaseNext_{};
  std::array<bool, 3> mouseSwallowRelease_{};  // pressed on the card: its release is the card's too
  std::vector<Finger> fingers_;
  bool quit_ = false;
};

}  // namespace eng
