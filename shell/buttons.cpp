#include "shell/buttons.h"

#include "arena/globals.h"
#include "arena/screen_text.h"

namespace duel {

bool pointerOverPicture(const eng::Engine& engine, const eng::Instance& inst, double w, double h) {
  if (inst.sprite().valid()) return engine.mouseOver(inst);
  const double mx = engine.mouseRoomX();
  const double my = engine.mouseRoomY();
  // The left and top edges count, the right and bottom ones don't: a width of 100 at x 200 covers
  // 150 up to but not including 250.
  return mx >= inst.x - w / 2 && mx < inst.x + w / 2 && my >= inst.y - h / 2 && my < inst.y + h / 2;
}

void sizeScreen(eng::RoomDef& room, int w, int h) {
  room.width = w;
  room.height = h;
  room.viewW = w;
  room.viewH = h;
}

void playClick(eng::Engine& engine) { playSoundAlways(engine, "soundSelect", 1); }

void ScreenButton::onCreate() { setSprite(spriteNamed(engine(), spriteName())); }

bool ScreenButton::pointerOver() const {
  return pointerOverPicture(engine(), *this, standInWidth(), standInHeight());
}

void ScreenButton::onStep() {
  eng::Engine& e = engine();
  const eng::Input& in = e.input();
  bool fired = false;
  switch (trigger()) {
    case Trigger::Press: fired = in.mousePressed(eng::MouseButton::Left); break;
    case Trigger::Release: fired = in.mouseReleased(eng::MouseButton::Left); break;
    case Trigger::Held: fired = in.mouseHeld(eng::MouseButton::Left); break;
  }
  if (!fired || !pointerOver()) return;
  if (clicks()) playClick(e);
  // Comes last, because a subclass may leave the room here, as the menu buttons do.
  act();
}

void ScreenButton::onDraw(eng::Draw& d) {
  if (sprite().valid()) {
    drawSelf(d);
    return;
  }
  const double w = standInWidth(), h = standInHeight();
  const bool over = pointerOver();
  d.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, over ? eng::Color(70, 110, 190) : eng::Color(40, 60, 120));
  d.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, eng::Color(230, 230, 250), 1, true);
  d.text(screenFont(engine()), x, y, label(), eng::kWhite, 1, eng::HAlign::Center, eng::VAlign::Middle,
         textScale(engine(), h * 0.45));
}

}  // namespace duel
