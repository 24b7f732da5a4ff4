/*
 * Turns a frame's list of input events into held, pressed and released state for keys, pad buttons
 * and mouse buttons, and converts between names and enum values. beginFrame drives the work: it
 * clears the last frame's edges, finishes delayed releases, hands the events in order to the
 * device handlers, then drops lifted fingers and merges touched on-screen keys with the physical
 * keyboard. Buttons of all devices share press and release, which keep a quick tap held for one
 * frame. consumeMouseButtons and dropSwallowedReleases edit the mouse edges beginFrame has left,
 * so they belong after it and before the game reads the mouse.
 */
#include "platform/input.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum exactly; a key added
// there needs its name at the same position here.
constexpr std::string_view kKeyNames[kKeyCount] = {
    "",       "A",      "B",     "C",         "D",     "E",     "F",     "G",     "H",     "I",
    "J",      "K",      "L",     "M",         "N",     "O",     "P",     "Q",     "R",     "S",
    "T",      "U",      "V",     "W",         "X",     "Y",     "Z",     "0",     "1",     "2",
    "3",      "4",      "5",     "6",         "7",     "8",     "9",     "F1",    "F2",    "F3",
    "F4",     "F5",     "F6",    "F7",        "F8",    "F9",    "F10",   "F11",   "F12",   "Escape",
    "Return", "Space",  "Tab",   "Backspace", "Left",  "Right", "Up",    "Down",  "Left Shift",
    "Right Shift", "Left Ctrl", "Right Ctrl",
};

// Same order as PadButton, since lookups cast between index and enum value.
constexpr std::string_view kPadButtonNames[kPadButtonCount] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};

constexpr std::string_view kPadAxisNames[kPadAxisCount] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

// Folds ASCII letters only: 'a' (97) minus 32 gives 'A' (65). Other bytes must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// One key or button. A release of a press seen in the same frame waits for the
// next frame, so the press is held for at least one frame.
void press(bool& held, bool& pressed, bool& releaseNext) {
  // A repeated down event for a button already held makes no new press edge. Clearing releaseNext
  // below cancels a waiting release, so down, up, down in one frame ends held.
  if (!held) pressed = true;
  held = true;
  releaseNext = false;
}

void release(bool& held, bool pressed, bool& released, bool& releaseNext) {
  // An up event without a matching hold is ignored, so it can't produce a release edge.
  if (!held) return;
  // `pressed` still being set means the press came in this frame. Letting go at once would hide
  // the tap from code that looks at the held state, so releaseTaps finishes it next frame.
  if (pressed) {
    releaseNext = true;
    return;
  }
  released = true;
  held = false;
}

// At the start of a frame: last frame's quick taps let go now.
template <std::size_t N>
void releaseTaps(std::array<bool, N>& held, std::array<bool, N>& released, std::array<bool, N>& releaseNext) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!releaseNext[i]) continue;
    held[i] = false;
    released[i] = true;
    releaseNext[i] = false;
  }
}

}  // namespace

std::string_view keyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

// "Enter" is accepted as a second name for Return. The search starts at 1 because index 0 is
// Key::None, which is also the answer for an unknown name.
Key keyFromName(std::string_view name) {
  if (equalsNoCase(name, "Enter")) return Key::Return;
  for (int i = 1; i < kKeyCount; ++i)
    if (equalsNoCase(kKeyNames[i], name)) return static_cast<Key>(i);
  return Key::None;
}

std::string_view padButtonName(PadButton b) { return kPadButtonNames[static_cast<int>(b)]; }

// `out` is written only on a match; on false it keeps the caller's value.
bool padButtonFromName(std::string_view name, PadButton& out) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (equalsNoCase(kPadButtonNames[i], name)) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

std::string_view padAxisName(PadAxis a) { return kPadAxisNames[static_cast<int>(a)]; }

