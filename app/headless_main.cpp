// Development tool: runs the game without a window from a scripted input stream.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "match/direct_fight.h"
#include "platform/headless.h"
#include "shell/game.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: duel-headless --frames N [--seed S] [--input FILE] [--trace FILE]\n"
               "                     [--shots DIR --shot-every K]\n"
               "                     [--fight P1 P2 [--stage S] [--tournament]]\n"
               "  --fight goes from start-up straight into a fight of fighter numbers P1\n"
               "  (0-15) and P2 (16-39); with --tournament P2 is ignored and the list decides.\n");
  return 2;
}

bool number(const char* s, unsigned long long& out) {
  char* end = nullptr;
  out = std::strtoull(s, &end, 10);
  return end && *end == '\0' && end != s;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long frames = 0, seed = 1, every = 0;
  std::string input, trace, shots;
  bool fight = false;
  duel::DirectFight direct;
  unsigned long long p1 = 0, p2 = 0, stage = 0;
  bool fightOptions = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--frames") {
      if (!(v = value()) || !number(v, frames)) return usage();
    } else if (a == "--seed") {
      if (!(v = value()) || !number(v, seed)) return usage();
    } else if (a == "--shot-every") {
      if (!(v = value()) || !number(v, every) || every == 0) return usage();
    } else if (a == "--input") {
      if (!(v = value())) return usage();
      input = v;
    } else if (a == "--trace") {
      if (!(v = value())) return usage();
      trace = v;
    } else if (a == "--fight") {
      const char* w = nullptr;
      if (!(v = value()) || !number(v, p1) || !(w = value()) || !number(w, p2)) return usage();
      fight = true;
    } else if (a == "--stage") {
      if (!(v = value()) || !number(v, stage)) return usage();
      fightOptions = true;
    } else if (a == "--tournament") {
      direct.tournament = true;
      fightOptions = true;
    } else if (a == "--shots") {
      if (!(v = value())) return usage();
      shots = v;
    } else {
      return usage();
    }
  }
  if (frames == 0 || (fightOptions && !fight)) return usage();
  if (!shots.empty() && every == 0) every = 1;

  std::vector<eng::ScriptEvent> script;
  if (!input.empty()) {
    std::ifstream in(input);
    if (!in) {
      std::fprintf(stderr, "duel-headless: cannot read %s\n", input.c_str());
      return 1;
    }
    std::string error;
    if (!eng::parseScript(in, script, error)) {
      std::fprintf(stderr, "duel-headless: %s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
  }
  std::ofstream traceFile;
  eng::HeadlessRunner runner(duel::setupGame, seed);
  duel::reportEmptyMoveSlots();
  runner.addScript(script);
  if (!trace.empty()) {
    traceFile.open(trace);
    if (!traceFile) {
      std::fprintf(stderr, "duel-headless: cannot write %s\n", trace.c_str());
      return 1;
    }
    runner.setTraceOutput(&traceFile);
  }
  if (!shots.empty()) runner.setShots(shots, static_cast<int>(every));
  if (fight) {
    auto small = [](unsigned long long n) { return static_cast<int>(n > 1000 ? 1000 : n); };
    direct.playerOne = duel::FighterNumber(small(p1));
    direct.opponent = duel::FighterNumber(small(p2));
    direct.stage = small(stage);
    if (std::string problem = duel::directFightProblem(direct); !problem.empty()) {
      std::fprintf(stderr, "duel-headless: --fight: %s\n", problem.c_str());
      return 2;
    }
    // Start-up first, as in play, then straight into the fight.
    runner.step();
    --frames;
    duel::enterFightDirectly(runner.engine(), direct);
  }
  runner.run(frames);
  return 0;
}
