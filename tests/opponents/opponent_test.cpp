/*
 * Runs fights against computer opponents frame by frame and checks when they decide, what ends a
 * running state, which keys they answer to, how they approach, and how they are created and drawn.
 * A typical test calls fight(), then standInSlots() so that a drawn move can be told by its state,
 * and then writes state, action and timers directly before stepping the runner. The frame
 * arithmetic rests on one rule: a timer set to n fires on the nth step after that, and 0 means
 * disarmed. The sprite and slot-table tests need no fight and read the roster tables directly.
 */
#include <algorithm>

#include "art/catalogue.h"
#include "art/image_counts.h"
#include "fighter/hitting.h"
#include <set>
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using namespace fighter_timer;

// Gives the plain TEST_F cases below their suite name; everything they use comes from
// OpponentFight.
class Opponent : public OpponentFight {};

// ------------------------------------------------------------------ cadence

// Arms the decision for the next frame until it draws `wanted`; returns that frame.
std::uint64_t decideUntil(OpponentFight& t, eng::HeadlessRunner& runner, ComputerOpponent& f, StateRef wanted) {
  // The draw is random, so the same situation is set up again until the wanted state comes out.
  // The limit of 40 turns a move that can't be drawn into a failure, not an endless loop.
  for (int tries = 0; tries < 40; ++tries) {
    f.state = states::IAState_Normal;
    // The action must already be Idle: the idle state arms ten frames itself when it has to take
    // the idle pose, which would compete with the one-frame timer set below.
    f.action = Action::Idle;
    // Stops a countdown left from an earlier draw, since its expiry would send a drawn charge,
    // approach or burst back to normal too early.
    f.setTimer(kHurt, 0);
    // With 1 on the timer, the decision falls in the very next step, so the frame returned is the
    // one in which the move was entered.
    f.setTimer(kDecision, 1);
    runner.step();
    if (f.state == wanted) return runner.frame();
  }
  // ADD_FAILURE records the failure but doesn't leave the function, so the caller gets 0 and
  // carries on with its frame arithmetic.
  ADD_FAILURE() << "never drew " << wanted;
  (void)t;
  return 0;
}

// With the charge entered at frame t, its last frame is t + 29, it is back to normal at t + 30,
// and the ten-frame decision timer armed at that point fires at t + 40.
TEST_F(Opponent, ChargeEndsAfterThirtyFramesAndTheNextDecisionTenLater) {
  fight(n::objIAFighter1);
  standInSlots();
  placeFar();
  ia().ki = 10;  // far, lower band, grounded: approach or charge
  const std::uint64_t t = decideUntil(*this, runner, ia(), standInFor(Slot::charge));
  // Puts ki back to 10 whatever the draws did to it, so the decision at t + 40 starts from a known
  // value.
  ia().ki = 10;
  while (runner.frame() < t + 29) runner.step();
  EXPECT_EQ(ia().state, standInFor(Slot::charge));
  runner.step();  // t + 30
  EXPECT_EQ(ia().state, states::IAState_Normal);
  while (runner.frame() < t + 39) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  runner.step();  // t + 40
  // Which move comes next is random, so the test asks only that the normal state has been left.
  EXPECT_NE(ia().state, states::IAState_Normal);
}

