// The hurt and block-damage states of both sides: pushes, poses and slams.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fighter/generic_states_fixture.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

struct PushCase {
  const char* name;
  Side side;  // whose hurt state runs; the other fighter stays where it is
  StateRef state;
  CameraMode mode;
  double x;  // the hurt fighter's
  double xspeed, yspeed;  // after one frame, from xspeed 5 and yspeed -3
  CameraMode modeAfter;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

namespace ps = states;
using CM = CameraMode;
constexpr Side P1 = Side::PlayerOne;
constexpr Side OP = Side::Opponent;

// Player one stands at 700 and the opponent at 1100 unless the hurt one is moved.
const PushCase kPushes[] = {
    // Player one, the opponent on the right (facing 1): away is to the left.
    {"Hurt", P1, ps::PlayerState_Hurt, CM::Fight, 700, -0.2, 0, CM::Fight},
    {"Hurt2", P1, ps::PlayerState_Hurt2, CM::Fight, 700, 3, 0, CM::Fight},
    {"Hurt2Special", P1, ps::PlayerState_Hurt2Special, CM::Fight, 700, 3.5, 0, CM::Fight},
    {"Hurt3", P1, ps::PlayerState_Hurt3, CM::Fight, 700, -1.2, -4, CM::Fight},
    {"Hurt3Special", P1, ps::PlayerState_Hurt3Special, CM::Fight, 700, -4.4, -5, CM::Fight},
    {"Hurt4 in the air", P1, ps::PlayerState_Hurt4, CM::Fight, 700, -0.8, 4, CM::Fight},
    {"BlockDamage", P1, ps::PlayerState_BlockDamage, CM::Fight, 700, 0, 0, CM::Fight},
    // The opponent on the left, and at the same x (facing -1): away is to the right.
    {"Hurt3 opponent left", P1, ps::PlayerState_Hurt3, CM::Fight, 1300, 1.2, -4, CM::Fight},
    {"Hurt2 opponent left", P1, ps::PlayerState_Hurt2, CM::Fight, 1300, 7, 0, CM::Fight},
    {"Hurt same x", P1, ps::PlayerState_Hurt, CM::Fight, 1095, 0.2, 0, CM::Fight},
    // The opponent's close-up: only the every-frame resets.
    {"Hurt in mode 2", P1, ps::PlayerState_Hurt, CM::FollowOpponent, 700, 5, -3, CM::FollowOpponent},
    {"Hurt2 in mode 2", P1, ps::PlayerState_Hurt2, CM::FollowOpponent, 700, 5, 0, CM::FollowOpponent},
    {"Hurt2Special in mode 2", P1, ps::PlayerState_Hurt2Special, CM::FollowOpponent, 700, 5, 0, CM::FollowOpponent},
    {"Hurt3 in mode 2", P1, ps::PlayerState_Hurt3, CM::FollowOpponent, 700, 0, 0, CM::FollowOpponent},
    {"Hurt3Special in mode 2", P1, ps::PlayerState_Hurt3Special, CM::FollowOpponent, 700, 0, 0, CM::FollowOpponent},
    {"Hurt4 in mode 2", P1, ps::PlayerState_Hurt4, CM::FollowOpponent, 700, 0, 0, CM::FollowOpponent},
    // Player one's own close-up ends: before the push or after it.
    {"Hurt ends the close-up first", P1, ps::PlayerState_Hurt, CM::FollowPlayerOne, 700, -0.2, 0, CM::Fight},
    {"Hurt2 ends it after", P1, ps::PlayerState_Hurt2, CM::FollowPlayerOne, 700, 5, 0, CM::Fight},
    {"Hurt2Special ends it after", P1, ps::PlayerState_Hurt2Special, CM::FollowPlayerOne, 700, 5, 0, CM::Fight},
    {"Hurt3 ends it after", P1, ps::PlayerState_Hurt3, CM::FollowPlayerOne, 700, 0, 0, CM::Fight},
    {"Hurt3Special ends it after", P1, ps::PlayerState_Hurt3Special, CM::FollowPlayerOne, 700, 0, 0, CM::Fight},
    {"Hurt4 ends it first", P1, ps::PlayerState_Hurt4, CM::FollowPlayerOne, 700, -0.8, 4, CM::Fight},
    {"BlockDamage keeps it", P1, ps::PlayerState_BlockDamage, CM::FollowPlayerOne, 700, 0, 0, CM::FollowPlayerOne},
    // The opponent, player one on the left (facing 1): away is to the right.
    {"Damage", OP, ps::EnemyState_Damage, CM::Fight, 1100, 0.3, 0, CM::Fight},
    {"Damage1 in the air", OP, ps::EnemyState_Damage1, CM::Fight, 1100, 2, 4, CM::Fight},
    {"Damage2", OP, ps::EnemyState_Damage2, CM::Fight, 1100, 7.4, 0, CM::Fight},
    {"Damage2Special", OP, ps::EnemyState_Damage2Special, CM::Fight, 1100, 8, 0, CM::Fight},
    {"Damage3", OP, ps::EnemyState_Damage3, CM::Fight, 1100, 2, -4, CM::Fight},
    {"Damage3Special", OP, ps::EnemyState_Damage3Special, CM::Fight, 1100, 4, -4, CM::Fight},
    // Player one at the same x or on the right: away is to the left.
    {"Damage3 same x", OP, ps::EnemyState_Damage3, CM::Fight, 695, -2, -4, CM::Fight},
    {"Damage2 player one right", OP, ps::EnemyState_Damage2, CM::Fight, 300, 2.6, 0, CM::Fight},
    // The opponent pushes only in mode 0; close-ups of either side keep the resets and the mode.
    {"Damage in mode 1", OP, ps::EnemyState_Damage, CM::FollowPlayerOne, 1100, 0, 0, CM::FollowPlayerOne},
    {"Damage1 in mode 1", OP, ps::EnemyState_Damage1, CM::FollowPlayerOne, 1100, 0, 0, CM::FollowPlayerOne},
    {"Damage2 in mode 2", OP, ps::EnemyState_Damage2, CM::FollowOpponent, 1100, 5, 0, CM::FollowOpponent},
    {"Damage2Special in mode 1", OP, ps::EnemyState_Damage2Special, CM::FollowPlayerOne, 1100, 5, 0,
     CM::FollowPlayerOne},
    {"Damage3 in mode 2", OP, ps::EnemyState_Damage3, CM::FollowOpponent, 1100, 0, 0, CM::FollowOpponent},
    {"Damage3Special in mode 2", OP, ps::EnemyState_Damage3Special, CM::FollowOpponent, 1100, 0, 0,
     CM::FollowOpponent},
};

class HurtPushes : public GenericStates, public ::testing::WithParamInterface<PushCase> {};

TEST_P(HurtPushes, PushAwayFromTheOtherFighterByCameraMode) {
  const PushCase& c = GetParam();
  startFight();
  Fighter& hurt = c.side == P1 ? static_cast<Fighter&>(p1()) : static_cast<Fighter&>(p2());
  hurt.x = c.x;
  putInAir(hurt, 400);
  hurt.xspeed = 5;
  hurt.yspeed = -3;
  hurt.state = c.state;
  hurt.setTimer(fighter_timer::kHurt, 30);
  setMode(c.mode);
  step();
  EXPECT_NEAR(hurt.xspeed, c.xspeed, 1e-12);
  EXPECT_NEAR(hurt.yspeed, c.yspeed, 1e-12);
  EXPECT_EQ(ref().special, c.modeAfter);
  EXPECT_EQ(hurt.state, c.state);
}

INSTANTIATE_TEST_SUITE_P(BothSides, HurtPushes, ::testing::ValuesIn(kPushes), CaseName{});

TEST_F(GenericStates, HurtPosesFacingAndTheEndByTimerTwo) {
  struct Case {
    StateRef state;
    Action pose;
  };
  const Case cases[] = {
      {states::PlayerState_Hurt, Action::Damage1},        {states::PlayerState_Hurt2, Action::Damage4},
      {states::PlayerState_Hurt2Special, Action::Damage4}, {states::PlayerState_Hurt3, Action::Damage3},
      {states::PlayerState_Hurt3Special, Action::Damage3}, {states::PlayerState_Hurt4, Action::Damage2},
      {states::PlayerState_BlockDamage, Action::BlockDamage},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.name());
    p1().x = 700;
    putInAir(p1(), 400);
    p1().facing = -1;
    p1().state = c.state;
    p1().setTimer(fighter_timer::kHurt, 3);
    p1().setImage(1.5);
    step();
    EXPECT_EQ(p1().action, c.pose);
    EXPECT_EQ(p1().facing, 1);
    EXPECT_NEAR(p1().image(), p1().imageSpeed, 1e-12);  // restarted, then one frame of animation
    step(2);
    EXPECT_EQ(p1().state, states::PlayerState_Normal);
    p1().action = Action::Idle;
    p1().xspeed = 0;
  }
}

