#pragma once
// The screens the drawing benchmarks and tests look at, set up as in play:
// the game from start-up, then straight into a room or a fight.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "fighter/generic_states.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "fighter/hitting.h"
#include "platform/headless.h"
#include "app/game.h"
#include "arena/rooms.h"

namespace bench {

struct Screen {
  explicit Screen(std::uint64_t seed) : runner(duel::setupGame, seed) { runner.step(); }

  eng::Engine& engine() { return runner.engine(); }

  void enter(eng::RoomId room) {
    engine().gotoRoom(room);
    runner.step();
  }

  eng::HeadlessRunner runner;
};

// From start-up straight into a fight, its intro over.
inline void enterFight(Screen& s, duel::DirectFight fight) {
  eng::Engine& e = s.engine();
  duel::enterFightDirectly(e, fight);
  s.runner.step();
  duel::referee(e)->introCount = duel::kIntroFrames;
  duel::setCameraMode(e, duel::CameraMode::Fight);
  s.runner.run(10);
}

// Where the pointer is on frame n of its wander over the selection screen's
// faces, in window coordinates: a new spot every frame, so the cursor and the
// highlight move all the time.
inline std::pair<double, double> wanderOverFaces(std::uint64_t n) {
  return {static_cast<double>(200 + (n * 7) % 880), static_cast<double>(300 + (n * 3) % 200)};
}

// A fight with both sides' beams in the air: player one's own first special
// and the opponent held in its special-1 hold with a head made directly,
// flying past each other at different heights, fired anew whenever either is
// gone; the screen flash of each special with them. With `volleysPerFight`
// the fight starts afresh every so many volleys: flashes and trails left by
// one volley live on while the next is in play.
class BeamsInTheAir {
 public:
  explicit BeamsInTheAir(Screen& s, int volleysPerFight = 0) : s_(s), volleysPerFight_(volleysPerFight) {
    fightFresh();
    fire();
  }

  // Before each frame: fires again once a volley is over.
  void next() {
    if (volleyOver()) fireAgain();
  }

  // Counts a frame; true once the volley in play is over (casting, player
  // one's beam is not out yet for the first frames of each).
  bool volleyOver() {
    ++frames_;
    eng::Engine& e = s_.engine();
    return frames_ > 40 &&
           !(duel::pairHeadExists(e, duel::Side::PlayerOne, 1) && duel::pairHeadExists(e, duel::Side::Opponent, 1));
  }

  void fireAgain() {
    if (++volleys_ == volleysPerFight_ || s_.engine().room() != duel::rooms::Fight_LocalVS) {
      fightFresh();
      volleys_ = 0;
    }
    fire();
    frames_ = 0;
  }

 private:
  void fightFresh() { enterFight(s_, duel::DirectFight{duel::FighterNumber(0), duel::FighterNumber(24), 2}); }

  void fire() {
    eng::Engine& e = s_.engine();
    duel::objPlayer1& p1 = *duel::playerOne(e);
    duel::objPlayer2& p2 = *duel::opponent(e);
    p1.ki = 300;
    p1.hp = 100;
    p2.hp = 100;
    p1.state = p1.form0special1;
    // The opponent's beam flies left, well above player one's.
    auto& head = static_cast<duel::SpecialHead&>(
        e.create(duel::specialHeadType(duel::Side::Opponent, 1), p2.x - 165, p2.y - 150));
    head.setSpriteWithRate(e.sprites().require("drask5"));
    head.hspeed = -25;
    head.aura = e.sprites().require("draskTrailLeft");
    p2.state = duel::states::EnemyState_Special1Hold;
  }

  Screen& s_;
  int volleysPerFight_;
  int volleys_ = 0;
  std::uint64_t frames_ = 0;
};

// Events for frame n of a screen's run.
using Input = std::function<void(std::uint64_t n, std::vector<eng::InputEvent>& out)>;

inline eng::InputEvent pointerAt(double x, double y) {
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

// A screen as it is shown frame after frame: set up, with the input of each
// frame and what is done before it.
struct ShownScreen {
  std::unique_ptr<Screen> screen;
  Input input;
  std::function<void()> before;
  std::shared_ptr<BeamsInTheAir> beams;
};

// The pointer going up and down over the three buttons.
inline ShownScreen mainMenu() {
  ShownScreen shown{std::make_unique<Screen>(1), {}, {}, {}};
  shown.screen->enter(duel::rooms::MainMenu);
  shown.input = [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    out.push_back(pointerAt(640, static_cast<double>(250 + (n * 11) % 300)));
  };
  return shown;
}

// The pointer wandering over the faces.
inline ShownScreen selection(std::uint64_t seed, eng::RoomId room) {
  ShownScreen shown{std::make_unique<Screen>(seed), {}, {}, {}};
  shown.screen->enter(room);
  shown.input = [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    const auto [x, y] = wanderOverFaces(n);
    out.push_back(pointerAt(x, y));
  };
  return shown;
}

// The names rolling up.
inline ShownScreen credits() {
  ShownScreen shown{std::make_unique<Screen>(4), {}, {}, {}};
  shown.screen->enter(duel::rooms::Credits);
  return shown;
}

// A fight paused by player one, the pointer over the two buttons.
inline ShownScreen paused() {
  ShownScreen shown{std::make_unique<Screen>(5), {}, {}, {}};
  Screen& s = *shown.screen;
  enterFight(s, duel::DirectFight{duel::FighterNumber(3), duel::FighterNumber(30), 1});
  s.runner.keyDown(eng::Key::Escape);
  s.runner.step();
  s.runner.keyUp(eng::Key::Escape);
  s.runner.run(2);
  shown.input = [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    out.push_back(pointerAt(640, static_cast<double>(320 + (n * 13) % 180)));
  };
  return shown;
}

// A fight with the HUD and the touch overlay, player one walking in, striking
// and throwing blasts in a three-second round.
inline ShownScreen fight() {
  ShownScreen shown{std::make_unique<Screen>(6), {}, {}, {}};
  enterFight(*shown.screen, duel::DirectFight{duel::FighterNumber(7), duel::FighterNumber(36), 4});
  shown.input = [](std::uint64_t n, std::vector<eng::InputEvent>& out) {
    struct Beat {
      int at;
      eng::Key key;
      bool down;
    };
    static constexpr Beat kRound[] = {
        {0, eng::Key::D, true},  {20, eng::Key::D, false}, {25, eng::Key::R, true}, {26, eng::Key::R, false},
        {35, eng::Key::R, true}, {36, eng::Key::R, false}, {45, eng::Key::F, true}, {46, eng::Key::F, false},
        {55, eng::Key::A, true}, {70, eng::Key::A, false}, {75, eng::Key::F, true}, {76, eng::Key::F, false},
    };
    const int at = static_cast<int>(n % 90);
    for (const Beat& b : kRound)
      if (b.at == at) out.push_back(b.down ? eng::InputEvent::keyDown(b.key) : eng::InputEvent::keyUp(b.key));
  };
  return shown;
}

// Both sides' beams in the air with their trails and the screen flash.
inline ShownScreen fightMidSpecial() {
  ShownScreen shown{std::make_unique<Screen>(7), {}, {}, {}};
  shown.beams = std::make_shared<BeamsInTheAir>(*shown.screen);
  shown.before = [beams = shown.beams] { beams->next(); };
  return shown;
}

}  // namespace bench
