// Development tool: runs the game without a window from a scripted input stream.
// Exit status: 0 done, 1 a file could not be read or written, 2 bad arguments or script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "match/direct_fight.h"
#include "platform/headless.h"

namespace {

// Repeats limits and option names that the parsing code enforces, so a change to either has to be
// made here as well.
constexpr const char* kUsage =
    "usage: duel-headless --frames N [--seed S] [--input FILE] [--trace FILE [--trace-fields]]\n"
    "                     [--shots DIR [--shot-every K]]\n"
    "                     [--fight P1 P2 [--stage S] [--tournament]]\n"
    "  --frames N      frames to run, 1 to 10000000\n"
    "  --seed S        seed of the random sequence (a whole number, default 1)\n"
    "  --input FILE    script of input events, one a line:\n"
    "                    <frame> key down|up <KEY>\n"
    "                    <frame> mouse move <x> <y> | mouse down|up left|right|middle\n"
    "                    <frame> pad connect|disconnect <slot> | pad down|up <slot> <button>\n"
    "                    <frame> pad axis <slot> <axis> <value from -1 to 1>\n"
    "                    <frame> touch down|up|move <finger> <x> <y>\n"
    "                  frames from 1, slots 0-11; a name with spaces goes in double\n"
    "                  quotes (10 key down \"Left Shift\"); '#' starts a comment\n"
    "  --trace FILE    one JSON line per frame as it is drawn, with the state sum \"sum\"\n"
    "  --trace-fields  each trace line also lists every value the sum covers\n"
    "  --shots DIR     PNG frames frame-NNNNNN.png, every K frames (default 1)\n"
    "  --fight P1 P2   from start-up straight into a fight of fighter numbers P1\n"
    "                  (0-15) and P2 (16-39); with --tournament P2 is ignored and the\n"
    "                  list decides; --stage picks the stage\n"
    "exit status: 0 done, 1 a file could not be read or written, 2 bad arguments or script\n";

// A frames value of 0 means the option was not given, as --frames itself accepts nothing below 1.
// stageGiven is a separate flag because 0 can also be typed as a stage, so the number alone cannot
// tell.
struct Options {
  std::uint64_t frames = 0, seed = 1, every = 0;
  std::uint64_t p1 = 0, p2 = 0, stage = 0;
  std::string input, trace, shots;
  bool traceFields = false, fight = false, tournament = false, stageGiven = false, everyGiven = false;
};

// Returns the exit status, so main() can report and leave in one statement; ioFailure() does the
// same with status 1.
int bad(const std::string& why) {
  std::fprintf(stderr, "duel-headless: %s\n(duel-headless --help shows the options)\n", why.c_str());
  return 2;
}

int ioFailure(const std::string& why) {
  std::fprintf(stderr, "duel-headless: %s\n", why.c_str());
  return 1;
}

// Accepts decimal digits only, so a sign, a space or an empty string is refused, and out is
// written only on success. UINT64_MAX has 20 digits; longer text is refused even when the extra
// characters are leading zeros.
bool whole(std::string_view s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently. With v at
    // 1844674407370955161, a final 5 passes because (UINT64_MAX - 5) / 10 equals v, while a final
    // 6 gives one less and is refused.
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Empty when the arguments are sound, else the reason.
std::string parseArguments(int argc, char** argv, Options& o, bool& help) {
  std::vector<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Returning here skips the checks after the loop, so --help works without --frames. A mistake
    // in an earlier argument is still reported first.
    if (a == "--help" || a == "-h") {
      help = true;
      return {};
    }
    static const char* const kKnown[] = {"--frames", "--seed",   "--input", "--trace",      "--trace-fields",
                                         "--shots",  "--shot-every", "--fight", "--stage", "--tournament"};
    bool known = false;
    for (const char* k : kKnown) known = known || a == k;
    if (!known) return "unknown option " + eng::quoteForMessage(a);
    for (const std::string& s : seen)
      if (s == a) return a + " is given twice";
    seen.push_back(a);

    // Advances i, so the loop does not read the value as an option. The next argument is taken
    // whatever it looks like: in "--input --trace", the path becomes "--trace".
    auto value = [&](std::string& out) -> std::string {
      if (i + 1 >= argc) return a + " needs a value";
      out = argv[++i];
      return {};
    };
    auto number = [&](std::uint64_t lo, std::uint64_t hi, std::uint64_t& out, const char* what) -> std::string {
      std::string v;
      if (std::string e = value(v); !e.empty()) return e;
      if (!whole(v, lo, hi, out))
        return a + ": " + what + " is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
               ", not " + eng::quoteForMessage(v);
      return {};
    };
    std::string problem;
    if (a == "--frames") {
      problem = number(1, eng::kMaxFrames, o.frames, "the frame count");
    } else if (a == "--seed") {
      problem = number(0, UINT64_MAX, o.seed, "the seed");
    } else if (a == "--shot-every") {
      problem = number(1, eng::kMaxFrames, o.every, "the shot interval");
      o.everyGiven = true;
    } else if (a == "--input" || a == "--trace" || a == "--shots") {
      std::string& target = a == "--input" ? o.input : a == "--trace" ? o.trace : o.shots;
      problem = value(target);
      if (problem.empty() && target.empty()) problem = a + " needs a path";
    } else if (a == "--trace-fields") {
      o.traceFields = true;
    } else if (a == "--fight") {
      // One option with two values, the second read only if the first was good. The bound 999
      // keeps both within int for the casts in main(); directFightProblem() judges later whether
      // the fight is possible.
      problem = number(0, 999, o.p1, "player one's fighter number");
      if (problem.empty()) problem = number(0, 999, o.p2, "the opponent's fighter number");
      o.fight = true;
    } else if (a == "--stage") {
      problem = number(0, 999, o.stage, "the stage");
      o.stageGiven = true;
    } else if (a == "--tournament") {
      o.tournament = true;
    }
    if (!problem.empty()) return problem;
  }
  // These checks wait until all arguments are read, so the options can come in any order, such as
  // --trace-fields before --trace.
  if (o.frames == 0) return "--frames is required";
  if (o.traceFields && o.trace.empty()) return "--trace-fields needs --trace";
  if (o.everyGiven && o.shots.empty()) return "--shot-every needs --shots";
  if ((o.stageGiven || o.tournament) && !o.fight) return "--stage and --tournament need --fight";
  // Settles the interval for main(): 0 without --shots, 1 when --shots came without --shot-every.
  if (o.shots.empty()) o.every = 0;
  else if (!o.everyGiven) o.every = 1;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool help = false;
  if (std::string problem = parseArguments(argc, argv, o, help); !problem.empty()) return bad(problem);
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  std::vector<eng::ScriptEvent> script;
  if (!o.input.empty()) {
    const std::string shown = eng::textForMessage(o.input);
    std::error_code ec;
    // A folder is tested for separately because some systems open one as a stream and fail only on
    // reading. With the error code, a missing path does not throw; it counts as no folder and is
    // caught when the stream fails to open.
    if (std::filesystem::is_directory(o.input, ec)) return ioFailure("cannot read " + shown + ": it is a folder");
    std::ifstream in(o.input);
    if (!in) return ioFailure("cannot read " + shown);
    std::string error;
    if (!eng::parseScript(in, script, error)) {
      // A bad stream means the reading itself failed, status 1; otherwise the script's text was
      // wrong, status 2.
      if (in.bad()) return ioFailure("cannot read " + shown + ": " + error);
      return bad(shown + ": " + error);
    }
  }

  // Declared before the runner, which is given its address, so the stream is destroyed after the
  // runner.
  std::ofstream traceFile;
  if (!o.trace.empty()) {
    traceFile.open(o.trace);
    if (!traceFile) return ioFailure("cannot write " + eng::textForMessage(o.trace));
  }

  eng::HeadlessRunner runner(duel::setupGame, o.seed);
  // The fighter numbers are known once the game is set up.
  duel::DirectFight direct;
  if (o.fight) {
    direct.playerOne = duel::FighterNumber(static_cast<int>(o.p1));
    direct.opponent = duel::FighterNumber(static_cast<int>(o.p2));
    direct.stage = static_cast<int>(o.stage);
    direct.tournament = o.tournament;
    if (std::string problem = duel::directFightProblem(direct); !problem.empty()) return bad("--fight: " + problem);
  }
  duel::reportEmptyMoveSlots();
  runner.addScript(script);
  if (!o.trace.empty()) runner.setTraceOutput(&traceFile, o.traceFields);
  if (!o.shots.empty() && !runner.setShots(o.shots, static_cast<int>(o.every)))
    return ioFailure("cannot make the shots folder " + eng::textForMessage(o.shots));

  // Stops at the first frame whose trace line or shot could not be written.
  auto written = [&]() -> int {
    if (!o.trace.empty() && !traceFile) return ioFailure("cannot write " + eng::textForMessage(o.trace));
    if (!runner.shotFailure().empty()) return ioFailure("cannot write " + eng::textForMessage(runner.shotFailure()));
    return 0;
  };
  std::uint64_t frames = o.frames;
  if (o.fight) {
    // Start-up first, as in play, then straight into the fight.
    runner.step();
    // The start-up frame counts towards the total: with --frames 600, one step runs here and 599
    // in the loop below. With --frames 1 the fight is entered but no further frame runs.
    --frames;
    if (int rc = written()) return rc;
    duel::enterFightDirectly(runner.engine(), direct);
  }
  for (std::uint64_t i = 0; i < frames; ++i) {
    runner.step();
    if (int rc = written()) return rc;
  }
  if (!o.trace.empty()) {
    // Closing flushes what is still buffered, so a failed write of the last lines, on a full disk
    // for instance, may show only here.
    traceFile.close();
    if (!traceFile) return ioFailure("cannot write " + eng::textForMessage(o.trace));
  }
  return 0;
}