// A burst entered at t fires at t and t + 15 and ends at t + 20, five frames after its second
// blast. The decision follows at t + 30, the same ten-frame wait as after a charge.
TEST_F(Opponent, BlastBurstFiresTwiceEndsAfterTwentyFramesAndTheNextDecisionTenLater) {
  fight(n::objIAFighter1);
  standInSlots();
  placeFar();
  ia().ki = 60;  // far, middle band, grounded: approach, approach, charge, blast burst
  const std::uint64_t t = decideUntil(*this, runner, ia(), states::IAState_Shoot);
  // Player one is to the left: the blasts fly left.
  std::set<std::uint64_t> seen;
  std::vector<std::uint64_t> firedAt;
  // Notes the frame in which each blast is first seen. A set's insert reports true only for a new
  // id, so a blast that stays in flight for many frames is counted once.
  auto look = [&] {
    for (eng::Instance* b : engine().all(blastType(BlastKind::objBullet4)))
      if (seen.insert(b->id().value()).second) firedAt.push_back(runner.frame());
  };
  // decideUntil has already run frame t, and the first blast is fired in it, so it has to be
  // looked for before the next step.
  look();
  while (runner.frame() < t + 19) {
    runner.step();
    look();
  }
  EXPECT_EQ(firedAt, (std::vector<std::uint64_t>{t, t + 15}));
  EXPECT_EQ(ia().state, states::IAState_Shoot);
  runner.step();  // t + 20
  EXPECT_EQ(ia().state, states::IAState_Normal);
  while (runner.frame() < t + 29) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  runner.step();  // t + 30
  EXPECT_NE(ia().state, states::IAState_Normal);
}

// Puts player one 30 px away, inside the distance the blast would skip, and expects both blasts to
// hit. The burst costs 10 ki in all (100 to 90), and two hits of 0.8 leave 98.4 hp.
TEST_F(Opponent, BlastBurstAtPlayerOneStandingRightInFrontHurtsItWithEachBlast) {
  fight(n::objIAFighter1);
  standInSlots();
  // Disarms the pending decision, which could otherwise replace the burst halfway through.
  ia().setTimer(fighter_timer::kDecision, 0);
  // Closer than the blast's first 60 px, on either side.
  for (double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    hero().x = ia().x + side * 30;
    hero().y = ia().y;
    // Both passes must begin alike, so hp, ki, the permission to shoot and its timer are all put
    // back, not just the position.
    hero().hp = 100;
    ia().ki = 100;
    ia().canShoot = true;
    ia().setTimer(fighter_timer::kShoot, 0);
    ia().state = states::IAState_Shoot;
    // Step 1 fires the first blast and step 16 the second, so 16 is the smallest count that covers
    // both.
    for (int k = 0; k < 16; ++k) runner.step();  // the first blast at once, the second 15 frames later
    EXPECT_EQ(ia().ki, 90);
    EXPECT_NEAR(hero().hp, 100 - 2 * 0.8, 1e-9);
    // The blast type depends on direction: objBullet4 when player one is to the left, objBullet3
    // when to the right. None may remain, because a blast that hit is used up.
    EXPECT_TRUE(engine().all(blastType(side < 0 ? BlastKind::objBullet4 : BlastKind::objBullet3)).empty());
    // Returns to the normal state for one frame, so the second side enters the burst anew and not
    // from the middle of the first.
    ia().state = states::IAState_Normal;
    ia().setTimer(fighter_timer::kDecision, 0);
    runner.step();
  }
}

// The wait is eleven frames, not ten, because the hold leaves without arming the decision. At h +
// 1 the idle state finds an action other than Idle, takes the idle pose and arms ten frames, which
// run out at h + 11.
TEST_F(Opponent, NextDecisionElevenFramesAfterASpecialHoldEnds) {
  fight(n::objIAFighter1);
  standInSlots();
  placeFar();
  ia().state = states::EnemyState_Special1Hold;  // no head of its pair: it ends on its first frame
  ia().action = Action::Special1;
  runner.step();
  const std::uint64_t h = runner.frame();
  ASSERT_EQ(ia().state, states::IAState_Normal);
  while (runner.frame() < h + 10) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  runner.step();  // h + 11
  EXPECT_NE(ia().state, states::IAState_Normal);
}

// ------------------------------------------------------------------ hurt, timer 2

