// A fighter whose pose shows no picture keeps the character's body: it stands
// on the floor and meets the walls like any other pose, on both sides.
#include <gtest/gtest.h>

#include "app/game.h"
#include "arena/rooms.h"
#include "arena/walls.h"
#include "fighter/body.h"
#include "fighter/generic_states.h"
#include "fighter/record.h"
#include "match/camera.h"
#include "match/direct_fight.h"
#include "match/fight_rooms.h"
#include "platform/headless.h"

namespace duel {
namespace {

constexpr double kFloorY = 679;  // where a fighter created on the floor stands
constexpr double kWallGap = 5;   // the wall stop keeps this far from the wall

// The transformation pose, which these fighters cannot show in their form,
// falling and pushed sideways by `gPush` px a frame.
double gPush = 0;
void BareFall(Fighter& f) {
  f.action = Action::Transform;
  f.xspeed = gPush;
  f.yspeed += 0.5;
}
// Stands where it is, out of the way.
void Inert(Fighter& f) { f.xspeed = f.yspeed = 0; }

class FightWithBothSides : public ::testing::Test {
 protected:
  void fight(FighterNumber p1, FighterNumber p2) {
    runner.step();
    enterFightDirectly(e(), DirectFight{p1, p2, 0, false});
    runner.step();  // the room starts at the end of the frame that asked for it
    for (int k = 0; k < 200 && cameraMode(e()) != CameraMode::Fight; ++k) runner.step();
    ASSERT_TRUE(rooms::isFightRoom(e().room()));
    ASSERT_EQ(cameraMode(e()), CameraMode::Fight);
    for (Fighter* f : {static_cast<Fighter*>(playerOne(e())), static_cast<Fighter*>(opponent(e()))})
      for (int t = 0; t < fighter_timer::kCount; ++t) f->setTimer(t, 0);
  }
  eng::Engine& e() { return runner.engine(); }

  eng::HeadlessRunner runner{setupGame, 7};
};

struct BareCase {
  std::string_view name;
  FighterNumber playerOne, opponent;
  bool playerOneIsBare;
  int form;  // the form in which the transformation pose has no picture
};

const BareCase kBare[] = {
    {"PlayerOneWithOneForm", fighter_numbers::objDashel1, fighter_numbers::objIAFighter1, true, 0},
    {"ComputerOpponentInItsSecondForm", fighter_numbers::objPlayer1Fighter1, fighter_numbers::objIAPyndor, false, 1},
    {"PlayerTwoInItsSecondForm", fighter_numbers::objPlayer1Fighter1, fighter_numbers::objPlayer2Fighter1, false, 1},
};

class BareFighter : public FightWithBothSides, public ::testing::WithParamInterface<BareCase> {};

// Dropped from high up and pushed toward a wall: it lands on the floor and
// stops short of the wall as the wall stop always does, its body never inside either.
TEST_P(BareFighter, LandsOnTheFloorAndStopsAtTheWall) {
  const BareCase& c = GetParam();
  for (double dir : {-1.0, 1.0}) {
    SCOPED_TRACE(dir < 0 ? "toward the left wall" : "toward the right wall");
    fight(c.playerOne, c.opponent);
    Fighter& bare = c.playerOneIsBare ? static_cast<Fighter&>(*playerOne(e())) : *opponent(e());
    Fighter& other = c.playerOneIsBare ? static_cast<Fighter&>(*opponent(e())) : *playerOne(e());
    const double middle = e().roomWidth() / 2.0;
    bare.x = middle + dir * 300;
    bare.y = 300;
    bare.yspeed = 0;
    bare.form = c.form;
    other.x = middle - dir * 500;
    other.state = DUEL_STATE(Inert);
    gPush = dir * 6;
    bare.state = DUEL_STATE(BareFall);
    for (int k = 0; k < 240; ++k) {
      runner.step();
      ASSERT_FALSE(bare.sprite().valid()) << "frame " << k + 1 << ": the pose shows a picture";
      ASSERT_FALSE(bodyInsideWalls(bare)) << "frame " << k + 1 << " at (" << bare.x << ", " << bare.y << ")";
    }
    EXPECT_DOUBLE_EQ(bare.y, kFloorY);
    EXPECT_TRUE(bare.grounded);
    // Up to the wall within the gap: the next pixels that way would touch it.
    EXPECT_NE(e().placeMeeting(bare, bare.x + dir * kWallGap, bare.y, eng::typeOf<objPared>()), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, BareFighter, ::testing::ValuesIn(kBare),
                         [](const auto& info) { return std::string(info.param.name); });

// Both transformations started together: the opponent's completes first, while
// player one's still holds its close-up, so the opponent's idle state does not
// take the idle pose and it stays in its transformation pose, which has no
// picture in its new form. It stays standing on the floor until the close-up
// ends, and takes its idle pose then.
TEST_F(FightWithBothSides, AnOpponentTransformedDuringPlayerOnesCloseUpStaysOnTheFloor) {
  fight(fighter_numbers::objLucrane1, fighter_numbers::objIAPyndor);
  Fighter& p1 = *playerOne(e());
  Fighter& ia = *opponent(e());
  ASSERT_DOUBLE_EQ(ia.y, kFloorY);
  p1.ki = ia.ki = 100;
  p1.state = p1.transform;
  ia.state = ia.transform;
  int bareFrames = 0;
  for (int k = 0; k < 120 && !(p1.form == 1 && cameraMode(e()) == CameraMode::Fight); ++k) {
    runner.step();
    bareFrames += ia.form == 1 && !ia.sprite().valid();
    ASSERT_FALSE(bodyInsideWalls(ia)) << "frame " << k + 1 << " at y " << ia.y;
    ASSERT_DOUBLE_EQ(ia.y, kFloorY) << "frame " << k + 1;
  }
  EXPECT_EQ(p1.form, 1);
  EXPECT_GT(bareFrames, 5);  // the case really came about
  runner.step();
  EXPECT_EQ(ia.action, Action::Idle);
  EXPECT_DOUBLE_EQ(ia.y, kFloorY);
}

}  // namespace
}  // namespace duel
