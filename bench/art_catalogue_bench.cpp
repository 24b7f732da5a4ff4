// Start-up cost of the whole catalogue: every sprite's metadata, every sound
// and the fight music, on a fresh engine.
#include <benchmark/benchmark.h>

#include "art/catalogue.h"

static void BM_InstallWholeCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine;
    art::installArt(engine);
    benchmark::DoNotOptimize(engine.sprites().count());
  }
}
BENCHMARK(BM_InstallWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fight music alone, the largest single piece.
static void BM_MakeFightMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::makeSound(art::kFightMusic).samples.size());
}
BENCHMARK(BM_MakeFightMusic)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing one stage background, which happens on the first frame of a fight.
static void BM_DrawStageBackground(benchmark::State& state) {
  eng::Sprites sprites;
  art::installStageArt(sprites);
  const eng::SpriteDef& def = sprites.get(sprites.find(art::stageBackgroundName(static_cast<int>(state.range(0)))));
  for (auto _ : state) benchmark::DoNotOptimize(def.render(0).pixels.data());
}
BENCHMARK(BM_DrawStageBackground)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
