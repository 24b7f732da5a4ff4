#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fighter/body.h"
#include "fighter/generic_states.h"
#include "match/hitting.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

using eng::Key;

// The move slots of the stand-in hero: each state only marks that it ran.
int lastMove = 0;
// The numbers are what the move column of the control table expects, with 0 kept for no move. None
// of these functions changes the state, so a fighter stays in its move until a test sets the state
// itself.
void GsMove_Attack(Fighter&) { lastMove = 1; }
void GsMove_Attack4(Fighter&) { lastMove = 4; }
void GsMove_Attack5(Fighter&) { lastMove = 5; }
void GsMove_AttackDown(Fighter&) { lastMove = 6; }
void GsMove_AirAttack(Fighter&) { lastMove = 7; }
void GsMove_Charge(Fighter&) { lastMove = 8; }
void GsMove_Transform(Fighter&) { lastMove = 9; }
void GsMove_Form0Special1(Fighter&) { lastMove = 10; }
void GsMove_Form0Special2(Fighter&) { lastMove = 11; }
void GsMove_Form1Special1(Fighter&) { lastMove = 12; }
void GsMove_Form1Special2(Fighter&) { lastMove = 13; }
// The computer's idle state, standing in for the real one: stands and falls.
void GsState_Idle(Fighter& f) {
  // Clearing xspeed and adding grav leaves a visible trace, so a test can tell whether this state
  // has already run or has only been assigned.
  f.xspeed = 0;
  f.yspeed += f.grav;
}

// Sprites of the first character's first form, the teleport streak for pose 31.
void showPose(Fighter& f) {
  // The name is always built for form 0, even when a test sets form to 1, so the sprite checks on
  // the dead and win poses look for Form0 names.
  const eng::Sprites& sprites = f.engine().sprites();
  std::string name = f.action == Action::Teleport ? "sTeleport" : "Fighter1Form0" + std::string(actionPoseName(f.action));
  eng::SpriteId s = sprites.find(name);
  // A pose without a sprite of its own falls back to the idle one instead of failing. The idle
  // sprite itself is required.
  f.setSprite(s.valid() ? s : sprites.require("Fighter1Form0Idle"));
  // Like the real pose tables: a rate of their own for every pose but the
  // three that the states animate (entrance, dead, win); the air fall's is slower.
  if (f.action == Action::Damage2) f.imageSpeed = perSecond(8);
  else if (f.action != Action::Entrance && f.action != Action::Dead && f.action != Action::Win)
    f.imageSpeed = perSecond(10);
}

// Player one's stand-in: the real shared step, the timers of a character object.
class objGsHero : public eng::Object<objGsHero, objPlayer1> {
 public:
  static constexpr const char* kTypeName = "objGsHero";
  void onCreate() override {
    setSprite(engine().sprites().require("Fighter1Form0Idle"));
    state = states::PlayerState_Normal;
    // Form 1 is therefore the last form, which is why the control table expects no transformation
    // from it even with full ki.
    formMax = 1;
    // Twice the opponent's value. The two death tests rely on the difference: three times grav is
    // 1.2 a frame here and 0.6 there.
    grav = 0.4;
    attack = DUEL_STATE(GsMove_Attack);
    attack4 = DUEL_STATE(GsMove_Attack4);
    attack5 = DUEL_STATE(GsMove_Attack5);
    attackdown = DUEL_STATE(GsMove_AttackDown);
    airattack = DUEL_STATE(GsMove_AirAttack);
    charge = DUEL_STATE(GsMove_Charge);
    transform = DUEL_STATE(GsMove_Transform);
    // The four special slots differ by form as well as by key: Z in form 0 must reach number 10,
    // and the same key in form 1 number 12.
    form0special1 = DUEL_STATE(GsMove_Form0Special1);
    form0special2 = DUEL_STATE(GsMove_Form0Special2);
    form1special1 = DUEL_STATE(GsMove_Form1Special1);
    form1special2 = DUEL_STATE(GsMove_Form1Special2);
  }
  void onStep() override {
    fighterStep(*this, StepRules{ControlSource::PlayerOne, PauseBy::PlayerOne, &eng::typeOf<objPlayer2>()});
  }
  void onTimer(int index) override {
    switch (index) {
      case fighter_timer::kShoot: canShoot = true; break;
      // One timer ends every hurt state, so a test picks the length of a hurt by setting kHurt. If
      // it is set too short, the state is gone before the checks.
      case fighter_timer::kHurt: state = states::PlayerState_Normal; break;
      case fighter_timer::kBeamHurt: canHurt = true; break;
      case fighter_timer::kTeleport: canTeleport = true; break;
      case fighter_timer::kBlockDamage:
        canHurt = true;
        // This asks whether the key is down at this moment. PlayerState_Block itself ends on the
        // release, so a player who let go during the block damage must not be sent back into it:
        // no release would follow.
        state = playerOneHeld(engine().input(), Control::Block) ? states::PlayerState_Block : states::PlayerState_Normal;
        break;
      default: break;
    }
  }
  void selectPose() override { showPose(*this); }
};

// The opponent's stand-in: the step of the seven right-key-set computer opponents.
class objGsFoe : public eng::Object<objGsFoe, objPlayer2> {
 public:
  static constexpr const char* kTypeName = "objGsFoe";
  // Counts how often each timer ran out. The end-of-fight tests need it, since a timer that fired
  // and was set again would look untouched from its value alone.
  std::vector<int> timerRuns = std::vector<int>(fighter_timer::kCount, 0);
  void onCreate() override {
    setSprite(engine().sprites().require("Fighter1Form0Idle"));
    state = states::EnemyState_Normal;
    grav = 0.2;
  }
  void onStep() override {
    fighterStep(*this, StepRules{ControlSource::RightKeysOnly, std::nullopt, &eng::typeOf<objPlayer1>()});
  }
  void onTimer(int index) override {
    // The range test comes before the cast, because a negative index turned into std::size_t would
    // be a huge position in the vector.
    if (index >= 0 && index < fighter_timer::kCount) ++timerRuns[static_cast<std::size_t>(index)];
    // Does not go to the idle state directly: EnemyState_Normal passes the fighter on to whatever
    // IAState_Normal holds.
    if (index == fighter_timer::kHurt) state = states::EnemyState_Normal;
  }
  void selectPose() override { showPose(*this); }
};

// The y of a fighter standing on the floor. y grows downward, so heights are written as kStandY -
// y and an upward speed is negative.
constexpr double kStandY = 679;

class GenericStates : public FightTest {
 protected:
  GenericStates() {
    // set() hands back the entry it replaces, and that is the value the destructor restores. This
    // must happen before enterFight, since the casts in p1() and p2() count on the fight having
    // created these two types.
    savedHero_ = fighterRegistry().set(fighter_numbers::objPlayer1Fighter1, &eng::typeOf<objGsHero>());
    savedFoe_ = fighterRegistry().set(fighter_numbers::objIAFighter1, &eng::typeOf<objGsFoe>());
    // Copied before useRealStates overwrites the table.
    savedStates_ = sharedStates();
    useRealStates();
    lastMove = 0;
  }
  ~GenericStates() override {
    fighterRegistry().set(fighter_numbers::objPlayer1Fighter1, savedHero_);
    fighterRegistry().set(fighter_numbers::objIAFighter1, savedFoe_);
    sharedStates() = savedStates_;
  }

