/*
 * Runs the duel-headless program as a user would and judges it by exit status, error text and the
 * files it leaves. Each test gets a scratch folder, writes the script or obstacle it needs there,
 * starts the tool through the fixture and then inspects the result. The statuses keep two kinds of
 * failure apart: 2 for bad arguments or script lines, 1 for files that cannot be read or written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/tool_run.h"

namespace {

using tooltest::runTool;

// Names the scratch folder after the running test, which keeps one test's files out of another's.
// TearDown also runs when an assertion ends a test early, so the folder is removed then too.
class HeadlessTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tooltest::scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  tooltest::ToolRun run(const std::vector<std::string>& args) { return runTool("duel-headless", args, dir / "err"); }
  std::filesystem::path dir;
};

TEST_F(HeadlessTool, BadArgumentsStopWithStatusTwoAndSayWhy) {
  // 18446744073709551617 is 2^64 + 1 and would wrap round to a valid 1 if overflow went unnoticed.
  // The fight cases vary one value at a time: 20 fails for player one beside 24, 3 fails as
  // opponent beside 0, and 0 with 24 leaves the stage to be named.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "--frames is required"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "from 1 to 10000000"},
      {{"--frames", "-3"}, "\"-3\""},
      {{"--frames", "10.5"}, "\"10.5\""},
      {{"--frames", "0x14"}, "\"0x14\""},
      {{"--frames", "1e3"}, "\"1e3\""},
      {{"--frames", "inf"}, "\"inf\""},
      {{"--frames", "nan"}, "\"nan\""},
      {{"--frames", "+5"}, "\"+5\""},
      {{"--frames", "10000001"}, "--frames"},
      {{"--frames", "18446744073709551617"}, "--frames"},
      {{"--frames", "3", "--frames", "4"}, "given twice"},
      {{"--frames", "3", "--seed", "-1"}, "--seed"},
      {{"--frames", "3", "--shots", "s", "--shot-every", "-1"}, "--shot-every"},
      {{"--frames", "3", "--shots", "s", "--shot-every", "0"}, "--shot-every"},
      {{"--frames", "3", "--shot-every", "2"}, "--shot-every needs --shots"},
      {{"--frames", "3", "--trace-fields"}, "--trace-fields needs --trace"},
      {{"--frames", "3", "--stage", "1"}, "need --fight"},
      {{"--frames", "3", "--fight", "0"}, "--fight needs a value"},
      {{"--frames", "3", "--fight", "20", "24"}, "player one's fighter"},
      {{"--frames", "3", "--fight", "0", "3"}, "opponent"},
      {{"--frames", "3", "--fight", "0", "24", "--stage", "99"}, "stage"},
      {{"--frames", "3", "--input", ""}, "--input needs a path"},
      {{"--frames", "3", "--bogus"}, "unknown option \"--bogus\""},
      {{"--frames", "3", std::string(5000, 'z')}, "unknown option \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
  };
  for (const Case& c : cases) {
    std::string shown;
    // At most 30 characters of each argument go into the failure text, so the 5000-character case
    // does not flood the log.
    for (const std::string& a : c.args) shown.append(" ").append(a, 0, 30);
    const auto r = run(c.args);
    EXPECT_EQ(r.status, 2) << shown << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << "\n" << r.err;
    // The bad word is quoted shortened, never whole.
    EXPECT_LT(r.err.size(), 400u) << shown;
  }
}

TEST_F(HeadlessTool, BadScriptLineStopsWithStatusTwoAndItsNumber) {
  // The third line has 4011 bytes, short enough to pass the length limit, so the unknown key is
  // what gets reported. The comment on the first line counts in the numbering.
  tooltest::writeFile(dir / "script", "# ok\n2 key down A\n3 key down " + std::string(4000, 'Q') + "\n");
  const auto r = run({"--frames", "5", "--input", (dir / "script").string()});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("line 3: unknown key \"QQQQ"), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 400u);
}

TEST_F(HeadlessTool, AnEnormousScriptLineIsABadLine) {
  // Eight MiB in one line, with good lines on both sides: the second line must be named, and the
  // message must carry none of its text.
  tooltest::writeFile(dir / "script", "2 key down A\n" + std::string(8 << 20, 'Q') + "\n3 key up A\n");
  const auto r = run({"--frames", "5", "--input", (dir / "script").string()});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("script: line 2: longer than 4096 bytes"), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 400u);
}

// Whatever bytes a path or a word holds, a message shows those from 0x80 escaped.
TEST_F(HeadlessTool, MessagesShowBytesFrom0x80Escaped) {
  // The status differs by cause: a strange byte in an option or a number is a bad argument, in a
  // path it belongs to a file that cannot be opened.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--frames", "3", "--bogus\xE9\x9B"}, 2, "unknown option \"--bogus\\xE9\\x9B\""},
      {{"--frames", "\xC3\xA9"}, 2, "not \"\\xC3\\xA9\""},
      {{"--frames", "3", "--input", (dir / "missing\xE9").string()}, 1, "missing\\xE9"},
      {{"--frames", "3", "--trace", (dir / "no\x9B" / "t").string()}, 1, "no\\x9B/t"},
  };
  for (const Case& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The cast matters where char is signed: 0xE9 would then be negative and never compare as 0x80
    // or more.
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        << r.err;
  }
}

TEST_F(HeadlessTool, FilesThatCannotBeReadOrWrittenStopWithStatusOne) {
  // A regular file that blocks the shots folder in two ways, as its parent and as the folder
  // itself.
  tooltest::writeFile(dir / "plain", "x");
  // /dev/full can be opened, but writes to it fail for lack of space, so that case passes only if
  // the tool checks its writes as well as the opening.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frames", "3", "--input", dir.string()}, "it is a folder"},
      {{"--frames", "3", "--input", (dir / "missing").string()}, "cannot read"},
      {{"--frames", "3", "--trace", "/dev/full"}, "cannot write /dev/full"},
      {{"--frames", "3", "--trace", (dir / "missing" / "t").string()}, "cannot write"},
      {{"--frames", "3", "--shots", (dir / "plain" / "shots").string()}, "shots folder"},
      {{"--frames", "3", "--shots", (dir / "plain").string()}, "shots folder"},
  };
  for (const Case& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args.back() << "\n" << r.err;
  }
}

TEST_F(HeadlessTool, AGoodRunWritesEveryFrameAndSaysNothingWrong) {
  // The key name is written in two letter cases on purpose, since both spellings must be accepted.
  tooltest::writeFile(dir / "script", "2 key down \"Left Shift\"  # quoted, with a space\n3 key up \"left shift\"\n");
  // The seed is 2^64 - 1, the largest a 64-bit unsigned number holds, so the top of the range is
  // covered too.
  const auto r = run({"--frames", "4", "--seed", "18446744073709551615", "--input", (dir / "script").string(),
                      "--trace", (dir / "trace").string(), "--shots", (dir / "shots").string(), "--shot-every",
                      "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string trace = tooltest::readFile(dir / "trace");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 4);
  EXPECT_NE(trace.find("\"frame\":4,"), std::string::npos);
  EXPECT_NE(trace.find("\"sum\":\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "frame-000002.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "frame-000004.png"));
  // With a shot every 2 frames, 4 frames give pictures for 2 and 4 only; frame numbers are padded
  // to six digits in the names.
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "frame-000003.png"));

  // Help succeeds without --frames, which other runs require.
  const auto help = run({"--help"});
  EXPECT_EQ(help.status, 0);
}

}  // namespace
