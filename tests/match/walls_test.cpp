#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "arena/walls.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

struct Walls {
  std::optional<eng::RectF> floor, left, right, ceiling;
};

// A side wall may be made of several pieces: each side is the union of its pieces.
void addTo(std::optional<eng::RectF>& side, const eng::RectF& b) {
  if (!side) {
    side = b;
    return;
  }
  side->left = std::min(side->left, b.left);
  side->top = std::min(side->top, b.top);
  side->right = std::max(side->right, b.right);
  side->bottom = std::max(side->bottom, b.bottom);
}

Walls findWalls(eng::Engine& e) {
  Walls w;
  for (objPared* p : e.all<objPared>()) {
    eng::Instance::Shape s = p->shape();
    if (!s.present) continue;
    const eng::RectF& b = s.box;
    if (b.top == kFloorTop) addTo(w.floor, b);
    else if (b.right == kWallThickness) addTo(w.left, b);
    else if (b.left == kFightRoomW - kWallThickness) addTo(w.right, b);
    else if (b.bottom <= 0) addTo(w.ceiling, b);
  }
  return w;
}

TEST_F(FightTest, FightRoomIsClosedByThickWallsAFloorAndACeilingAroundTheSamePlayingArea) {
  enterFight(rooms::Fight_LocalVS);
  Walls w = findWalls(engine());
  ASSERT_TRUE(w.floor && w.left && w.right && w.ceiling);
  // Inner faces where they were; the rest lies beyond the room's edges.
  EXPECT_EQ(w.left->right, 32);
  EXPECT_EQ(w.right->left, 1768);
  EXPECT_EQ(w.floor->top, 768);
  EXPECT_LE(w.ceiling->bottom, 0);
  EXPECT_GE(w.left->width(), 100);
  EXPECT_GE(w.right->width(), 100);
  EXPECT_GE(w.floor->height(), 100);
  EXPECT_GE(w.ceiling->height(), 100);
  // No gap at the corners: the walls reach from the ceiling to the floor, the
  // floor and the ceiling over both walls.
  for (const eng::RectF* side : {&*w.left, &*w.right}) {
    EXPECT_LE(side->top, w.ceiling->bottom);
    EXPECT_GE(side->bottom, w.floor->top);
  }
  for (const eng::RectF* span : {&*w.floor, &*w.ceiling}) {
    EXPECT_LE(span->left, w.left->left);
    EXPECT_GE(span->right, w.right->right);
  }
}

TEST_F(FightTest, NothingMovingSixtyPixelsAFrameLeavesTheFightRoom) {
  enterFight(rooms::Fight_LocalVS);
  // The thinnest mask there can be: 2 by 2 pixels.
  eng::SpriteDef probe;
  probe.name = "t_probe";
  probe.width = 2;
  probe.height = 2;
  probe.masks = {eng::MaskRect{-1, -1, 1, 1}};
  objPlayer1& body = hero();
  body.setSprite(engine().sprites().add(probe));
  const eng::ObjectType& wall = eng::typeOf<objPared>();
  auto clearInside = [&](double x, double y) {
    return !engine().placeMeeting(body, x, y, wall) && x - 1 >= 32 && x + 1 <= 1768 && y - 1 >= 0 && y + 1 <= 768;
  };
  auto blockedOrInside = [&](double x, double y) {
    return engine().placeMeeting(body, x, y, wall) != nullptr || clearInside(x, y);
  };
  constexpr double kStep = 60;
  for (double x = 0; x <= 1800; x += 0.5) {
    if (!clearInside(x, 600)) continue;
    EXPECT_TRUE(blockedOrInside(x + kStep, 600)) << "x " << x;
    EXPECT_TRUE(blockedOrInside(x - kStep, 600)) << "x " << x;
  }
  for (double y = -20; y <= 800; y += 0.5) {
    if (!clearInside(900, y)) continue;
    EXPECT_TRUE(blockedOrInside(900, y - kStep)) << "y " << y;
    EXPECT_TRUE(blockedOrInside(900, y + kStep)) << "y " << y;
  }
}

}  // namespace
}  // namespace duel::testing
