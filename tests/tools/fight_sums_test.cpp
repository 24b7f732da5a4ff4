// The fixed fights replay to the very state sums recorded for them. A change
// meant to alter no behaviour keeps them; one that alters behaviour on purpose
// records them again with `make sums` in the same commit and says why.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sums_plan.h"

namespace {

using Sums = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

std::map<std::string, Sums> recorded() {
  std::map<std::string, Sums> out;
  std::ifstream in(DUEL_SOURCE_DIR "/tests/tools/fight_sums.txt");
  Sums* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("fight ", 0) == 0) {
      current = &out[line.substr(6)];
      continue;
    }
    std::uint64_t frame = 0, sum = 0;
    if (current && std::sscanf(line.c_str(), "%" SCNu64 " %" SCNx64, &frame, &sum) == 2)
      current->emplace_back(frame, sum);
  }
  return out;
}

std::string hex(std::uint64_t sum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, sum);
  return text;
}

class RecordedFight : public ::testing::TestWithParam<sums::Fight> {};

TEST_P(RecordedFight, ReplaysToItsRecordedSums) {
  const sums::Fight& fight = GetParam();
  const auto all = recorded();
  const auto it = all.find(sums::name(fight));
  ASSERT_NE(it, all.end()) << "no sums recorded for " << sums::name(fight) << " (make sums)";
  const Sums& want = it->second;
  const Sums got = sums::run(fight);
  ASSERT_EQ(got.size(), want.size()) << "frames recorded";
  for (std::size_t k = 0; k < want.size(); ++k) {
    ASSERT_EQ(got[k].first, want[k].first);
    ASSERT_EQ(hex(got[k].second), hex(want[k].second))
        << "first different sum on frame " << want[k].first
        << "; if the change means to alter the fight, record the sums again with make sums";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, RecordedFight, ::testing::ValuesIn(sums::fights()),
                         [](const auto& info) { return sums::name(info.param); });

}  // namespace