TEST_F(Opponent, PendingDecisionReplacesAHurtWhoseRecoveryThenEndsTheApproach) {
  // The two timers run side by side. The decision set to 5 fires on step 5 and swaps the hurt for
  // the approach, but the hurt timer keeps counting: 5 + 16 steps leave it at 1, and step 22 ends
  // the approach.
  fight(n::objIAFighter1);
  standInSlots();
  placeFar();
  ia().y = 300;  // in the air and far: the decision can only approach
  ia().yspeed = 0;
  ia().state = states::EnemyState_Damage;
  ia().setTimer(kHurt, 22);
  ia().setTimer(kDecision, 5);
  runner.run(4);
  EXPECT_EQ(ia().state, states::EnemyState_Damage);
  runner.step();
  EXPECT_EQ(ia().state, states::IAState_Move);
  runner.run(16);
  EXPECT_EQ(ia().state, states::IAState_Move);
  runner.step();  // the hurt's recovery runs out
  EXPECT_EQ(ia().state, states::IAState_Normal);
  // The recovery arms the next decision itself, so the opponent doesn't stay idle after losing its
  // approach.
  EXPECT_EQ(ia().timer(kDecision), 10);
}

// One running state and what the expiry of the hurt timer does to it. When `slot` is set, `state`
// is ignored and may stay empty.
struct Timer2Case {
  FighterNumber number;
  int form;
  std::optional<Slot> slot;  // the stand-in of this slot, else `state`
  StateRef state;
  // True when the expiry must change neither the state nor the decision timer.
  bool leftRunning;
};

// Googletest needs parameter names that are unique and made of letters, digits and underscores,
// hence the joined parts.
std::string nameOf(const Timer2Case& c) {
  return std::string(fighterTypeName(c.number)) + "_form" + std::to_string(c.form) + "_" +
         std::string(c.slot ? slotName(*c.slot) : c.state.name());
}
// Googletest finds this overload by argument lookup and prints the name in failure messages where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Timer2Case& c, std::ostream* os) { *os << nameOf(c); }

class Timer2 : public OpponentFight, public ::testing::WithParamInterface<Timer2Case> {};

// Calls the timer handler directly with no frame run, so the running state's own code can't alter
// the result.
TEST_P(Timer2, EndsEverythingButSpecialsHoldsAndTransformations) {
  const Timer2Case c = GetParam();
  fight(c.number);
  standInSlots();
  ComputerOpponent& f = ia();
  f.form = c.form;
  const StateRef running = c.slot ? standInFor(*c.slot) : c.state;
  f.state = running;
  // Starting from 0 shows that a 10 found afterwards was armed by the handler, and that a 0 means
  // it armed nothing.
  f.setTimer(kDecision, 0);
  f.onTimer(kHurt);
  if (c.leftRunning) {
    EXPECT_EQ(f.state, running);
    EXPECT_EQ(f.timer(kDecision), 0);
  } else {
    EXPECT_EQ(f.state, states::IAState_Normal);
    EXPECT_EQ(f.timer(kDecision), 10);
  }
}

// The specials of both forms, the transformation and the two holds must survive; a charge, an
// attack, the approach, the burst and a hurt state must not. The empty braces leave `state` unset
// where a slot names it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Timer2,
    ::testing::Values(Timer2Case{n::objIAFighter1, 0, Slot::form0special1, {}, true},
                      Timer2Case{n::objIAFighter1, 0, Slot::form0special2, {}, true},
                      Timer2Case{n::objIAFighter1, 1, Slot::form1special1, {}, true},
                      Timer2Case{n::objIAFighter1, 1, Slot::form1special2, {}, true},
                      Timer2Case{n::objIAFighter1, 0, Slot::transform, {}, true},
                      Timer2Case{n::objIADashel, 0, std::nullopt, states::EnemyState_Special1Hold, true},
                      Timer2Case{n::objIADashel, 0, std::nullopt, states::EnemyState_Special2Hold, true},
                      Timer2Case{n::objIAFighter1, 0, Slot::charge, {}, false},
                      Timer2Case{n::objIAFighter1, 0, Slot::attack2, {}, false},
                      Timer2Case{n::objIAFighter1, 0, std::nullopt, states::IAState_Move, false},
                      Timer2Case{n::objIAFighter1, 0, std::nullopt, states::IAState_Shoot, false},
                      Timer2Case{n::objIAFighter1, 0, std::nullopt, states::EnemyState_Damage3, false}),
    [](const ::testing::TestParamInfo<Timer2Case>& info) { return nameOf(info.param); });

