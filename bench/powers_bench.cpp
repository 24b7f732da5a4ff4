#include <benchmark/benchmark.h>

#include "app/game.h"
#include "arena/rooms.h"
#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "player_one/slots.h"

namespace {

// One headless logic frame of a fight with two held beams and their trails in
// play, one per side, flying past each other at different heights: player
// one's own first special, and the opponent held in its special-1 hold with a
// head made directly. Both are fired anew whenever either beam is gone, and
// the fight starts afresh every few volleys: flashes and trails left by one
// volley live on while the next is in play, so without the fresh start the
// cost per frame would grow with the length of the run.
void BM_TwoHeldBeamsFrame(benchmark::State& state) {
  eng::HeadlessRunner runner(duel::setupGame, 5);
  runner.step();
  eng::Engine& e = runner.engine();
  auto fightFresh = [&] {
    duel::enterFightDirectly(e, duel::DirectFight{duel::FighterNumber(0), duel::FighterNumber(24), 2});
    runner.step();
    duel::referee(e)->introCount = duel::kIntroFrames;
    duel::setCameraMode(e, duel::CameraMode::Fight);
    runner.run(10);
  };
  auto fire = [&] {
    duel::objPlayer1& p1 = *duel::playerOne(e);
    duel::objPlayer2& p2 = *duel::opponent(e);
    p1.ki = 300;
    p2.hp = 100;
    p1.hp = 100;
    p1.state = p1.form0special1;
    // The opponent's beam flies left, well above player one's.
    auto& head = static_cast<duel::SpecialHead&>(e.create(duel::specialHeadType(duel::Side::Opponent, 1), p2.x - 165, p2.y - 150));
    head.setSpriteWithRate(e.sprites().require("drask5"));
    head.hspeed = -25;
    head.aura = e.sprites().require("draskTrailLeft");
    p2.state = duel::states::EnemyState_Special1Hold;
  };
  auto bothInPlay = [&] {
    return duel::pairHeadExists(e, duel::Side::PlayerOne, 1) && duel::pairHeadExists(e, duel::Side::Opponent, 1);
  };
  constexpr int kVolleysPerFight = 8;
  fightFresh();
  fire();
  std::uint64_t frames = 0;
  int volleys = 0;
  for (auto _ : state) {
    runner.step();
    ++frames;
    // Casting: player one's beam is not out yet for the first frames of each round.
    if (frames > 40 && !bothInPlay()) {
      state.PauseTiming();
      if (++volleys == kVolleysPerFight || e.room() != duel::rooms::Fight_LocalVS) {
        fightFresh();
        volleys = 0;
      }
      fire();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["instances"] = static_cast<double>(e.instances().size());
}
BENCHMARK(BM_TwoHeldBeamsFrame);

}  // namespace
