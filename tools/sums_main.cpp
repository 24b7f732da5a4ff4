// Development tool: plays the fixed fights and writes their state sums in the
// form the replay test reads (make sums writes them into the tests). With
// --script K it prints fight K's input script instead, to replay and look at
// that fight in duel-headless (--fight with the fighters and stage it names).
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sums_plan.h"

int main(int argc, char** argv) {
  const auto all = sums::fights();
  if (argc == 3 && std::string(argv[1]) == "--script") {
    char* end = nullptr;
    const long k = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || k < 0 || k >= static_cast<long>(all.size())) {
      std::fprintf(stderr, "duel-sums: --script takes a fight from 0 to %zu\n", all.size() - 1);
      return 2;
    }
    const sums::Fight& f = all[static_cast<std::size_t>(k)];
    std::printf("# %s: --fight %d %d --stage %d --seed %" PRIu64 " --frames %" PRIu64 "\n%s", sums::name(f).c_str(),
                f.playerOne, f.opponent, f.stage, f.seed, sums::kFrames, sums::script(f).c_str());
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: duel-sums [--script K]\n");
    return 2;
  }
  std::printf("# State sums of the fixed fights, every %" PRIu64 "th frame and the last (make sums records them).\n",
              sums::kEvery);
  for (const sums::Fight& fight : all) {
    const auto frames = sums::run(fight);
    if (frames.empty()) {
      std::fprintf(stderr, "duel-sums: the script of %s does not parse\n", sums::name(fight).c_str());
      return 1;
    }
    std::printf("fight %s\n", sums::name(fight).c_str());
    for (const auto& [frame, sum] : frames) std::printf("%" PRIu64 " %016" PRIx64 "\n", frame, sum);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