// ------------------------------------------------------------------ developer keys

struct KeyCase {
  FighterNumber number;
  int form;
  eng::Key key;
  std::optional<Slot> enters;  // none: nothing changes
};

std::string nameOf(const KeyCase& c) {
  return std::string(fighterTypeName(c.number)) + "_form" + std::to_string(c.form) + "_key" +
         std::string(eng::keyName(c.key)) + "_" + std::string(c.enters ? slotName(*c.enters) : "nothing");
}
void PrintTo(const KeyCase& c, std::ostream* os) { *os << nameOf(c); }

class DeveloperKeys : public OpponentFight, public ::testing::WithParamInterface<KeyCase> {};

// A key that works enters its slot within one step and clears the decision timer, so the 50 frames
// still pending can't interrupt the move. A key that doesn't apply leaves the ordinary countdown
// alone: 50 becomes 49.
TEST_P(DeveloperKeys, SwitchAtOnceAndDisarmTheDecision) {
  const KeyCase c = GetParam();
  fight(c.number);
  standInSlots();
  ia().form = c.form;
  ia().state = states::IAState_Normal;
  ia().setTimer(kDecision, 50);
  runner.keyDown(c.key);
  runner.step();
  if (c.enters) {
    EXPECT_EQ(ia().state, standInFor(*c.enters));
    EXPECT_EQ(ia().timer(kDecision), 0);
  } else {
    EXPECT_EQ(ia().state, states::IAState_Normal);
    EXPECT_EQ(ia().timer(kDecision), 49);
  }
}

// V asks for the second special of the current form, C for the first, and B for the
// transformation. The empty rows cover a form past those handled (form 2), a B with nothing left
// to change into (form 1), and characters that don't answer to the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeveloperKeys,
    ::testing::Values(KeyCase{n::objIARamselTez, 0, eng::Key::V, Slot::form0special2},
                      KeyCase{n::objIARamselTez, 0, eng::Key::C, Slot::form0special1},
                      KeyCase{n::objIARamselTez, 0, eng::Key::B, Slot::transform},
                      KeyCase{n::objIANerith, 1, eng::Key::V, Slot::form1special2},
                      KeyCase{n::objIANerith, 1, eng::Key::C, Slot::form1special1},
                      KeyCase{n::objIANerith, 1, eng::Key::B, std::nullopt},
                      KeyCase{n::objIARamselTez, 2, eng::Key::V, std::nullopt},
                      KeyCase{n::objIARamselTez, 2, eng::Key::C, std::nullopt},
                      KeyCase{n::objIAFighter1, 0, eng::Key::V, std::nullopt},
                      KeyCase{n::objIALucrane, 0, eng::Key::B, std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return nameOf(info.param); });

// Differs from the empty rows above in that the slot itself is cleared. It must come after
// fight(), which creates the opponent holding the slot, and standInSlots() is left out because it
// would concern the same slots.
TEST_F(Opponent, DeveloperKeyNamingAnEmptySlotDoesNothing) {
  fight(n::objIANerith);
  ia().form0special2 = StateRef::none();
  ia().state = states::IAState_Normal;
  ia().setTimer(kDecision, 50);
  runner.keyDown(eng::Key::V);
  runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_EQ(ia().timer(kDecision), 49);
}

// ------------------------------------------------------------------ pause

bool musicPaused(eng::HeadlessRunner& runner) {
  // Matches on both the kind of call and the sound, so a pause of another sound doesn't count as
  // the music being paused.
  const eng::SoundId music = runner.engine().sounds().find("music2");
  for (const eng::SoundCall& c : runner.lastSoundCalls())
    if (c.kind == eng::SoundCall::Kind::Pause && c.sound == music) return true;
  return false;
}

