#pragma once
// A fixed set of whole fights whose state sums are kept in the tests: every
// fighter of both opponent sides, each against a player one of its own, played
// by the same scripted hands. A change that alters no behaviour leaves every
// sum as it was; one that alters behaviour on purpose records them again
// (`make sums`) in the same commit.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "fighter/fighter_types.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tools/soak_plan.h"

namespace sums {

inline constexpr std::uint64_t kFrames = 3000;
inline constexpr std::uint64_t kEvery = 30;
// Every second fight ends with F5 this late, so the restart is in the record too.
inline constexpr std::uint64_t kRestartFrame = 2800;

struct Fight {
  int index = 0;
  int playerOne = 0;
  int opponent = 16;
  int stage = 0;
  std::uint64_t seed = 1;
  bool restarts = false;
};

// The opponents 16 to 39 in order; player one steps through all sixteen.
inline std::vector<Fight> fights() {
  std::vector<Fight> out;
  for (int k = 0; k < 24; ++k)
    out.push_back({k, (k * 5) % 16, 16 + k, k % 7, static_cast<std::uint64_t>(k + 1), k % 2 == 1});
  return out;
}

inline std::string name(const Fight& f) {
  return std::string(duel::fighterTypeName(duel::FighterNumber(f.playerOne))) + "_vs_" +
         std::string(duel::fighterTypeName(duel::FighterNumber(f.opponent)));
}

inline void PrintTo(const Fight& f, std::ostream* os) { *os << name(f); }

// Player one charges, then walks, jumps, chains hits, fires blasts, blocks,
// teleports, transforms and uses both specials; the right key set's keys come
// too (the developer keys of the opponents that have them, and its attacks);
// twice a fight it pauses and clicks Resume.
inline std::string script(const Fight& fight) {
  using eng::Key;
  soak::Rng r(fight.seed * 7919 + 17);
  std::ostringstream out;
  auto tap = [&](std::uint64_t f, Key k, std::uint64_t hold) {
    out << f << " key down " << eng::keyName(k) << '\n' << f + hold << " key up " << eng::keyName(k) << '\n';
  };
  std::uint64_t f = 2;
  tap(f, Key::Y, 150);  // ki for the specials and the transformation
  f += 160;
  const std::uint64_t pauses[] = {900 + fight.seed * 11, 2000 + fight.seed * 7};
  std::size_t nextPause = 0;
  while (f < kFrames - 60) {
    if (nextPause < 2 && f >= pauses[nextPause]) {
      tap(f, Key::Escape, 2);
      out << f + 30 << " mouse move 640 350\n" << f + 30 << " mouse down left\n" << f + 32 << " mouse up left\n";
      f += 40;
      ++nextPause;
      continue;
    }
    switch (r.below(14)) {
      case 0: tap(f, Key::Y, 40 + static_cast<std::uint64_t>(r.below(80))); break;
      case 1: tap(f, Key::Z, 2); break;
      case 2: tap(f, Key::X, 2); break;
      case 3: tap(f, Key::H, 2); break;
      case 4:
        for (int n = 0; n < 5; ++n) tap(f + 5 * static_cast<std::uint64_t>(n), Key::R, 2);
        break;
      case 5:
        tap(f, Key::S, 8);
        tap(f + 2, Key::R, 2);
        break;
      case 6:
        tap(f, Key::W, 3);
        for (int n = 0; n < 3; ++n) tap(f + 6 + 5 * static_cast<std::uint64_t>(n), Key::R, 2);
        break;
      case 7: tap(f, Key::F, 20); break;
      case 8: tap(f, Key::T, 25); break;
      case 9: tap(f, r.below(2) == 0 ? Key::A : Key::D, 10 + static_cast<std::uint64_t>(r.below(30))); break;
      case 10: tap(f, Key::G, 2); break;
      case 11: tap(f, r.below(3) == 0 ? Key::V : (r.below(2) == 0 ? Key::C : Key::B), 2); break;
      case 12: tap(f, r.below(2) == 0 ? Key::J : Key::K, 2); break;
      default: break;  // a moment of rest
    }
    f += 20 + static_cast<std::uint64_t>(r.below(25));
  }
  if (fight.restarts) tap(kRestartFrame, Key::F5, 2);
  return out.str();
}

// The sum of every kEvery-th frame and of the last one, as (frame, sum).
inline std::vector<std::pair<std::uint64_t, std::uint64_t>> run(const Fight& fight) {
  std::istringstream in(script(fight));
  std::vector<eng::ScriptEvent> events;
  std::string error;
  if (!eng::parseScript(in, events, error)) return {};
  eng::HeadlessRunner runner(duel::setupGame, fight.seed);
  runner.setStateSums(true);
  runner.addScript(events);
  runner.step();
  duel::enterFightDirectly(runner.engine(),
                           {duel::FighterNumber(fight.playerOne), duel::FighterNumber(fight.opponent), fight.stage, false});
  std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
  while (runner.frame() < kFrames) {
    const std::uint64_t frame = runner.step();
    if (frame % kEvery == 0 || frame == kFrames) out.emplace_back(frame, runner.drawnSum());
  }
  return out;
}

}  // namespace sums
