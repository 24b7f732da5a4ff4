// A real fight, run twice here and once in the headless tool, agrees on the
// state sum of every frame; a disagreement names the first frame and field.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "platform/state_sum.h"
#include "tests/platform/tool_run.h"

namespace {

constexpr int kFrames = 360;

// Player one walks, jumps, attacks, blasts, blocks, charges, teleports,
// transforms and fires both specials against a computer opponent.
std::string fightScript() {
  std::ostringstream s;
  const char* keys[] = {"D", "W", "R", "R", "F", "A", "T", "Y", "G", "H", "Z", "X", "S", "R"};
  int frame = 5;
  for (int round = 0; round < 2; ++round) {
    for (const char* k : keys) {
      const int hold = (k[0] == 'Y' || k[0] == 'Z' || k[0] == 'X') ? 25 : 4 + (frame % 5);
      s << frame << " key down " << k << "\n" << frame + hold << " key up " << k << "\n";
      frame += hold + 3;
    }
  }
  return s.str();
}

struct Line {
  std::uint64_t frame = 0;
  std::string sum;
  std::vector<std::string> fields;
};

// The frame, the sum and the named fields of one trace line.
Line readLine(const std::string& l) {
  Line out;
  const auto f = l.find("\"frame\":");
  if (f != std::string::npos) out.frame = std::stoull(l.substr(f + 8));
  const auto s = l.find("\"sum\":\"");
  if (s != std::string::npos) out.sum = l.substr(s + 7, 16);
  auto p = l.find("\"fields\":[");
  if (p == std::string::npos) return out;
  p += 10;
  while (p < l.size() && l[p] == '"') {
    std::string item;
    for (++p; p < l.size() && l[p] != '"'; ++p) {
      if (l[p] == '\\' && p + 1 < l.size()) ++p;
      item += l[p];
    }
    out.fields.push_back(item);
    p += 2;  // the closing quote and the comma
  }
  return out;
}

std::vector<Line> readTrace(const std::string& text) {
  std::vector<Line> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(readLine(l));
  return out;
}

// What the tool does for --fight 0 24 --frames N with a script.
std::string runHere(const std::string& script) {
  std::istringstream in(script);
  std::vector<eng::ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(eng::parseScript(in, events, error)) << error;
  eng::HeadlessRunner runner(duel::setupGame, 9);
  runner.addScript(events);
  std::ostringstream trace;
  runner.setTraceOutput(&trace, true);
  runner.step();
  duel::DirectFight fight;
  fight.playerOne = duel::FighterNumber(0);
  fight.opponent = duel::FighterNumber(24);
  duel::enterFightDirectly(runner.engine(), fight);
  runner.run(kFrames - 1);
  return trace.str();
}

// Empty when the runs agree; else the first frame and field that differ.
std::string firstDisagreement(const std::vector<Line>& a, const std::vector<Line>& b) {
  if (a.size() != b.size()) return "frame count " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].sum == b[k].sum && a[k].frame == b[k].frame) continue;
    std::string where = "frame " + std::to_string(a[k].frame) + ": ";
    for (std::size_t f = 0; f < std::min(a[k].fields.size(), b[k].fields.size()); ++f)
      if (a[k].fields[f] != b[k].fields[f]) return where + a[k].fields[f] + " / " + b[k].fields[f];
    return where + "sum " + a[k].sum + " / " + b[k].sum;
  }
  return {};
}

TEST(Determinism, AFightAgreesOnEveryFrameHereAndInTheTool) {
  const std::string script = fightScript();
  const std::vector<Line> first = readTrace(runHere(script));
  const std::vector<Line> second = readTrace(runHere(script));
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(firstDisagreement(first, second), "");

  const auto dir = tooltest::scratch("determinism");
  tooltest::writeFile(dir / "script", script);
  const auto r = tooltest::runTool("duel-headless",
                                   {"--frames", std::to_string(kFrames), "--seed", "9", "--fight", "0", "24",
                                    "--input", (dir / "script").string(), "--trace", (dir / "trace"),
                                    "--trace-fields"},
                                   dir / "err");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Line> tool = readTrace(tooltest::readFile(dir / "trace"));
  EXPECT_EQ(firstDisagreement(first, tool), "");
  std::filesystem::remove_all(dir);

  // The fight really happened: the state moved on, frame after frame.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back().frame, static_cast<std::uint64_t>(kFrames));
  int changes = 0;
  for (std::size_t k = 1; k < first.size(); ++k) changes += first[k].sum != first[k - 1].sum;
  EXPECT_GT(changes, kFrames / 2);
}

// The check itself: a value nudged by one bit changes the sum and is named.
TEST(Determinism, ADifferenceIsNamedByField) {
  eng::HeadlessRunner a(duel::setupGame, 3), b(duel::setupGame, 3);
  for (eng::HeadlessRunner* r : {&a, &b}) {
    r->step();
    duel::enterFightDirectly(r->engine(), duel::DirectFight{});
    r->run(40);
  }
  EXPECT_EQ(eng::stateSum(a.engine()), eng::stateSum(b.engine()));
  EXPECT_EQ(eng::firstStateDifference(eng::stateFields(a.engine()), eng::stateFields(b.engine())), "");

  auto* fighter = b.engine().first(eng::ObjectType::find("objPlayer1") ? *eng::ObjectType::find("objPlayer1")
                                                                       : b.engine().instances().front()->type());
  ASSERT_NE(fighter, nullptr);
  fighter->x = std::nextafter(fighter->x, 1e9);
  EXPECT_NE(eng::stateSum(a.engine()), eng::stateSum(b.engine()));
  const std::string diff = eng::firstStateDifference(eng::stateFields(a.engine()), eng::stateFields(b.engine()));
  EXPECT_NE(diff.find(" .x: "), std::string::npos) << diff;
}

}  // namespace
