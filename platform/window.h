#pragma once
// The window backend: an SDL window of 1280 by 720 (scalable), the accelerated
// renderer when it runs on a graphics card, else SDL's software renderer,
// paced at 30 logic frames per second, with the sound device when there is one.
#include <chrono>
#include <cstdint>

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

// Runs the engine (already set up and started) until the window is closed or
// SDL_QUIT arrives. Returns the process exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace eng
