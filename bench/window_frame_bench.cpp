#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "tools/screens.h"
#include "platform/window.h"

// CPU per shown frame of the game's own window: its whole frame (the devices'
// events, the logic, the drawing and putting the picture on screen), every
// thread of the process counted, on the display DISPLAY names. Run under Xvfb
// (bench/window_cpu.sh) for figures that do not depend on a desktop; without
// a display these are skipped. Every frame is put on screen whole, still
// screens too (as when the window is uncovered), though drawn again only
// where it changed. /paced:1 runs keep the window's pace of 30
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

void measureWindow(benchmark::State& state, const bench::ShownScreen& screen) {
  eng::Engine& e = screen.screen->engine();
  const bench::Input& input = screen.input;
  const std::function<void()>& between = screen.before;
  // The large pictures the window draws ahead on a thread of its own, drawn
  // now: that thread must have nothing left to do while frames are timed.
  for (eng::SpriteId id : e.sprites().largerThan(256 * 256))
    for (int i = 0; i < e.sprites().get(id).imageCount; ++i) e.sprites().warmImage(id, i);
  // So are the poses of the fighters in the fight, which it draws while the fight begins.
  eng::AheadDrawer ahead(e.sprites(), 1 << 20);
  while (ahead.drawNext()) {
  }
  // Likewise the sounds, which the window makes ahead on two threads once its
  // first frame is up: made now, once for the whole process.
  for (int i = 0; i < e.sounds().count(); ++i) e.sounds().get(eng::SoundId(i)).samples.values();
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

void BM_WindowMainMenu(benchmark::State& state) { measureWindow(state, bench::mainMenu()); }
BENCHMARK(BM_WindowMainMenu)->Apply(windowRuns);

void BM_WindowSelectionScreen(benchmark::State& state) {
  measureWindow(state, bench::selection(2, duel::rooms::Character_Select_LocalVS));
}
BENCHMARK(BM_WindowSelectionScreen)->Apply(windowRuns);

void BM_WindowTournamentSelection(benchmark::State& state) {
  measureWindow(state, bench::selection(3, duel::rooms::Character_Select_Tournament));
}
BENCHMARK(BM_WindowTournamentSelection)->Apply(windowRuns);

void BM_WindowCredits(benchmark::State& state) { measureWindow(state, bench::credits()); }
BENCHMARK(BM_WindowCredits)->Apply(windowRuns);

void BM_WindowPause(benchmark::State& state) {
  const bench::ShownScreen shown = bench::paused();
  measureWindow(state, shown);
  state.counters["paused"] = shown.screen->engine().room() == duel::rooms::PauseMenu ? 1 : 0;
}
BENCHMARK(BM_WindowPause)->Apply(windowRuns);

void BM_WindowFight(benchmark::State& state) { measureWindow(state, bench::fight()); }
BENCHMARK(BM_WindowFight)->Apply(windowRuns);

void BM_WindowFightMidSpecial(benchmark::State& state) { measureWindow(state, bench::fightMidSpecial()); }
BENCHMARK(BM_WindowFightMidSpecial)->Apply(windowRuns);

}  // namespace
