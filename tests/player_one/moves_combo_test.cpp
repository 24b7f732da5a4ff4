#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>

#include "arena/walls.h"
#include "fighter/generic_states.h"
#include "match/fight_rooms.h"
#include "player_one/slots.h"
#include "tests/player_one/moves_fixture.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using moves::MeleeRow;
using player_one::kRoster;
using player_one::RosterRow;
using player_one::Slot;

constexpr Slot kComboSlots[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                                Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};

// Every move state is a row of one routine, and every character's combo slots hold one.
TEST_F(MovesTest, SlotsHoldTheRowsOfTheirNames) {
  std::set<std::string_view> names;
  for (const MeleeRow* row : moves::allMeleeRows(player_one::moveTables())) EXPECT_TRUE(names.insert(row->state).second) << row->state;
  for (const RosterRow& r : kRoster) {
    PlayerOneCharacter& f = make(r.number);
    for (Slot s : kComboSlots) {
      const StateRef st = f.*player_one::slotMember(s);
      ASSERT_TRUE(st.isSet()) << r.object << "." << player_one::slotName(s);
      EXPECT_EQ(st.fn(), &moves::runMelee);
      ASSERT_NE(st.row<MeleeRow>(), nullptr);
      EXPECT_EQ(st.row<MeleeRow>()->state, st.name());
      EXPECT_EQ(st.name(), player_one::intendedState(r, s));
    }
    f.destroy();
  }
  // Shared states are the very same handle.
  PlayerOneCharacter& tez = make(objRamselTez1);
  PlayerOneCharacter& one = make(objPlayer1Fighter1);
  EXPECT_EQ(tez.attack, one.attack);
  EXPECT_EQ(tez.attack3, one.attack3);
  EXPECT_NE(tez.attack2, one.attack2);
  const auto empty = player_one::emptyMoveSlots();
  for (const std::string& e : empty)
    for (std::string_view slot : {".attack", ".airattack", ".charge", ".transform"})
      EXPECT_EQ(e.find(slot), std::string::npos) << e;
}

// ------------------------------------------------------------------ scenarios

class ComboTest : public MovesTest {
 protected:
  // Presses attack in the normal state and runs the hit's entry frame.
  void startHit(const StateRef& expected) {
    press(eng::Key::R);
    ASSERT_EQ(hero().state, expected);
    frame();
  }
  // A dash-in leaves the fighter above the floor: the next press waits for the landing.
  void land() {
    for (int k = 0; k < 20 && !hero().grounded; ++k) frame();
    ASSERT_TRUE(hero().grounded);
  }
  // Runs frames 1..n of the running move, pressing attack on the frames listed.
  void runFrames(int n, std::initializer_list<int> pressOn = {}) {
    for (int k = 1; k <= n; ++k) {
      if (std::find(pressOn.begin(), pressOn.end(), k) != pressOn.end()) press(eng::Key::R);
      else frame();
    }
  }
};

TEST_F(ComboTest, APressInTheWindowChainsAndNoneReturnsToNormal) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  // A press during hit 1 leads into hit 2; one on hit 2's end frame still leads into hit 3.
  startHit(h.attack);
  runFrames(9, {4, 5});
  EXPECT_EQ(h.state, h.attack2);
  frame();
  EXPECT_EQ(h.action, Action::Combo1Attack2);
  runFrames(9, {9});
  EXPECT_EQ(h.state, h.attack3);
  frame();
  runFrames(9, {2});  // presses during hit 3 are not read
  EXPECT_EQ(h.state, states::PlayerState_Normal);

  // Nothing landed: presses do nothing until the window closes 10 frames after the last hit frame.
  runFrames(9, {3, 9});
  EXPECT_EQ(h.state, states::PlayerState_Normal);
  EXPECT_FALSE(h.canAttack);
  press(eng::Key::R);
  EXPECT_TRUE(h.canAttack);
  EXPECT_EQ(h.state, h.attack);
  frame();
  // Hit 1 without a further press.
  runFrames(9);
  EXPECT_EQ(h.state, states::PlayerState_Normal);
}