  // An unchecked cast: it holds because the registry entry for this fighter is objGsHero, and only
  // once a fight has been entered.
  objGsHero& p1() { return static_cast<objGsHero&>(hero()); }
  objGsFoe& p2() { return static_cast<objGsFoe&>(foe()); }

  // The real generic states where the referee looks, the stand-in computer idle.
  static void useRealStates() {
    registerGenericStates();
    sharedStates().IAState_Normal = DUEL_STATE(GsState_Idle);
  }
  // Into a fight, past the intro and one more frame on the floor.
  void startFight() {
    // The order matters: the fight must exist before the intro can be skipped, and the states are
    // set again before the extra step so that this step already runs with them. Afterwards player
    // one stands on the floor with its jump restored.
    enterFight(rooms::Fight_LocalVS);
    skipIntro();
    useRealStates();  // whatever the shared test set-up put there meanwhile
    runner.step();
  }
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) runner.step();
  }
  // The key stays down over any number of steps until lift() is called.
  void press(Key k) { runner.keyDown(k); }
  void lift(Key k) { runner.keyUp(k); }
  void tap(Key k) {
    // Holds the key for exactly one step. The release comes after that step, so the fighter first
    // meets it in the next one.
    press(k);
    step();
    lift(k);
  }
  void setMode(CameraMode m) { setCameraMode(engine(), m); }
  // Puts a fighter in the air, clear of everything.
  static void putInAir(Fighter& f, double y) {
    // Zeroes the vertical speed as well, so a test that wants the fighter to rise or fall must set
    // yspeed after this call. xspeed, state and pose stay as they were.
    f.y = y;
    f.yspeed = 0;
  }

 private:
  const eng::ObjectType* savedHero_ = nullptr;
  const eng::ObjectType* savedFoe_ = nullptr;
  SharedStates savedStates_;
};

// ------------------------------------------------------------------ facing

TEST(GenericStateFacing, StrictComparisonsWithEqualAndNearlyEqualXGivingMinusOne) {
  // A plain TEST without the fixture: facing depends on the two positions alone, so no fight is
  // needed.
  objGsHero self, other;
  self.x = 500;
  struct Case {
    double otherX;
    int p1Move, p1Hurt, oppMove, oppHurt;
  };
  // The four columns agree in the last three rows only. On equal x each function falls back to -1,
  // so player one's move and hurt facings, opposites at 400 and 600, become the same at 500. The
  // two rows 1e-9 away check that a tiny rounding difference is treated like equality.
  const Case cases[] = {
      {400, 1, -1, -1, 1},
      {600, -1, 1, 1, -1},
      {500, -1, -1, -1, -1},
      {500 + 1e-9, -1, -1, -1, -1},  // a sum of steps that only just differs
      {500 - 1e-9, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherX);
    other.x = c.otherX;
    EXPECT_EQ(facingForPlayerOneMove(self, other), c.p1Move);
    EXPECT_EQ(facingForPlayerOneHurt(self, other), c.p1Hurt);
    EXPECT_EQ(facingForOpponentMove(self, other), c.oppMove);
    EXPECT_EQ(facingForOpponentHurt(self, other), c.oppHurt);
  }
}

TEST(GenericStateRegistry, PutsTheRealStatesWhereTheRefereeLooks) {
  SharedStates saved = sharedStates();
  // Starts from an empty table, so each entry found below must have been written by
  // registerGenericStates. The idle entry is set beforehand to show that registration does not
  // overwrite it.
  sharedStates() = SharedStates{};
  const StateRef idle = DUEL_STATE(GsState_Idle);
  sharedStates().IAState_Normal = idle;
  registerGenericStates();
  const SharedStates& s = sharedStates();
  EXPECT_EQ(s.PlayerState_Normal, states::PlayerState_Normal);
  EXPECT_EQ(s.PlayerState_Dead, states::PlayerState_Dead);
  EXPECT_EQ(s.PlayerState_Win, states::PlayerState_Win);
  EXPECT_EQ(s.EnemyState_Normal, states::EnemyState_Normal);
  EXPECT_EQ(s.EnemyState_Dead, states::EnemyState_Dead);
  EXPECT_EQ(s.EnemyState_Win, states::EnemyState_Win);
  EXPECT_EQ(s.IAState_Normal, idle);  // the computer opponents' own
  sharedStates() = saved;
}

// ------------------------------------------------------------------ PlayerState_Normal

TEST_F(GenericStates, IntroShowsTheEntranceUpToItsLastImageAndIgnoresTheControls) {
  enterFight(rooms::Fight_LocalVS);
  press(Key::D);
  press(Key::W);
  // Both keys are down for all 60 frames. A walk would change x and a jump would change y, so the
  // fixed position shows that neither key got through.
  for (int k = 0; k < 60; ++k) {
    step();
    ASSERT_EQ(ref().special, CameraMode::Intro);
    EXPECT_EQ(p1().action, Action::Entrance);
    EXPECT_EQ(p1().x, 700);
    EXPECT_EQ(p1().y, kStandY);
  }
  const int last = p1().imageCount() - 1;
  // Guards the two checks below: if the entrance had a single image, the last one would be showing
  // from the start.
  ASSERT_GT(last, 0);
  EXPECT_EQ(p1().image(), last);
  EXPECT_EQ(p1().imageSpeed, 0);
}

TEST_F(GenericStates, FirstLandingRestoresTheJumpAndPlaysTheLandingSound) {
  enterFight(rooms::Fight_LocalVS);
  press(Key::W);  // the keyboard jump is held
  // A fighter enters the fight with no jump to spend. That is why the held key does nothing until
  // the landing.
  EXPECT_EQ(p1().jump_current, 0);
  skipIntro();
  // The first fight frame: no jump before the first landing, which plays its sound.
  EXPECT_TRUE(started("soundGrounded"));
  EXPECT_FALSE(started("soundJump"));
  EXPECT_EQ(p1().jump_current, 1);
  EXPECT_EQ(p1().action, Action::Idle);
  // One frame after the landing the key that is still held spends the restored jump, taking
  // jump_current from 1 back to 0.
  step();
  EXPECT_TRUE(started("soundJump"));
  EXPECT_EQ(p1().jump_current, 0);
  EXPECT_LT(p1().yspeed, 0);
}

struct JumpCase {
  double grav;
  double speed;  // upward
  double rise;   // pixels from the floor to the top of the arc
};