bool padAxisFromName(std::string_view name, PadAxis& out) {
  for (int i = 0; i < kPadAxisCount; ++i)
    if (equalsNoCase(kPadAxisNames[i], name)) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

// Touches within one frame: the fingers by id, which ones went down in it,
// and those that touched and let go within it (they still count for it).
struct Input::FrameTouches {
  // `lifted` runs parallel to fingers_, one flag per entry, and touchEvent must grow both
  // together.
  explicit FrameTouches(const std::vector<Finger>& fingers) : lifted(fingers.size(), false) {
    for (std::size_t i = 0; i < fingers.size(); ++i) fingerAt[fingers[i].id] = i;
  }
  // Copies of fingers that went down and up within the frame, at their last position;
  // mergeOnScreenKeys still tests them against the keys.
  std::vector<Finger> brief;
  std::unordered_set<std::int64_t> downNow;
  // Finger lookups by id, so that a frame with very many touches stays linear;
  // lifted fingers are dropped from the list once the events are through.
  std::unordered_map<std::int64_t, std::size_t> fingerAt;
  std::vector<bool> lifted;
};

void Input::beginFrame(std::span<const InputEvent> events, std::span<const VirtualKey> vkeys, double guiW,
                       double guiH) {
  // The edges must be cleared before releaseTaps, which writes the release edges of last frame's
  // taps. A key tapped in frame 1 is held and pressed there; in frame 2 it is released and no
  // longer held, before any new event is applied.
  physicalPressed_.fill(false);
  physicalReleased_.fill(false);
  releaseTaps(physical_, physicalReleased_, physicalReleaseNext_);
  for (Pad& p : pads_) {
    p.pressed.fill(false);
    p.released.fill(false);
    releaseTaps(p.held, p.released, p.releaseNext);
  }
  mousePressed_.fill(false);
  mouseReleased_.fill(false);
  releaseTaps(mouseHeld_, mouseReleased_, mouseReleaseNext_);
  FrameTouches touches(fingers_);

  for (const InputEvent& e : events) {
    using T = InputEvent::Type;
    switch (e.type) {
      case T::KeyDown:
      case T::KeyUp: keyEvent(e); break;
      case T::MouseMove:
      case T::MouseDown:
      case T::MouseUp: mouseEvent(e); break;
      case T::PadConnect:
      case T::PadDisconnect:
      case T::PadDown:
      case T::PadUp:
      case T::PadAxisMove: padEvent(e); break;
      case T::TouchDown:
      case T::TouchMove:
      case T::TouchUp: touchEvent(e, touches); break;
      // Stays set on later frames: beginFrame doesn't reset it.
      case T::Quit: quit_ = true; break;
    }
  }

  // Closes the gaps in one pass, keeping the order: with fingers 5, 8, 9 and 8 lifted, 9 moves to
  // index 1 and the size becomes 2. Doing this after the event loop keeps the indices in fingerAt
  // valid while events are handled.
  if (std::find(touches.lifted.begin(), touches.lifted.end(), true) != touches.lifted.end()) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
      if (!touches.lifted[i]) fingers_[kept++] = fingers_[i];
    fingers_.resize(kept);
  }
  mergeOnScreenKeys(vkeys, guiW, guiH, touches.brief);
}

void Input::keyEvent(const InputEvent& e) {
  int k = idx(e.key);
  // Key::None and values past the table are dropped before they can index the arrays.
  if (k <= 0 || k >= kKeyCount) return;
  if (e.type == InputEvent::Type::KeyDown) {
    press(physical_[k], physicalPressed_[k], physicalReleaseNext_[k]);
  } else {
    release(physical_[k], physicalPressed_[k], physicalReleased_[k], physicalReleaseNext_[k]);
  }
}

void Input::mouseEvent(const InputEvent& e) {
  if (e.type == InputEvent::Type::MouseMove) {
    mouseX_ = e.x;
    mouseY_ = e.y;
    return;
  }
  int b = static_cast<int>(e.mouse);
  if (b < 0 || b >= 3) return;
  // The position is updated before the button edge, so a click carries its own coordinates.
  if (e.x >= 0) {  // a negative x keeps the pointer where it is
    mouseX_ = e.x;
    mouseY_ = e.y;
  }
  if (e.type == InputEvent::Type::MouseDown) {
    press(mouseHeld_[b], mousePressed_[b], mouseReleaseNext_[b]);
  } else {
    release(mouseHeld_[b], mousePressed_[b], mouseReleased_[b], mouseReleaseNext_[b]);
  }
}

void Input::padEvent(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.slot < 0 || e.slot >= kPadSlots) return;
  Pad& p = pads_[e.slot];
  switch (e.type) {
    case T::PadConnect:
      // Starting from a fresh Pad discards held buttons and axis values, so nothing carries over
      // from an earlier connection; no release edges are made for them.
      p = Pad{};
      p.connected = true;
      break;
    case T::PadDisconnect: p = Pad{}; break;
    case T::PadDown:
    case T::PadUp: {
      if (!p.connected) break;
      auto b = static_cast<std::size_t>(e.button);
      if (b >= p.held.size()) break;
      if (e.type == T::PadDown) press(p.held[b], p.pressed[b], p.releaseNext[b]);
      else release(p.held[b], p.pressed[b], p.released[b], p.releaseNext[b]);
      break;
    }
    case T::PadAxisMove: {
      if (!p.connected) break;
      auto a = static_cast<std::size_t>(e.axis);
      // Values outside the range are cut to it: 1.5 is stored as 1.
      if (a < p.axes.size()) p.axes[a] = std::clamp(e.value, -1.0, 1.0);
      break;
    }
    default: break;
  }
}