// Return opens the pause menu and clears Rpersistent, while the fight room is kept to come back
// to. The music is checked twice: no pause call was made for it, and it is still playing.
TEST_F(Opponent, FullControlsOpponentPausesWithTheMusicPlayingAndRpersistentAlone) {
  fight(n::objIATorvikIxa);
  runner.keyDown(eng::Key::Return);  // no gamepad: the right key set
  runner.step();
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  EXPECT_FALSE(g().Rpersistent);
  EXPECT_TRUE(engine().roomKept(rooms::Fight_LocalVS));
  EXPECT_FALSE(musicPaused(runner));
  EXPECT_TRUE(soundPlaying(engine(), "music2"));
}

// The pad moves player one off the keyboard, which gives the opponent the left key set, so Escape
// is now its pause key. The step after connecting lets the pad register before the key goes down.
TEST_F(Opponent, WithPlayerOnesGamepadTheOpponentPausesOnEscape) {
  fight(n::objIANerith);
  runner.padConnect(kPadPlayerOne);
  runner.step();
  runner.keyDown(eng::Key::Escape);  // the left key set's pause; player one reads its pad
  runner.step();
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  EXPECT_FALSE(g().Rpersistent);
}

// The counterpart of the two tests above: the same Return key leaves this opponent in the fight
// room.
TEST_F(Opponent, RightKeySetOpponentHasNoPause) {
  fight(n::objIAFighter1);
  runner.keyDown(eng::Key::Return);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Fight_LocalVS);
}

// ------------------------------------------------------------------ idle, approach

TEST_F(Opponent, ApproachWalksAtFourteenAndAttacksOnContact) {
  fight(n::objIAFighter1);
  standInSlots();
  placeFar();
  ia().state = states::IAState_Move;
  // The first step sets the speed and the walking action; the distance is measured over the
  // following step, 14 px to the left.
  runner.step();
  EXPECT_DOUBLE_EQ(ia().xspeed, -14);
  EXPECT_EQ(ia().action, Action::WalkLeft);
  const double x = ia().x;
  runner.step();
  EXPECT_DOUBLE_EQ(ia().x, x - 14);
  // runUntil also returns a positive count when it reaches its limit, so it is the state check
  // below that tells contact from a timeout.
  ASSERT_GT(runUntil([&] { return ia().state != states::IAState_Move; }), 0);
  EXPECT_EQ(ia().state, standInFor(Slot::attack));
  EXPECT_LE(engine().gap(ia(), hero()), 10);
}

// Two reasons to stand still without giving up the approach. In the first, player one is only 5 px
// away in x but 400 px up, so walking can't bring it closer; the state stays IAState_Move, ready
// to go on.
TEST_F(Opponent, ApproachStandsBelowPlayerOneAndInCloseUps) {
  fight(n::objIAFighter1);
  standInSlots();
  ia().state = states::IAState_Move;
  ia().action = Action::Idle;
  hero().x = ia().x + 5;  // within 10 px of x, but far above
  hero().y = ia().y - 400;
  runner.run(3);
  EXPECT_DOUBLE_EQ(ia().xspeed, 0);
  EXPECT_EQ(ia().action, Action::Idle);
  EXPECT_EQ(ia().state, states::IAState_Move);

  placeFar();
  // Now there is distance to cover, but the camera is in a close-up. At 14 px a frame, three
  // frames of walking would show clearly in x.
  setCameraMode(engine(), CameraMode::FollowPlayerOne);
  const double x = ia().x;
  runner.run(3);
  EXPECT_DOUBLE_EQ(ia().x, x);
  EXPECT_EQ(ia().state, states::IAState_Move);
}

// If the idle state armed the timer on each frame, the countdown would restart forever and no
// decision would fall. It arms 10 on the change of pose, and on the second step, already Idle, it
// leaves the 0 alone.
TEST_F(Opponent, IdleArmsTheDecisionOnlyWhenItTakesTheIdlePose) {
  fight(n::objIAFighter1);
  ia().state = states::IAState_Normal;
  ia().action = Action::WalkLeft;
  ia().setTimer(kDecision, 0);
  runner.step();
  EXPECT_EQ(ia().action, Action::Idle);
  EXPECT_EQ(ia().timer(kDecision), 10);
  ia().setTimer(kDecision, 0);
  runner.step();
  EXPECT_EQ(ia().timer(kDecision), 0);
}

