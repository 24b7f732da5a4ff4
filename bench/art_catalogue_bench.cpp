// Start-up cost of the whole catalogue on a fresh engine: every sprite's
// metadata and every sound's length (sounds are made on first need).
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

// Every sound and the fight music, one after another: the work the window
// hands to its sound-making threads once the first frame is up.
static void BM_MakeEverySound(benchmark::State& state) {
  for (auto _ : state)
    for (const art::SoundInfo& info : art::soundList()) benchmark::DoNotOptimize(art::makeSound(info.name).samples.size());
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond)->Iterations(5);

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
