#include "fighter/body.h"

#include <cmath>

#include "arena/walls.h"

namespace duel {

namespace {

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

const eng::ObjectType& pared() { return eng::typeOf<objPared>(); }

bool meets(const Fighter& f, double px, double py, const eng::ObjectType& type) {
  return f.engine().placeMeeting(f, px, py, type) != nullptr;
}

bool meetsInstance(const Fighter& f, double px, double py, const eng::Instance& other) {
  eng::Instance::Shape a = f.shapeAt(px, py);
  if (!a.present) return false;
  eng::Instance::Shape b = other.shape();
  if (!b.present || !other.live()) return false;
  // The fighters' masks are upright rectangles.
  return a.box.left < b.box.right && b.box.left < a.box.right && a.box.top < b.box.bottom &&
         b.box.top < a.box.bottom;
}

double width(const eng::Instance& i) {
  eng::Instance::Shape s = i.shape();
  return s.present ? s.box.width() : 0;
}

// The wall stop and the fighter stop: where one more step of `xspeed` (plus
// the 5 px probe) would touch, creep up to it and stop.
template <class Meets>
void stopAgainst(Fighter& f, Meets meetsAt) {
  int s = sign(f.xspeed);
  if (s == 0) return;
  if (!meetsAt(f.x + f.xspeed + kWallProbe * s, f.y)) return;
  double limit = std::ceil(std::fabs(f.xspeed));
  for (int k = 0; k < limit && !meetsAt(f.x + kWallProbe * s, f.y); ++k) f.x += s;
  f.xspeed = 0;
}

// Moves by dx, but never into a wall: a move that would touch one stops short
// as the wall stop does.
void moveClearOfWalls(Fighter& f, double dx) {
  int s = sign(dx);
  if (s == 0) return;
  if (!meets(f, f.x + dx + kWallProbe * s, f.y, pared()) && !meets(f, f.x + dx, f.y, pared())) {
    f.x += dx;
    return;
  }
  double limit = std::ceil(std::fabs(dx));
  for (int k = 0; k < limit && !meets(f, f.x + kWallProbe * s, f.y, pared()); ++k) f.x += s;
}

}  // namespace

int creep(Fighter& f, const eng::ObjectType& type, int dir, bool horizontal, double probe, double limit) {
  int moved = 0;
  if (dir == 0) return 0;
  while (moved < limit) {
    double px = horizontal ? f.x + probe * dir : f.x;
    double py = horizontal ? f.y : f.y + probe * dir;
    if (meets(f, px, py, type)) break;
    if (horizontal) f.x += dir;
    else f.y += dir;
    ++moved;
  }
  return moved;
}

bool bodyInsideWalls(const Fighter& f) {
  return f.engine().shapeMeeting(f, f.bareShapeAt(f.x, f.y), pared()) != nullptr;
}

void prepareBody(Fighter& f) {
  if (f.ki > 300) f.ki = 300;
  if (f.ki < 0) f.ki = 0;
  if (f.xspeed != 0) f.lastSpeed = f.xspeed;
  f.grounded = meets(f, f.x, f.y + kGroundProbe, pared());
}

void landOnFighter(Fighter& f, const eng::Instance& other) {
  if (!meetsInstance(f, f.x, f.y + f.yspeed, other)) return;
  const int t = sign(f.yspeed);
  if (t != 0) {
    double limit = std::ceil(std::fabs(f.yspeed));
    for (int k = 0; k < limit && !meetsInstance(f, f.x, f.y + t, other); ++k) f.y += t;
  }
  // Slides cover at most the two bodies' widths, half a pixel at a time.
  const int slideSteps = static_cast<int>(std::ceil(2 * (width(f) + width(other)))) + 1;
  if (meets(f, f.x + kSlideProbe, f.y, pared()))
    for (int k = 0; k < slideSteps && meetsInstance(f, f.x, f.y + t, other); ++k) f.x -= 0.5;
  if (meets(f, f.x - kSlideProbe, f.y, pared()))
    for (int k = 0; k < slideSteps && meetsInstance(f, f.x, f.y + t, other); ++k) f.x += 0.5;
  moveClearOfWalls(f, -f.lastSpeed);
  f.yspeed = 0;
}

void fighterStep(Fighter& f, const StepRules& rules) {
  eng::Engine& e = f.engine();
  f.setInputs(readControls(e.input(), rules.controls));
  prepareBody(f);
  if (rules.pause && f.input_pause) pauseFight(e, *rules.pause);

  stopAgainst(f, [&](double px, double py) { return meets(f, px, py, pared()); });
  eng::Instance* other = rules.other ? e.first(*rules.other) : nullptr;
  if (other) {
    stopAgainst(f, [&](double px, double py) { return meetsInstance(f, px, py, *other); });
    f.x += f.xspeed;
    landOnFighter(f, *other);
  }
  if (meets(f, f.x, f.y + f.yspeed, pared())) {
    const int t = sign(f.yspeed);
    double limit = std::ceil(std::fabs(f.yspeed));
    for (int k = 0; k < limit && !meets(f, f.x, f.y + t, pared()); ++k) f.y += t;
    f.yspeed = 0;
  }
  f.y += f.yspeed;
  // Tested again: a state or a hit this frame does not remove the other
  // fighter, but a fight room being left may.
  if (rules.other && e.exists(*rules.other)) {
    f.runState();
    f.selectPose();
  }
}

}  // namespace duel