class Jumps : public GenericStates, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, RiseByGravityGroupThenFallBackAndLand) {
  const JumpCase& c = GetParam();
  startFight();
  // Set before the tap, because the take-off speed depends on it: both rows satisfy speed * speed
  // = 2 * grav * 156, as in 11.1714 * 11.1714 = 124.8.
  p1().grav = c.grav;
  tap(Key::W);
  EXPECT_TRUE(started("soundJump"));
  EXPECT_NEAR(p1().yspeed, -c.speed, 1e-4);
  EXPECT_EQ(p1().action, Action::Rise);
  double top = p1().y;
  bool fell = false;
  int frames = 0;
  // The sound marks the landing; the frame limit keeps a fighter that never lands from hanging the
  // run, and the ASSERT after the loop then reports it.
  while (!started("soundGrounded") && frames < 100) {
    step();
    ++frames;
    top = std::min(top, p1().y);
    // The slow frame at the very top is not judged, so the change of pose may come one frame after
    // the speed turns downward. fell then proves that the check ran at least once.
    if (!p1().grounded && p1().yspeed > 0.55 + 1e-9) {
      EXPECT_EQ(p1().action, Action::Fall);
      fell = true;
    }
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(kStandY - top, c.rise, 0.01);
  ASSERT_TRUE(started("soundGrounded"));
  EXPECT_EQ(p1().jump_current, p1().jump_number);
  EXPECT_NEAR(p1().y, kStandY, 1.0);
  EXPECT_EQ(p1().action, Action::Idle);
}

INSTANTIATE_TEST_SUITE_P(GravityGroups, Jumps,
                         ::testing::Values(JumpCase{0.4, 11.1714, 119.10}, JumpCase{0.2, 7.8994, 60.74}));

TEST_F(GenericStates, WalksAtSixteenPixelsAFrameAndBothDirectionsCancel) {
  struct Case {
    std::vector<Key> held;
    double xspeed;
    Action action;
  };
  // The last row holds both keys, so the speeds must cancel to 0 and the pose must be Idle rather
  // than either walk.
  const Case cases[] = {
      {{Key::D}, 16, Action::WalkRight},
      {{Key::A}, -16, Action::WalkLeft},
      {{Key::A, Key::D}, 0, Action::Idle},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xspeed);
    for (Key k : c.held) press(k);
    step();
    EXPECT_EQ(p1().xspeed, c.xspeed);
    EXPECT_EQ(p1().action, c.action);
    const double before = p1().x;
    // Measured over a separate step, so that the move belongs entirely to a frame with the keys
    // already down.
    step();
    EXPECT_EQ(p1().x - before, c.xspeed);
    for (Key k : c.held) lift(k);
    step();
    EXPECT_EQ(p1().xspeed, 0);
  }
}

TEST_F(GenericStates, GroundedControlsChooseTheMoveSlotInOrder) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool canAttack;
    int combo;
    double ki;
    int form;
    int move;  // 0: stays in PlayerState_Normal
  };
  // The rows fix both conditions and priorities. R gives the first attack whenever canAttack is
  // true, even with combo at 2; with canAttack false, combo 1 leads to move 4 and combo 2 to move
  // 5. Specials and the transformation need the full 100 ki, so 99 and 99.5 choose nothing. With
  // several keys down, transform wins over attack, and attack over charge.
  const Case cases[] = {
      {"attack", {Key::R}, true, 0, 100, 0, 1},
      {"attack outside the window", {Key::R}, false, 0, 100, 0, 0},
      {"fourth hit", {Key::R}, false, 1, 100, 0, 4},
      {"fifth hit", {Key::R}, false, 2, 100, 0, 5},
      {"attack before the combo", {Key::R}, true, 2, 100, 0, 1},
      {"charge", {Key::Y}, true, 0, 100, 0, 8},
      {"special 1 form 0", {Key::Z}, true, 0, 100, 0, 10},
      {"special 2 form 0", {Key::X}, true, 0, 100, 0, 11},
      {"special 1 form 1", {Key::Z}, true, 0, 100, 1, 12},
      {"special 2 form 1", {Key::X}, true, 0, 100, 1, 13},
      {"special short of ki", {Key::Z}, true, 0, 99, 0, 0},
      {"transform", {Key::H}, true, 0, 100, 0, 9},
      {"transform short of ki", {Key::H}, true, 0, 99.5, 0, 0},
      {"transform in the last form", {Key::H}, true, 0, 100, 1, 0},
      {"attack before charge", {Key::R, Key::Y}, true, 0, 100, 0, 1},
      {"transform before attack", {Key::H, Key::R}, true, 0, 100, 0, 9},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field the choice depends on is set again for each row, because the previous row left
    // the fighter inside a move with its own values.
    p1().state = states::PlayerState_Normal;
    p1().canAttack = c.canAttack;
    p1().combo = c.combo;
    p1().ki = c.ki;
    p1().form = c.form;
    for (Key k : c.keys) press(k);
    step();
    for (Key k : c.keys) lift(k);
    // Cleared after the choosing step, so only a state that really runs in the following step can
    // leave a number here.
    lastMove = 0;
    step();  // the chosen state runs in the next step
    EXPECT_EQ(lastMove, c.move);
    if (c.move == 0) {
      EXPECT_EQ(p1().state, states::PlayerState_Normal);
    }
  }
}

