// Development tool: many random fights without a window, each checked on every
// frame. Meant for the sanitizer build, where a crash or undefined behaviour
// stops the fight's own process and the summary still names its seed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soak_fight.h"

namespace {

using soak::Outcome;
using soak::Result;
using soak::outcomeName;
using soak::planText;
using soak::runFight;
using soak::setMessage;

// The defaults are what a run without arguments uses; main checks the ranges before anything
// relies on them.
struct Options {
  std::uint64_t seed = 1;
  std::uint64_t fights = 20;
  std::uint64_t limit = soak::kDefaultLimit;
  bool fork = true;
  std::uint64_t jobs = 1;
  bool verbose = false;
  std::string scripts;  // folder for the scripts of failed fights
  // The program's own name as called, repeated in the replay commands.
  std::string self;
};

void showLog(const char* path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line != "Social async event...") std::fprintf(stderr, "%s\n", line.c_str());
}

// A fight running in a process of its own, so that a sanitizer report or a
// crash costs only that fight.
struct Running {
  pid_t pid = -1;
  int fd = -1;
  // Stays -1 when no temporary file could be made; the child then keeps the shared stderr and
  // there is no log to show or remove.
  int logFd = -1;
  std::string logPath;
  // Position of the plan, so a result lands in its place whatever order the fights end in.
  std::size_t index = 0;
};

// Reads errno, so it must be called before any cleanup such as close() can change it.
Result failedToStart(const std::string& what) {
  Result r;
  setMessage(r, what + ": " + std::strerror(errno));
  return r;
}

