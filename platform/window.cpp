#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_render_impl.h"

namespace eng {

namespace {

struct KeyMap {
  SDL_Scancode scancode;
  Key key;
};

// Physical keys, so the controls sit in the same place on every layout.
constexpr KeyMap kKeys[] = {
    {SDL_SCANCODE_A, Key::A}, {SDL_SCANCODE_B, Key::B}, {SDL_SCANCODE_C, Key::C}, {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_E, Key::E}, {SDL_SCANCODE_F, Key::F}, {SDL_SCANCODE_G, Key::G}, {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_I, Key::I}, {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K}, {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_M, Key::M}, {SDL_SCANCODE_N, Key::N}, {SDL_SCANCODE_O, Key::O}, {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_Q, Key::Q}, {SDL_SCANCODE_R, Key::R}, {SDL_SCANCODE_S, Key::S}, {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_U, Key::U}, {SDL_SCANCODE_V, Key::V}, {SDL_SCANCODE_W, Key::W}, {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_Y, Key::Y}, {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_0, Key::Num0}, {SDL_SCANCODE_1, Key::Num1}, {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3}, {SDL_SCANCODE_4, Key::Num4}, {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6}, {SDL_SCANCODE_7, Key::Num7}, {SDL_SCANCODE_8, Key::Num8},
    {SDL_SCANCODE_9, Key::Num9},
    {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F2, Key::F2}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5}, {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7}, {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
};

Key keyFor(SDL_Scancode sc) {
  for (const KeyMap& k : kKeys)
    if (k.scancode == sc) return k.key;
  return Key::None;
}

constexpr std::array<SDL_GameControllerButton, kPadButtonCount> kPadButtons = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

constexpr std::array<SDL_GameControllerAxis, kPadAxisCount> kPadAxes = {
    SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,        SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY,      SDL_CONTROLLER_AXIS_TRIGGERLEFT,  SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

template <class T, std::size_t N>
int indexOf(const std::array<T, N>& table, int sdlValue) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<int>(table[i]) == sdlValue) return static_cast<int>(i);
  return -1;
}

bool mouseButtonFor(Uint8 b, MouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

// Controllers by slot; a slot is the controller's player index when that is free.
class Pads {
 public:
  ~Pads() {
    for (Slot& s : slots_)
      if (s.pad) SDL_GameControllerClose(s.pad);
  }

  void added(int deviceIndex, std::vector<InputEvent>& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (slotOf(id) >= 0) return;  // already open (reported again at start-up)
    int slot = -1;
    int wanted = SDL_JoystickGetDevicePlayerIndex(deviceIndex);
    if (wanted >= 0 && wanted < kPadSlots && !slots_[static_cast<std::size_t>(wanted)].pad) slot = wanted;
    for (int i = 0; i < kPadSlots && slot < 0; ++i)
      if (!slots_[static_cast<std::size_t>(i)].pad) slot = i;
    if (slot < 0) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    slots_[static_cast<std::size_t>(slot)] = Slot{pad, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))};
    InputEvent e;
    e.type = InputEvent::Type::PadConnect;
    e.slot = slot;
    out.push_back(e);
  }

  void removed(SDL_JoystickID id, std::vector<InputEvent>& out) {
    int slot = slotOf(id);
    if (slot < 0) return;
    SDL_GameControllerClose(slots_[static_cast<std::size_t>(slot)].pad);
    slots_[static_cast<std::size_t>(slot)] = Slot{};
    InputEvent e;
    e.type = InputEvent::Type::PadDisconnect;
    e.slot = slot;
    out.push_back(e);
  }

