#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "tools/screens.h"
#include "platform/render.h"

// CPU per drawn frame of the real screens at the window's size, through the
// same drawing code and SDL software renderer the window falls back on. The
// game steps between measured frames (not counted), so animation, text and
// effects change as in play.

namespace {

// Steps untimed, then draws timed.
void measure(bench::Screen& s, benchmark::State& state, const std::function<void()>& between = {}) {
  eng::Engine& e = s.engine();
  auto renderer = eng::makeSoftwareRenderer(e.sprites(), e.fonts(), eng::kWindowWidth, eng::kWindowHeight);
  // Pictures are drawn and uploaded on first sight: not what a frame costs.
  for (int i = 0; i < 3; ++i) {
    s.runner.step();
    renderer->render(e.display());
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (between) between();
    s.runner.step();
    state.ResumeTiming();
    renderer->render(e.display());
  }
  state.counters["commands"] =
      static_cast<double>(e.display().room.cmds.size() + e.display().gui.cmds.size() + e.display().screen.cmds.size());
}

void BM_RenderMainMenu(benchmark::State& state) {
  bench::Screen s(1);
  s.enter(duel::rooms::MainMenu);
  measure(s, state);
}
BENCHMARK(BM_RenderMainMenu)->Unit(benchmark::kMillisecond);

void BM_RenderSelectionScreen(benchmark::State& state) {
  bench::Screen s(2);
  s.enter(duel::rooms::Character_Select_LocalVS);
  std::uint64_t n = 0;
  measure(s, state, [&] {
    const auto [x, y] = bench::wanderOverFaces(++n);
    s.runner.mouseMove(x, y);
  });
}
BENCHMARK(BM_RenderSelectionScreen)->Unit(benchmark::kMillisecond);

// A fight with both sides' beams in the air and the screen flash.
void BM_RenderFightMidSpecial(benchmark::State& state) {
  bench::Screen s(5);
  bench::BeamsInTheAir beams(s);
  measure(s, state, [&] { beams.next(); });
  state.counters["instances"] = static_cast<double>(s.engine().instances().size());
}
BENCHMARK(BM_RenderFightMidSpecial)->Unit(benchmark::kMillisecond);

// What the window does on a frame whose picture did not change: compare it
// with the one on screen and draw nothing.
void BM_StillFrameCheck(benchmark::State& state) {
  bench::Screen s(1);
  s.enter(duel::rooms::MainMenu);
  s.runner.run(5);
  const eng::DisplayList shown = s.engine().display();
  for (auto _ : state) {
    bool same = s.engine().display() == shown;
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(BM_StillFrameCheck);

}  // namespace
