#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/game.h"
#include "arena/rooms.h"
#include "fighter/generic_states.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "platform/headless.h"
#include "platform/render.h"
#include "tests/named_cases.h"

namespace duel {
namespace {

using testing::CaseName;

// A real fight, its intro over and player one standing, rendered by the
// software path after every frame.
class LagFight {
 public:
  LagFight() : runner_(setupGame, 21) {
    runner_.step();
    eng::Engine& e = runner_.engine();
    enterFightDirectly(e, DirectFight{FighterNumber(0), FighterNumber(24), 2, false});
    runner_.step();
    for (int k = 0; k < 200 && cameraMode(e) != CameraMode::Fight; ++k) runner_.step();
    renderer_ = eng::makeSoftwareRenderer(e.sprites(), e.fonts());
  }

  eng::HeadlessRunner& runner() { return runner_; }
  objPlayer1& hero() { return *playerOne(runner_.engine()); }

  void step() {
    runner_.step();
    renderer_->render(runner_.engine().display());
    picture_ = renderer_->readPixels();
  }
  const eng::Image& picture() const { return picture_; }

  // Player one's sprite box in window pixels, a little wider for the blending at its edges.
  struct Box {
    int left, top, right, bottom;
  };
  Box heroBox() {
    eng::Engine& e = runner_.engine();
    const objPlayer1& p = hero();
    const eng::SpriteDef& s = e.sprites().get(p.sprite());
    const eng::RectF& src = e.display().room.source;
    const eng::RectF& dst = e.display().room.dest;
    const double kx = dst.width() / src.width(), ky = dst.height() / src.height();
    const double x0 = p.x - s.originX * std::fabs(p.xscale), x1 = x0 + s.width * std::fabs(p.xscale);
    const double y0 = p.y - s.originY * p.yscale, y1 = y0 + s.height * p.yscale;
    auto wx = [&](double x) { return static_cast<int>(dst.left + (x - src.left) * kx); };
    auto wy = [&](double y) { return static_cast<int>(dst.top + (y - src.top) * ky); };
    return Box{wx(x0) - 2, wy(y0) - 2, wx(x1) + 2, wy(y1) + 2};
  }

 private:
  eng::HeadlessRunner runner_;
  std::unique_ptr<eng::FrameRenderer> renderer_;
  eng::Image picture_;
};

struct Differences {
  int total = 0;
  int outside = 0;  // outside the given box
};

Differences compare(const eng::Image& a, const eng::Image& b, const LagFight::Box& box) {
  Differences d;
  if (a.width != b.width || a.height != b.height) {
    d.total = d.outside = 1;
    return d;
  }
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      ++d.total;
      if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) ++d.outside;
    }
  return d;
}

// What a press shows in the frame it is fed before. Walking and jumping are the
// standing state's own work, so their pose shows at once. A press that hands
// over to another state shows that state in the same frame; the new state
// first runs, and picks its pose, in the frame after.
struct PressCase {
  const char* name;
  eng::Key key;
  bool newState;  // the press enters another state
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class InputLag : public ::testing::TestWithParam<PressCase> {};

// The area both fights' player one covers.
LagFight::Box around(LagFight& a, LagFight& b) {
  const LagFight::Box p = a.heroBox(), q = b.heroBox();
  return {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right), std::max(p.bottom, q.bottom)};
}

// Two identical fights, one of which presses a key before frame N: up to frame
// N - 1 they are the same, and frame N already differs: in player one's state
// or pose, and then in the picture where player one stands.
TEST_P(InputLag, APressBeforeAFrameShowsInThatFrame) {
  const PressCase& c = GetParam();
  LagFight still, pressed;
  ASSERT_EQ(cameraMode(still.runner().engine()), CameraMode::Fight);
  for (int k = 0; k < 5; ++k) {
    still.step();
    pressed.step();
  }
  ASSERT_EQ(still.runner().traceLine(), pressed.runner().traceLine());
  ASSERT_EQ(compare(still.picture(), pressed.picture(), still.heroBox()).total, 0);
  ASSERT_TRUE(pressed.hero().state == states::PlayerState_Normal) << "player one is not standing ready";
  ASSERT_TRUE(pressed.hero().grounded);

  pressed.runner().keyDown(c.key);
  still.step();
  pressed.step();
  EXPECT_NE(still.runner().traceLine(), pressed.runner().traceLine());

  if (c.newState) {
    EXPECT_FALSE(pressed.hero().state == still.hero().state) << "the press reaches the state only in a later frame";
    EXPECT_FALSE(pressed.hero().state == states::PlayerState_Normal);
    // The state handed over to runs from the next frame and shows its pose there.
    still.step();
    pressed.step();
  }
  EXPECT_NE(pressed.hero().action, still.hero().action) << "the pose changes only in a later frame";
  EXPECT_NE(pressed.hero().sprite(), still.hero().sprite());
  const Differences d = compare(still.picture(), pressed.picture(), around(still, pressed));
  EXPECT_GT(d.total - d.outside, 0) << "the picture of the frame does not show the new pose";
}

INSTANTIATE_TEST_SUITE_P(PlayerOneKeys, InputLag,
                         ::testing::Values(PressCase{"WalkRight", eng::Key::D, false},
                                           PressCase{"Jump", eng::Key::W, false},
                                           PressCase{"Attack", eng::Key::R, true},
                                           PressCase{"Block", eng::Key::T, true},
                                           PressCase{"Charge", eng::Key::Y, true},
                                           PressCase{"Blast", eng::Key::F, true}),
                         CaseName{});

}  // namespace
}  // namespace duel
