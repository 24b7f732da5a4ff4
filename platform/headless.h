#pragma once
// The headless backend: no window and no sound device. It steps frames as fast
// as it can from a scripted input stream, records every sound call, writes a
// JSON Lines trace and, when asked, PNG frames from the software renderer.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace eng {

// One line of an input script: the event is fed at the start of `frame`.
struct ScriptEvent {
  std::uint64_t frame = 1;
  InputEvent event;
  bool touchOnLayer = false;  // touch x, y are over-screen layer coordinates
};

// Parses "<frame> key down|up <KEY>", "<frame> mouse move <x> <y>",
// "<frame> mouse down|up left|right|middle", "<frame> pad connect|disconnect <slot>",
// "<frame> pad down|up <slot> <button>", "<frame> pad axis <slot> <axis> <value>",
// "<frame> touch down|up|move <finger> <x> <y>". Blank lines and '#' comments are
// skipped. On a bad line returns false with the line number and reason in `error`.
bool parseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error);

class HeadlessRunner {
 public:
  using Setup = std::function<void(Engine&)>;
  // Builds the engine with a fixed random sequence from `seed`, runs `setup`, starts the game.
  explicit HeadlessRunner(const Setup& setup, std::uint64_t seed = 1);
  ~HeadlessRunner();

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

  // The last frame as a trace object: frame, room, sounds started and stopped,
  // the game's globals and every live instance.
  std::string traceLine() const;
  void setTraceOutput(std::ostream* out) { trace_ = out; }
  // Sound calls of the last frame.
  std::vector<SoundCall> lastSoundCalls() const { return engine_->audio().calls(); }

  // PNG frames: every `every` frames into `dir` as frame-NNNNNN.png.
  void setShots(std::string dir, int every);
  // Renders the current display into a PNG file.
  bool shot(const std::string& path);

 private:
  // Touches are given in over-screen layer coordinates; the input takes fractions of the window.
  void toWindowFraction(InputEvent& e) const;
  std::unique_ptr<Engine> engine_;
  std::vector<ScriptEvent> script_;
  std::size_t scriptPos_ = 0;
  std::vector<InputEvent> immediate_;
  std::ostream* trace_ = nullptr;
  std::string shotsDir_;
  int shotEvery_ = 0;
  std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace eng
