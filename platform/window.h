#pragma once
// The window backend: an SDL window of 1280 by 720 (scalable), the accelerated
// renderer when it runs on a graphics card, else SDL's software renderer,
// paced at 30 logic frames per second, with the sound device when there is one.
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine.h"

namespace eng {

struct WindowOptions {
  std::string title = "Duel";
};

// Paces frames at a fixed rate: each frame has a deadline a period after the
// last, so time lost sleeping past one deadline is made up at the next and the
// average rate stays exact. A frame far behind (a stall, a suspended laptop)
// starts the clock again from then rather than racing to catch up.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  FrameClock(int framesPerSecond, Clock::time_point start);
  // The deadline of the frame that begins next, given the time now (the end of this frame).
  Clock::time_point next(Clock::time_point now);
  // Frames restarted after a stall.
  std::uint64_t restarts() const { return restarts_; }

 private:
  Clock::time_point at(std::uint64_t frame) const;
  int fps_;
  Clock::time_point origin_;
  std::uint64_t frame_ = 0;
  std::uint64_t restarts_ = 0;
};

// The game's window one frame at a time: runWindow paces it, the benchmarks
// drive it with scripted input to see what a shown frame costs.
class GameWindow {
 public:
  // Opens the window, its renderer and the sound device for the engine
  // (already set up and started); see open().
  GameWindow(Engine& engine, const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False when there is no display or no window (the reason went to stderr).
  bool open() const;
  // The devices' events, then `extra`, make one engine frame, which is shown
  // when its picture differs from the one on screen. True when it was drawn.
  bool frame(std::span<const InputEvent> extra = {});
  // As when the window is uncovered: the next frame is put on screen whole
  // whatever it shows (and drawn again where it changed).
  void invalidate();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Runs the engine (already set up and started) until the window is closed or
// SDL_QUIT arrives. Returns the process exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace eng
