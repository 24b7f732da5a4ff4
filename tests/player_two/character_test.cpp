/*
 * Checks the second player's fighters against their twins, the computer opponents they are
 * modelled on: what they hold when created, what their timers do, how a step runs, and which pose
 * they show. Expected values come from two places, the twin's roster row and tables written out
 * here, so a change on either side shows up as a difference. Many tests start a fight, overwrite
 * the fighter's public fields, and then either call onTimer or selectPose directly or step the
 * runner. A direct call shows the handler's own result, while a step also lets the current state
 * run, which is why EnemyState_Normal is expected after the first and IAState_Normal after the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "match/camera.h"
#include "opponents/moves_tables.h"
#include "player_two/poses.h"
#include "tests/player_two/fixture.h"
#include "tests/player_two/powers_fixture.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using namespace fighter_timer;

// Two empty states with separate handles. Neither moves the fighter nor changes its state, so
// whatever a timer test sees afterwards comes from the timer handler.
void StandInSpecial(Fighter&) {}
void StandInOther(Fighter&) {}
const StateRef kStandInSpecial = DUEL_STATE(StandInSpecial);
const StateRef kStandInOther = DUEL_STATE(StandInOther);

// Walks the whole player-two roster and looks at the fighter between its creation and its first
// step. The later step would already have replaced EnemyState_Normal, so the creation checks must
// stay above it.
TEST_F(PlayerTwoFight, EachIsItsTwinWithThePlayerTwoCreationValuesAndSlots) {
  for (const PlayerTwoRow& row : playerTwoRoster()) {
    SCOPED_TRACE(row.name);
    const OpponentRow& twin = twinOf(row);
    // From the second row on, the previous row's fight is still the current room. Going through
    // the main menu leaves it, so the next fighter is created in a fresh fight.
    if (engine().room() == rooms::Fight_LocalVS) {
      engine().gotoRoom(rooms::MainMenu);
      runner.step();
    }
    setupOpponents(engine());
    setupPlayerTwo(engine());
    // Ties the row's number to its player-two type before the fight is entered, because enterFight
    // picks the fighter by number alone.
    fighterRegistry().set(row.number, playerTwoType(row.number));
    enterFight(rooms::Fight_LocalVS, n::objPlayer1Fighter1, row.number);
    // Created, not yet stepped.
    const PlayerTwoFighter& f = p2();
    EXPECT_EQ(f.type().name(), row.name);
    EXPECT_TRUE(f.is(eng::typeOf<objPlayer2>()));
    EXPECT_EQ(f.state, states::EnemyState_Normal);
    EXPECT_FALSE(f.isIA);
    EXPECT_EQ(f.run_speed, 5);
    EXPECT_EQ(f.jump_height, 120);
    EXPECT_EQ(f.formMax, twin.formMax);
    EXPECT_EQ(f.action, Action::Idle);
    EXPECT_EQ(f.hp, 100);
    EXPECT_EQ(f.ki, 100);
    EXPECT_DOUBLE_EQ(f.grav, 0.2);
    EXPECT_TRUE(f.canShoot && f.canAttack && f.canHurt && f.canTeleport);
    EXPECT_FALSE(f.canAttack2 || f.canAttack3);

    // The combo slots name the player-two states of the twin's tag; each is the registered handle.
    const auto& plan = plannedSlots(row);
    // The name is built from the twin's tag: a tag of Abc would give EnemyState_AbcAttackDown. The
    // player-two row carries no tag of its own here.
    EXPECT_EQ(plan[static_cast<std::size_t>(Slot::attackdown)],
              "EnemyState_" + std::string(twin.comboTag) + "AttackDown");
    // An empty planned name means the slot is meant to hold nothing, so it is skipped. For the
    // others both the name and the handle are compared, since a right name with a wrong handle
    // would run another move.
    for (int s = 0; s < kSlotCount; ++s) {
      const std::string& name = plan[static_cast<std::size_t>(s)];
      if (name.empty()) continue;
      // A search backwards from position 0 can match only at the very start, so a result of 0
      // means the name begins with this prefix.
      EXPECT_EQ(name.rfind("EnemyState_", 0), 0u) << name;
      EXPECT_EQ(slotOf(f, static_cast<Slot>(s)), opponentMove(name)) << name;
    }
    // A one-form character holds no transformation and no form-1 specials.
    if (twin.formMax == 0) {
      for (Slot s : {Slot::transform, Slot::form1special1, Slot::form1special2})
        EXPECT_TRUE(plan[static_cast<std::size_t>(s)].empty()) << slotName(s);
    }

    runner.step();
    EXPECT_EQ(p2().state, states::IAState_Normal) << "EnemyState_Normal hands over on the first step";
  }
}

// Compares planned names, not handles. That is enough because the roster test above ties a slot's
// handle to the state registered under its planned name.
TEST_F(PlayerTwoFight, SlotsThatNameAnotherCharactersStateHoldThatVeryState) {
  setupOpponents(engine());
  setupPlayerTwo(engine());
  auto plan = [](FighterNumber num, Slot s) {
    return plannedSlots(*playerTwoRow(num))[static_cast<std::size_t>(s)];
  };
  for (FighterNumber who : {n::objQuenlarIxa2, n::objDashel2, n::objSelwyk2})
    EXPECT_EQ(plan(who, Slot::charge), plan(n::objPlayer2Fighter1, Slot::charge));
  EXPECT_EQ(plan(n::objLucrane2, Slot::charge), plan(n::objOrbec2, Slot::charge));
  EXPECT_EQ(plan(n::objTorvikIxa2, Slot::transform), plan(n::objPlayer2Fighter2, Slot::transform));
  // Shared with the computer opponent of the same character.
  EXPECT_EQ(plan(n::objPlayer2Fighter1, Slot::form1special1),
            plannedSlots(*rosterRow(n::objIAFighter1))[static_cast<std::size_t>(Slot::form1special1)]);
  // Equal names alone would also pass if nothing were registered under them, so one shared charge
  // is looked up for real.
  EXPECT_TRUE(opponentMove("EnemyState_OrbecCharge").isSet());
}

TEST_F(PlayerTwoFight, EveryMeleeChargeAndTransformSlotIsFilled) {
  setupOpponents(engine());
  setupPlayerTwo(engine());
  // Empty slots are tolerated only when their name contains "special". Any other slot in the list
  // fails, and an empty list passes.
  for (const std::string& slot : unfilledPlayerTwoSlots())
    EXPECT_NE(slot.find("special"), std::string::npos) << slot << " holds no move";
}

// ------------------------------------------------------------------ timers

TEST_F(PlayerTwoFight, TimerThreeRunsOutWithoutEffect) {
  fight(n::objDashel2);
  // The idle pose after the intro armed it; it runs out and the fighter stays idle.
  p2().state = states::IAState_Normal;
  // One frame is left on the timer, so it runs out at the start of the loop and the remaining
  // frames would show a late effect.
  p2().setTimer(kDecision, 1);
  for (int k = 0; k < 3 * eng::kFramesPerSecond; ++k) {
    runner.step();
    ASSERT_EQ(p2().state, states::IAState_Normal) << "frame " << k;
  }
  EXPECT_EQ(p2().hp, 100);
}

// Unlike the twin's, timer 2 spares the transformation alone, with its close-up.
TEST_F(PlayerTwoFight, TimerTwoSparesOnlyTheTransformation) {
  fight(n::objPlayer2Fighter1);
  const StateRef transform = p2().transform;
  // Without this an unset transformation would make the later state comparison pass while proving
  // nothing.
  ASSERT_TRUE(transform.isSet());
  p2().state = transform;
  setCameraMode(engine(), CameraMode::FollowOpponent);
  // The handler is called directly, so no state code runs in between that could change the state
  // or the camera itself.
  p2().onTimer(kHurt);
  EXPECT_EQ(p2().state, transform);
  EXPECT_EQ(cameraMode(engine()), CameraMode::FollowOpponent);
}

// Runs timer 2 from several states and camera modes. The fighter must always end in
// EnemyState_Normal, and only FollowOpponent is turned back to Fight; FollowPlayerOne stays as it
// was.
TEST_F(PlayerTwoFight, TimerTwoEndsAnyOtherStateAndTheCloseUpItHeld) {
  fight(n::objOrbec2);
  struct Case {
    StateRef state;
    CameraMode before, after;
  };
  const Case cases[] = {
      {states::EnemyState_Damage, CameraMode::Fight, CameraMode::Fight},
      // A state left with the opponent's close-up on takes the close-up with it.
      {kStandInOther, CameraMode::FollowOpponent, CameraMode::Fight},
      {kStandInSpecial, CameraMode::FollowOpponent, CameraMode::Fight},
      {states::EnemyState_Special1Hold, CameraMode::Fight, CameraMode::Fight},
      {states::EnemyState_Special2Hold, CameraMode::FollowOpponent, CameraMode::Fight},
      // Player one's close-up is player one's.
      {kStandInOther, CameraMode::FollowPlayerOne, CameraMode::FollowPlayerOne},
      {states::IAState_Normal, CameraMode::Fight, CameraMode::Fight},
  };
  p2().form0special2 = kStandInSpecial;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.name());
    p2().state = c.state;
    setCameraMode(engine(), c.before);
    p2().onTimer(kHurt);
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
    EXPECT_EQ(cameraMode(engine()), c.after);
    // A timer value of 0 means it is not running.
    EXPECT_EQ(p2().timer(kDecision), 0) << "no decision is armed";
  }
  // The charge is no special: timer 2 ends it as well.
  p2().state = p2().charge;
  p2().onTimer(kHurt);
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

// A held beam in flight when timer 2 runs out: the hold ends, and with it the
// beam and the close-up, and the fighter goes back to idling.
class PlayerTwoTimerTwo : public PlayerTwoSpecials {};

// Plays the same timer through real steps with a beam already out, so the clean-up of the beam,
// its glow and the camera is covered too, not just the change of state.
TEST_F(PlayerTwoTimerTwo, EndsAHeldBeamInItsHold) {
  begin("EnemyState_SelwykSpecial1", -400);
  bodiless(hero());
  runSpecial();
  ASSERT_EQ(ia().state, states::EnemyState_Special1Hold);
  step();
  // Makes sure there is a beam to remove; otherwise the count of 0 at the end would hold from the
  // start.
  ASSERT_GT(headCount(), 0);
  // With one frame left, the timer runs out within the next step.
  ia().setTimer(kHurt, 1);
  step();
  EXPECT_EQ(ia().state, states::IAState_Normal);  // by EnemyState_Normal, on the same frame
  // The beam and glow are looked for only after this further step; the check makes no claim that
  // they are gone on the frame the hold ends.
  step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_EQ(headCount(), 0);
  EXPECT_EQ(glow(), nullptr);
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(PlayerTwoFight, TheOtherTimersAreTheTwins) {
  fight(n::objSelwyk2);
  PlayerTwoFighter& f = p2();
  // Every flag starts opposite to the value expected below, and combo starts at 3 rather than 0,
  // so a timer that did nothing cannot pass. The four timers fire before any check, so this shows
  // their joint result, not which one set which flag.
  f.canShoot = f.canHurt = f.canTeleport = f.canAttack = false;
  f.canAttack2 = f.canAttack3 = true;
  f.combo = 3;
  f.onTimer(kShoot);
  f.onTimer(kComboWindow);
  f.onTimer(kBeamHurt);
  f.onTimer(kTeleport);
  EXPECT_TRUE(f.canShoot && f.canHurt && f.canTeleport && f.canAttack);
  EXPECT_FALSE(f.canAttack2 || f.canAttack3);
  EXPECT_EQ(f.combo, 0);
  // canHurt was just restored by the timers above, so it is cleared again to see kBlockDamage set
  // it by itself.
  f.canHurt = false;
  f.state = kStandInOther;
  f.onTimer(kBlockDamage);
  EXPECT_TRUE(f.canHurt);
  EXPECT_EQ(f.state, states::EnemyState_Normal);
}

// ------------------------------------------------------------------ step

TEST_F(PlayerTwoFight, ThePauseKeepsTheFightAndLeavesMusicAndRpersistentAlone) {
  // The twins of these two read only the right key set and never pause.
  for (FighterNumber who : {n::objPlayer2Fighter1, n::objLucrane2}) {
    fight(who);
    runner.keyDown(eng::Key::Return);  // the right key set's pause
    runner.step();
    runner.keyUp(eng::Key::Return);
    ASSERT_EQ(engine().room(), rooms::PauseMenu);
    EXPECT_FALSE(g().Rpersistent);
    // The fight room must be kept while the pause menu is up, or there would be no fight to return
    // to.
    EXPECT_TRUE(engine().roomKept(rooms::Fight_LocalVS));
    // Only a pause of music2 is refused; other sound calls on that step are allowed.
    for (const eng::SoundCall& c : runner.lastSoundCalls())
      EXPECT_FALSE(c.kind == eng::SoundCall::Kind::Pause && c.sound == engine().sounds().find("music2"));
    // Leaves the pause menu so that the second fighter starts from an ordinary room.
    engine().gotoRoom(rooms::MainMenu);
    runner.step();
  }
}

// With no player one the step still reads the controls and keeps ki in range,
// but moves nobody sideways and runs no state and no pose: nothing to aim at.
TEST_F(PlayerTwoFight, StepsWithoutPlayerOne) {
  fight(n::objTorvikIxa2);
  // The step after destroy comes before the null check, and the loop relies on player one being
  // gone from its first frame.
  hero().destroy();
  runner.step();
  ASSERT_EQ(playerOne(engine()), nullptr);
  for (const StateRef& st : {p2().attack4, p2().attack, p2().airattack2, p2().charge, states::IAState_Normal}) {
    SCOPED_TRACE(st.name());
    PlayerTwoFighter& f = p2();
    f.state = st;
    f.action = Action::WalkLeft;
    // A walking action with a sideways speed of 3 would normally shift x, so an unchanged x shows
    // that movement is skipped. lastSpeed must still become 3, which shows that the step itself
    // ran.
    f.xspeed = 3;
    f.yspeed = 0;
    // Starts above the limit: 400 must read 300 after the first step and stay there.
    f.ki = 400;
    const double x = f.x, y = f.y;
    const eng::SpriteId sprite = f.sprite();
    for (int k = 0; k < 15; ++k) {
      runner.step();
      ASSERT_NE(opponent(engine()), nullptr);
      EXPECT_EQ(f.state, st);
      EXPECT_EQ(f.action, Action::WalkLeft);
      EXPECT_EQ(f.x, x);
      EXPECT_EQ(f.y, y);
      EXPECT_EQ(f.sprite(), sprite);
      EXPECT_DOUBLE_EQ(f.ki, 300);
      EXPECT_EQ(f.lastSpeed, 3);
    }
    // Attack states are among those tried, so a count of 0 confirms that none of them ran far
    // enough to create something that hits.
    EXPECT_EQ(engine().count(hittingRoot(Side::Opponent)), 0);
  }
}

// ------------------------------------------------------------------ poses

// The cells in which a player-two pose table differs from its twin's, written
// out: `perSecond` images a second where the twin has `twins` (none: the
// state's own speed), on `codes` of one form's table (-1: the one table of a
// one-form character).
struct PoseChange {
  FighterNumber who;
  int form;
  double perSecond;
  std::optional<double> twins;
  // Action numbers, used as indices into the pose table. For one fighter and form a code may
  // appear in a single row only; the table test reports a second one as written twice.
  std::vector<int> codes;
};

// clang-format off
const PoseChange kPoseChanges[] = {
    {n::objPlayer2Fighter1, 0,  12, 10,           {1, 2, 3, 6, 7, 10, 11, 12, 16, 20, 21, 22, 23}},
    {n::objPlayer2Fighter1, 1,  12, std::nullopt, {0}},
    {n::objPlayer2Fighter1, 1,  12, 10,           {1, 2, 3, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32}},
    {n::objPlayer2Fighter1, 1,  8,  10,           {8}},
    {n::objPlayer2Fighter2, 0,  12, 10,           {1, 2, 3, 8, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 32}},
    {n::objPlayer2Fighter2, 0,  12, 14,           {6}},
    {n::objPlayer2Fighter2, 1,  12, std::nullopt, {0}},
    {n::objPlayer2Fighter2, 1,  12, 10,           {1, 2, 3, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32}},
    {n::objPlayer2Fighter2, 1,  8,  6,            {8}},
    {n::objPlayer2Fighter2, 1,  12, 8,            {10}},
    {n::objQuenlarIxa2,     -1, 12, 10,           {1, 2, 3, 11, 12, 16, 20, 21, 22, 23, 32}},
    {n::objQuenlarIxa2,     -1, 12, 14,           {6}},
    {n::objDashel2,         -1, 12, 10,           {1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 20, 21, 22, 23, 32}},
    {n::objDashel2,         -1, 12, 14,           {6}},
    {n::objTorvikIxa2,      0,  12, 10,           {1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 20, 21, 22, 23, 32}},
    {n::objTorvikIxa2,      0,  12, 14,           {6}},
    {n::objTorvikIxa2,      1,  12, std::nullopt, {0}},
    {n::objTorvikIxa2,      1,  12, 10,           {1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32}},
    {n::objTorvikIxa2,      1,  8,  10,           {8}},
    {n::objSelwyk2,         -1, 12, 10,           {1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 20, 21, 22, 23, 32}},
    {n::objSelwyk2,         -1, 12, 14,           {6}},
    {n::objOrbec2,          -1, 12, 10,           {1, 2, 3, 11, 12, 16, 20, 21, 22, 23, 32}},
    {n::objOrbec2,          -1, 12, 14,           {6}},
    {n::objLucrane2,        0,  12, 10,           {1, 2, 3, 11, 12, 16, 20, 21, 22, 23}},
    {n::objLucrane2,        0,  12, 14,           {6}},
    {n::objLucrane2,        1,  12, std::nullopt, {0}},
    {n::objLucrane2,        1,  12, 10,           {1, 2, 3, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32}},
    {n::objLucrane2,        1,  8,  12,           {8}},
};
// clang-format on

// Every row of every table is the twin's but for the written speeds and Orbec's air block.
TEST_F(PlayerTwoFight, PoseTablesAreTheTwinsButForTheListedChanges) {
  for (const PlayerTwoRow& row : playerTwoRoster()) {
    const OpponentRow& twin = twinOf(row);
    // The bound is inclusive: formMax 0 gives one pass and formMax 1 gives two.
    for (int form = 0; form <= twin.formMax; ++form) {
      SCOPED_TRACE(::testing::Message() << row.name << " form " << form);
      const std::optional<PoseSpecTable> mine = poseSpecs(row, form);
      const std::optional<PoseSpecTable> theirs = poseSpecs(twin, form);
      ASSERT_TRUE(mine && theirs);
      for (int code = 0; code < kActionCount; ++code) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        const PoseSpec& a = (*mine)[static_cast<std::size_t>(code)];
        const PoseSpec& b = (*theirs)[static_cast<std::size_t>(code)];
        const PoseChange* change = nullptr;
        // There is no early exit once a row matches, so that a second match is noticed. One-form
        // characters are listed under form -1, and their form 0 is turned into -1 for the
        // comparison.
        for (const PoseChange& c : kPoseChanges)
          if (c.who == row.number && c.form == (twin.formMax == 0 ? -1 : form) &&
              std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end()) {
            EXPECT_EQ(change, nullptr) << "written twice";
            change = &c;
          }
        if (change) {
          ASSERT_TRUE(a.speed.has_value());
          // Tables store images per frame at 30 frames a second, so a listed 12 must read 0.4 and
          // a twin's 10 about 0.333.
          EXPECT_DOUBLE_EQ(*a.speed, change->perSecond / 30);
          // The twin's side is checked as well, including that it sets no speed where the list
          // gives none. A change to the twin's table therefore fails here instead of silently
          // making a listed difference untrue.
          EXPECT_EQ(b.speed.has_value(), change->twins.has_value()) << "the twin's speed";
          if (b.speed && change->twins) {
            EXPECT_DOUBLE_EQ(*b.speed, *change->twins / 30) << "the twin's speed";
          }
        } else {
          // Compares the optionals themselves: two rows that both set no speed are equal, while a
          // speed on one side only is a difference.
          EXPECT_EQ(a.speed, b.speed);
        }
        const bool orbecBlock = row.number == n::objOrbec2 && (code == 20 || code == 21);
        EXPECT_EQ(a.sprite, orbecBlock ? "OrbecAirBlock" : b.sprite);
        // Also pins the twin's sprite, so the exception for these two codes cannot outlive the
        // difference it describes.
        if (orbecBlock) {
          EXPECT_EQ(b.sprite, "OrbecBlock");
        }
        EXPECT_EQ(a.walkOther, b.walkOther);
        EXPECT_EQ(a.mirror, b.mirror);
      }
    }
  }
}

TEST_F(PlayerTwoFight, PoseRowsAsShown) {
  struct Case {
    FighterNumber who;
    int form;
    Action action;
    // Negative puts player one to the left. For the idle row -100 gives a scale of 1, while 0
    // already counts as the other side and gives -1.
    double heroDx;  // player one's x minus the fighter's
    const char* sprite;
    double perSecond;  // 0: the row sets no speed
    // 0 stands for a row that leaves the scale alone; the 0.5 set before the call is then expected
    // back.
    double scale;
  };
  const Case cases[] = {
      {n::objPlayer2Fighter1, 0, Action::Idle, -100, "Fighter1Form0Idle", 12, 1},
      {n::objOrbec2, 0, Action::AirBlock, -100, "OrbecAirBlock", 12, 0},
      {n::objTorvikIxa2, 1, Action::WalkRight, 100, "TorvikIxa2Left", 12, -1},
      {n::objLucrane2, 1, Action::Entrance, -100, "LucraneEntrance", 12, 1},
      {n::objDashel2, 0, Action::Charge, -100, "DashelCharge", 14, 0},
      {n::objPlayer2Fighter2, 0, Action::Combo1Attack3, -100, "Fighter2Form0Combo1Attack3", 12, 0},
      {n::objSelwyk2, 0, Action::AirAttack1, -100, "SelwykCombo2Attack1", 10, 0},
      {n::objPlayer2Fighter2, 1, Action::Special2, -100, "Fighter2Form1Special2", 8, 0},
      // Player one exactly level: facing rows mirror, walking rows keep the code's own pose.
      {n::objQuenlarIxa2, 0, Action::Idle, 0, "QuenlarIxaIdle", 12, -1},
      {n::objQuenlarIxa2, 0, Action::WalkLeft, 0, "QuenlarIxaLeft", 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << fighterTypeName(c.who) << " " << c.sprite);
    fight(c.who);
    PlayerTwoFighter& f = p2();
    hero().x = f.x + c.heroDx;
    f.form = c.form;
    f.action = c.action;
    f.xscale = 0.5;  // a keep row leaves it
    // No case expects 7, so a row that failed to write its speed would be caught: the expected
    // values run from 8/30 to 14/30.
    f.imageSpeed = 7;
    // Called without a step, so the positions, form and action set above are exactly what the
    // choice is made from.
    f.selectPose();
    EXPECT_EQ(f.sprite(), engine().sprites().require(c.sprite));
    EXPECT_DOUBLE_EQ(f.imageSpeed, c.perSecond / 30);
    EXPECT_DOUBLE_EQ(f.xscale, c.scale == 0 ? 0.5 : c.scale);
  }
}

// Covers both ways of having no transformation: Selwyk has a single form, and Lucrane is already
// in its last one. The pose must then give an invalid sprite, not keep the one shown before.
TEST_F(PlayerTwoFight, TheTransformPoseDrawsNothingWhereThereIsNoTransformation) {
  for (auto [who, form] : {std::pair{n::objSelwyk2, 0}, std::pair{n::objLucrane2, 1}}) {
    fight(who);
    p2().form = form;
    p2().action = Action::Transform;
    p2().selectPose();
    EXPECT_FALSE(p2().sprite().valid()) << fighterTypeName(who);
  }
}

}  // namespace
}  // namespace duel::testing