  int slotOf(SDL_JoystickID id) const {
    for (int i = 0; i < kPadSlots; ++i)
      if (slots_[static_cast<std::size_t>(i)].pad && slots_[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
  }

 private:
  struct Slot {
    SDL_GameController* pad = nullptr;
    SDL_JoystickID id = -1;
  };
  std::array<Slot, kPadSlots> slots_{};
};

// The sound device, when there is one: our own mix is queued a frame at a time.
class SoundOut {
 public:
  explicit SoundOut(Audio& audio) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      silent();
      return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      silent();
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
    const SDL_AudioDeviceID dev = device_;
    audio_.setSink([dev](std::span<const float> mix) {
      // A short queue keeps sound in step with the picture; when the device
      // falls behind, a frame's mix is dropped rather than piled up.
      constexpr Uint32 kMaxQueued = 4 * kSamplesPerFrame * sizeof(float);
      if (SDL_GetQueuedAudioSize(dev) > kMaxQueued) return;
      SDL_QueueAudio(dev, mix.data(), static_cast<Uint32>(mix.size_bytes()));
    });
  }

  ~SoundOut() {
    audio_.setSink({});
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool on() const { return device_ != 0; }

 private:
  static void silent() { std::fprintf(stderr, "duel: no sound device, playing silently\n"); }
  Audio& audio_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
};

// Fills `out` with the frame's input; `stale` is set when the window's
// pixels were lost or resized and the whole picture must be shown again.
void pollEvents(Pads& pads, sdl::SdlFrameRenderer& frames, std::vector<InputEvent>& out, bool& stale) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.type = InputEvent::Type::Quit;
          out.push_back(e);
        }
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_RESTORED)
          stale = true;
        // A new size is a new surface: nothing of the last frame is in it.
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) frames.forgetShown();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (ev.key.repeat) break;
        Key k = keyFor(ev.key.keysym.scancode);
        if (k == Key::None) break;
        out.push_back(ev.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
        break;
      }
      case SDL_MOUSEMOTION: {
        // With a logical size set, SDL already reports mouse positions in it.
        e.type = InputEvent::Type::MouseMove;
        e.x = ev.motion.x;
        e.y = ev.motion.y;
        out.push_back(e);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!mouseButtonFor(ev.button.button, e.mouse)) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        e.x = ev.button.x;
        e.y = ev.button.y;
        out.push_back(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        pads.added(ev.cdevice.which, out);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        pads.removed(ev.cdevice.which, out);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        int slot = pads.slotOf(ev.cbutton.which);
        int b = indexOf(kPadButtons, ev.cbutton.button);
        if (slot < 0 || b < 0) break;
        e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
        e.slot = slot;
        e.button = static_cast<PadButton>(b);
        out.push_back(e);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        int slot = pads.slotOf(ev.caxis.which);
        int a = indexOf(kPadAxes, ev.caxis.axis);
        if (slot < 0 || a < 0) break;
        e.type = InputEvent::Type::PadAxisMove;
        e.slot = slot;
        e.axis = static_cast<PadAxis>(a);
        e.value = std::clamp(ev.caxis.value / 32767.0, -1.0, 1.0);
        out.push_back(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL's renderer has already turned the window fractions into
        // fractions of the letterboxed 1280 x 720 area (as it does for the mouse).
        e.type = ev.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                           : InputEvent::Type::TouchMove;
        e.finger = static_cast<std::int64_t>(ev.tfinger.fingerId);
        e.x = std::clamp(static_cast<double>(ev.tfinger.x), 0.0, 1.0);
        e.y = std::clamp(static_cast<double>(ev.tfinger.y), 0.0, 1.0);
        out.push_back(e);
        break;
      }
      case SDL_RENDER_DEVICE_RESET:
        frames.dropTextures();
        stale = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        frames.forgetShown();
        stale = true;
        break;
      default:
        break;
    }
  }
}

bool hintSet(const char* name) {
  const char* v = SDL_GetHint(name);
  return v && *v;
}