TEST_F(GenericStates, AirAttacksAndTheJumpFrameAttack) {
  startFight();
  // Jump and attack in one grounded frame: the rising branch takes the air hit.
  press(Key::W);
  // Pressed together with the jump: the frame must both leave the floor and enter the air attack,
  // not the ground attack that R alone would choose.
  press(Key::R);
  step();
  lift(Key::W);
  lift(Key::R);
  EXPECT_EQ(p1().state, DUEL_STATE(GsMove_AirAttack));
  EXPECT_LT(p1().yspeed, 0);

  struct Case {
    const char* name;
    bool down;
    bool canAttack;
    StateRef expected;
  };
  // Only the plain air hit depends on canAttack. With S held, the down attack is chosen whether
  // the window is open or not.
  const Case cases[] = {
      {"air hit", false, true, DUEL_STATE(GsMove_AirAttack)},
      {"down attack", true, true, DUEL_STATE(GsMove_AttackDown)},
      {"down attack outside the window", true, false, DUEL_STATE(GsMove_AttackDown)},
      {"no air hit outside the window", false, false, states::PlayerState_Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putInAir(p1(), 400);
    // A positive speed makes this the falling case; the combined jump and attack above covered the
    // rising one.
    p1().yspeed = 3;  // falling
    p1().state = states::PlayerState_Normal;
    p1().canAttack = c.canAttack;
    if (c.down) press(Key::S);
    press(Key::R);
    step();
    lift(Key::R);
    if (c.down) lift(Key::S);
    EXPECT_EQ(p1().state, c.expected);
  }
  p1().state = states::PlayerState_Normal;
}

TEST_F(GenericStates, StopsEveryChargeSoundThatPlays) {
  startFight();
  // Two different loops are started, because stopping the first one found would not be enough.
  playSoundAlways(engine(), "soundChargeOrn", 1, true);
  playSoundAlways(engine(), "soundChargeBlue", 1, true);
  step();
  EXPECT_FALSE(soundPlaying(engine(), "soundChargeOrn"));
  EXPECT_FALSE(soundPlaying(engine(), "soundChargeBlue"));
  step();
  for (const eng::SoundCall& call : runner.lastSoundCalls()) EXPECT_NE(call.kind, eng::SoundCall::Kind::Stop);
}

TEST_F(GenericStates, StandsOnTheOpponentWithoutFallingThroughIt) {
  startFight();
  // Places the opponent directly below player one, which starts 179 pixels above its standing
  // height and falls onto it. The tolerance of 1e-6 allows for rounding when the boxes touch.
  p2().x = 700;
  p1().y = 500;
  for (int k = 0; k < 40; ++k) {
    step();
    EXPECT_LE(p1().shape().box.bottom, p2().shape().box.top + 1e-6);
  }
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

// ------------------------------------------------------------------ block

TEST_F(GenericStates, BlockOnTheGroundUntilReleased) {
  startFight();
  press(Key::T);
  // T, G and W are the block, teleport and jump keys here. The checks below exclude the two
  // losers: yspeed is not negative, so no jump began, and canTeleport is still true, so no
  // teleport was used up.
  press(Key::G);  // block wins over a teleport pressed with it
  press(Key::W);  // and over a jump
  step();
  lift(Key::G);
  lift(Key::W);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
  EXPECT_GE(p1().yspeed, 0);
  EXPECT_TRUE(p1().canTeleport);
  // The first step only entered the state; pose and speed are set when the state itself runs.
  step();
  EXPECT_EQ(p1().action, Action::Block);
  EXPECT_EQ(p1().xspeed, 0);
  step(5);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
  lift(Key::T);
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

TEST_F(GenericStates, BlockInTheAirFallsByGravityAndTurnsToTheGroundPose) {
  startFight();
  tap(Key::W);
  press(Key::T);
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Block);
  // Taken once the block has been entered, so the difference over the next step is one plain
  // addition of grav, without the 0.55 of a normal rise.
  double before = p1().yspeed;
  step();
  EXPECT_EQ(p1().action, Action::AirBlock);
  EXPECT_NEAR(p1().yspeed - before, p1().grav, 1e-12);
  EXPECT_EQ(p1().xspeed, 0);
  for (int k = 0; k < 100 && !p1().grounded; ++k) step();
  // The pose may follow the landing by one frame, so another step is run before it is checked.
  step();
  EXPECT_EQ(p1().action, Action::Block);
  // Released while the camera is in a close-up: missed, the block goes on.
  setMode(CameraMode::FollowOpponent);
  // The block ends on the release event, not on the key being up. A release in a close-up frame
  // goes unread, and the three fight frames afterwards do not make up for it.
  lift(Key::T);
  step();
  setMode(CameraMode::Fight);
  step(3);
  EXPECT_EQ(p1().state, states::PlayerState_Block);
}

// ------------------------------------------------------------------ blasts

// Blasts of player one's own kind that exist now.
std::vector<eng::Instance*> blastsOf(eng::Engine& e, BlastKind kind) { return e.all(blastType(kind)); }

// The step that sees F only enters the state and counts as frame 0. Five frames then pass and the
// first blast leaves on frame 6, with the others 7 frames apart on 13 and 20. Each costs 5 ki, so
// 100 falls to 85.
TEST_F(GenericStates, BlastsFiveFramesAfterEntryThenEverySevenWhileHeld) {
  startFight();
  press(Key::F);
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Shoot);
  EXPECT_FALSE(p1().canShoot);
  EXPECT_EQ(p1().timer(fighter_timer::kShoot), 30);
  std::set<std::uint64_t> seen;
  std::vector<int> fired;
  eng::InstanceId first;
  std::vector<double> firstX;
  for (int frame = 1; frame <= 21; ++frame) {
    step();
    if (frame == 1) {
      EXPECT_EQ(p1().action, Action::Shoot);
    }
    EXPECT_EQ(p1().xspeed, 0);
    for (eng::Instance* b : blastsOf(engine(), BlastKind::objBullet1)) {
      // A blast lives for many frames and would be found again each time; insert() returns false
      // in second for an id already seen, so each one is recorded on its first frame only.
      if (!seen.insert(b->id().value()).second) continue;
      fired.push_back(frame);
      EXPECT_TRUE(started("soundKi"));
      EXPECT_DOUBLE_EQ(b->y, p1().y - 5);
      if (!first.valid()) first = b->id();
    }
    // Followed by id: the blast goes once it reaches the opponent.
    const eng::Instance* b = first.valid() ? engine().find(first) : nullptr;
    // The instance is looked up again in every frame instead of being kept by pointer, since it
    // may have been destroyed in the meantime.
    if (b && b->live()) firstX.push_back(b->x);
  }
  EXPECT_EQ(fired, (std::vector<int>{6, 13, 20}));
  EXPECT_EQ(p1().ki, 85);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet2).empty());
  // 80 pixels out of the hand, then 30 a frame.
  ASSERT_GE(firstX.size(), 3u);
  // The first recorded position already includes the 80 pixels from the fighter at 700, which
  // gives 780, then 810 and 840.
  EXPECT_DOUBLE_EQ(firstX[0], 700 + 80);
  EXPECT_DOUBLE_EQ(firstX[1] - firstX[0], 30);
  EXPECT_DOUBLE_EQ(firstX[2] - firstX[1], 30);
  lift(Key::F);
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
}

TEST_F(GenericStates, BlastsHeldAtAnOpponentStandingRightInFrontHurtItEveryOne) {
  startFight();
  // Closer than the blast's first 80 px: each one met the opponent on its way out.
  p1().x = 1070;
  p2().x = 1100;
  press(Key::F);
  // One step to enter the state and 21 to fire in: the blasts leave on steps 7, 14 and 21, and the
  // last step gives the third one time to be settled before the count.
  step(22);
  lift(Key::F);
  EXPECT_EQ(p1().ki, 85);  // three blasts
  // The fighters are 30 pixels apart, so a blast placed 80 pixels ahead would begin beyond the
  // opponent. Three hits of 0.8 still have to arrive, leaving 97.6, so the way out of the hand
  // counts too.
  EXPECT_NEAR(p2().hp, 100 - 3 * 0.8, 1e-9);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet1).empty());
}

TEST_F(GenericStates, ExactlyFiveKiFiresOneBlastThenReturns) {
  startFight();
  // Exactly the price of one blast: the limit itself must still be enough to fire.
  p1().ki = 5;
  p1().x = 1100;
  p2().x = 700;  // the opponent on the left: the left-flying blast
  press(Key::F);
  // The entering step plus five waiting frames; the blast belongs to the step after these.
  step(6);
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
  step();
  EXPECT_EQ(blastsOf(engine(), BlastKind::objBullet2).size(), 1u);
  EXPECT_TRUE(blastsOf(engine(), BlastKind::objBullet1).empty());
  EXPECT_EQ(p1().ki, 0);
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  // F is still down, but ki is 0 and the 30-frame shoot timer has not run out either, so the shoot
  // state must not be entered again.
  step(10);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  lift(Key::F);
}

TEST_F(GenericStates, BlastsWaitInACloseUpAndAReleaseThereIsMissed) {
  startFight();
  press(Key::F);
  step();
  // The state stays, but its work stops: in 20 frames there would have been time for blasts, yet
  // ki is still 100.
  setMode(CameraMode::FollowOpponent);
  lift(Key::F);
  step(20);
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
  EXPECT_EQ(p1().ki, 100);
  setMode(CameraMode::Fight);
  // Back in normal mode the key has long been up, but its release was an event of a skipped frame,
  // so the state goes on.
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Shoot);
}

// ------------------------------------------------------------------ teleport

struct TeleportCase {
  // The target is 40 pixels beyond the opponent, seen from player one: from 700 to 1100 gives
  // 1140, and from 1100 to 700 gives 660. Equal x counts as coming from the right, so 900 gives
  // 860. With a wall behind the opponent the near side is taken: 1740 gives 1700 instead of 1780,
  // and 60 gives 100 instead of 20.
  const char* name;
  double heroX, foeX;
  double expectedX;
};

