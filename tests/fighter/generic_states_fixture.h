#pragma once
// A fight with stand-ins for both fighters that run the real shared states:
// player one's stand-in steps as every character of that side does, the
// opponent's as the seven right-key-set computer opponents do. Each move slot
// of the stand-in hero only marks in `lastMove` that it ran.
#include <gtest/gtest.h>

#include <vector>

#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {

// Which move slot ran last: 1 attack, 4 and 5 the combo's fourth and fifth
// hits, 6 down attack, 7 air attack, 8 charge, 9 transform, 10 and 11 form 0's
// specials, 12 and 13 form 1's; 0 when none did.
extern int lastMove;
void GsMove_Attack(Fighter& f);
void GsMove_Attack4(Fighter& f);
void GsMove_Attack5(Fighter& f);
void GsMove_AttackDown(Fighter& f);
void GsMove_AirAttack(Fighter& f);
void GsMove_Charge(Fighter& f);
void GsMove_Transform(Fighter& f);
void GsMove_Form0Special1(Fighter& f);
void GsMove_Form0Special2(Fighter& f);
void GsMove_Form1Special1(Fighter& f);
void GsMove_Form1Special2(Fighter& f);
// The computer's idle state, standing in for the real one: stands and falls.
void GsState_Idle(Fighter& f);

// Player one's stand-in: the real shared step, the timers of a character object.
class objGsHero : public eng::Object<objGsHero, objPlayer1> {
 public:
  static constexpr const char* kTypeName = "objGsHero";
  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void selectPose() override;
};

// The opponent's stand-in, counting how often each of its timers ran out.
class objGsFoe : public eng::Object<objGsFoe, objPlayer2> {
 public:
  static constexpr const char* kTypeName = "objGsFoe";
  std::vector<int> timerRuns = std::vector<int>(fighter_timer::kCount, 0);
  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void selectPose() override;
};

// Where a fighter stands on the floor of the fight rooms.
inline constexpr double kStandY = 679;

class GenericStates : public FightTest {
 protected:
  GenericStates();
  ~GenericStates() override;

  objGsHero& p1() { return static_cast<objGsHero&>(hero()); }
  objGsFoe& p2() { return static_cast<objGsFoe&>(foe()); }

  // The real generic states where the referee looks, the stand-in computer idle.
  static void useRealStates();
  // Into a fight, past the intro and one more frame on the floor.
  void startFight();
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) runner.step();
  }
  void press(eng::Key k) { runner.keyDown(k); }
  void lift(eng::Key k) { runner.keyUp(k); }
  void tap(eng::Key k) {
    press(k);
    step();
    lift(k);
  }
  void setMode(CameraMode m) { setCameraMode(engine(), m); }
  // Puts a fighter in the air, clear of everything.
  static void putInAir(Fighter& f, double y) {
    f.y = y;
    f.yspeed = 0;
  }

 private:
  const eng::ObjectType* savedHero_ = nullptr;
  const eng::ObjectType* savedFoe_ = nullptr;
  SharedStates savedStates_;
};

}  // namespace duel::testing
