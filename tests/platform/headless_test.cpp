/*
 * Exercises headless play from script text to trace output. parseScript turns lines into events, a
 * runner hands them to the engine frame by frame, and the checks then read the input state, the
 * objects and the JSON trace. Several runner tests share setup, which builds a one-room game whose
 * single object records in its position and counter what input reached it. The parser tests need
 * no engine and pin down which lines are accepted and how a refusal is worded. The later tests
 * cover touches, a room change between frames and random numbers that follow the seed.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/json.h"

namespace {

// Turns input into numbers a test can read back: a press counts once, in the frame it happens,
// while a held key adds 2 to x in every step it stays down.
class HMover : public eng::Object<HMover> {
 public:
  static constexpr const char* kTypeName = "test_headless.Mover";
  int presses = 0;
  void onStep() override {
    if (engine().input().keyPressed(eng::Key::Return)) ++presses;
    if (engine().input().keyHeld(eng::Key::D)) x += 2;
  }
  // Fields added here follow type, x and y in the object's trace entry, as the exact string
  // expected in the first test shows.
  void traceFields(eng::JsonObject& o) const override { o.add("presses", presses); }
};

// Passed to the runner as its game set-up. The sound, the room and the hook each supply one thing
// the first test looks for in the trace line.
void setup(eng::Engine& e) {
  eng::SoundDef s;
  s.name = "ding";
  s.samples.assign(100, 1000);
  e.sounds().add(s);
  eng::RoomDef r;
  r.name = "only";
  // The mover starts at x 10, so two held frames bring it to 14; y stays at 20 because no step
  // changes it.
  r.creationCode = [](eng::Engine& en) { en.create<HMover>(10, 20); };
  e.addRoom(r);
  // What the hook adds appears under "globals" in the trace line, apart from the objects' own
  // fields.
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
  // Nine script lines give seven events, since the comment and the blank line yield none.
  ASSERT_EQ(events.size(), 7u);

  eng::HeadlessRunner runner(setup, 7);
  runner.addScript(events);
  std::ostringstream trace;
  runner.setTraceOutput(&trace);
  runner.run(6);
  auto* m = runner.engine().first<HMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 14);  // held in frames 2 and 3
  // Return goes down and up within frame 5, yet the press must still be seen by that frame's step.
  EXPECT_EQ(m->presses, 1);
  // A button without a position keeps the pointer where the move in the same frame put it.
  EXPECT_EQ(runner.engine().input().mouseWindowX(), 100);
  EXPECT_EQ(runner.engine().input().mouseWindowY(), 200);
  EXPECT_TRUE(runner.engine().input().mousePressed(eng::MouseButton::Left));
  EXPECT_TRUE(runner.engine().input().padConnected(4));

  // Played after the last frame, so only a trace line built from here on can list it as started.
  runner.engine().audio().play(runner.engine().sounds().find("ding"), 0);
  std::string line = runner.traceLine();
  EXPECT_NE(line.find("\"frame\":6"), std::string::npos) << line;
  EXPECT_NE(line.find("\"room\":\"only\""), std::string::npos);
  EXPECT_NE(line.find("\"started\":[\"ding\"]"), std::string::npos);
  EXPECT_NE(line.find("\"globals\":{\"answer\":42}"), std::string::npos);
  EXPECT_NE(line.find("{\"type\":\"test_headless.Mover\",\"x\":14,\"y\":20,\"presses\":1}"), std::string::npos);
  // One line per frame.
  const std::string all = trace.str();
  // The extra traceLine call above returns its text without writing it to the stream, so the count
  // stays at the six frames run.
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
      // Frame numbers: whole decimal numbers from 1 on, nothing else.
      {"0 key down A\n", "frame number"},
      {"-3 key down A\n", "\"-3\""},
      {"10.5 key down A\n", "\"10.5\""},
      {"0x14 key down A\n", "\"0x14\""},
      {"1e3 key down A\n", "\"1e3\""},
      {"inf key down A\n", "\"inf\""},
      {"nan key down A\n", "\"nan\""},
      {"10000001 key down A\n", "frame number"},
      {"99999999999999999999999 key down A\n", "frame number"},
      // Slots and fingers are whole numbers in range; positions and axis values finite.
      {"1 pad connect 1.5\n", "slot"},
      {"1 pad connect -1\n", "slot"},
      {"1 pad connect 1e300\n", "slot"},
      {"1 pad axis 0 leftx 2\n", "-1 to 1"},
      {"1 pad axis 0 leftx nan\n", "-1 to 1"},
      {"1 touch down 2.5 10 10\n", "finger"},
      {"1 touch down 99999999999999999999 10 10\n", "finger"},
      {"1 touch down 0 nan 10\n", "x"},
      {"1 touch down 0 10 inf\n", "y"},
      {"1 mouse move 1e400 0\n", "x"},
      {"1 mouse move 0 0x10\n", "y"},
      // A number too large is named so, not called something that is no number.
      {"1 mouse move 2e6 0\n", "x is out of range (-1000000 to 1000000): \"2e6\""},
      {"1 mouse move 0 -1000000.5\n", "y is out of range"},
      {"1 touch down 0 1e400 0\n", "x is out of range"},
      {"1 touch down 0 0 -3e6\n", "y is out of range"},
      {"1 touch down 0 1e6e 0\n", "x is not a finite number"},
      {"1 mouse move inf 0\n", "x is not a finite number"},
      {"1 key down A extra\n", "key down|up"},
      {"1 key down \"Left Shift\n", "quote"},
      {"1 key down \"Left\"Shift\n", "quote"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::vector<eng::ScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(eng::parseScript(in, ev, error)) << c.text;
    // Only a fragment is compared, so the rest of the message may be reworded without touching the
    // table.
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(Headless, ABadWordIsQuotedShort) {
  // The line is 11 + 4000 = 4011 bytes, under the 4096 limit, so it gets as far as the key lookup
  // instead of being refused for its length.
  std::istringstream in("5 key down " + std::string(4000, 'K') + "\n");
  std::vector<eng::ScriptEvent> ev;
  std::string error;
  ASSERT_FALSE(eng::parseScript(in, ev, error));
  EXPECT_EQ(error, "line 1: unknown key \"" + std::string(40, 'K') + "...\"");
}

// Gives `size` bytes of `fill` and no line break, counting what was taken.
class EndlessLine : public std::streambuf {
 public:
  // Memory use stays at one 1024-byte chunk however large the size is, because the same chunk is
  // handed out again and again.
  EndlessLine(std::size_t size, char fill) : left_(size), chunk_(1024, fill) {}
  std::size_t taken = 0;

 protected:
  // Called by the stream when its current chunk is used up. The last chunk may be shorter than
  // 1024 bytes, and once nothing is left the stream sees end of file.
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const std::size_t n = std::min(left_, chunk_.size());
    left_ -= n;
    taken += n;
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    // to_int_type keeps a byte such as 0xFF distinct from the end-of-file value.
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::size_t left_;
  std::string chunk_;
};

TEST(Headless, ALineOver4KiBIsABadLineAndIsNotReadOn) {
  // 4096 bytes are a line; one more is not.
  const std::string good = "1 key down A";
  for (const std::size_t length : {std::size_t{4096}, std::size_t{4097}}) {
    // The line under test is the second one: 12 bytes of command padded with 4084 or 4085 spaces.
    // The line break is not part of the length, and the trailing spaces are no error.
    std::istringstream in("2 key down D\n" + good + std::string(length - good.size(), ' ') + "\n3 key up D\n");
    std::vector<eng::ScriptEvent> ev;
    std::string error;
    if (length == 4096) {
      EXPECT_TRUE(eng::parseScript(in, ev, error)) << error;
      EXPECT_EQ(ev.size(), 3u);
    } else {
      EXPECT_FALSE(eng::parseScript(in, ev, error));
      EXPECT_EQ(error, "line 2: longer than 4096 bytes");
    }
  }
  // A file with no line break at all (/dev/zero, say) is refused after its first few KiB.
  for (const char fill : {'z', '\0'}) {
    // 64 MiB on offer makes reading to the end show up clearly in the count. The buffer is
    // declared before the stream that uses it, so it outlives that stream.
    EndlessLine source(std::size_t{64} << 20, fill);
    std::istream in(&source);
    std::vector<eng::ScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(eng::parseScript(in, ev, error));
    EXPECT_EQ(error, "line 1: longer than 4096 bytes");
    // Telling 4097 bytes from 4096 takes a fifth chunk, 5120 bytes in all; the bound leaves room
    // for some reading ahead.
    EXPECT_LE(source.taken, 8192u);
  }
}

TEST(Headless, BytesFrom0x80ShowEscapedInMessages) {
  EXPECT_EQ(eng::quoteForMessage("caf\xC3\xA9"), "\"caf\\xC3\\xA9\"");
  // The literal is split because a hex escape swallows every hex digit after it, and the 2 would
  // become part of \x9B. Control bytes below 0x80 show as a question mark, not as an escape.
  EXPECT_EQ(eng::quoteForMessage("a\x9B" "2J\x01"), "\"a\\x9B2J?\"");
  EXPECT_EQ(eng::textForMessage("/tmp/\xFF\x80/x\ty"), "/tmp/\\xFF\\x80/x?y");
  // Cut short after 40 bytes of the word, however each shows.
  EXPECT_EQ(eng::quoteForMessage(std::string(50, '\xE9')), "\"" + [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "\\xE9";
    return s;
  }() + "...\"");

  std::istringstream in("1 key down \xE9\x9B[2J\n");
  std::vector<eng::ScriptEvent> ev;
  std::string error;
  ASSERT_FALSE(eng::parseScript(in, ev, error));
  EXPECT_EQ(error, "line 1: unknown key \"\\xE9\\x9B[2J\"");
}

TEST(Headless, QuotedNamesCommentsAndNumbersThatAreFine) {
  std::istringstream in(
      "1 key down \"Left Shift\"   # quoted, it may hold spaces\n"
      "2\tkey up \"Left Shift\"#comment straight after\n"
      "10000000 touch down -7 0.5 1e2\n"
      "3 pad axis 11 leftx -1\n"
      "007 mouse move -20 1.25\n");
  std::vector<eng::ScriptEvent> ev;
  std::string error;
  ASSERT_TRUE(eng::parseScript(in, ev, error)) << error;
  // The events come back in the order of frames 1, 2, 3, 7 and 10000000, although frame 10000000
  // stands third in the script.
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].event.key, eng::Key::LeftShift);
  EXPECT_EQ(ev[1].event.type, eng::InputEvent::Type::KeyUp);
  EXPECT_EQ(ev[2].frame, 3u);  // sorted by frame
  // 11 is the highest pad slot accepted; the table of bad lines has 12 refused.
  EXPECT_EQ(ev[2].event.slot, 11);
  EXPECT_EQ(ev[2].event.value, -1);
  EXPECT_EQ(ev[3].frame, 7u);
  EXPECT_EQ(ev[3].event.x, -20);
  EXPECT_EQ(ev[4].frame, 10'000'000u);
  EXPECT_EQ(ev[4].event.finger, -7);
  EXPECT_EQ(ev[4].event.y, 100);
}

// Many fingers in one frame: each is found by its id, brief taps still count,
// and a finger lifted and put down again in the frame stays down.
TEST(Headless, ManyFingersInOneFrame) {
  eng::HeadlessRunner runner(setup, 1);
  // All touches are sent before the single step, so they fall into one frame.
  for (int f = 0; f < 3000; ++f) runner.touch(f, 10, 10, true);
  for (int f = 0; f < 3000; f += 2) runner.touch(f, 10, 10, false);
  runner.touch(4, 30, 40, true);
  runner.step();
  const auto fingers = runner.engine().input().fingers();
  // The 1500 odd fingers were never lifted, and finger 4 came back, which makes 1501.
  ASSERT_EQ(fingers.size(), 1501u);
  EXPECT_EQ(fingers[0].id, 1);
  EXPECT_EQ(fingers[1499].id, 2999);
  // A finger put down again joins at the end of the list and does not regain its old place between
  // its neighbours.
  EXPECT_EQ(fingers.back().id, 4);
  const double w = runner.engine().guiWidth() > 0 ? runner.engine().guiWidth() : eng::kWindowWidth;
  // Finger positions are fractions of the width, so the 30 sent in is divided by it. The window
  // width stands in when the GUI width is not set.
  EXPECT_DOUBLE_EQ(fingers.back().x, 30 / w);
}

// A room change at the end of a frame: that frame's trace line and its shot
// both show the room it was drawn in; the next frame shows the new room.
class HSwitcher : public eng::Object<HSwitcher> {
 public:
  static constexpr const char* kTypeName = "test_headless.Switcher";
  void onStep() override {
    // Asking for the room during a step must not switch it at once: frame 3 is still traced and
    // drawn as red.
    if (engine().frameNumber() == 3) engine().gotoRoom(engine().findRoom("blue"));
  }
};

TEST(Headless, TraceAndShotOfAFrameShowTheSameRoom) {
  auto twoRooms = [](eng::Engine& e) {
    eng::RoomDef red;
    red.name = "red";
    red.backgroundColor = eng::Color(200, 0, 0);
    red.creationCode = [](eng::Engine& en) { en.create<HSwitcher>(0, 0); };
    e.addRoom(red);
    eng::RoomDef blue;
    blue.name = "blue";
    blue.backgroundColor = eng::Color(0, 0, 200);
    e.addRoom(blue);
  };
  eng::HeadlessRunner runner(twoRooms, 1);
  std::ostringstream trace;
  runner.setTraceOutput(&trace);
  std::vector<std::string> lines;
  std::vector<std::uint32_t> centre;
  for (int k = 0; k < 4; ++k) {
    runner.step();
    // Rendering after each step, before the next one, ties the picture at index k to trace line k,
    // both for frame k + 1.
    const eng::Image shot = runner.render();
    ASSERT_GT(shot.width, 0);
    centre.push_back(shot.at(shot.width / 2, shot.height / 2));
  }
  std::istringstream in(trace.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[2].find("\"frame\":3,"), std::string::npos);
  EXPECT_NE(lines[2].find("\"room\":\"red\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("test_headless.Switcher"), std::string::npos);
  EXPECT_NE(lines[3].find("\"room\":\"blue\""), std::string::npos) << lines[3];
  // Index 2 is frame 3, still red like frame 1; index 3 is frame 4, the first in blue.
  EXPECT_EQ(centre[2], centre[0]);
  EXPECT_NE(centre[3], centre[2]);
}

TEST(Headless, SameSeedSameRun) {
  auto draws = [](std::uint64_t seed) {
    eng::HeadlessRunner r(setup, seed);
    std::vector<std::uint64_t> v;
    for (int i = 0; i < 5; ++i) {
      // Even a reseed asked for by the game must follow from the runner's seed, or two runs with
      // the same seed would drift apart here.
      r.engine().random().randomize();
      v.push_back(r.engine().random().below(1000));
    }
    return v;
  };
  EXPECT_EQ(draws(3), draws(3));
  // Five draws below 1000 are compared as a whole, so a single matching number does not fail the
  // check.
  EXPECT_NE(draws(3), draws(4));
}

}  // namespace