TEST_F(Opponent, EntrancePlaysOnceDuringTheIntroAndHolds) {
  // Sets the fight up by hand because fight() starts with the intro over, and the intro is what is
  // tested here.
  setupOpponents(engine());
  fighterRegistry().set(n::objIAKarthul, opponentType(n::objIAKarthul));
  enterFight(rooms::Fight_LocalVS, n::objPlayer1Fighter1, n::objIAKarthul);
  double last = -1;
  std::string sprite;
  bool onLastImage = false;
  for (int frames = 0; frames < 200; ++frames) {
    runner.step();
    // Leaves before the values below are updated, so `sprite` and `onLastImage` keep what the last
    // intro frame showed, and the timer is read on the first frame after it.
    if (ref().special != CameraMode::Intro) break;
    ASSERT_EQ(foe().action, Action::Entrance);
    ASSERT_TRUE(foe().image() >= last || foe().lastImageReached()) << foe().image();  // never wraps
    last = foe().image();
    sprite = engine().sprites().name(foe().sprite());
    onLastImage = foe().lastImageReached();
  }
  EXPECT_EQ(sprite, "KarthulEntrance");
  EXPECT_TRUE(onLastImage);
  // The first fight-camera frame arms the first decision.
  EXPECT_EQ(foe().timer(kDecision), 10);
}

// ------------------------------------------------------------------ creation

TEST_F(Opponent, CreationValuesOfAllSixteen) {
  // Provides a running engine; each roster type is then created in that room and destroyed again,
  // so the opponents don't pile up.
  fight(n::objIAFighter1);
  for (const OpponentRow& row : opponentRoster()) {
    auto& f = static_cast<ComputerOpponent&>(engine().create(*opponentType(row.number), 1100, 679));
    EXPECT_TRUE(f.isIA) << row.name;
    EXPECT_EQ(f.state, states::IAState_Normal) << row.name;
    EXPECT_EQ(f.action, Action::Idle);
    EXPECT_EQ(f.facing, 1);
    EXPECT_DOUBLE_EQ(f.hp, 100);
    EXPECT_DOUBLE_EQ(f.ki, 100);
    EXPECT_DOUBLE_EQ(f.run_speed, 10);
    EXPECT_DOUBLE_EQ(f.grav, 0.2);
    EXPECT_EQ(f.form, 0);
    // The highest form comes from the character's own row, unlike the starting values around it,
    // which are the same for all.
    EXPECT_EQ(f.formMax, row.formMax);
    EXPECT_TRUE(f.canShoot && f.canHurt && !f.canAttack3);
    EXPECT_EQ(f.type().parent(), &eng::typeOf<objPlayer2>());
    EXPECT_EQ(f.type().name(), fighterTypeName(row.number));
    f.destroy();
  }
}

