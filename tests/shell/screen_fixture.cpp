/*
 * Runs a whole game without a window and gives tests a mouse to play it with. The helpers stack
 * up: clickFace finds a face's point, click moves there, presses and releases, and each of those
 * two queues an event and steps one frame. The sound checks then search the engine's recorded
 * calls.
 */
#include "tests/shell/screen_fixture.h"

namespace duel::screen_testing {

ScreenTest::ScreenTest() : runner(setupGame, 11) { duel::testing::prepareRunner(runner); }

void ScreenTest::enter(eng::RoomId room) {
  engine().gotoRoom(room);
  runner.step();
}

void ScreenTest::pointAt(double roomX, double roomY) {
  const eng::View& v = engine().view();
  // Room coordinates go through the view's offset and scale. With a view 640 wide at x 100 and a
  // port 1280 wide from 0, room x 420 gives 320 * 1280 / 640 = 640.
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
  // The screens lay out different face tables, so the room must be entered before a face is
  // clicked.
  const SelectionKind kind =
      engine().room() == rooms::Character_Select_Tournament ? SelectionKind::Tournament : SelectionKind::SimpleMatch;
  const Point p = facePosition(kind, face);
  click(p.x, p.y);
}

// A name the game has no sound for would make every "not heard" check pass.
eng::SoundId ScreenTest::knownSound(std::string_view sound) {
  const eng::SoundId id = runner.engine().sounds().find(sound);
  EXPECT_TRUE(id.valid()) << "no sound " << sound;
  return id;
}

int ScreenTest::soundStarts(std::string_view sound) {
  int n = 0;
  const eng::SoundId id = knownSound(sound);
  for (const eng::SoundCall& c : runner.engine().audio().calls())
    if (c.kind == eng::SoundCall::Kind::Play && c.sound == id) ++n;
  return n;
}

bool ScreenTest::soundCalled(eng::SoundCall::Kind kind, std::string_view sound) {
  const eng::SoundId id = knownSound(sound);
  for (const eng::SoundCall& c : runner.engine().audio().calls())
    if (c.kind == kind && c.sound == id) return true;
  return false;
}

}  // namespace duel::screen_testing
