#pragma once
// The headless backend: no window and no sound device. It steps frames as fast
// as it can from a scripted input stream, records every sound call, writes a
// JSON Lines trace and, when asked, PNG frames from the software renderer.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace eng {

// The longest run a tool or a script may ask for.
inline constexpr std::uint64_t kMaxFrames = 10'000'000;

// One line of an input script: the event is fed at the start of `frame`.
struct ScriptEvent {
  std::uint64_t frame = 1;
  InputEvent event;
  bool touchOnLayer = false;  // touch x, y are over-screen layer coordinates
};

// Parses "<frame> key down|up <KEY>", "<frame> mouse move <x> <y>",
// "<frame> mouse down|up left|right|middle", "<frame> pad connect|disconnect <slot>",
// "<frame> pad down|up <slot> <button>", "<frame> pad axis <slot> <axis> <value>",
// "<frame> touch down|up|move <finger> <x> <y>". Frames are whole numbers from 1 to
// kMaxFrames, slots 0..11, fingers whole numbers, axis values -1..1, positions finite.
// A word in double quotes may hold spaces: 3 key down "Left Shift". Blank lines and
// '#' comments are skipped; a line may hold 4096 bytes. On a bad line returns false
// with the line number and reason in `error`; a bad word is quoted shortened.
bool parseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error);
// A word for an error message: quoted, and cut short when long.
std::string quoteForMessage(std::string_view word);
// Text for an error message, whole, with the bytes a terminal could misread escaped.
std::string textForMessage(std::string_view text);

class HeadlessRunner {
 public:
  using Setup = std::function<void(Engine&)>;
  // Builds the engine with a fixed random sequence from `seed`, runs `setup`, starts the game.
  explicit HeadlessRunner(const Setup& setup, std::uint64_t seed = 1);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  Engine& engine() { return *engine_; }

  void addScript(const std::vector<ScriptEvent>& events);
  // Feeds an event at the start of the next frame.
  void push(const InputEvent& e) { immediate_.push_back(e); }
  void keyDown(Key k) { push(InputEvent::keyDown(k)); }
  void keyUp(Key k) { push(InputEvent::keyUp(k)); }
  void mouseMove(double x, double y);
  void mouseButton(bool down, MouseButton b = MouseButton::Left);
  void padConnect(int slot, bool connected = true);
  void padButton(int slot, PadButton b, bool down);
  void padAxis(int slot, PadAxis a, double value);
  void touch(std::int64_t finger, double layerX, double layerY, bool down);

  // Runs one frame; returns its number.
  std::uint64_t step();
  void run(std::uint64_t frames);
  std::uint64_t frame() const { return engine_->frameNumber(); }

  // The current state as a trace object: frame, room, sounds started and stopped,
  // the game's globals, every live instance and the state sum.
  std::string traceLine() const;
  // Each frame then writes one such line, taken as the frame is drawn (before a
  // room change at its end), so trace frame N and shot N show the same moment.
  // With `fields`, each line also lists every value the sum covers, by name.
  void setTraceOutput(std::ostream* out, bool fields = false);
  // Keeps the state sum of every frame as drawn (on while tracing).
  void setStateSums(bool on);
  // The sum of the last frame as drawn; 0 while sums are off.
  std::uint64_t drawnSum() const;
  // Sound calls of the last frame.
  std::vector<SoundCall> lastSoundCalls() const { return engine_->audio().calls(); }

  // PNG frames: every `every` frames into `dir` as frame-NNNNNN.png. False when
  // the folder cannot be made.
  bool setShots(std::string dir, int every);
  // The file of the first shot that could not be written; empty while all went well.
  const std::string& shotFailure() const { return shotFailure_; }
  // Renders the current display into a PNG file.
  bool shot(const std::string& path);
  // The current display in pixels, as a shot shows it.
  Image render();

 private:
  // Touches are given in over-screen layer coordinates; the input takes fractions of the window.
  void toWindowFraction(InputEvent& e) const;
  // The opening of a trace line: frame and the sounds of the frame, left open.
  std::string soundsLine() const;
  struct Drawn;
  std::unique_ptr<Drawn> drawn_;  // what the draw hook keeps of each frame
  std::unique_ptr<Engine> engine_;
  std::vector<ScriptEvent> script_;
  std::size_t scriptPos_ = 0;
  std::vector<InputEvent> immediate_;
  std::ostream* trace_ = nullptr;
  std::string shotsDir_;
  int shotEvery_ = 0;
  std::string shotFailure_;
  std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace eng