TEST_F(GenericStates, SameHurtPoseKeepsFacingAndImage) {
  startFight();
  p1().state = states::PlayerState_Hurt2;
  p1().setTimer(fighter_timer::kHurt, 30);
  step(3);
  ASSERT_EQ(p1().facing, 1);
  p2().x = 300;  // the opponent is now on the other side
  const double image = p1().image();
  p1().state = states::PlayerState_Hurt2Special;
  step();
  EXPECT_EQ(p1().facing, 1);
  EXPECT_GT(p1().image(), image);
}

TEST_F(GenericStates, Hurt4SlamsIntoTheGroundOnceAndBouncesAsHurt3) {
  startFight();
  putInAir(p1(), 640);
  p1().state = states::PlayerState_Hurt4;
  p1().setTimer(fighter_timer::kHurt, 60);
  int frames = 0;
  while (p1().state == states::PlayerState_Hurt4 && frames < 60) {
    step();
    ++frames;
  }
  ASSERT_EQ(p1().state, states::PlayerState_Hurt3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 1);
  const eng::Instance* impact = engine().first<objGroundHit>();
  EXPECT_EQ(impact->x, p1().x);
  EXPECT_EQ(impact->y, 770);  // always on the floor, wherever the slam began
  EXPECT_EQ(p1().xspeed, 0);  // the slam frame skips the push
  step();
  EXPECT_EQ(p1().action, Action::Damage3);
  EXPECT_EQ(p1().yspeed, -4);
  EXPECT_EQ(p1().xspeed, -1.2);
  EXPECT_EQ(p1().timer(fighter_timer::kHurt), 60 - frames - 1);

  // Slammed again while an impact still shows: no second one.
  engine().destroyAll(eng::typeOf<objGroundHit>());
  createGroundHit(engine(), 300);
  putInAir(p1(), 660);
  p1().state = states::PlayerState_Hurt4;
  p1().action = Action::Idle;
  for (int k = 0; k < 10 && p1().state == states::PlayerState_Hurt4; ++k) step();
  ASSERT_EQ(p1().state, states::PlayerState_Hurt3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 1);
  EXPECT_EQ(engine().first<objGroundHit>()->x, 300);
}

