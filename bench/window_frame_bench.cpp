#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "bench/window_screens.h"
#include "platform/window.h"

// CPU per shown frame of the game's own window: its whole frame (the devices'
// events, the logic, the drawing and putting the picture on screen), every
// thread of the process counted, on the display DISPLAY names. Run under Xvfb
// (bench/window_cpu.sh) for figures that do not depend on a desktop; without
// a display these are skipped. Every frame is drawn, still screens too (as
// when the window is uncovered). /paced:1 runs keep the window's pace of 30
// frames a second, as in play, where each frame starts with caches the sleep
// has let go cold; /paced:0 runs frames back to back.

namespace {

// Frames measured per screen: twenty seconds of play, the same ones every run.
constexpr int kFrames = 600;
// Frames before them, in which pictures are drawn and uploaded on first sight.
constexpr int kFirstSight = 60;

long pageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Events for frame n of the measured run.
using Input = std::function<void(std::uint64_t n, std::vector<eng::InputEvent>& out)>;

eng::InputEvent pointerAt(double x, double y) {
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

void measureWindow(benchmark::State& state, bench::Screen& s, const Input& input = {},
                   const std::function<void()>& between = {}) {
  eng::Engine& e = s.engine();
  // The large pictures the window draws ahead on a thread of its own, drawn
  // now: that thread must have nothing left to do while frames are timed.
  for (eng::SpriteId id : e.sprites().largerThan(256 * 256))
    for (int i = 0; i < e.sprites().get(id).imageCount; ++i) e.sprites().warmImage(id, i);
  eng::GameWindow window(e, eng::WindowOptions{});
  if (!window.open()) {
    state.SkipWithError("no display to open the window on (run under Xvfb: bench/window_cpu.sh)");
    return;
  }
  std::vector<eng::InputEvent> events;
  std::uint64_t n = 0;
  std::uint64_t shown = 0;
  auto frame = [&] {
    if (between) between();
    events.clear();
    if (input) input(++n, events);
    window.invalidate();
    if (window.frame(events)) ++shown;
  };
  for (int i = 0; i < kFirstSight; ++i) frame();
  shown = 0;
  const bool paced = state.range(0) != 0;
  eng::FrameClock clock(eng::kFramesPerSecond, eng::FrameClock::Clock::now());
  const long faults = pageFaults();
  const double start = processCpuSeconds();
  for (auto _ : state) {
    frame();
    if (paced) std::this_thread::sleep_until(clock.next(eng::FrameClock::Clock::now()));
  }
  const double cpu = processCpuSeconds() - start;
  // Memory taken from the system and given back frame after frame shows here.
  state.counters["faults_per_shown"] =
      shown > 0 ? static_cast<double>(pageFaults() - faults) / static_cast<double>(shown) : 0.0;
  state.counters["shown"] = static_cast<double>(shown);
  state.counters["ms_per_shown"] = shown > 0 ? cpu * 1e3 / static_cast<double>(shown) : 0.0;
}

void windowRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("paced")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}

// The pointer going up and down over the three buttons.
void BM_WindowMainMenu(benchmark::State& state) {
  bench::Screen s(1);
  s.enter(duel::rooms::MainMenu);
  measureWindow(state, s, [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    out.push_back(pointerAt(640, static_cast<double>(250 + (n * 11) % 300)));
  });
}
BENCHMARK(BM_WindowMainMenu)->Apply(windowRuns);

// The pointer wandering over the faces.
void measureSelection(benchmark::State& state, std::uint64_t seed, eng::RoomId room) {
  bench::Screen s(seed);
  s.enter(room);
  measureWindow(state, s, [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    const auto [x, y] = bench::wanderOverFaces(n);
    out.push_back(pointerAt(x, y));
  });
}

void BM_WindowSelectionScreen(benchmark::State& state) {
  measureSelection(state, 2, duel::rooms::Character_Select_LocalVS);
}
BENCHMARK(BM_WindowSelectionScreen)->Apply(windowRuns);

void BM_WindowTournamentSelection(benchmark::State& state) {
  measureSelection(state, 3, duel::rooms::Character_Select_Tournament);
}
BENCHMARK(BM_WindowTournamentSelection)->Apply(windowRuns);

// The names rolling up.
void BM_WindowCredits(benchmark::State& state) {
  bench::Screen s(4);
  s.enter(duel::rooms::Credits);
  measureWindow(state, s);
}
BENCHMARK(BM_WindowCredits)->Apply(windowRuns);

// A fight paused by player one, the pointer over the two buttons.
void BM_WindowPause(benchmark::State& state) {
  bench::Screen s(5);
  bench::enterFight(s, duel::DirectFight{duel::FighterNumber(3), duel::FighterNumber(30), 1});
  s.runner.keyDown(eng::Key::Escape);
  s.runner.step();
  s.runner.keyUp(eng::Key::Escape);
  s.runner.run(2);
  measureWindow(state, s, [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    out.push_back(pointerAt(640, static_cast<double>(320 + (n * 13) % 180)));
  });
  state.counters["paused"] = s.engine().room() == duel::rooms::PauseMenu ? 1 : 0;
}
BENCHMARK(BM_WindowPause)->Apply(windowRuns);

// A fight with the HUD and the touch overlay, player one walking in, striking
// and throwing blasts in a three-second round.
void BM_WindowFight(benchmark::State& state) {
  bench::Screen s(6);
  bench::enterFight(s, duel::DirectFight{duel::FighterNumber(7), duel::FighterNumber(36), 4});
  measureWindow(state, s, [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    struct Beat {
      int at;
      eng::Key key;
      bool down;
    };
    static constexpr Beat kRound[] = {
        {0, eng::Key::D, true},  {20, eng::Key::D, false}, {25, eng::Key::R, true}, {26, eng::Key::R, false},
        {35, eng::Key::R, true}, {36, eng::Key::R, false}, {45, eng::Key::F, true}, {46, eng::Key::F, false},
        {55, eng::Key::A, true}, {70, eng::Key::A, false}, {75, eng::Key::F, true}, {76, eng::Key::F, false},
    };
    const int at = static_cast<int>(n % 90);
    for (const Beat& b : kRound)
      if (b.at == at) out.push_back(b.down ? eng::InputEvent::keyDown(b.key) : eng::InputEvent::keyUp(b.key));
  });
}
BENCHMARK(BM_WindowFight)->Apply(windowRuns);

// Both sides' beams in the air with their trails and the screen flash.
void BM_WindowFightMidSpecial(benchmark::State& state) {
  bench::Screen s(7);
  bench::BeamsInTheAir beams(s);
  measureWindow(state, s, {}, [&] { beams.next(); });
}
BENCHMARK(BM_WindowFightMidSpecial)->Apply(windowRuns);

}  // namespace
