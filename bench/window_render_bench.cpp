#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "arena/rooms.h"
#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "platform/render.h"

// CPU per drawn frame of the real screens at the window's size, through the
// same drawing code and SDL software renderer the window falls back on. The
// game steps between measured frames (not counted), so animation, text and
// effects change as in play.

namespace {

struct Screen {
  explicit Screen(std::uint64_t seed) : runner(duel::setupGame, seed) { runner.step(); }

  eng::Engine& engine() { return runner.engine(); }

  void enter(eng::RoomId room) {
    engine().gotoRoom(room);
    runner.step();
  }

  // Steps untimed, then draws timed.
  void measure(benchmark::State& state, const std::function<void()>& between = {}) {
    auto renderer = eng::makeSoftwareRenderer(engine().sprites(), engine().fonts(), eng::kWindowWidth,
                                              eng::kWindowHeight);
    // Pictures are drawn and uploaded on first sight: not what a frame costs.
    for (int i = 0; i < 3; ++i) {
      runner.step();
      renderer->render(engine().display());
    }
    for (auto _ : state) {
      state.PauseTiming();
      if (between) between();
      runner.step();
      state.ResumeTiming();
      renderer->render(engine().display());
    }
    state.counters["commands"] = static_cast<double>(engine().display().room.cmds.size() +
                                                     engine().display().gui.cmds.size() +
                                                     engine().display().screen.cmds.size());
  }

  eng::HeadlessRunner runner;
};

void BM_RenderMainMenu(benchmark::State& state) {
  Screen s(1);
  s.enter(duel::rooms::MainMenu);
  s.measure(state);
}
BENCHMARK(BM_RenderMainMenu)->Unit(benchmark::kMillisecond);

void BM_RenderSelectionScreen(benchmark::State& state) {
  Screen s(2);
  s.enter(duel::rooms::Character_Select_LocalVS);
  // The pointer wandering over the faces, so the highlight moves.
  std::uint64_t n = 0;
  s.measure(state, [&] {
    ++n;
    s.runner.mouseMove(static_cast<double>(200 + (n * 7) % 880), static_cast<double>(300 + (n * 3) % 200));
  });
}
BENCHMARK(BM_RenderSelectionScreen)->Unit(benchmark::kMillisecond);

// A fight with both sides' beams in the air: player one's own first special
// and the opponent held in its special-1 hold, fired anew whenever either is gone.
void BM_RenderFightMidSpecial(benchmark::State& state) {
  Screen s(5);
  eng::Engine& e = s.engine();
  auto fightFresh = [&] {
    duel::enterFightDirectly(e, duel::DirectFight{duel::FighterNumber(0), duel::FighterNumber(24), 2});
    s.runner.step();
    duel::referee(e)->introCount = duel::kIntroFrames;
    duel::setCameraMode(e, duel::CameraMode::Fight);
    s.runner.run(10);
  };
  auto fire = [&] {
    duel::objPlayer1& p1 = *duel::playerOne(e);
    duel::objPlayer2& p2 = *duel::opponent(e);
    p1.ki = 300;
    p1.hp = 100;
    p2.hp = 100;
    p1.state = p1.form0special1;
    auto& head = static_cast<duel::SpecialHead&>(
        e.create(duel::specialHeadType(duel::Side::Opponent, 1), p2.x - 165, p2.y - 150));
    head.setSpriteWithRate(e.sprites().require("drask5"));
    head.hspeed = -25;
    head.aura = e.sprites().require("draskTrailLeft");
    p2.state = duel::states::EnemyState_Special1Hold;
  };
  fightFresh();
  fire();
  std::uint64_t frames = 0;
  s.measure(state, [&] {
    ++frames;
    const bool both = duel::pairHeadExists(e, duel::Side::PlayerOne, 1) &&
                      duel::pairHeadExists(e, duel::Side::Opponent, 1);
    if (frames > 40 && !both) {
      if (e.room() != duel::rooms::Fight_LocalVS) fightFresh();
      fire();
      frames = 0;
    }
  });
  state.counters["instances"] = static_cast<double>(e.instances().size());
}
BENCHMARK(BM_RenderFightMidSpecial)->Unit(benchmark::kMillisecond);

// What the window does on a frame whose picture did not change: compare it
// with the one on screen and draw nothing.
void BM_StillFrameCheck(benchmark::State& state) {
  Screen s(1);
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
