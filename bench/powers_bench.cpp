#include <benchmark/benchmark.h>

#include "tools/screens.h"

namespace {

// One headless logic frame of a fight with two held beams and their trails in
// play, one per side (see BeamsInTheAir). The fight starts afresh every few
// volleys, so that the cost per frame does not grow with the length of the run.
void BM_TwoHeldBeamsFrame(benchmark::State& state) {
  bench::Screen s(5);
  bench::BeamsInTheAir beams(s, 8);
  for (auto _ : state) {
    s.runner.step();
    if (beams.volleyOver()) {
      state.PauseTiming();
      beams.fireAgain();
      state.ResumeTiming();
    }
  }
  state.counters["instances"] = static_cast<double>(s.engine().instances().size());
}
BENCHMARK(BM_TwoHeldBeamsFrame);

}  // namespace
