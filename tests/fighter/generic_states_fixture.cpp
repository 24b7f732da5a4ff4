#include "tests/fighter/generic_states_fixture.h"

#include <string>

#include "fighter/body.h"

namespace duel::testing {

// Global and never cleared by a move; the fixture's constructor resets it, so a mark cannot leak
// into the next test.
int lastMove = 0;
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

// Gravity is added in every frame, on the ground too; stopping at the floor is not done here.
void GsState_Idle(Fighter& f) {
  f.xspeed = 0;
  f.yspeed += f.grav;
}

namespace {

// Sprites of the first character's first form, the teleport streak for pose 31.
void showPose(Fighter& f) {
  const eng::Sprites& sprites = f.engine().sprites();
  std::string name = f.action == Action::Teleport ? "sTeleport" : "Fighter1Form0" + std::string(actionPoseName(f.action));
  // The dead pose gives "Fighter1Form0Dead", whatever form the fighter has. A pose without a
  // sprite falls back to the idle one.
  eng::SpriteId s = sprites.find(name);
  f.setSprite(s.valid() ? s : sprites.require("Fighter1Form0Idle"));
  // Like the real pose tables: a rate of their own for every pose but the
  // three that the states animate (entrance, dead, win); the air fall's is slower.
  if (f.action == Action::Damage2) f.imageSpeed = perSecond(8);
  else if (f.action != Action::Entrance && f.action != Action::Dead && f.action != Action::Win)
    f.imageSpeed = perSecond(10);
}

}  // namespace

void objGsHero::onCreate() {
  setSprite(engine().sprites().require("Fighter1Form0Idle"));
  state = states::PlayerState_Normal;
  formMax = 1;
  // Expected speeds in the tests are worked out from this value, such as 3 * 0.4 for a fall in
  // death.
  grav = 0.4;
  attack = DUEL_STATE(GsMove_Attack);
  attack4 = DUEL_STATE(GsMove_Attack4);
  attack5 = DUEL_STATE(GsMove_Attack5);
  attackdown = DUEL_STATE(GsMove_AttackDown);
  airattack = DUEL_STATE(GsMove_AirAttack);
  charge = DUEL_STATE(GsMove_Charge);
  transform = DUEL_STATE(GsMove_Transform);
  form0special1 = DUEL_STATE(GsMove_Form0Special1);
  form0special2 = DUEL_STATE(GsMove_Form0Special2);
  form1special1 = DUEL_STATE(GsMove_Form1Special1);
  form1special2 = DUEL_STATE(GsMove_Form1Special2);
}

void objGsHero::onStep() {
  fighterStep(*this, StepRules{ControlSource::PlayerOne, PauseBy::PlayerOne, &eng::typeOf<objPlayer2>()});
}

void objGsHero::onTimer(int index) {
  switch (index) {
    case fighter_timer::kShoot: canShoot = true; break;
    case fighter_timer::kHurt: state = states::PlayerState_Normal; break;
    case fighter_timer::kBeamHurt: canHurt = true; break;
    case fighter_timer::kTeleport: canTeleport = true; break;
    case fighter_timer::kBlockDamage:
      canHurt = true;
      // Reads the key as it is now, so a block held through the hit goes on and one let go
      // meanwhile ends.
      state = playerOneHeld(engine().input(), Control::Block) ? states::PlayerState_Block : states::PlayerState_Normal;
      break;
    default: break;
  }
}

void objGsHero::selectPose() { showPose(*this); }

void objGsFoe::onCreate() {
  setSprite(engine().sprites().require("Fighter1Form0Idle"));
  state = states::EnemyState_Normal;
  grav = 0.2;
}

void objGsFoe::onStep() {
  fighterStep(*this, StepRules{ControlSource::RightKeysOnly, std::nullopt, &eng::typeOf<objPlayer1>()});
}

void objGsFoe::onTimer(int index) {
  // The range is checked before the cast, because a negative index would turn into a huge one.
  if (index >= 0 && index < fighter_timer::kCount) ++timerRuns[static_cast<std::size_t>(index)];
  // The other timers are counted and change nothing else.
  if (index == fighter_timer::kHurt) state = states::EnemyState_Normal;
}

void objGsFoe::selectPose() { showPose(*this); }

GenericStates::GenericStates() {
  // set hands back the entry it replaces, which is kept for the destructor.
  savedHero_ = fighterRegistry().set(fighter_numbers::objPlayer1Fighter1, &eng::typeOf<objGsHero>());
  savedFoe_ = fighterRegistry().set(fighter_numbers::objIAFighter1, &eng::typeOf<objGsFoe>());
  // Copied before useRealStates overwrites the table; the other way round, the destructor would
  // restore the test's own states.
  savedStates_ = sharedStates();
  useRealStates();
  lastMove = 0;
}

GenericStates::~GenericStates() {
  fighterRegistry().set(fighter_numbers::objPlayer1Fighter1, savedHero_);
  fighterRegistry().set(fighter_numbers::objIAFighter1, savedFoe_);
  sharedStates() = savedStates_;
}

void GenericStates::useRealStates() {
  registerGenericStates();
  sharedStates().IAState_Normal = DUEL_STATE(GsState_Idle);
}

void GenericStates::startFight() {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  useRealStates();  // whatever the shared test set-up put there meanwhile
  // This frame already runs on the states just installed, so a test starts with both fighters
  // settled in them.
  runner.step();
}

}  // namespace duel::testing
