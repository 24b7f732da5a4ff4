#include <benchmark/benchmark.h>

#include "art/fighters.h"

namespace {

void BM_InstallFighterArt(benchmark::State& state) {
  for (auto _ : state) {
    eng::Sprites sprites;
    art::installFighterArt(sprites);
    benchmark::DoNotOptimize(sprites.count());
  }
}
BENCHMARK(BM_InstallFighterArt)->Unit(benchmark::kMillisecond);

// Every image of one form tag, as the contact sheet or a first fight draws them.
void BM_RenderFormTag(benchmark::State& state) {
  eng::Sprites sprites;
  art::installFighterArt(sprites);
  std::size_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& name : art::fighterSpriteNames("Fighter1Form0")) {
      const eng::SpriteDef& d = sprites.get(sprites.find(name));
      for (int i = 0; i < d.imageCount; ++i) pixels += d.render(i).pixels.size();
    }
  }
  benchmark::DoNotOptimize(pixels);
}
BENCHMARK(BM_RenderFormTag)->Unit(benchmark::kMillisecond);

}  // namespace