TEST(OpponentSlots, PlannedSlotsAndTheListOfThoseStillEmpty) {
  int planned = 0;
  for (const OpponentRow& row : opponentRoster())
    for (const std::string& s : plannedSlots(row)) planned += !s.empty();
  // Seven characters plan 15 slots and nine plan 12, so 105 + 108 = 213. An empty string marks a
  // slot the character isn't meant to have.
  EXPECT_EQ(planned, 7 * 15 + 9 * 12);

  // A row may name another character's move: this one borrows Fighter1's first attack but has its
  // own fifth.
  const OpponentRow& ramsel = *rosterRow(n::objIARamselOrn4);
  EXPECT_EQ(plannedSlots(ramsel)[static_cast<std::size_t>(Slot::attack)], "IAState_Fighter1Attack");
  EXPECT_EQ(plannedSlots(ramsel)[static_cast<std::size_t>(Slot::attack5)], "IAState_RamselOrn4Attack5");
  EXPECT_EQ(plannedSlots(*rosterRow(n::objIAWendrel))[static_cast<std::size_t>(Slot::attackdown)],
            "IAState_GullanAttackDown");

  // The move table outlives this test, so the entry about to be replaced is saved and put back at
  // the end.
  const StateRef before = opponentMove("IAState_Fighter1Attack");
  registerOpponentMove(StateRef(standInFor(Slot::attack).fn(), "IAState_Fighter1Attack"));
  const std::vector<std::string> empty = unfilledMoveSlots();
  auto listed = [&](std::string_view s) { return std::find(empty.begin(), empty.end(), s) != empty.end(); };
  EXPECT_FALSE(listed("objIAFighter1.attack"));
  EXPECT_FALSE(listed("objIARamselOrn4.attack"));  // the same state
  EXPECT_FALSE(listed("objIADashel.transform"));   // not meant to be filled
  EXPECT_FALSE(listed("objIADashel.form1special1"));
  // Whether this move is already registered isn't up to the test, so it is expected in the list
  // only when it is absent.
  if (opponentMove("IAState_Fighter1Attack2").isNone()) {
    EXPECT_TRUE(listed("objIAFighter1.attack2"));
  }
  forgetOpponentMove("IAState_Fighter1Attack");
  if (before.isSet()) registerOpponentMove(before);
}

// ------------------------------------------------------------------ poses

struct PoseCase {
  FighterNumber number;
  int form;
  Action action;
  double heroDx;         // player one's x minus the opponent's
  std::string sprite;    // "" no sprite; "=" unchanged
  double xscale;         // 0: unchanged
  double speed = -1;     // images per frame; -1: not checked
};

// Player one's side is part of the name because rows can differ in it alone, such as Fighter1's
// Idle at 0 and at -50.
std::string nameOf(const PoseCase& c) {
  const char* where = c.heroDx < 0 ? "PlayerOneLeft" : c.heroDx > 0 ? "PlayerOneRight" : "PlayerOneLevel";
  return std::string(fighterTypeName(c.number)) + "_form" + std::to_string(c.form) + "_code" +
         std::to_string(actionCode(c.action)) + "_" + where;
}
void PrintTo(const PoseCase& c, std::ostream* os) { *os << nameOf(c); }

class Poses : public OpponentFight, public ::testing::WithParamInterface<PoseCase> {};

// Calls selectPose() twice: once to give the fighter a known sprite, then for the case itself,
// after planting values that reveal what the pose left untouched.
TEST_P(Poses, SpriteSpeedAndMirror) {
  const PoseCase c = GetParam();
  fight(c.number);
  ComputerOpponent& f = ia();
  f.form = 0;
  f.action = Action::Special1Hold;
  f.selectPose();
  const eng::SpriteId before = f.sprite();
  f.xscale = 0.5;  // a value no rule sets
  // A row expecting speed 7 therefore says that the pose doesn't set the speed, as with Dead.
  f.imageSpeed = 7;
  f.form = c.form;
  f.action = c.action;
  hero().x = f.x + c.heroDx;
  f.selectPose();
  // Three outcomes: "=" keeps the earlier sprite, an empty name leaves no valid sprite, and any
  // other name must be the one shown.
  if (c.sprite == "=") EXPECT_EQ(f.sprite(), before);
  else if (c.sprite.empty()) EXPECT_FALSE(f.sprite().valid());
  else EXPECT_EQ(engine().sprites().name(f.sprite()), c.sprite);
  EXPECT_DOUBLE_EQ(f.xscale, c.xscale == 0 ? 0.5 : c.xscale);
  if (c.speed >= 0) {
    EXPECT_NEAR(f.imageSpeed, c.speed, 1e-12);
  }
}

