/*
 * Measures an engine frame with movement, an explicit placement query and collision dispatch, but
 * no drawing. Two runners patrol a row of overlapping rocks, and their contact count is read after
 * the loop.
 */
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class BRock : public eng::Object<BRock> {
 public:
  static constexpr const char* kTypeName = "bench.Rock";
};

class BRunner : public eng::Object<BRunner> {
 public:
  static constexpr const char* kTypeName = "bench.Runner";
  int touches = 0;
  void onStep() override {
    x += dir * 3;
    // Turns after overshooting: a runner reaching 1152 flips, and its next step to 1149 is back
    // inside.
    if (x < 50 || x > 1150) dir = -dir;
    // The result is dropped because only the query's cost matters; contacts are counted in hit.
    engine().placeMeeting(*this, x, y + 10, eng::typeOf<BRock>());
  }
  static void declare(eng::ObjectType& t) { eng::collide(t, &BRunner::hit); }
  void hit(BRock&) { ++touches; }
  double dir = 1;
};

// One headless frame: 2 moving instances and 50 others they collide with.
void BM_HeadlessFrame(benchmark::State& state) {
  eng::Engine e;
  eng::SpriteDef d;
  d.name = "b_box";
  d.width = 32;
  d.height = 32;
  d.originX = 16;
  d.originY = 16;
  d.masks = {eng::MaskRect{-16, -16, 16, 16}};
  eng::SpriteId box = e.sprites().add(d);
  eng::RoomDef r;
  r.name = "bench";
  r.width = 1200;
  r.height = 400;
  // Captures the sprite id by value, since this code runs after the room is added.
  r.creationCode = [box](eng::Engine& en) {
    for (int i = 0; i < 50; ++i) en.create<BRock>(24.0 * i, 200 + (i % 3) * 10).setSprite(box);
    en.create<BRunner>(100, 200).setSprite(box);
    en.create<BRunner>(900, 205).setSprite(box);
  };
  e.addRoom(r);
  e.start();
  for (auto _ : state) e.frame({});
  benchmark::DoNotOptimize(e.first<BRunner>()->touches);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
