#include "tests/match/test_fighters.h"

namespace duel::testing {

namespace {

void startValues(Fighter& f) {
  f.state = DUEL_STATE(TestState_Normal);
  f.action = Action::Idle;
  f.hp = 100;
  f.ki = 100;
}

eng::SoundDef tone(std::string name, int frames) {
  eng::SoundDef d;
  d.name = std::move(name);
  d.samples.assign(static_cast<std::size_t>(frames) * eng::kSamplesPerFrame, 1000);
  return d;
}

// The test dead and win states, in place of the real ones (set-up registers those).
void useTestSharedStates() {
  SharedStates& s = sharedStates();
  s.PlayerState_Dead = DUEL_STATE(TestState_Dead);
  s.PlayerState_Win = DUEL_STATE(TestState_Win);
  s.EnemyState_Dead = DUEL_STATE(TestState_Dead);
  s.EnemyState_Win = DUEL_STATE(TestState_Win);
}

}  // namespace

void objTestHero::onCreate() { startValues(*this); }
void objTestFoe::onCreate() {
  startValues(*this);
  // Makes onStep read the second player's controls and pause in the opponent's name.
  readsSecondPlayer = true;
}
void objTestFinalFoe::onCreate() {
  startValues(*this);
  readsSecondPlayer = true;
}

void TestState_Normal(Fighter&) {}
void TestState_Other(Fighter&) {}

void TestState_Dead(Fighter& f) {
  // Taken before the action changes, so the air branch acts once. With landIn at 2, the first step
  // sets Damage2 and arms, the second does nothing, and the third lands, sets Dead and arms again.
  bool entering = f.action != Action::Dead && f.action != Action::Damage2;
  if (!f.grounded) {
    if (entering) {
      f.action = Action::Damage2;
      armEndOfFight(f.engine());
    }
    return;
  }
  if (f.action != Action::Dead) {
    f.action = Action::Dead;
    armEndOfFight(f.engine());
  }
}

void TestState_Win(Fighter& f) {
  if (f.action != Action::Win) {
    f.action = Action::Win;
    armEndOfFight(f.engine());
  }
}

TestFighters::TestFighters() {
  FighterRegistry& reg = fighterRegistry();
  for (int n = 0; n < FighterNumber::kCount; ++n) {
    FighterNumber num(n);
    const eng::ObjectType* type = num.playerOneSide() ? &eng::typeOf<objTestHero>() : &eng::typeOf<objTestFoe>();
    // Has to come after the choice by side, which it overrides for this one number.
    if (num == fighter_numbers::objIARamselTez) type = &eng::typeOf<objTestFinalFoe>();
    // What set() returns is kept under the fighter's number, and the destructor registers it
    // again.
    saved_[static_cast<std::size_t>(n)] = reg.set(num, type);
  }
  // The copy must be taken before the next call overwrites the shared states.
  savedStates_ = sharedStates();
  useTestSharedStates();
}

TestFighters::~TestFighters() {
  for (int n = 0; n < FighterNumber::kCount; ++n) fighterRegistry().set(FighterNumber(n), saved_[static_cast<std::size_t>(n)]);
  sharedStates() = savedStates_;
}

void prepareRunner(eng::HeadlessRunner& runner) {
  eng::Sounds& s = runner.engine().sounds();
  const std::pair<const char*, int> sounds[] = {
      {"soundRoundOne", 40}, {"soundFight", 20},           {"soundPlayer1Wins", 45}, {"soundPlayer2Wins", 45},
      {"soundFlawlessVictory", 30}, {"music2", 300}, {"soundSelect", 5}};
  // A sound the art already has keeps its own length; only missing names get a tone.
  for (const auto& [name, frames] : sounds)
    if (!s.find(name).valid()) s.add(tone(name, frames));
  runner.step();  // start-up, on to the main menu
}

std::string traceInstances(const eng::HeadlessRunner& runner) {
  std::string line = runner.traceLine();
  std::size_t at = line.find("\"instances\"");
  return at == std::string::npos ? std::string() : line.substr(at);
}

FightTest::FightTest() : runner(setupGame, 7) {
  useTestSharedStates();  // again: the game's set-up has just registered the real ones
  prepareRunner(runner);
}

void FightTest::enterFight(eng::RoomId room, std::optional<FighterNumber> p1, std::optional<FighterNumber> p2) {
  g().player1Character = p1;
  g().player2Character = p2;
  g().room_behind_pause2 = room;
  if (room == rooms::Fight_Tournament) {
    g().hp = 100;
    g().i = 0;
  }
  engine().setRoomKept(room, false);
  engine().gotoRoom(room);
  // The room change takes effect during this step, so hero() and foe() belong to the fight only
  // after it.
  runner.step();
}

void FightTest::skipIntro() {
  // The cap of 200 frames keeps an intro that never ends from hanging the run.
  for (int k = 0; k < 200 && ref().special != CameraMode::Fight; ++k) runner.step();
}

void FightTest::enterFightWithBodies() {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  const eng::SpriteId body = engine().sprites().require("Fighter1Form0Idle");
  hero().setSprite(body);
  foe().setSprite(body);
}

int FightTest::startedCount(std::string_view sound) {
  // A name the game has no sound for would make every "not heard" check pass.
  const eng::SoundId id = runner.engine().sounds().find(sound);
  EXPECT_TRUE(id.valid()) << "no sound " << sound;
  int n = 0;
  // Covers the last step only, so a sound has to be asked for right after the frame that starts
  // it.
  for (const eng::SoundCall& c : runner.lastSoundCalls())
    if (c.kind == eng::SoundCall::Kind::Play && c.sound == id) ++n;
  return n;
}

bool FightTest::started(std::string_view sound) { return startedCount(sound) > 0; }

}  // namespace duel::testing