// The name of the OpenGL implementation behind an OpenGL renderer (its
// context is current right after creation); empty for other renderers.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// OpenGL implementations that rasterise on the CPU: through them every frame
// costs several times what SDL's own software drawing does.
bool drawsOnCpu(const std::string& glName) {
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (glName.find(soft) != std::string::npos) return true;
  return false;
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
  // Straight to the window's own pixels: the default would hand every frame to
  // OpenGL again to put it on screen.
  if (!hintSet(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Whether the machine has a graphics device at all. Without one OpenGL can
// only rasterise on the CPU, and merely loading it costs tens of megabytes.
bool graphicsDevicePresent() {
#ifdef __linux__
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  if (!hintSet(SDL_HINT_RENDER_DRIVER) && !graphicsDevicePresent()) {
    if (SDL_Renderer* soft = softwareRenderer(window)) return soft;
  }
  // No vsync: the frame clock below paces the game whatever the display does.
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) return softwareRenderer(window);
  // A renderer asked for by name is kept whatever it runs on.
  if (hintSet(SDL_HINT_RENDER_DRIVER)) return r;
  const std::string glName = glRendererName(r);
  if (!drawsOnCpu(glName)) return r;
  SDL_DestroyRenderer(r);
  if (SDL_Renderer* soft = softwareRenderer(window)) {
    std::fprintf(stderr, "duel: OpenGL here is %s, which draws on the CPU: drawing in software instead\n",
                 glName.c_str());
    return soft;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

// Video drivers that show nothing: SDL falls back on them when no display answers.
bool invisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
                  std::strcmp(name, "evdev") == 0);
}

}  // namespace

FrameClock::FrameClock(int framesPerSecond, Clock::time_point start)
    : fps_(framesPerSecond > 0 ? framesPerSecond : kFramesPerSecond), origin_(start) {}

FrameClock::Clock::time_point FrameClock::at(std::uint64_t frame) const {
  // Whole frames from the origin, so rounding never piles up.
  const auto ns = std::chrono::nanoseconds(static_cast<std::int64_t>(frame * 1000000000ULL / static_cast<unsigned>(fps_)));
  return origin_ + std::chrono::duration_cast<Clock::duration>(ns);
}

FrameClock::Clock::time_point FrameClock::next(Clock::time_point now) {
  ++frame_;
  Clock::time_point deadline = at(frame_);
  if (now > deadline + 4 * (at(1) - at(0))) {
    origin_ = now;
    frame_ = 0;
    ++restarts_;
    deadline = now;
  }
  return deadline;
}

struct GameWindow::Parts {
  explicit Parts(Engine& e) : engine(e) {}
  ~Parts() {
    frames.reset();
    pads.reset();
    if (warmer.joinable()) {
      stopWarming = true;
      engine.sprites().wakeWaiting();
      warmer.join();
    }
    if (renderer) {
      engine.urls().setHandler({});
      SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    sound.reset();
    if (sdlUp) SDL_Quit();
  }

  Engine& engine;
  bool sdlUp = false;
  // Sound on its own: a device that fails must not take the picture with it.
  std::unique_ptr<SoundOut> sound;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererName;
  std::atomic<bool> stopWarming{false};
  // Images drawn ahead and never shown, kept at most: about two fights' worth of fighters.
  AheadDrawer ahead{engine.sprites(), 1200};
  std::thread warmer;
  std::unique_ptr<Pads> pads;
  std::unique_ptr<sdl::SdlFrameRenderer> frames;
  std::vector<InputEvent> events;
  DisplayList shown;
  int shownW = 0, shownH = 0;
  bool stale = true;
  bool drawn = false;
};

GameWindow::GameWindow(Engine& engine, const WindowOptions& options) : parts_(std::make_unique<Parts>(engine)) {
  Parts& p = *parts_;
  // With a driver named, the player chose it (an offscreen one for a recording, say).
  const bool driverChosen = hintSet(SDL_HINT_VIDEODRIVER);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    // Gamepads are optional; the picture is not.
    std::string why = SDL_GetError();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "duel: no display is available: %s\n", SDL_GetError());
      return;
    }
    std::fprintf(stderr, "duel: gamepads unavailable: %s\n", why.c_str());
  }
  p.sdlUp = true;
  if (!driverChosen && invisibleDriver(SDL_GetCurrentVideoDriver())) {
    // Without this the game would run on, unseen, for ever.
    std::fprintf(stderr,
                 "duel: no display is available (none answered at DISPLAY or WAYLAND_DISPLAY); "
                 "set SDL_VIDEODRIVER to run without one\n");
    return;
  }
  p.sound = std::make_unique<SoundOut>(engine.audio());
  p.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                              kWindowHeight, SDL_WINDOW_RESIZABLE);
  p.renderer = p.window ? makeRenderer(p.window) : nullptr;
  if (!p.window || !p.renderer) {
    std::fprintf(stderr, "duel: cannot open the window: %s\n", SDL_GetError());
    return;
  }
  SDL_RenderSetLogicalSize(p.renderer, kWindowWidth, kWindowHeight);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(p.renderer, &info);
  p.rendererName = info.name ? info.name : "unknown";
  engine.urls().setHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

  // Draws the large pictures (stage backgrounds, full-screen veils) ahead on
  // another thread, so that entering a fight does not stall on its stage;
  // then, fight after fight, the fighters' poses while the fight begins, so
  // that no move is drawn the first time it is shown.
  p.warmer = std::thread([&engine, &ahead = p.ahead, &stop = p.stopWarming] {
    for (SpriteId id : engine.sprites().largerThan(256 * 256)) {
      for (int i = 0; i < engine.sprites().get(id).imageCount && !stop; ++i) engine.sprites().warmImage(id, i);
      if (stop) break;
    }
    while (!stop) ahead.drawNext(std::chrono::hours(1), &stop);
  });
  p.pads = std::make_unique<Pads>();
  p.frames = std::make_unique<sdl::SdlFrameRenderer>(p.renderer, engine.sprites(), engine.fonts(), kWindowWidth,
                                                     kWindowHeight, nullptr);
  // Pixels live in the textures only; the sprite store draws again if asked.
  p.frames->setReleaseUploadedImages(true);
}

