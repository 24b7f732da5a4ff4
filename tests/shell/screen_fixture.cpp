#include "tests/shell/screen_fixture.h"

namespace duel::screen_testing {

namespace {

eng::SoundDef tone(std::string name, int frames) {
  eng::SoundDef d;
  d.name = std::move(name);
  d.samples.assign(static_cast<std::size_t>(frames) * eng::kSamplesPerFrame, 1000);
  return d;
}

void addPlainSprite(eng::Engine& e, const std::string& name) {
  if (e.sprites().find(name).valid()) return;
  eng::SpriteDef d;
  d.name = name;
  d.width = 16;
  d.height = 9;
  d.render = [](int) { return eng::Image(16, 9, 0xff406080u); };
  e.sprites().add(std::move(d));
}

void setup(eng::Engine& e) {
  setupGame(e);
  // Stage pictures the start-up room can list, where the art has none yet.
  for (int s = 0; s < kStageCount; ++s) {
    addPlainSprite(e, "sStage" + std::to_string(s));
    addPlainSprite(e, "sStageMini" + std::to_string(s));
  }
}

}  // namespace

ScreenTest::ScreenTest() : runner(setup, 11) {
  FighterRegistry& reg = fighterRegistry();
  for (int n = 0; n < FighterNumber::kCount; ++n) {
    const FighterNumber num(n);
    const eng::ObjectType* type =
        num.playerOneSide() ? &eng::typeOf<objScreenTestHero>() : &eng::typeOf<objScreenTestFoe>();
    saved_[static_cast<std::size_t>(n)] = reg.set(num, type);
  }
  eng::Sounds& s = engine().sounds();
  const std::pair<const char*, int> sounds[] = {{"soundSelect", 5}, {"music2", 600}, {"soundRoundOne", 40},
                                                {"soundFight", 20}};
  for (const auto& [name, frames] : sounds)
    if (!s.find(name).valid()) s.add(tone(name, frames));
  runner.step();  // start-up, on to the main menu
}

ScreenTest::~ScreenTest() {
  for (int n = 0; n < FighterNumber::kCount; ++n)
    fighterRegistry().set(FighterNumber(n), saved_[static_cast<std::size_t>(n)]);
}

void ScreenTest::enter(eng::RoomId room) {
  engine().gotoRoom(room);
  runner.step();
}

void ScreenTest::pointAt(double roomX, double roomY) {
  const eng::View& v = engine().view();
  const double wx = v.port.left + (roomX - v.x) * v.port.width() / v.w;
  const double wy = v.port.top + (roomY - v.y) * v.port.height() / v.h;
  pointerX_ = wx;
  pointerY_ = wy;
  runner.mouseMove(wx, wy);
}

void ScreenTest::button(bool down) {
  // The button events carry the pointer's place, which the input takes as the new one.
  eng::InputEvent e;
  e.type = down ? eng::InputEvent::Type::MouseDown : eng::InputEvent::Type::MouseUp;
  e.mouse = eng::MouseButton::Left;
  e.x = pointerX_;
  e.y = pointerY_;
  runner.push(e);
}

void ScreenTest::press() {
  button(true);
  runner.step();
}

void ScreenTest::release() {
  button(false);
  runner.step();
}

void ScreenTest::click(double roomX, double roomY) {
  pointAt(roomX, roomY);
  press();
  release();
}

void ScreenTest::clickFace(int face) {
  const SelectionKind kind =
      engine().room() == rooms::Character_Select_Tournament ? SelectionKind::Tournament : SelectionKind::SimpleMatch;
  const Point p = facePosition(kind, face);
  click(p.x, p.y);
}

int ScreenTest::soundStarts(std::string_view sound) {
  int n = 0;
  const eng::SoundId id = runner.engine().sounds().find(sound);
  for (const eng::SoundCall& c : runner.engine().audio().calls())
    if (c.kind == eng::SoundCall::Kind::Play && c.sound == id) ++n;
  return n;
}

bool ScreenTest::soundCalled(eng::SoundCall::Kind kind, std::string_view sound) {
  const eng::SoundId id = runner.engine().sounds().find(sound);
  for (const eng::SoundCall& c : runner.engine().audio().calls())
    if (c.kind == kind && c.sound == id) return true;
  return false;
}

}  // namespace duel::screen_testing