TEST_F(ComboTest, DashInHitsFollowOnlyALandedHit3) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  // Out of reach: hit 3 misses and the next press in the window does nothing.
  startHit(h.attack);
  runFrames(9, {1});
  frame();
  runFrames(9, {1});
  frame();
  runFrames(9);
  ASSERT_EQ(h.state, states::PlayerState_Normal);
  EXPECT_EQ(h.combo, 0);
  press(eng::Key::R);
  EXPECT_EQ(h.state, states::PlayerState_Normal);
  frames(20);
  ASSERT_TRUE(h.canAttack);

  startedSince("soundCombo");
  // Within reach: hit 3 lands, hit 4 dashes in and lands, hit 5 lands and plays the combo sound.
  foe().x = h.x + 30;
  startHit(h.attack);
  runFrames(9, {1});
  frame();
  runFrames(9, {1});
  frame();
  runFrames(9);
  ASSERT_EQ(h.state, states::PlayerState_Normal);
  ASSERT_EQ(h.combo, 1);
  startHit(h.attack4);
  EXPECT_EQ(h.action, Action::Combo1Attack4);
  EXPECT_DOUBLE_EQ(h.x, foe().x - 40);
  EXPECT_DOUBLE_EQ(h.y, foe().y - 10);
  // Held still until the hit lands on image 1.
  foe().state = DUEL_STATE(TestState_Other);
  for (int k = 1; k <= 2; ++k) {
    foe().xspeed = foe().yspeed = 3;
    frame();
    EXPECT_EQ(foe().xspeed, 0) << k;
    EXPECT_EQ(foe().yspeed, 0) << k;
  }
  runFrames(7);
  ASSERT_EQ(h.state, states::PlayerState_Normal);
  ASSERT_EQ(h.combo, 2);
  land();
  startHit(h.attack5);
  runFrames(9);
  EXPECT_EQ(startedSince("soundCombo"), 1);
  EXPECT_EQ(h.combo, 0);
  EXPECT_EQ(h.state, states::PlayerState_Normal);
}

TEST_F(ComboTest, AMissedHit4CanBeTakenAgainAndHit5EndsTheCount) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  foeWithoutBody();
  h.canAttack = false;
  h.combo = 1;
  h.setTimer(fighter_timer::kComboWindow, 10);
  startHit(h.attack4);
  // The opponent is held still while images 0 and 1 play, and moves again from image 2.
  foe().state = DUEL_STATE(TestState_Other);
  for (int k = 1; k <= 9; ++k) {
    foe().xspeed = foe().yspeed = 3;
    frame();
    EXPECT_EQ(foe().xspeed, k < 6 ? 0 : 3) << k;
  }
  ASSERT_EQ(h.state, states::PlayerState_Normal);
  EXPECT_EQ(h.combo, 1);
  land();
  startHit(h.attack4);
  runFrames(9);
  h.combo = 2;
  land();
  startHit(h.attack5);
  runFrames(9);
  EXPECT_EQ(h.combo, 0);  // also when it missed
}

TEST_F(ComboTest, DownAttackHoldsTheHeightAndTheFallResumesAfter) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  h.y = 400;
  h.yspeed = 3;
  h.canAttack = false;  // the down attack does not need it
  runner.keyDown(eng::Key::S);
  frame();
  startHit(h.attackdown);
  const double y = h.y;
  EXPECT_EQ(h.action, Action::DownAttack);
  runFrames(9);
  EXPECT_EQ(h.y, y);
  EXPECT_TRUE(hitboxExists(engine(), HitKind::objHitbox3));
  EXPECT_EQ(h.state, states::PlayerState_Normal);
  runner.keyUp(eng::Key::S);
  frame();
  EXPECT_DOUBLE_EQ(h.yspeed, 0.55);
  frame();
  EXPECT_GT(h.y, y);
}

TEST_F(ComboTest, DownWithAttackDuringAirHit2GoesStraightToTheDownAttack) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  foeWithoutBody();
  struct Case {
    int pressFrame;
    bool air2Strikes;
  };
  for (const Case c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE(c.pressFrame);
    clearHitboxes();
    h.y = 400;
    h.action = Action::Fall;
    h.state = h.airattack2;
    frame();
    runFrames(c.pressFrame - 1);
    runner.keyDown(eng::Key::S);
    press(eng::Key::R);
    runner.keyUp(eng::Key::S);
    EXPECT_EQ(h.state, h.attackdown);
    EXPECT_EQ(hitboxExists(engine(), HitKind::objHitbox), c.air2Strikes);
    frame();
    EXPECT_EQ(h.action, Action::DownAttack);
  }
}

TEST_F(ComboTest, ADashInNextToAWallStopsShortOfIt) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  foeWithoutBody();
  const double face = kFightRoomW - kWallThickness;
  foe().x = face - 10;
  h.x = foe().x - 200;
  h.xscale = 1;  // as if it had stood on the opponent's right
  h.canAttack = false;
  h.combo = 1;
  h.state = h.attack4;
  h.action = Action::Idle;
  frame();
  const auto& pared = eng::typeOf<objPared>();
  EXPECT_LT(h.x, foe().x + 40);
  EXPECT_EQ(engine().placeMeeting(h, h.x, h.y, pared), nullptr);
  EXPECT_NE(engine().placeMeeting(h, h.x + 1, h.y, pared), nullptr);
  // Away from the walls the place is exactly beside.
  h.x = 700;
  foe().x = 900;
  h.action = Action::Idle;
  h.state = h.attack4;
  frame();
  EXPECT_DOUBLE_EQ(h.x, 940);
}

}  // namespace
}  // namespace duel::testing