TEST_F(GenericStates, OpponentHurtPosesAndFacing) {
  struct Case {
    StateRef state;
    Action pose;
  };
  const Case cases[] = {
      {states::EnemyState_Damage, Action::Damage1},         {states::EnemyState_Damage1, Action::Damage4},
      {states::EnemyState_Damage2, Action::Damage3},        {states::EnemyState_Damage2Special, Action::Damage3},
      {states::EnemyState_Damage3, Action::Damage2},        {states::EnemyState_Damage3Special, Action::Damage2},
  };
  startFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.name());
    putInAir(p2(), 400);
    p2().facing = -1;
    p2().action = Action::Idle;
    p2().state = c.state;
    p2().setTimer(fighter_timer::kHurt, 2);
    step();
    EXPECT_EQ(p2().action, c.pose);
    EXPECT_EQ(p2().facing, 1);
    step();
    EXPECT_EQ(p2().state, DUEL_STATE(GsState_Idle));  // timer 2, then the hand-over
  }
}

TEST_F(GenericStates, OpponentSlamMakesASecondImpactAndBouncesAsDamage3) {
  startFight();
  createGroundHit(engine(), 300);
  putInAir(p2(), 660);
  p2().state = states::EnemyState_Damage1;
  p2().setTimer(fighter_timer::kHurt, 40);
  for (int k = 0; k < 10 && p2().state == states::EnemyState_Damage1; ++k) step();
  ASSERT_EQ(p2().state, states::EnemyState_Damage3);
  EXPECT_TRUE(started("soundHitToGround"));
  ASSERT_EQ(engine().count<objGroundHit>(), 2);
  const std::vector<objGroundHit*> impacts = engine().all<objGroundHit>();
  EXPECT_EQ(impacts.back()->x, p2().x);
  EXPECT_EQ(impacts.back()->y, 770);
  step();
  EXPECT_EQ(p2().action, Action::Damage2);
  EXPECT_EQ(p2().yspeed, -4);
  EXPECT_EQ(p2().xspeed, 2);
}

}  // namespace
}  // namespace duel::testing
