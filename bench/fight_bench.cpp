#include <benchmark/benchmark.h>

#include "app/game.h"
#include "arena/rooms.h"
#include "fighter/hitting.h"
#include "match/direct_fight.h"
#include "platform/headless.h"

namespace {

// One headless logic frame of a real fight: player one walking and firing
// blasts, the computer opponent deciding, approaching and firing back, and a
// lingering hitbox of player one's (the opponent side's two go after their
// life). A fight that ends starts again.
void BM_FightFrame(benchmark::State& state) {
  eng::HeadlessRunner runner(duel::setupGame, 3);
  runner.step();
  auto start = [&] {
    duel::enterFightDirectly(runner.engine(), duel::DirectFight{duel::FighterNumber(0), duel::FighterNumber(24), 2});
    runner.step();
    eng::Engine& e = runner.engine();
    const eng::SpriteId shape = e.sprites().require("Fighter1Form0Hitbox1");
    duel::createHitbox(e, duel::HitKind::objHitbox4, 200, 700, shape, 0.3, 1);
    duel::createHitbox(e, duel::HitKind::objHitbox1, 1600, 700, shape, 0.3, 1);
    duel::createHitbox(e, duel::HitKind::objPlayer2Hitbox3, 1500, 700, shape, 0.3, 1);
  };
  start();
  runner.keyDown(eng::Key::F);
  std::uint64_t n = 0;
  for (auto _ : state) {
    // Walk back and forth every two seconds, holding the blast key.
    if (n % 60 == 0) runner.keyDown(eng::Key::D);
    if (n % 60 == 30) runner.keyUp(eng::Key::D);
    runner.step();
    if (runner.engine().room() != duel::rooms::Fight_LocalVS) start();
    ++n;
  }
  state.counters["instances"] = static_cast<double>(runner.engine().instances().size());
}
BENCHMARK(BM_FightFrame);

// One headless logic frame of a fight in which both fighters attack: player
// one walks in and presses attack, the opponent walks in and runs its ground
// chains, dash-ins, air chains, charges and transformations. Each fight that
// ends starts again against the next opponent.
void BM_FightFrameBothAttack(benchmark::State& state) {
  eng::HeadlessRunner runner(duel::setupGame, 5);
  runner.step();
  int opponent = 24;
  auto start = [&] {
    duel::enterFightDirectly(runner.engine(),
                             duel::DirectFight{duel::FighterNumber(3), duel::FighterNumber(opponent), opponent % 7});
    runner.step();
    opponent = opponent == 39 ? 24 : opponent + 1;
  };
  start();
  runner.keyDown(eng::Key::D);
  std::uint64_t n = 0;
  for (auto _ : state) {
    // Attack twice a second, a combo press a few frames into each.
    if (n % 15 == 0 || n % 15 == 5) runner.keyDown(eng::Key::R);
    if (n % 15 == 1 || n % 15 == 6) runner.keyUp(eng::Key::R);
    runner.step();
    if (runner.engine().room() != duel::rooms::Fight_LocalVS) start();
    ++n;
  }
  state.counters["instances"] = static_cast<double>(runner.engine().instances().size());
}
BENCHMARK(BM_FightFrameBothAttack);

}  // namespace
