/*
 * Draws the touch overlay and enters its twelve keys as virtual keys, both from the same
 * kOverlayKeys table. On creation objGUI appends the key rectangles to the engine's list; its
 * picture, or the drawn rectangles when there is no sprite, only shows where they are. The two
 * icon objects keep no state of their own: at each draw they read player one's ki, and for the
 * transformation its form, to decide whether to appear.
 */
#include "match/gui.h"

#include <algorithm>

#include "arena/screen_text.h"
#include "fighter/record.h"
#include "match/fight_rooms.h"

namespace duel {

namespace {

constexpr double kIconSize = 24;

// The overlay's picture fills the layer from its top-left corner; the icons sit
// on the keys they stand for.
constexpr double kOverlayX = 0;
constexpr double kOverlayY = 0;
// Half of a 25.6 key is 12.8, so the icon's x is 85 + 12.8 = 97.8, the middle of the Z key. These
// sums repeat numbers from kOverlayKeys, so a key moved there must be moved here too.
constexpr double kSpecialIconX = 85 + 12.8, kSpecialIconY = 147 + 12.8;
constexpr double kTransformIconX = 145 + 12.8, kTransformIconY = 147 + 12.8;

// Scales the instance's picture so its larger side is `size`.
void fitPicture(eng::Instance& self, double w, double h) {
  // Without a sprite there is no size to divide by, and the scale stays as it was. Width and
  // height are scaled separately, so a picture of other proportions is stretched to fill w by h.
  if (!self.sprite().valid()) return;
  const eng::SpriteDef& def = self.engine().sprites().get(self.sprite());
  if (def.width > 0 && def.height > 0) {
    self.xscale = w / def.width;
    self.yscale = h / def.height;
  }
}

void drawIcon(eng::Draw& d, const eng::Instance& self, std::string_view standIn) {
  if (self.sprite().valid()) {
    d.sprite(self.sprite(), 0, self.x, self.y, self.xscale, self.yscale, 0, self.tint, kOverlayAlpha);
    return;
  }
  // The radius is 12, so the disc stays 0.8 inside each edge of its 25.6 key.
  d.circle(self.x, self.y, kIconSize / 2, eng::Color(255, 220, 90), kOverlayAlpha);
  d.text(screenFont(self.engine()), self.x, self.y, standIn, eng::Color(40, 30, 10), kOverlayAlpha,
         eng::HAlign::Center, eng::VAlign::Middle, textScale(self.engine(), 7));
}


}  // namespace

void objGUI::onCreate() {
  setSprite(spriteNamed(engine(), "sGUI"));
  imageSpeed = 0;
  fitPicture(*this, kFightRoomViewW, kFightRoomViewH);
  std::vector<eng::VirtualKey>& keys = engine().virtualKeys();
  // The table stores a corner and a size while RectF is given two corners: the Z key becomes 85 to
  // 110.6 across and 147 to 172.6 down. This does not depend on the sprite, so the keys are
  // entered even when the picture is missing.
  for (const OverlayKey& k : kOverlayKeys)
    keys.push_back(eng::VirtualKey{eng::RectF{k.left, k.top, k.left + k.width, k.top + k.height}, k.key});
}

void objGUI::onDrawGui(eng::Draw& d) {
  if (sprite().valid()) {
    d.sprite(sprite(), 0, x, y, xscale, yscale, 0, tint, kOverlayAlpha);
    return;
  }
  const eng::FontId font = screenFont(engine());
  for (const OverlayKey& k : kOverlayKeys) {
    // The fill is drawn at 0.5 * 0.4 = 0.2 opacity and the outline over it at 0.5, which keeps the
    // fight visible through the key.
    d.rect(k.left, k.top, k.left + k.width, k.top + k.height, eng::Color(200, 210, 230), kOverlayAlpha * 0.4);
    d.rect(k.left, k.top, k.left + k.width, k.top + k.height, eng::Color(240, 244, 255), kOverlayAlpha, true);
    d.text(font, k.left + k.width / 2, k.top + k.height / 2, k.label, eng::kWhite, kOverlayAlpha,
           eng::HAlign::Center, eng::VAlign::Middle, textScale(engine(), 8));
  }
}

bool specialIconShown(double ki) { return ki >= 100; }

// With formMax 1 and ki 100 the icon shows in form 0 and is gone in form 1, however high ki is.
bool transformIconShown(double ki, int form, int formMax) { return ki >= 100 && form < formMax; }

void objSpecial1::onCreate() {
  setSprite(spriteNamed(engine(), "sSpecial1Icon"));
  imageSpeed = 0;
  fitPicture(*this, kIconSize, kIconSize);
}

void objSpecial1::onDrawGui(eng::Draw& d) {
  // Player one can be absent, and then no icon is drawn; the null test must come before ki is
  // read.
  const objPlayer1* p1 = playerOne(engine());
  if (p1 && specialIconShown(p1->ki)) drawIcon(d, *this, "SP");
}

void objTransform::onCreate() {
  setSprite(spriteNamed(engine(), "sTransformIcon"));
  imageSpeed = 0;
  fitPicture(*this, kIconSize, kIconSize);
}

void objTransform::onDrawGui(eng::Draw& d) {
  const objPlayer1* p1 = playerOne(engine());
  if (p1 && transformIconShown(p1->ki, p1->form, p1->formMax)) drawIcon(d, *this, "TR");
}

void placeFightOverlay(eng::RoomDef& room) {
  room.placed.push_back(eng::place<objGUI>(kOverlayX, kOverlayY));
  room.placed.push_back(eng::place<objSpecial1>(kSpecialIconX, kSpecialIconY));
  room.placed.push_back(eng::place<objTransform>(kTransformIconX, kTransformIconY));
}

}  // namespace duel
