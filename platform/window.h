#pragma once
// The window backend: an SDL window of 1280 by 720 (scalable), the accelerated
// renderer when there is one, else the software renderer, paced at 30 logic
// frames per second, with the sound device when there is one.
#include "platform/engine.h"

namespace eng {

struct WindowOptions {
  std::string title = "Duel";
};

// Runs the engine (already set up and started) until the window is closed or
// SDL_QUIT arrives. Returns the process exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace eng
