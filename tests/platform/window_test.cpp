#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/window.h"

namespace {

using eng::FrameClock;
using Clock = FrameClock::Clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

const Clock::time_point kStart{std::chrono::seconds(1000)};

nanoseconds framesFromStart(std::int64_t n) { return nanoseconds(n * 1000000000LL / 30); }

TEST(FrameClockTest, DeadlinesStayOnTheThirtiethsOfASecondHoweverLateEachFrameEnds) {
  FrameClock clock(30, kStart);
  // Frames that overrun their share by up to 20 ms now and then, or end early:
  // the next deadline never moves, so the rate holds on average.
  for (std::int64_t n = 1; n <= 3000; ++n) {
    const nanoseconds lateness = milliseconds((n % 7 == 0) ? 20 : (n % 3 == 0) ? -10 : 1);
    const Clock::time_point now = kStart + framesFromStart(n - 1) + lateness;
    ASSERT_EQ(clock.next(now), kStart + framesFromStart(n)) << "frame " << n;
  }
  EXPECT_EQ(clock.restarts(), 0u);
}

TEST(FrameClockTest, AStallStartsTheClockAgainRatherThanRacing) {
  FrameClock clock(30, kStart);
  EXPECT_EQ(clock.next(kStart + milliseconds(10)), kStart + framesFromStart(1));
  // A few frames behind is still caught up...
  EXPECT_EQ(clock.next(kStart + milliseconds(180)), kStart + framesFromStart(2));
  EXPECT_EQ(clock.restarts(), 0u);
  // ...but a second-long stall is not: the next frame starts at once, then
  // the thirtieths run from there.
  const Clock::time_point woke = kStart + std::chrono::seconds(2);
  EXPECT_EQ(clock.next(woke), woke);
  EXPECT_EQ(clock.restarts(), 1u);
  EXPECT_EQ(clock.next(woke + milliseconds(5)), woke + framesFromStart(1));
  EXPECT_EQ(clock.next(woke + framesFromStart(1)), woke + framesFromStart(2));
}

// The game binary sits next to the tests in the build folder.
std::filesystem::path gameBinary() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path() / "duel";
}

struct GameRun {
  int status = -1;
  std::string output;
};

GameRun runGame(const std::string& envArgs) {
  GameRun r;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ";
  cmd.append(envArgs).append(" timeout 120 '").append(gameBinary().string()).append("' </dev/null 2>&1");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A display number nobody serves here.
std::string silentDisplay() {
  for (int n = 917; n < 1017; ++n) {
    std::string socket = "/tmp/.X11-unix/X";
    socket += std::to_string(n);
    std::string name = ":";
    name += std::to_string(n);
    if (!std::filesystem::exists(socket)) return name;
  }
  return ":917";
}

TEST(NoDisplayTest, TheGameSaysSoAndExitsOneInsteadOfRunningUnseen) {
  if (!std::filesystem::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
  struct Case {
    const char* what;
    std::string env;
  };
  const Case cases[] = {
      {"no DISPLAY at all", ""},
      {"a DISPLAY that does not answer", std::string("DISPLAY=").append(silentDisplay())},
  };
  for (const Case& c : cases) {
    const GameRun r = runGame(c.env);
    EXPECT_EQ(r.status, 1) << c.what << ":\n" << r.output;
    EXPECT_NE(r.output.find("no display is available"), std::string::npos) << c.what << ":\n" << r.output;
    EXPECT_EQ(r.output.find("first frame drawn"), std::string::npos) << c.what << ":\n" << r.output;
  }
}

}  // namespace