class Teleports : public GenericStates, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleports, PlacesFortyPixelsBehindOrInFrontOfAWall) {
  const TeleportCase& c = GetParam();
  startFight();
  p1().x = c.heroX;
  p2().x = c.foeX;
  press(Key::G);
  // This step only enters the state and takes away canTeleport. The position must still be the old
  // one, because the move itself belongs to the next step.
  step();
  lift(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Teleport);
  EXPECT_FALSE(p1().canTeleport);
  EXPECT_EQ(p1().x, c.heroX);
  step();
  EXPECT_TRUE(started("soundTeleport"));
  EXPECT_EQ(p1().x, c.expectedX);
  EXPECT_EQ(p1().y, kStandY);
  EXPECT_EQ(p1().ki, 70);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p1().timer(fighter_timer::kTeleport), 50);
  // The timer was set to 50 in the frame of the move, so the permission is still missing after 49
  // more steps and returns with the fiftieth.
  step(49);
  EXPECT_FALSE(p1().canTeleport);
  step();
  EXPECT_TRUE(p1().canTeleport);
}

INSTANTIATE_TEST_SUITE_P(Placements, Teleports,
                         ::testing::Values(TeleportCase{"opponent right", 700, 1100, 1140},
                                           TeleportCase{"opponent left", 1100, 700, 660},
                                           TeleportCase{"same x", 900, 900, 860},
                                           TeleportCase{"right wall behind", 700, 1740, 1700},
                                           TeleportCase{"left wall behind", 1100, 60, 100}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // generated name, so "same x" becomes "same_x".
                           std::string s = info.param.name;
                           for (char& ch : s)
                             if (ch == ' ') ch = '_';
                           return s;
                         });

TEST_F(GenericStates, TeleportNeedsKiAndPermission) {
  startFight();
  // One below the price of 30. The second half of the test restores the ki and removes the
  // permission, so each condition is shown to refuse the teleport without help from the other.
  p1().ki = 29;
  tap(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  p1().ki = 100;
  p1().canTeleport = false;
  tap(Key::G);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p1().x, 700);
}

TEST_F(GenericStates, TeleportCutByAHitInACloseUpGivesThePermissionBack) {
  startFight();
  tap(Key::G);
  ASSERT_EQ(p1().state, states::PlayerState_Teleport);
  setMode(CameraMode::FollowOpponent);
  // The teleport waits in its pose for as long as the close-up lasts, without moving and without
  // paying.
  step(3);
  EXPECT_EQ(p1().action, Action::Teleport);
  EXPECT_EQ(p1().x, 700);
  // A hit replaces the waiting teleport.
  p1().state = states::PlayerState_Hurt;
  p1().setTimer(fighter_timer::kHurt, 5);
  setMode(CameraMode::Fight);
  // The hurt ends after 5 frames and the fighter is back in its normal state. The teleport never
  // took place, so its 30 ki are still there.
  step(10);
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p1().ki, 100);
  // The permission was taken on entry. It has to come back even though the state was cut off
  // before its move, or one hit at the wrong moment would end teleporting for the rest of the
  // fight.
  step(40);
  EXPECT_TRUE(p1().canTeleport);
}

// ------------------------------------------------------------------ hurt states

struct PushCase {
  // One row is one frame of one hurt state. Starting from 5 and -3 shows which speeds a state
  // clears, which it adds to and which it leaves: a result of 5 means that xspeed was not touched,
  // and 3 or 7 means that a push was added to it. The opponent's table uses the same type, with
  // heroX as the opponent's x.
  const char* name;
  StateRef state;
  CameraMode mode;
  double heroX;  // the other fighter stays where it is
  double xspeed, yspeed;  // after one frame, from xspeed 5 and yspeed -3
  CameraMode modeAfter;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PlayerOnePushes : public GenericStates, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PlayerOnePushes, PushAwayFromTheOpponentByCameraMode) {
  const PushCase& c = GetParam();
  startFight();
  p1().x = c.heroX;
  putInAir(p1(), 400);
  // Both speeds come after putInAir, which would otherwise clear the vertical one.
  p1().xspeed = 5;
  p1().yspeed = -3;
  p1().state = c.state;
  // Long enough to outlast the single step, since the timer running out would replace the state
  // under test.
  p1().setTimer(fighter_timer::kHurt, 30);
  setMode(c.mode);
  step();
  EXPECT_NEAR(p1().xspeed, c.xspeed, 1e-12);
  EXPECT_NEAR(p1().yspeed, c.yspeed, 1e-12);
  EXPECT_EQ(ref().special, c.modeAfter);
  EXPECT_EQ(p1().state, c.state);
}

namespace ps = states;
using CM = CameraMode;

// Hurt, Hurt3 and Hurt4 clear xspeed before they push, so their results are the bare push: -0.2,
// -1.2 and -0.8. Hurt2 adds to the speed it finds: 5 - 2 = 3, or 5 + 2 = 7 when pushed to the
// right. In the rows that end player one's close-up, a state that switches the mode first is
// pushed in the same frame, while one that switches afterwards shows only its resets.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerOnePushes,
    ::testing::Values(
        // Opponent on the right (facing 1): away is to the left.
        PushCase{"Hurt", ps::PlayerState_Hurt, CM::Fight, 700, -0.2, 0, CM::Fight},
        PushCase{"Hurt2", ps::PlayerState_Hurt2, CM::Fight, 700, 3, 0, CM::Fight},
        PushCase{"Hurt2Special", ps::PlayerState_Hurt2Special, CM::Fight, 700, 3.5, 0, CM::Fight},
        PushCase{"Hurt3", ps::PlayerState_Hurt3, CM::Fight, 700, -1.2, -4, CM::Fight},
        PushCase{"Hurt3Special", ps::PlayerState_Hurt3Special, CM::Fight, 700, -4.4, -5, CM::Fight},
        PushCase{"Hurt4 in the air", ps::PlayerState_Hurt4, CM::Fight, 700, -0.8, 4, CM::Fight},
        PushCase{"BlockDamage", ps::PlayerState_BlockDamage, CM::Fight, 700, 0, 0, CM::Fight},
        // Opponent on the left, and at the same x (facing -1): away is to the right.
        PushCase{"Hurt3 opponent left", ps::PlayerState_Hurt3, CM::Fight, 1300, 1.2, -4, CM::Fight},
        PushCase{"Hurt2 opponent left", ps::PlayerState_Hurt2, CM::Fight, 1300, 7, 0, CM::Fight},
        PushCase{"Hurt same x", ps::PlayerState_Hurt, CM::Fight, 1095, 0.2, 0, CM::Fight},
        // The opponent's close-up: only the every-frame resets.
        PushCase{"Hurt in mode 2", ps::PlayerState_Hurt, CM::FollowOpponent, 700, 5, -3, CM::FollowOpponent},
        PushCase{"Hurt2 in mode 2", ps::PlayerState_Hurt2, CM::FollowOpponent, 700, 5, 0, CM::FollowOpponent},
        PushCase{"Hurt2Special in mode 2", ps::PlayerState_Hurt2Special, CM::FollowOpponent, 700, 5, 0,
                 CM::FollowOpponent},
        PushCase{"Hurt3 in mode 2", ps::PlayerState_Hurt3, CM::FollowOpponent, 700, 0, 0, CM::FollowOpponent},
        PushCase{"Hurt3Special in mode 2", ps::PlayerState_Hurt3Special, CM::FollowOpponent, 700, 0, 0,
                 CM::FollowOpponent},
        PushCase{"Hurt4 in mode 2", ps::PlayerState_Hurt4, CM::FollowOpponent, 700, 0, 0, CM::FollowOpponent},
        // Player one's own close-up ends: before the push or after it.
        PushCase{"Hurt ends the close-up first", ps::PlayerState_Hurt, CM::FollowPlayerOne, 700, -0.2, 0, CM::Fight},
        PushCase{"Hurt2 ends it after", ps::PlayerState_Hurt2, CM::FollowPlayerOne, 700, 5, 0, CM::Fight},
        PushCase{"Hurt2Special ends it after", ps::PlayerState_Hurt2Special, CM::FollowPlayerOne, 700, 5, 0,
                 CM::Fight},
        PushCase{"Hurt3 ends it after", ps::PlayerState_Hurt3, CM::FollowPlayerOne, 700, 0, 0, CM::Fight},
        PushCase{"Hurt3Special ends it after", ps::PlayerState_Hurt3Special, CM::FollowPlayerOne, 700, 0, 0,
                 CM::Fight},
        PushCase{"Hurt4 ends it first", ps::PlayerState_Hurt4, CM::FollowPlayerOne, 700, -0.8, 4, CM::Fight},
        PushCase{"BlockDamage keeps it", ps::PlayerState_BlockDamage, CM::FollowPlayerOne, 700, 0, 0,
                 CM::FollowPlayerOne}),
    [](const auto& info) {
      // Row names hold spaces, which GoogleTest refuses in a test name; everything but letters and
      // digits is replaced.
      std::string s = info.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(GenericStates, HurtPosesFacingAndTheEndByTimerTwo) {
  struct Case {
    StateRef state;
    Action pose;
  };
  const Case cases[] = {
      {states::PlayerState_Hurt, Action::Damage1},        {states::PlayerState_Hurt2, Action::Damage4},
      {states::PlayerState_Hurt2Special, Action::Damage4}, {states::PlayerState_Hurt3, Action::Damage3},
      {states::PlayerState_Hurt3Special, Action::Damage3}, {states::PlayerState_Hurt4, Action::Damage2},
      {states::PlayerState_BlockDamage, Action::BlockDamage},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.name());
    p1().x = 700;
    putInAir(p1(), 400);
    p1().facing = -1;
    p1().state = c.state;
    p1().setTimer(fighter_timer::kHurt, 3);
    // An image in the middle of an animation. Entering a new pose must restart it, so after the
    // step the image equals a single frame of imageSpeed.
    p1().setImage(1.5);
    step();
    EXPECT_EQ(p1().action, c.pose);
    EXPECT_EQ(p1().facing, 1);
    EXPECT_NEAR(p1().image(), p1().imageSpeed, 1e-12);  // restarted, then one frame of animation
    // Together with the first step this makes the three frames of the timer, so the hurt ends
    // exactly here.
    step(2);
    EXPECT_EQ(p1().state, states::PlayerState_Normal);
    // Neighbouring rows share a pose, such as Hurt2 and its special form with Damage4. Without
    // this reset the second of them would not count as a new pose and would neither turn nor
    // restart the image.
    p1().action = Action::Idle;
    p1().xspeed = 0;
  }
}

