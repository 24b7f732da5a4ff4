#pragma once
// The screens the drawing benchmarks measure, set up as in play: the game from
// start-up, then straight into a room or a fight.
#include <cstdint>
#include <utility>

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
// and the opponent held in its special-1 hold, fired anew whenever either is
// gone; the screen flash of each special with them.
class BeamsInTheAir {
 public:
  explicit BeamsInTheAir(Screen& s) : s_(s) {
    fightFresh();
    fire();
  }

  // Before each frame: fires again once a volley is over.
  void next() {
    ++frames_;
    eng::Engine& e = s_.engine();
    const bool both =
        duel::pairHeadExists(e, duel::Side::PlayerOne, 1) && duel::pairHeadExists(e, duel::Side::Opponent, 1);
    if (frames_ > 40 && !both) {
      if (e.room() != duel::rooms::Fight_LocalVS) fightFresh();
      fire();
      frames_ = 0;
    }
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
    auto& head = static_cast<duel::SpecialHead&>(
        e.create(duel::specialHeadType(duel::Side::Opponent, 1), p2.x - 165, p2.y - 150));
    head.setSpriteWithRate(e.sprites().require("drask5"));
    head.hspeed = -25;
    head.aura = e.sprites().require("draskTrailLeft");
    p2.state = duel::states::EnemyState_Special1Hold;
  }

  Screen& s_;
  std::uint64_t frames_ = 0;
};

}  // namespace bench
