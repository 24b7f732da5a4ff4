#include <benchmark/benchmark.h>

#include <array>

#include "app/game.h"
#include "arena/rooms.h"
#include "fighter/record.h"
#include "match/direct_fight.h"
#include "platform/headless.h"

namespace {

// Player one's part of a scripted round, one entry per key change.
struct KeyChange {
  int frame;  // within the round
  eng::Key key;
  bool down;
};

// A round of 150 frames: a held first special, a walk in with attacks and
// blasts, a second special, a jump and a retreat.
constexpr std::array kRound{
    KeyChange{0, eng::Key::Z, true},   KeyChange{45, eng::Key::Z, false}, KeyChange{50, eng::Key::D, true},
    KeyChange{55, eng::Key::R, true},  KeyChange{56, eng::Key::R, false}, KeyChange{60, eng::Key::R, true},
    KeyChange{61, eng::Key::R, false}, KeyChange{66, eng::Key::F, true},  KeyChange{80, eng::Key::F, false},
    KeyChange{82, eng::Key::D, false}, KeyChange{85, eng::Key::X, true},  KeyChange{120, eng::Key::X, false},
    KeyChange{122, eng::Key::W, true}, KeyChange{124, eng::Key::W, false}, KeyChange{126, eng::Key::A, true},
    KeyChange{140, eng::Key::A, false},
};
constexpr int kRoundFrames = 150;
// Each fight runs this long before the next pairing starts: long enough for
// trails and effects to build up as they do in play.
constexpr int kFightFrames = 20 * eng::kFramesPerSecond;

// One headless logic frame of whole fights: player one plays the scripted
// rounds, the computer opponent decides for itself, and both are kept at full
// ki so that specials with held beams, trails and clashes keep coming. Every
// fight has the same length, so the cost per frame does not depend on how
// long the benchmark runs. The pairings cycle through player one's fighters
// and the opponents.
void BM_WholeFightFrame(benchmark::State& state) {
  eng::HeadlessRunner runner(duel::setupGame, 7);
  runner.step();
  eng::Engine& e = runner.engine();
  int pairing = 0;
  int frame = 0;
  auto fresh = [&] {
    for (eng::Key k : {eng::Key::Z, eng::Key::X, eng::Key::D, eng::Key::A, eng::Key::R, eng::Key::F, eng::Key::W})
      runner.keyUp(k);
    const duel::DirectFight pick{duel::FighterNumber(pairing % 16), duel::FighterNumber(24 + pairing % 16),
                                 pairing % 7};
    duel::enterFightDirectly(e, pick);
    runner.step();
    ++pairing;
    frame = 0;
  };
  fresh();
  std::uint64_t frames = 0, instances = 0;
  for (auto _ : state) {
    if (frame == kFightFrames || e.room() != duel::rooms::Fight_LocalVS) {
      state.PauseTiming();
      fresh();
      state.ResumeTiming();
    }
    const int inRound = frame % kRoundFrames;
    for (const KeyChange& c : kRound)
      if (c.frame == inRound) c.down ? runner.keyDown(c.key) : runner.keyUp(c.key);
    if (duel::objPlayer1* p = duel::playerOne(e)) p->ki = 300;
    if (duel::objPlayer2* o = duel::opponent(e)) o->ki = 300;
    runner.step();
    ++frame;
    ++frames;
    instances += e.instances().size();
  }
  state.counters["instances"] = frames ? static_cast<double>(instances) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_WholeFightFrame);

}  // namespace