GameWindow::~GameWindow() = default;

bool GameWindow::open() const { return parts_->frames != nullptr; }

void GameWindow::invalidate() { parts_->stale = true; }

bool GameWindow::frame(std::span<const InputEvent> extra) {
  Parts& p = *parts_;
  if (!p.frames) return false;
  p.events.clear();
  pollEvents(*p.pads, *p.frames, p.events, p.stale);
  p.events.insert(p.events.end(), extra.begin(), extra.end());
  p.ahead.trim();
  p.engine.frame(p.events);

  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(p.renderer, &ow, &oh);
  // A picture like the one on screen is not drawn again: a still screen
  // costs next to nothing.
  bool drew = false;
  if (p.stale || ow != p.shownW || oh != p.shownH || !(p.engine.display() == p.shown)) {
    p.frames->setOutputScale(
        std::min(static_cast<double>(ow) / kWindowWidth, static_cast<double>(oh) / kWindowHeight));
    p.frames->render(p.engine.display());
    const std::vector<SDL_Rect>& changed = p.frames->changed();
    if (p.stale || !p.frames->drewPart()) {
      SDL_RenderPresent(p.renderer);
    } else if (!changed.empty()) {
      // Only what was drawn again goes to the screen; the rest is there.
      SDL_RenderFlush(p.renderer);
      SDL_UpdateWindowSurfaceRects(p.window, changed.data(), static_cast<int>(changed.size()));
    }
    p.shown = p.engine.display();
    p.shownW = ow;
    p.shownH = oh;
    p.stale = false;
    drew = true;
  }
  if (!p.drawn) {
    p.drawn = true;
    std::fprintf(stderr, "duel: first frame drawn (%s)\n", p.rendererName.c_str());
    // Made once the player sees the game, long before the fight music is asked for.
    if (p.sound->on()) p.engine.sounds().makeAhead();
  }
  return drew;
}

int runWindow(Engine& engine, const WindowOptions& options) {
  GameWindow window(engine, options);
  if (!window.open()) return 1;
  FrameClock clock(kFramesPerSecond, FrameClock::Clock::now());
  while (!engine.quitRequested()) {
    window.frame();
    std::this_thread::sleep_until(clock.next(FrameClock::Clock::now()));
  }
  return 0;
}

}  // namespace eng