TEST_F(GenericStates, SameHurtPoseKeepsFacingAndImage) {
  startFight();
  p1().state = states::PlayerState_Hurt2;
  p1().setTimer(fighter_timer::kHurt, 30);
  step(3);
  ASSERT_EQ(p1().facing, 1);
  // Moving the opponent would turn the fighter around if facing were worked out again.
  // Hurt2Special shows the same pose as Hurt2, so the facing stays 1 and the animation runs on
  // from where it was.
  p2().x = 300;  // the opponent is now on the other side
  const double image = p1().image();
  p1().state = states::PlayerState_Hurt2Special;
  step();
  EXPECT_EQ(p1().facing, 1);
  EXPECT_GT(p1().image(), image);
}

TEST_F(GenericStates, Hurt4SlamsIntoTheGroundOnceAndBouncesAsHurt3) {
  startFight();
  // 39 pixels above the standing height, so the fighter needs some frames to reach the floor; the
  // loop counts them for the timer check below.
  putInAir(p1(), 640);
  p1().state = states::PlayerState_Hurt4;
  p1().setTimer(fighter_timer::kHurt, 60);
  int frames = 0;
  while (p1().state == states::PlayerState_Hurt4 && frames < 60) {
    step();
    ++frames;
  }
  ASSERT_EQ(p1().state, states::PlayerState_Hurt3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 1);
  const eng::Instance* impact = engine().first<objGroundHit>();
  EXPECT_EQ(impact->x, p1().x);
  EXPECT_EQ(impact->y, kGroundHitY);
  EXPECT_EQ(p1().xspeed, 0);  // the slam frame skips the push
  // The bounce speeds belong to Hurt3 and show only once that state runs, one frame after the
  // slam.
  step();
  EXPECT_EQ(p1().action, Action::Damage3);
  EXPECT_EQ(p1().yspeed, -4);
  EXPECT_EQ(p1().xspeed, -1.2);
  // The slam does not set the timer again: the hurt keeps its 60 frames, less those of the fall
  // and the one just stepped.
  EXPECT_EQ(p1().timer(fighter_timer::kHurt), 60 - frames - 1);

  // Slammed again while an impact still shows: no second one.
  engine().destroyAll(eng::typeOf<objGroundHit>());
  // Placed at 300, away from the fighter, so the last check can tell this impact from a new one
  // made at the fighter's x.
  createGroundHit(engine(), 300);
  putInAir(p1(), 660);
  p1().state = states::PlayerState_Hurt4;
  p1().action = Action::Idle;
  for (int k = 0; k < 10 && p1().state == states::PlayerState_Hurt4; ++k) step();
  ASSERT_EQ(p1().state, states::PlayerState_Hurt3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 1);
  EXPECT_EQ(engine().first<objGroundHit>()->x, 300);
}

// ------------------------------------------------------------------ holds

struct HoldCase {
  // A hold belongs to a pair of heads, not to one: heads 1 and 2 keep the first special going, 3
  // and 4 the second.
  const char* name;
  Side side;
  int head;  // 1 to 4
  StateRef hold;
  Action pose;
};

