/*
 * Plays one planned fight in a headless engine and boils it down to a plain Result. runFight
 * refuses fights that cannot be entered, turns the plan into script events, takes one step, enters
 * the fight and only then adds the script. After that it steps frame by frame, counting pauses and
 * knock-outs and running the checks, until the room reached shows how the fight ended. The plan
 * fixes the seed and the script, so the same plan gives the same fight in a child process or a
 * direct call.
 */
#pragma once
// One soak fight: the plan's fight entered straight from start-up, its script
// played, every frame checked, until a knock-out brings back the selection
// screen, F5 the menu, or a check fails. The tool and the replay tests run it alike.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "arena/rooms.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "tools/soak_checks.h"
#include "tools/soak_plan.h"

namespace soak {

enum class Outcome : int { KnockOut, TimeLimit, EarlyRestart, Skipped, Failed, Crashed };

// What a fight's process hands back through the pipe.
struct Result {
  // Failed is the default, so an early return that only sets a message, or a result never filled
  // in, counts as a failure.
  Outcome outcome = Outcome::Failed;
  std::uint64_t frames = 0;
  int knockOuts = 0;
  int pauses = 0;
  std::uint64_t blasts = 0;  // followed through the fight
  // 0 means that no frame is known, as when the script does not parse.
  std::uint64_t failFrame = 0;
  // A fixed array, not a std::string: the whole struct crosses a pipe as raw bytes, and a pointer
  // would mean nothing in the other process.
  char message[400] = {};
};

inline const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::KnockOut: return "knock-out";
    case Outcome::TimeLimit: return "time limit, F5";
    case Outcome::EarlyRestart: return "early F5";
    case Outcome::Skipped: return "skipped";
    case Outcome::Failed: return "FAILED";
    case Outcome::Crashed: return "CRASHED";
  }
  return "?";
}

// Longer text is cut to 399 characters, always with a closing zero.
inline void setMessage(Result& r, const std::string& m) {
  std::snprintf(r.message, sizeof r.message, "%s", m.c_str());
}

inline std::string planText(const Plan& p) {
  std::ostringstream s;
  s << "player one " << p.playerOne << ", ";
  if (p.tournament) s << "tournament";
  else s << "opponent " << p.opponent;
  s << ", stage " << p.stage;
  if (p.earlyRestart) s << ", F5 at frame " << p.earlyRestart;
  return s.str();
}

inline std::string roomName(eng::RoomId r) {
  if (r.index() < 0 || r.index() >= duel::rooms::kCount) return "room " + std::to_string(r.index());
  return std::string(duel::rooms::kNames[static_cast<std::size_t>(r.index())]);
}

inline Result runFight(const Plan& plan) {
  Result res;
  duel::DirectFight direct{duel::FighterNumber(plan.playerOne), duel::FighterNumber(plan.opponent), plan.stage,
                           plan.tournament};
  eng::HeadlessRunner runner(duel::setupGame, plan.seed);
  eng::Engine& e = runner.engine();
  if (std::string why = duel::directFightProblem(direct); !why.empty()) {
    res.outcome = Outcome::Skipped;
    setMessage(res, why);
    return res;
  }
  std::istringstream scriptText(makeScript(plan));
  std::vector<eng::ScriptEvent> script;
  std::string error;
  if (!eng::parseScript(scriptText, script, error)) {
    setMessage(res, "the generated script does not parse: " + error);
    return res;
  }
  runner.step();
  duel::enterFightDirectly(e, direct);
  runner.addScript(script);

  FrameChecks checks;
  bool knockOutNow = false;
  eng::InstanceId fighterId;
  bool f5Pressed = false;
  bool paused = false;
  const std::uint64_t last = plan.limit + kRestartGrace;
  while (runner.frame() < last) {
    const std::uint64_t f = runner.step();
    ++res.frames;
    // Latched, because the menu may only show up some frames after the key press.
    f5Pressed = f5Pressed || e.input().keyPressed(eng::Key::F5);
    const eng::RoomId room = e.room();
    if (room == duel::rooms::PauseMenu && !paused) ++res.pauses;
    paused = room == duel::rooms::PauseMenu;
    if (duel::rooms::isFightRoom(room)) {
      const duel::objPlayer1* one = duel::playerOne(e);
      const duel::objPlayer2* two = duel::opponent(e);
      // A new id means player one was created anew, so what the checks remember of the old
      // fighters no longer applies.
      if (one && one->id() != fighterId) {
        fighterId = one->id();
        checks.resetFighters();
        knockOutNow = false;
      }
      const duel::objCamara* ref = duel::referee(e);
      const bool ko = (ref && (ref->player1Won || ref->player2Won)) || (one && one->hp <= 0) || (two && two->hp <= 0);
      // Counts only the change into a knock-out: hp that stays at 0 for 40 frames adds one, not
      // 40.
      if (ko && !knockOutNow) ++res.knockOuts;
      knockOutNow = ko;
    }
    // Runs before the endings are looked at, so a failed check wins over an ending on the same
    // frame.
    if (std::string m = checks.afterFrame(e); !m.empty()) {
      res.failFrame = f;
      setMessage(res, m);
      return res;
    }
    res.blasts = checks.blastsSeen();
    const bool selection = room == duel::rooms::Character_Select_LocalVS || room == duel::rooms::Character_Select_Tournament;
    const bool menu = room == duel::rooms::MainMenu || room == duel::rooms::Global_Variables;
    if (selection) {
      if (res.knockOuts > 0) {
        res.outcome = Outcome::KnockOut;
        return res;
      }
      res.failFrame = f;
      setMessage(res, "back at the selection screen without a knock-out");
      return res;
    }
    if (menu) {
      if (f5Pressed) {
        // Judged by the frame the menu appears: with a limit of 2700, frame 1200 is an early
        // restart and 2701 the time limit.
        res.outcome = f >= plan.limit ? Outcome::TimeLimit : Outcome::EarlyRestart;
        return res;
      }
      res.failFrame = f;
      setMessage(res, std::string("went to ") + roomName(room) +
                          " without F5");
      return res;
    }
  }
  res.failFrame = runner.frame();
  setMessage(res, "no end: neither a knock-out nor F5 left the fight (room " +
                      roomName(e.room()) + ")");
  return res;
}

}  // namespace soak