// Starts the fight; on failure returns false with the reason in `res`.
bool startForked(const soak::Plan& plan, std::size_t index, Running& run, Result& res) {
  // Text still buffered at the fork would be copied into the child and printed a second time when
  // the child exits.
  std::fflush(stdout);
  std::fflush(stderr);
  int fd[2];
  if (pipe(fd) != 0) {
    res = failedToStart("pipe");
    return false;
  }
  char logPath[] = "/tmp/duel-soak-XXXXXX";
  const int logFd = mkstemp(logPath);
  const pid_t pid = fork();
  if (pid < 0) {
    res = failedToStart("fork");
    close(fd[0]);
    close(fd[1]);
    if (logFd >= 0) {
      close(logFd);
      unlink(logPath);
    }
    return false;
  }
  if (pid == 0) {
    close(fd[0]);
    // The fight's own messages and any sanitizer report go to a file; the
    // parent shows it only when the fight ends abnormally.
    if (logFd >= 0) dup2(logFd, STDERR_FILENO);
    Result r = runFight(plan);
    const char* p = reinterpret_cast<const char*>(&r);
    std::size_t left = sizeof r;
    // write() may take fewer bytes than asked, so the rest is sent in further rounds. After an
    // error the result stays short, which finishForked treats as a crash.
    while (left > 0) {
      ssize_t n = write(fd[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    close(fd[1]);
    // The child must end here; returning would let it carry on with the parent's loop and start
    // fights of its own.
    std::exit(0);
  }
  // The parent gives up its write end at once. Otherwise read() in finishForked would never see
  // the end of the data after a child that died without writing, and later children would inherit
  // the open end too.
  close(fd[1]);
  run = Running{pid, fd[0], logFd, logPath, index};
  return true;
}

// After the process has ended: its result, or the crash.
Result finishForked(const Running& run, int status) {
  Result r;
  std::size_t got = 0;
  char* p = reinterpret_cast<char*>(&r);
  while (got < sizeof r) {
    ssize_t n = read(run.fd, p + got, sizeof r - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(run.fd);
  // All three must hold: a complete result, a normal exit and status 0. A full result followed by
  // exit status 1, say from a report made at exit, still counts as a crash.
  const bool clean = got == sizeof r && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (run.logFd >= 0) {
    if (!clean) showLog(run.logPath.c_str());
    close(run.logFd);
    unlink(run.logPath.c_str());
  }
  if (clean) return r;
  Result crash;
  crash.outcome = Outcome::Crashed;
  // A partly received result is not used at all; a complete one still gives its frame count to the
  // totals.
  if (got == sizeof r) crash.frames = r.frames;
  std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                        : "exit status " + std::to_string(WEXITSTATUS(status));
  setMessage(crash, "the fight's process ended abnormally (" + how + "; its report is printed above)");
  return crash;
}

// Runs every plan, at most `jobs` at a time, and returns the results in plan order.
std::vector<Result> runAllForked(const std::vector<soak::Plan>& plans, std::uint64_t jobs) {
  std::vector<Result> results(plans.size());
  std::vector<Running> running;
  std::size_t next = 0;
  while (next < plans.size() || !running.empty()) {
    while (next < plans.size() && running.size() < jobs) {
      Running run;
      // A fight that cannot start leaves its reason directly in its result slot and takes up no
      // job.
      if (startForked(plans[next], next, run, results[next])) running.push_back(run);
      ++next;
    }
    // With at least one job allowed, nothing running here means that no plans are left, so the
    // loop ends instead of waiting for a child that does not exist.
    if (running.empty()) continue;
    int status = 0;
    // Waits for whichever child ends first, which frees its place for the next plan. With 2 jobs
    // and plans 0, 1 and 2, plan 2 starts as soon as either 0 or 1 is done.
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == pid; });
    if (it == running.end()) continue;
    results[it->index] = finishForked(*it, status);
    running.erase(it);
  }
  return results;
}

bool parseCount(const char* s, std::uint64_t& out, std::uint64_t max) {
  // strtoull would skip leading spaces and accept a sign, turning "-1" into a huge number, so the
  // first character must be a digit. This also covers an option given last, without a value.
  if (!s || *s < '0' || *s > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  // Rejects overflow (errno), trailing text as in "12x" and values above max; `out` is then left
  // as it was.
  if (errno != 0 || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

int usage(const char* why) {
  std::fprintf(stderr,
               "duel-soak: %s\n"
               "usage: duel-soak [--seed S] [--fights N] [--limit FRAMES] [--scripts DIR] [--jobs J]\n"
               "                 [--no-fork] [--verbose]\n"
               "  Fight k of a run uses seed S+k; --seed S+k --fights 1 replays it alone.\n"
               "  --limit: frames before the tool presses F5 on a fight with no knock-out (default 2700).\n"
               "  --scripts: writes a duel-headless input script for every failed fight into DIR.\n"
               "  --jobs: fights run side by side, each in a process of its own (default 1).\n"
               "  --no-fork: runs every fight in this process (a crash then ends the run).\n",
               why);
  return 2;
}

// Generates the script again from the plan, which gives the same text the fight played. Returns
// the path, or an empty string if the file could not be written.
std::string writeScript(const Options& o, const soak::Plan& plan) {
  std::error_code ec;
  // An error here is not looked at, since opening the file then fails and is reported below.
  std::filesystem::create_directories(o.scripts, ec);
  const std::string path = o.scripts + "/fight-" + std::to_string(plan.seed) + ".txt";
  std::ofstream out(path);
  out << "# " << planText(plan) << '\n' << soak::makeScript(plan);
  // Closed before the test, so that an error in writing out the last buffered text is noticed as
  // well.
  out.close();
  if (!out) return {};
  return path;
}

}  // namespace

// Returns 2 for wrong arguments, 1 if any fight failed or crashed and 0 otherwise; skipped fights
// do not count as failures.
int main(int argc, char** argv) {
  Options o;
  o.self = argc > 0 ? argv[0] : "duel-soak";
  // Half the 64-bit range, so that adding the number of fights to the seed cannot overflow.
  constexpr std::uint64_t kMaxSeed = ~std::uint64_t{0} / 2;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--seed") {
      if (!parseCount(v, o.seed, kMaxSeed)) return usage("--seed takes a whole number");
      ++i;
    } else if (a == "--fights") {
      if (!parseCount(v, o.fights, 100'000'000) || o.fights == 0) return usage("--fights takes a number from 1");
      ++i;
    } else if (a == "--limit") {
      // The script begins at frame 2, so a smaller limit would put the first F5 press before it.
      // The upper end keeps the limit within the int that makePlan draws with.
      if (!parseCount(v, o.limit, 30 * 60 * 60) || o.limit < 2) return usage("--limit takes 2 to 108000 frames");
      ++i;
    } else if (a == "--jobs") {
      // With 0 jobs runAllForked would never start a fight and loop forever.
      if (!parseCount(v, o.jobs, 256) || o.jobs == 0) return usage("--jobs takes 1 to 256");
      ++i;
    } else if (a == "--scripts") {
      if (!v || !*v) return usage("--scripts takes a folder");
      o.scripts = v;
      ++i;
    } else if (a == "--no-fork") {
      o.fork = false;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return usage(("unknown option " + a.substr(0, 40)).c_str());
    }
  }

  struct Failure {
    soak::Plan plan;
    Result result;
  };
  std::vector<Failure> failures;
  std::uint64_t frames = 0, pauses = 0, knockOutFights = 0, knockOuts = 0, timeLimit = 0, early = 0, skipped = 0;
  std::uint64_t blasts = 0;
  std::vector<int> skippedOpponents;
  std::vector<soak::Plan> plans;
  // With --seed 5 --fights 3 the plans get the seeds 5, 6 and 7.
  for (std::uint64_t k = 0; k < o.fights; ++k) plans.push_back(soak::makePlan(o.seed + k, o.limit));
  std::vector<Result> results;
  if (o.fork) {
    results = runAllForked(plans, o.jobs);
  } else {
    for (const soak::Plan& plan : plans) {
      // Printed first: without a process per fight, a crash ends the run and this line names it.
      std::fprintf(stderr, "soak: seed %llu: %s\n", static_cast<unsigned long long>(plan.seed), planText(plan).c_str());
      results.push_back(runFight(plan));
    }
  }
  // Pairs plans and results by index, so both ways of running must give exactly one result per
  // plan, in plan order.
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const soak::Plan& plan = plans[k];
    const Result& r = results[k];
    frames += r.frames;
    blasts += r.blasts;
    knockOuts += static_cast<std::uint64_t>(r.knockOuts);
    pauses += static_cast<std::uint64_t>(r.pauses);
    switch (r.outcome) {
      case Outcome::KnockOut: ++knockOutFights; break;
      case Outcome::TimeLimit: ++timeLimit; break;
      case Outcome::EarlyRestart: ++early; break;
      case Outcome::Skipped:
        ++skipped;
        if (std::find(skippedOpponents.begin(), skippedOpponents.end(), plan.opponent) == skippedOpponents.end())
          skippedOpponents.push_back(plan.opponent);
        break;
      case Outcome::Failed:
      case Outcome::Crashed: failures.push_back({plan, r}); break;
    }
    if (o.verbose)
      std::fprintf(stderr, "soak: seed %llu (%s): %llu frames, %d pauses, %s%s%s\n",
                   static_cast<unsigned long long>(plan.seed), planText(plan).c_str(),
                   static_cast<unsigned long long>(r.frames), r.pauses, outcomeName(r.outcome),
                   r.message[0] ? ": " : "", r.message);
  }

  std::printf("soak: %llu fights (seeds %llu to %llu), %llu frames, %llu pauses\n",
              static_cast<unsigned long long>(o.fights), static_cast<unsigned long long>(o.seed),
              static_cast<unsigned long long>(o.seed + o.fights - 1), static_cast<unsigned long long>(frames),
              static_cast<unsigned long long>(pauses));
  std::printf("soak: ended by knock-out %llu (%llu knock-outs), by the time limit and F5 %llu, by an early F5 %llu\n",
              static_cast<unsigned long long>(knockOutFights), static_cast<unsigned long long>(knockOuts),
              static_cast<unsigned long long>(timeLimit), static_cast<unsigned long long>(early));
  std::printf("soak: %llu blasts followed along their way\n", static_cast<unsigned long long>(blasts));
  if (skipped) {
    std::sort(skippedOpponents.begin(), skippedOpponents.end());
    std::string list;
    for (int n : skippedOpponents) {
      if (!list.empty()) list += ' ';
      list += std::to_string(n);
    }
    std::printf("soak: skipped %llu (opponents not available yet: %s)\n", static_cast<unsigned long long>(skipped),
                list.c_str());
  }
  std::printf("soak: failures %zu\n", failures.size());
  for (const Failure& f : failures) {
    const soak::Plan& p = f.plan;
    const std::string at = f.result.failFrame ? " at frame " + std::to_string(f.result.failFrame) : "";
    std::printf("FAIL seed %llu (%s)%s: %s\n", static_cast<unsigned long long>(p.seed), planText(p).c_str(), at.c_str(),
                f.result.message);
    // The limit has to be repeated: it sets when F5 is tapped and is also the range an early F5 is
    // drawn from, so the seed alone would not bring back the same fight.
    std::printf("  replay: %s --seed %llu --fights 1 --limit %llu --no-fork --verbose\n", o.self.c_str(),
                static_cast<unsigned long long>(p.seed), static_cast<unsigned long long>(p.limit));
    if (!o.scripts.empty()) {
      const std::string path = writeScript(o, p);
      if (path.empty()) {
        std::printf("  (could not write a script into %s)\n", o.scripts.c_str());
      } else {
        // Runs up to the failing frame. Where none is known, as after a crash, it runs the whole
        // script: 2700 + 900 = 3600 frames with the default limit.
        std::printf("  or: duel-headless --seed %llu --fight %d %d --stage %d%s --frames %llu --input %s\n",
                    static_cast<unsigned long long>(p.seed), p.playerOne, p.tournament ? 24 : p.opponent, p.stage,
                    p.tournament ? " --tournament" : "",
                    static_cast<unsigned long long>(f.result.failFrame ? f.result.failFrame : p.limit + soak::kRestartGrace),
                    path.c_str());
      }
    }
  }
  return failures.empty() ? 0 : 1;
}