void Input::touchEvent(const InputEvent& e, FrameTouches& t) {
  auto it = t.fingerAt.find(e.finger);
  switch (e.type) {
    case InputEvent::Type::TouchDown:
      if (it == t.fingerAt.end()) {
        // The new finger's index is the size before the push, so emplace has to come first.
        t.fingerAt.emplace(e.finger, fingers_.size());
        fingers_.push_back(Finger{e.finger, e.x, e.y});
        t.lifted.push_back(false);
      } else {
        fingers_[it->second] = Finger{e.finger, e.x, e.y};
      }
      t.downNow.insert(e.finger);
      break;
    case InputEvent::Type::TouchMove:
      if (it != t.fingerAt.end()) {
        fingers_[it->second].x = e.x;
        fingers_[it->second].y = e.y;
      }
      break;
    case InputEvent::Type::TouchUp:
      if (it != t.fingerAt.end()) {
        // A finger already down before this frame isn't copied to `brief`, so its key is let go in
        // this very frame.
        if (t.downNow.count(e.finger)) t.brief.push_back(fingers_[it->second]);
        t.lifted[it->second] = true;
        // Forgetting the id lets the same finger touch again in this frame as a new entry, while
        // the old one stays marked for removal.
        t.fingerAt.erase(it);
      }
      break;
    default: break;
  }
}

void Input::mergeOnScreenKeys(std::span<const VirtualKey> vkeys, double guiW, double guiH,
                              std::span<const Finger> brief) {
  // On-screen keys: held while a finger is on them.
  std::array<bool, kKeyCount> vnow{};
  auto touches = [&](const Finger& f, const VirtualKey& vk) {
    // Finger positions are fractions, so they are scaled to the layer first: x 0.5 on a layer 1280
    // wide tests at 640.
    return vk.rect.contains(f.x * guiW, f.y * guiH);
  };
  for (const VirtualKey& vk : vkeys) {
    int k = idx(vk.key);
    if (k <= 0 || k >= kKeyCount) continue;
    // Results are only ever set to true, so several rectangles may share one key: a finger sliding
    // from one to another between frames keeps it held with no new press.
    for (const Finger& f : fingers_)
      if (touches(f, vk)) vnow[k] = true;
    for (const Finger& f : brief)
      if (touches(f, vk)) vnow[k] = true;
  }
  // A brief tap is held this frame and let go in the next.
  pressedList_.clear();
  for (int k = 1; k < kKeyCount; ++k) {
    // Touch edges come from comparing with the previous frame's virtualHeld_. They are kept apart
    // from physical_, so keyDirect doesn't see on-screen keys.
    bool vPressed = vnow[k] && !virtualHeld_[k];
    bool vReleased = !vnow[k] && virtualHeld_[k];
    held_[k] = physical_[k] || vnow[k];
    pressed_[k] = physicalPressed_[k] || vPressed;
    released_[k] = physicalReleased_[k] || vReleased;
    if (pressed_[k]) pressedList_.push_back(static_cast<Key>(k));
    virtualHeld_[k] = vnow[k];
  }
}

void Input::consumeMouseButtons() {
  for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
    // A click inside this frame belongs to the card: nothing of it is left for the next frame.
    if (mouseReleaseNext_[b]) mouseHeld_[b] = false;
    mouseReleaseNext_[b] = false;
  }
  // Runs after taps have been let go above, so it marks just the buttons still down. Their release
  // arrives in a later frame and is removed by dropSwallowedReleases.
  for (std::size_t b = 0; b < mouseHeld_.size(); ++b)
    if (mouseHeld_[b]) mouseSwallowRelease_[b] = true;
  mousePressed_.fill(false);
  mouseReleased_.fill(false);
}

void Input::dropSwallowedReleases() {
  for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
    // The mark survives until the release edge shows up, however many frames the button is held,
    // and is then used up so that the next click counts normally.
    if (!mouseSwallowRelease_[b] || !mouseReleased_[b]) continue;
    mouseReleased_[b] = false;
    mouseSwallowRelease_[b] = false;
  }
}

bool Input::padConnected(int slot) const { return slot >= 0 && slot < kPadSlots && pads_[slot].connected; }

bool Input::padHeld(int slot, PadButton b) const {
  // padConnected also checks the slot range, so it must be tested before pads_ is indexed; a bad
  // or empty slot reads as not held.
  return padConnected(slot) && pads_[slot].held[static_cast<std::size_t>(b)];
}

bool Input::padPressed(int slot, PadButton b) const {
  return padConnected(slot) && pads_[slot].pressed[static_cast<std::size_t>(b)];
}

bool Input::padReleased(int slot, PadButton b) const {
  return padConnected(slot) && pads_[slot].released[static_cast<std::size_t>(b)];
}

double Input::padAxis(int slot, PadAxis a) const {
  return padConnected(slot) ? pads_[slot].axes[static_cast<std::size_t>(a)] : 0.0;
}

}  // namespace eng
