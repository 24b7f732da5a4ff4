#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

// The intro, and the wait from the knock-out to the end of the fight.
constexpr int kIntro = 100;
constexpr int kFightEnd = 150;

bool has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// A whole simple match as the trace shows it: intro, fight, knock-out, back to selection.
TEST_F(FightTest, TraceOfAWholeSimpleMatch) {
  std::ostringstream trace;
  runner.setTraceOutput(&trace);
  enterFight(rooms::Fight_LocalVS);
  runner.run(kIntro + 5);
  foe().hp = 0;
  runner.run(kFightEnd + 1);
  runner.setTraceOutput(nullptr);

  std::vector<std::string> lines;
  std::istringstream in(trace.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u + kIntro + 5 + kFightEnd + 1);
  // lines[0] is the frame that entered the room: drawn before the change, its
  // sounds already the fight's. Fight frame k is lines[k].
  EXPECT_FALSE(has(lines[0], "\"room\":\"Fight_LocalVS\""));
  EXPECT_TRUE(has(lines[1], "\"room\":\"Fight_LocalVS\""));
  EXPECT_TRUE(has(lines[0], "\"started\":[\"music2\"]"));
  EXPECT_TRUE(has(lines[0], "\"player1Character\":0"));
  EXPECT_TRUE(has(lines[1], "\"started\":[\"soundRoundOne\"]"));
  for (int k = 1; k <= kIntro; ++k) ASSERT_TRUE(has(lines[static_cast<std::size_t>(k)], "\"special\":3")) << k;
  EXPECT_TRUE(has(lines[101], "\"special\":0"));
  EXPECT_TRUE(has(lines[101], "\"soundFight\""));
  const std::string& ko = lines[kIntro + 6];
  EXPECT_TRUE(has(ko, "\"soundPlayer1Wins\""));
  EXPECT_TRUE(has(ko, "\"type\":\"objTestFoe\""));
  EXPECT_TRUE(has(ko, "\"state\":\"TestState_Dead\""));
  EXPECT_TRUE(has(ko, "\"state\":\"TestState_Win\""));
  EXPECT_TRUE(has(ko, "\"player1Won\":true"));
  EXPECT_TRUE(has(lines[lines.size() - 2], "\"room\":\"Fight_LocalVS\""));
  // The last frame leaves for the selection screen once it has been drawn.
  EXPECT_TRUE(has(lines.back(), "\"room\":\"Fight_LocalVS\""));
  EXPECT_EQ(runner.engine().roomName(), "Character_Select_LocalVS");
  EXPECT_TRUE(has(lines.back(), "\"stopped\":[\"*\"]"));
}

}  // namespace
}  // namespace duel::testing
