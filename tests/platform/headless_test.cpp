#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/json.h"

namespace {

class HMover : public eng::Object<HMover> {
 public:
  static constexpr const char* kTypeName = "test_headless.Mover";
  int presses = 0;
  void onStep() override {
    if (engine().input().keyPressed(eng::Key::Return)) ++presses;
    if (engine().input().keyHeld(eng::Key::D)) x += 2;
  }
  void traceFields(eng::JsonObject& o) const override { o.add("presses", presses); }
};

void setup(eng::Engine& e) {
  eng::SoundDef s;
  s.name = "ding";
  s.samples.assign(100, 1000);
  e.sounds().add(s);
  eng::RoomDef r;
  r.name = "only";
  r.creationCode = [](eng::Engine& en) { en.create<HMover>(10, 20); };
  e.addRoom(r);
  e.setTraceHook([](eng::Engine&, eng::JsonObject& o) { o.add("answer", 42); });
}

TEST(Headless, ScriptDrivesFramesAndTheTraceShowsThem) {
  std::istringstream script(
      "# a comment\n"
      "2 key down D\n"
      "4 key up D\n"
      "5 key down Return\n"
      "5 key up Return\n"
      "\n"
      "6 mouse move 100 200\n"
      "6 mouse down left\n"
      "6 pad connect 4\n");
  std::vector<eng::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(eng::parseScript(script, events, error)) << error;
  ASSERT_EQ(events.size(), 7u);

  eng::HeadlessRunner runner(setup, 7);
  runner.addScript(events);
  std::ostringstream trace;
  runner.setTraceOutput(&trace);
  runner.run(6);
  auto* m = runner.engine().first<HMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 14);  // held in frames 2 and 3
  EXPECT_EQ(m->presses, 1);
  // A button without a position keeps the pointer where the move in the same frame put it.
  EXPECT_EQ(runner.engine().input().mouseWindowX(), 100);
  EXPECT_EQ(runner.engine().input().mouseWindowY(), 200);
  EXPECT_TRUE(runner.engine().input().mousePressed(eng::MouseButton::Left));
  EXPECT_TRUE(runner.engine().input().padConnected(4));

  runner.engine().audio().play(runner.engine().sounds().find("ding"), 0);
  std::string line = runner.traceLine();
  EXPECT_NE(line.find("\"frame\":6"), std::string::npos) << line;
  EXPECT_NE(line.find("\"room\":\"only\""), std::string::npos);
  EXPECT_NE(line.find("\"started\":[\"ding\"]"), std::string::npos);
  EXPECT_NE(line.find("\"globals\":{\"answer\":42}"), std::string::npos);
  EXPECT_NE(line.find("{\"type\":\"test_headless.Mover\",\"x\":14,\"y\":20,\"presses\":1}"), std::string::npos);
  // One line per frame.
  const std::string all = trace.str();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 6);
}

TEST(Headless, BadScriptLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"1 key down NoSuchKey\n", "line 1"},
      {"\n\nx key down A\n", "line 3"},
      {"1 pad down 12 a\n", "slot"},
      {"1 pad down 0 nonsense\n", "button"},
      {"1 touch down 0 5\n", "touch"},
      {"1 joystick 0\n", "device"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::vector<eng::ScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(eng::parseScript(in, ev, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(Headless, SameSeedSameRun) {
  auto draws = [](std::uint64_t seed) {
    eng::HeadlessRunner r(setup, seed);
    std::vector<std::uint64_t> v;
    for (int i = 0; i < 5; ++i) {
      r.engine().random().randomize();
      v.push_back(r.engine().random().below(1000));
    }
    return v;
  };
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
}

}  // namespace
