#include "tools/soak_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "fighter/hitting.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

class SoakBlastCheck : public FightTest {
 protected:
  void SetUp() override {
    enterFightWithBodies();
    hero().x = 300;
    foe().x = 1200;
  }
  // One frame and the soak's look at it.
  std::string frame() {
    runner.step();
    return checks.afterFrame(engine());
  }
  soak::FrameChecks checks;
};

TEST_F(SoakBlastCheck, ABlastThatWentThroughTheOtherSidesFighterIsAFault) {
  Blast& b = createBlast(engine(), BlastKind::objBullet1, 900, foe().y - 5, 30);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(frame(), "") << k;
  // Carried past the opponent between two frames, as a blast flying through it would be.
  b.x = foe().x + 40;
  const std::string fault = frame();
  EXPECT_NE(fault.find("objBullet1"), std::string::npos) << fault;
  EXPECT_NE(fault.find("without meeting it"), std::string::npos) << fault;
  EXPECT_GE(checks.blastsSeen(), 1u);
}

TEST_F(SoakBlastCheck, BlastsThatMeetTheirTargetOrPassTheirOwnSideAreNoFault) {
  // Fired beside the opponent: it meets it in its first frame.
  createBlast(engine(), BlastKind::objBullet1, foe().x - 30, foe().y - 5, 80);
  EXPECT_EQ(frame(), "");
  EXPECT_FALSE(engine().exists(blastType(BlastKind::objBullet1)));
  // Player one's own blast flies through player one.
  createBlast(engine(), BlastKind::objBullet1, hero().x - 40, hero().y - 5, 80);
  EXPECT_EQ(frame(), "");
  EXPECT_TRUE(engine().exists(blastType(BlastKind::objBullet1)));
  EXPECT_EQ(frame(), "");
}

}  // namespace
}  // namespace duel::testing