class Holds : public GenericStates, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Holds, LastWhileAHeadOfThePairExists) {
  const HoldCase& c = GetParam();
  startFight();
  Fighter& user = c.side == Side::PlayerOne ? static_cast<Fighter&>(p1()) : static_cast<Fighter&>(p2());
  user.state = c.hold;
  user.xspeed = 0;
  eng::Instance& head = engine().create(specialHeadType(c.side, c.head), user.x, user.y);
  engine().create(specialGlowType(c.side), user.x, user.y);
  createSpecialWall(engine(), user.x, user.y);
  // The user's own close-up. The first step of the hold has to end it and remove the wall, while
  // the glow stays for as long as the hold does.
  setMode(c.side == Side::PlayerOne ? CameraMode::FollowPlayerOne : CameraMode::FollowOpponent);
  step();
  EXPECT_EQ(user.action, c.pose);
  EXPECT_EQ(ref().special, CameraMode::Fight);
  EXPECT_FALSE(engine().exists<objSpecialWall>());
  step(5);
  EXPECT_EQ(user.state, c.hold);
  EXPECT_TRUE(engine().exists(specialGlowType(c.side)));
  // The other pair's head does not keep this hold.
  const int otherPair = c.head <= 2 ? 3 : 1;
  engine().create(specialHeadType(c.side, otherPair), 100, 100);
  // Destroyed only after the other pair's head exists, so a hold that accepted any head of its
  // side would wrongly go on.
  head.destroy();
  step();
  EXPECT_FALSE(engine().exists(specialGlowType(c.side)));
  if (c.side == Side::PlayerOne) {
    EXPECT_EQ(user.state, states::PlayerState_Normal);
  } else {
    EXPECT_EQ(user.state, DUEL_STATE(GsState_Idle));
    // The opponent leaves a hold with a short wait of 10 frames before its next decision; player
    // one has no such timer to check.
    EXPECT_EQ(user.timer(fighter_timer::kDecision), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Holds,
    ::testing::Values(HoldCase{"P1Hold1Left", Side::PlayerOne, 1, states::PlayerState_Special1Hold, Action::Special1Hold},
                      HoldCase{"P1Hold1Right", Side::PlayerOne, 2, states::PlayerState_Special1Hold, Action::Special1Hold},
                      HoldCase{"P1Hold2", Side::PlayerOne, 4, states::PlayerState_Special2Hold, Action::Special2Hold},
                      HoldCase{"OppHold1", Side::Opponent, 1, states::EnemyState_Special1Hold, Action::Special1Hold},
                      HoldCase{"OppHold2", Side::Opponent, 3, states::EnemyState_Special2Hold, Action::Special2Hold}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericStates, HoldWithNoHeadEndsOnItsFirstFrameAndOnlyTheSecondStopsWalking) {
  startFight();
  p1().state = states::PlayerState_Special1Hold;
  p2().state = states::EnemyState_Special2Hold;
  putInAir(p2(), 500);
  p2().xspeed = 2;
  p2().yspeed = -1;
  step();
  EXPECT_EQ(p1().state, states::PlayerState_Normal);
  EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));
  EXPECT_EQ(p2().xspeed, 2);  // the opponent's holds change no speed
  // The idle state would have added grav and cleared xspeed. Both speeds are unchanged, so the
  // state has been assigned but has not yet run.
  EXPECT_EQ(p2().yspeed, -1);

  // Head 3 is of the second pair and keeps Special2Hold alive, so the cleared xspeed comes from
  // the hold itself.
  eng::Instance& head = engine().create(specialHeadType(Side::PlayerOne, 3), 100, 100);
  p1().state = states::PlayerState_Special2Hold;
  p1().xspeed = 7;
  step();
  EXPECT_EQ(p1().xspeed, 0);
  head.destroy();
}

// ------------------------------------------------------------------ dead and win

TEST_F(GenericStates, DeathInTheAirFallsInFormZeroAndLandsIntoTheDeadPose) {
  startFight();
  putInAir(p1(), 500);
  // Set to the other form, so the check for form 0 shows that entering the fall really resets it.
  p1().form = 1;
  p1().hp = 0;
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Dead);
  EXPECT_EQ(p1().action, Action::Damage2);
  EXPECT_EQ(p1().form, 0);
  EXPECT_EQ(p1().facing, 1);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames);
  // A dying fighter falls with three times its gravity: 1.2 in the first frame and 2.4 in the
  // second. The sideways push of 0.2 a frame also adds up.
  EXPECT_NEAR(p1().yspeed, 3 * 0.4, 1e-12);
  EXPECT_NEAR(p1().xspeed, -0.2, 1e-12);
  step();
  EXPECT_NEAR(p1().xspeed, -0.4, 1e-12);
  EXPECT_NEAR(p1().yspeed, 2 * 3 * 0.4, 1e-12);
  // One less than before: the timer is set on entering the fall and then left to count. The
  // landing sets it to the full length again, which the check after the loop relies on.
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames - 1);
  int frames = 0;
  while (p1().action != Action::Dead && frames < 60) {
    step();
    ++frames;
  }
  ASSERT_EQ(p1().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames);
  EXPECT_EQ(p1().xspeed, 0);
  step(30);
  EXPECT_EQ(p1().sprite(), engine().sprites().find("Fighter1Form0Dead"));
  EXPECT_EQ(p1().image(), p1().imageCount() - 1);
  EXPECT_EQ(p1().imageSpeed, 0);
  EXPECT_EQ(p1().state, states::PlayerState_Dead);
  EXPECT_EQ(p2().action, Action::Win);
}

TEST_F(GenericStates, DeathWhileAlreadyLaunchedKeepsTheFormAndStartsTheTimerOnLanding) {
  startFight();
  putInAir(p1(), 560);
  p1().form = 1;
  // Already in the falling pose, so death does not count as a new pose. The work tied to that
  // entry, form 0 and the end timer, is therefore skipped and the landing alone starts the timer.
  p1().action = Action::Damage2;
  p2().action = Action::Win;  // so the winner's entry arms nothing either
  // Cleared so that a timer started too early would show as a value other than 0.
  ref().setTimer(kRefereeEndTimer, 0);
  p1().hp = 0;
  step();
  EXPECT_EQ(p1().form, 1);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), 0);
  for (int k = 0; k < 60 && p1().action != Action::Dead; ++k) step();
  EXPECT_EQ(p1().action, Action::Dead);
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames);
}

TEST_F(GenericStates, WinnerHoldsStillAndTheOpponentsTimersNeverRunOut) {
  startFight();
  // Both would run out in the second frame; the first frame's step holds them.
  p2().setTimer(fighter_timer::kHurt, 2);
  p2().setTimer(fighter_timer::kDecision, 2);
  p1().xspeed = 4;
  p2().hp = 0;
  step();
  ASSERT_EQ(p1().state, states::PlayerState_Win);
  ASSERT_EQ(p2().state, states::EnemyState_Dead);
  EXPECT_EQ(p1().action, Action::Win);
  EXPECT_EQ(p1().xspeed, 0);
  EXPECT_EQ(p1().yspeed, 0);
  EXPECT_EQ(p2().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames);
  step(40);
  // The referee's timer must count down over the 40 steps; being set in every frame, as the
  // opponent's timers are, it would never reach the end of the fight.
  EXPECT_EQ(ref().timer(kRefereeEndTimer), kEndOfFightFrames - 40);  // armed on entry only
  EXPECT_EQ(p1().sprite(), engine().sprites().find("Fighter1Form0Win"));
  EXPECT_EQ(p1().image(), p1().imageCount() - 1);
  EXPECT_EQ(p1().imageSpeed, 0);
  EXPECT_EQ(p2().image(), p2().imageCount() - 1);
  for (int t = 0; t < fighter_timer::kCount; ++t) {
    // Still at the full value after 40 steps, so all the timers are set afresh in each frame. The
    // timer number is added to the message, since all passes share the same line.
    EXPECT_EQ(p2().timer(t), kEndOfFightFrames) << t;
    EXPECT_EQ(p2().timerRuns[static_cast<std::size_t>(t)], 0) << t;
  }
}

TEST_F(GenericStates, OpponentWinsAndHoldsItsTimers) {
  startFight();
  // The winning opponent needs the same hold on its timers: a hurt timer left over from the last
  // exchange would otherwise end the winning state.
  p2().setTimer(fighter_timer::kHurt, 2);
  p1().hp = 0;
  step();
  ASSERT_EQ(p2().state, states::EnemyState_Win);
  EXPECT_EQ(p2().action, Action::Win);
  EXPECT_EQ(p1().action, Action::Dead);
  step(40);
  EXPECT_EQ(p2().image(), p2().imageCount() - 1);
  EXPECT_EQ(p2().imageSpeed, 0);
  for (int t = 0; t < fighter_timer::kCount; ++t) {
    EXPECT_EQ(p2().timer(t), kEndOfFightFrames) << t;
    EXPECT_EQ(p2().timerRuns[static_cast<std::size_t>(t)], 0) << t;
  }
}