// The art faces left, so xscale is 1 with player one on the left and -1 on the right. Walking
// towards player one uses the Left sprite and walking away the Right one, mirrored as needed. At
// equal x, Idle is mirrored but WalkLeft isn't. A speed of 10.0 / 30 shows a new image every three
// frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, Poses,
    ::testing::Values(
        PoseCase{n::objIAFighter1, 0, Action::Idle, 0, "Fighter1Form0Idle", -1, 10.0 / 30},
        PoseCase{n::objIAFighter1, 0, Action::Idle, -50, "Fighter1Form0Idle", 1},
        PoseCase{n::objIAFighter1, 0, Action::WalkLeft, 0, "Fighter1Form0Left", 1},
        PoseCase{n::objIAFighter1, 0, Action::WalkLeft, 50, "Fighter1Form0Right", -1},
        PoseCase{n::objIAFighter1, 0, Action::WalkRight, 50, "Fighter1Form0Left", -1},
        PoseCase{n::objIAFighter1, 0, Action::WalkRight, -50, "Fighter1Form0Right", 1},
        PoseCase{n::objIAFighter1, 0, Action::Combo1Attack1, 50, "Fighter1Form0Combo1Attack1", 0},
        PoseCase{n::objIAFighter1, 0, Action::Damage2, 50, "Fighter1Form0Damage3", 0, 0.08},
        PoseCase{n::objIAFighter1, 0, Action::Teleport, 50, "sTeleport", 0, 0.08},
        PoseCase{n::objIAFighter1, 0, Action::Dead, 50, "Fighter1Form0Dead", 0, 7},
        PoseCase{n::objIAFighter1, 1, Action::Entrance, 50, "Fighter1Form0Entrance", -1, 7},
        PoseCase{n::objIAFighter1, 1, Action::Special2, 50, "Fighter1Form1Special2", 0, 10.0 / 30},
        PoseCase{n::objIAFighter1, 1, Action::Transform, 50, "", 0},
        PoseCase{n::objIAFighter2, 1, Action::Special2, 50, "Fighter2Form1Special2", 0, 6.0 / 30},
        PoseCase{n::objIALucrane, 1, Action::Special1, 50, "GLucraneSpecial1", 0, 12.0 / 30},
        PoseCase{n::objIAOrbec, 0, Action::AirBlock, 50, "OrbecBlock", 0},
        PoseCase{n::objIADashel, 0, Action::Special1, 50, "DashelSpecial1", -1},
        PoseCase{n::objIADashel, 0, Action::Transform, 50, "", 0},
        PoseCase{n::objIADashel, 1, Action::Idle, 50, "DashelIdle", -1},
        PoseCase{n::objIANerith, 0, Action::Transform, 50, "NerithUlmEntrance", 0, 10.0 / 30},
        PoseCase{n::objIANerith, 1, Action::Entrance, -50, "NerithEntrance", 1},
        PoseCase{n::objIANerith, 2, Action::Idle, 50, "=", 0, 7}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return nameOf(info.param); });

// Every sprite the tables name exists with the images its moves wait on.
TEST(OpponentSprites, EveryNamedSpriteExistsWithEnoughImages) {
  eng::Engine engine;
  art::installArt(engine);
  for (const OpponentRow& row : opponentRoster())
    for (const std::string& name : poseSpriteNames(row)) {
      const eng::SpriteId id = engine.sprites().find(name);
      // Must stop the test here, because the next line looks the sprite up by this id.
      ASSERT_TRUE(id.valid()) << row.name << ": " << name;
      EXPECT_GE(engine.sprites().get(id).imageCount, art::minimumImageCount(name)) << name;
    }
  // Goes through the game's own setup as well, which ends the process if a sprite is missing.
  setupOpponents(engine);  // finds everything
}

// The threadsafe style runs the test binary again for the child process, so the exit happens there
// and the other tests go on.
TEST(OpponentSpritesDeathTest, AMissingSpriteStopsTheGameWithItsName) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // No art is installed in this engine, so setup meets a missing sprite, must exit with code 1,
  // and must name that sprite in its error output.
  EXPECT_EXIT(
      {
        eng::Engine engine;
        setupOpponents(engine);
      },
      ::testing::ExitedWithCode(1), "Fighter1Form0Entrance");
}

}  // namespace
}  // namespace duel::testing
