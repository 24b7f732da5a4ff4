/*
 * Records drawing calls as commands in the layer that Draw currently points at; with no layer set,
 * a call is dropped. reset empties the three command lists but leaves the source and dest
 * rectangles, which their owner sets. Layers compare by exact values, so the smallest difference
 * in rectangles or commands makes them unequal.
 */
#include "platform/draw.h"

#include <cmath>

namespace eng {

namespace {
bool sameRect(const RectF& a, const RectF& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

bool DisplayLayer::operator==(const DisplayLayer& other) const {
  return sameRect(source, other.source) && sameRect(dest, other.dest) && cmds == other.cmds;
}

void DisplayList::reset() {
  room.cmds.clear();
  gui.cmds.clear();
  screen.cmds.clear();
}

void Draw::sprite(SpriteId sprite, double image, double x, double y, double xscale, double yscale, double angle,
                  Color tint, double alpha) {
  if (!layer_ || !sprite.valid()) return;
  // The small addition keeps a sum of fractional steps from showing the image before: 2.9999999 is
  // drawn as image 3.
  layer_->cmds.emplace_back(
      SpriteCmd{sprite, static_cast<int>(std::floor(image + 1e-6)), x, y, xscale, yscale, angle, tint, alpha});
}

void Draw::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
  if (!layer_) return;
  layer_->cmds.emplace_back(RectCmd{x1, y1, x2, y2, color, alpha, outline});
}

void Draw::circle(double x, double y, double radius, Color color, double alpha, bool outline) {
  if (!layer_) return;
  layer_->cmds.emplace_back(CircleCmd{x, y, radius, color, alpha, outline});
}

void Draw::text(FontId font, double x, double y, std::string_view text, Color color, double alpha, HAlign halign,
                VAlign valign, double scale) {
  if (!layer_) return;
  layer_->cmds.emplace_back(TextCmd{font, std::string(text), x, y, color, alpha, halign, valign, scale});
}

}  // namespace eng