TEST_F(GenericStates, OpponentDyingInTheAirIsPushedAwayFasterAndLands) {
  startFight();
  putInAir(p2(), 500);
  p2().form = 1;
  p2().hp = 0;
  step();
  ASSERT_EQ(p2().state, states::EnemyState_Dead);
  EXPECT_EQ(p2().action, Action::Damage2);
  EXPECT_EQ(p2().form, 0);
  EXPECT_EQ(p2().facing, 1);  // player one on the left
  // Pushed by 0.6 a frame where player one gets 0.2, and away from player one on the left, so the
  // sign is positive.
  EXPECT_NEAR(p2().xspeed, 0.6, 1e-12);
  EXPECT_NEAR(p2().yspeed, 3 * 0.2, 1e-12);
  step();
  EXPECT_NEAR(p2().xspeed, 1.2, 1e-12);
  // Ends early when the dead pose appears; the check after it fails if 80 frames were not enough.
  for (int k = 0; k < 80 && p2().action != Action::Dead; ++k) step();
  EXPECT_EQ(p2().action, Action::Dead);
  EXPECT_TRUE(started("soundDead"));
  EXPECT_EQ(p2().xspeed, 0);
}

// ------------------------------------------------------------------ the opponent side

TEST_F(GenericStates, OpponentNormalHandsOverToTheComputersIdleAtOnce) {
  startFight();
  p2().state = states::EnemyState_Normal;
  // Gives the step something to clear, so the zero below cannot simply be the starting value.
  p2().xspeed = 3;
  step();
  EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));
  EXPECT_EQ(p2().xspeed, 0);
}

class OpponentPushes : public GenericStates, public ::testing::WithParamInterface<PushCase> {};

TEST_P(OpponentPushes, PushAwayFromPlayerOneOnlyInModeZero) {
  const PushCase& c = GetParam();
  startFight();
  p2().x = c.heroX;  // here: the opponent's x; player one stays at 700
  putInAir(p2(), 400);
  p2().xspeed = 5;
  // As with player one's table, the start values of 5 and -3 make resets, additions and untouched
  // speeds distinguishable.
  p2().yspeed = -3;
  p2().state = c.state;
  p2().setTimer(fighter_timer::kHurt, 30);
  setMode(c.mode);
  step();
  EXPECT_NEAR(p2().xspeed, c.xspeed, 1e-12);
  EXPECT_NEAR(p2().yspeed, c.yspeed, 1e-12);
  EXPECT_EQ(ref().special, c.modeAfter);
  EXPECT_EQ(p2().state, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpponentPushes,
    ::testing::Values(
        // Player one on the left (facing 1): away is to the right.
        PushCase{"Damage", ps::EnemyState_Damage, CM::Fight, 1100, 0.3, 0, CM::Fight},
        PushCase{"Damage1 in the air", ps::EnemyState_Damage1, CM::Fight, 1100, 2, 4, CM::Fight},
        PushCase{"Damage2", ps::EnemyState_Damage2, CM::Fight, 1100, 7.4, 0, CM::Fight},
        PushCase{"Damage2Special", ps::EnemyState_Damage2Special, CM::Fight, 1100, 8, 0, CM::Fight},
        PushCase{"Damage3", ps::EnemyState_Damage3, CM::Fight, 1100, 2, -4, CM::Fight},
        PushCase{"Damage3Special", ps::EnemyState_Damage3Special, CM::Fight, 1100, 4, -4, CM::Fight},
        // Player one at the same x or on the right: away is to the left.
        PushCase{"Damage3 same x", ps::EnemyState_Damage3, CM::Fight, 695, -2, -4, CM::Fight},
        PushCase{"Damage2 player one right", ps::EnemyState_Damage2, CM::Fight, 300, 2.6, 0, CM::Fight},
        // Close-ups of either side: the resets only, and the mode stays.
        PushCase{"Damage in mode 1", ps::EnemyState_Damage, CM::FollowPlayerOne, 1100, 0, 0, CM::FollowPlayerOne},
        PushCase{"Damage1 in mode 1", ps::EnemyState_Damage1, CM::FollowPlayerOne, 1100, 0, 0, CM::FollowPlayerOne},
        PushCase{"Damage2 in mode 2", ps::EnemyState_Damage2, CM::FollowOpponent, 1100, 5, 0, CM::FollowOpponent},
        PushCase{"Damage2Special in mode 1", ps::EnemyState_Damage2Special, CM::FollowPlayerOne, 1100, 5, 0,
                 CM::FollowPlayerOne},
        PushCase{"Damage3 in mode 2", ps::EnemyState_Damage3, CM::FollowOpponent, 1100, 0, 0, CM::FollowOpponent},
        PushCase{"Damage3Special in mode 2", ps::EnemyState_Damage3Special, CM::FollowOpponent, 1100, 0, 0,
                 CM::FollowOpponent}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(GenericStates, OpponentHurtPosesAndFacing) {
  struct Case {
    StateRef state;
    Action pose;
  };
  const Case cases[] = {
      {states::EnemyState_Damage, Action::Damage1},         {states::EnemyState_Damage1, Action::Damage4},
      {states::EnemyState_Damage2, Action::Damage3},        {states::EnemyState_Damage2Special, Action::Damage3},
      {states::EnemyState_Damage3, Action::Damage2},        {states::EnemyState_Damage3Special, Action::Damage2},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.name());
    putInAir(p2(), 400);
    p2().facing = -1;
    // Consecutive rows share poses, so the pose is reset to make each row a fresh entry that turns
    // the fighter.
    p2().action = Action::Idle;
    p2().state = c.state;
    p2().setTimer(fighter_timer::kHurt, 2);
    step();
    EXPECT_EQ(p2().action, c.pose);
    EXPECT_EQ(p2().facing, 1);
    // The timer fires in this step and assigns EnemyState_Normal, which then runs in the same step
    // and hands over. A check for EnemyState_Normal would therefore never see it.
    step();
    EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));  // timer 2, then the hand-over
  }
}

TEST_F(GenericStates, OpponentSlamMakesASecondImpactAndBouncesAsDamage3) {
  startFight();
  // An impact is already showing. Player one's slam makes no second one in that case, but the
  // opponent's does, so two are expected.
  createGroundHit(engine(), 300);
  putInAir(p2(), 660);
  p2().state = states::EnemyState_Damage1;
  p2().setTimer(fighter_timer::kHurt, 40);
  for (int k = 0; k < 10 && p2().state == states::EnemyState_Damage1; ++k) step();
  ASSERT_EQ(p2().state, states::EnemyState_Damage3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 2);
  const std::vector<objGroundHit*> impacts = engine().all<objGroundHit>();
  // The new impact is expected at the end of the list, behind the one made at 300.
  EXPECT_EQ(impacts.back()->x, p2().x);
  EXPECT_EQ(impacts.back()->y, kGroundHitY);
  // The upward bounce comes from Damage3, which first runs in the frame after the slam.
  step();
  EXPECT_EQ(p2().action, Action::Damage2);
  EXPECT_EQ(p2().yspeed, -4);
  EXPECT_EQ(p2().xspeed, 2);
}

}  // namespace
}  // namespace duel::testing
