// Things that fly meet what they cross along their movement of the frame, not
// only what lies where they land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

using eng::Engine;

struct Meeting {
  std::string who;
  double x, y;        // the flier, when the handler ran
  double otherX = 0;  // what it met
};
std::vector<Meeting>& meetings() {
  static std::vector<Meeting> log;
  return log;
}

class SPost : public eng::Object<SPost> {
 public:
  static constexpr const char* kTypeName = "test_sweep.Post";
  void onCreate() override { setSprite(engine().sprites().find("s_post")); }
};

// Flies by its speeds and removes itself on the first post it touches.
class SFlier : public eng::Object<SFlier> {
 public:
  static constexpr const char* kTypeName = "test_sweep.Flier";
  bool flies = true;
  bool keepsGoing = false;
  bool sweeps() const override { return flies; }
  void onCreate() override { setSprite(engine().sprites().find("s_dart")); }
  static void declare(eng::ObjectType& t) {
    eng::collide(t, &SFlier::hitPost);
    eng::collide(t, &SFlier::hitFlier);
  }
  void hitPost(SPost& p) {
    meetings().push_back({"post", x, y, p.x});
    if (!keepsGoing) destroy();
  }
  void hitFlier(SFlier& other) {
    meetings().push_back({"flier", x, y, other.x});
    if (!keepsGoing) destroy();
  }
};

// Has no handler of its own: only the catcher's handler names it.
class SBall : public eng::Object<SBall> {
 public:
  static constexpr const char* kTypeName = "test_sweep.Ball";
  bool sweeps() const override { return true; }
  void onCreate() override { setSprite(engine().sprites().find("s_dart")); }
};

class SCatcher : public eng::Object<SCatcher> {
 public:
  static constexpr const char* kTypeName = "test_sweep.Catcher";
  void onCreate() override { setSprite(engine().sprites().find("s_post")); }
  static void declare(eng::ObjectType& t) { eng::collide(t, &SCatcher::caught); }
  void caught(SBall& b) {
    meetings().push_back({"catcher", b.x, b.y, x});
    b.destroy();
  }
};

// Throws a ball from its own place at the start of its first step, as a move does.
class SThrower : public eng::Object<SThrower> {
 public:
  static constexpr const char* kTypeName = "test_sweep.Thrower";
  double appearAt = 0, speed = 0;
  bool fromHere = true;
  SBall* ball = nullptr;
  void onStep() override {
    if (ball) return;
    ball = &engine().create<SBall>(x + appearAt, y);
    ball->hspeed = speed;
    if (fromHere) ball->launchFrom(x, y);
  }
};

struct SweepTest : ::testing::Test {
  Engine e;
  void SetUp() override {
    meetings().clear();
    auto add = [&](const char* name, double l, double t, double r, double b) {
      eng::SpriteDef d;
      d.name = name;
      d.width = d.height = 64;
      d.imageCount = 1;
      d.masks = {eng::MaskRect{l, t, r, b}};
      e.sprites().add(d);
    };
    add("s_dart", -8, -4, 8, 4);
    add("s_post", -10, -30, 10, 30);
    eng::RoomDef r;
    r.name = "sky";
    r.width = 2000;
    r.height = 600;
    e.addRoom(std::move(r));
    e.start();
  }
  SFlier& flier(double x, double y, double hspeed, double vspeed = 0) {
    auto& f = e.create<SFlier>(x, y);
    f.hspeed = hspeed;
    f.vspeed = vspeed;
    return f;
  }
};

TEST_F(SweepTest, AFlierMeetsWhatItsMovementJumpsOverAsIfItHadFlownIntoIt) {
  // From 100 to 180 in one frame, over a post at 140 that neither end touches.
  auto& post = e.create<SPost>(140, 300);
  const eng::InstanceId dart = flier(100, 300, 80).id();
  e.frame({});
  ASSERT_EQ(meetings().size(), 1u);
  EXPECT_EQ(meetings()[0].who, "post");
  // A pixel into the post's near edge at 130: the dart's front edge at 131.
  EXPECT_DOUBLE_EQ(meetings()[0].x, 123);
  EXPECT_DOUBLE_EQ(meetings()[0].y, 300);
  EXPECT_EQ(e.find(dart), nullptr);
  EXPECT_FALSE(post.destroyed());

  // The same movement without the sweep lands beyond the post and meets nothing.
  meetings().clear();
  auto& plain = flier(100, 300, 80);
  plain.flies = false;
  e.frame({});
  EXPECT_TRUE(meetings().empty());
  EXPECT_DOUBLE_EQ(plain.x, 180);
}

TEST_F(SweepTest, OnlyTheFirstOfTwoPostsOnTheWayIsMetEitherWay) {
  for (double dir : {1.0, -1.0}) {
    SCOPED_TRACE(dir);
    meetings().clear();
    auto& nearPost = e.create<SPost>(1000 + dir * 40, 300);
    auto& farPost = e.create<SPost>(1000 + dir * 75, 300);
    flier(1000, 300, dir * 100);
    e.frame({});
    ASSERT_EQ(meetings().size(), 1u);
    EXPECT_DOUBLE_EQ(meetings()[0].otherX, nearPost.x);
    nearPost.destroy();
    farPost.destroy();
    e.frame({});
  }
}

TEST_F(SweepTest, ADiagonalWayMeetsOnlyWhatLiesAcrossIt) {
  // Down and right by 60 each: the box around the whole way covers the post's
  // top (x 100..120 from y 240), the dart passes above it.
  e.create<SPost>(110, 270);
  auto& f = flier(100, 200, 60, 60);
  e.frame({});
  EXPECT_TRUE(meetings().empty());
  EXPECT_DOUBLE_EQ(f.x, 160);
  EXPECT_DOUBLE_EQ(f.y, 260);
  f.destroy();
  e.frame({});
  // A post straight across the way.
  e.create<SPost>(430, 230);
  flier(400, 200, 60, 60);
  e.frame({});
  ASSERT_EQ(meetings().size(), 1u);
  EXPECT_LT(meetings()[0].x, 430);
}

TEST_F(SweepTest, AFlierMeetsATurnedPostOnlyWhereTheTurnedShapeLies) {
  // A long thin post turned 45 degrees: its box spans x 87..193, the shape a diagonal band.
  eng::SpriteDef d;
  d.name = "s_band";
  d.width = d.height = 64;
  d.imageCount = 1;
  d.masks = {eng::MaskRect{-70, -5, 70, 5}};
  e.sprites().add(d);
  auto& band = e.create<SPost>(140, 300);
  band.setSprite(e.sprites().find("s_band"));
  band.angle = 45;
  // Across the band's far corner at y 250: inside the box, clear of the band.
  auto& past = flier(60, 250, 40);
  e.frame({});
  EXPECT_TRUE(meetings().empty());
  past.destroy();
  // Across its middle.
  flier(60, 300, 160);
  e.frame({});
  ASSERT_EQ(meetings().size(), 1u);
  EXPECT_LT(meetings()[0].x, 140);
}

TEST_F(SweepTest, AFlierThatStartsInsideAPostMeetsItWhereItStarts) {
  e.create<SPost>(100, 300);
  flier(100, 300, 80);
  e.frame({});
  ASSERT_EQ(meetings().size(), 1u);
  EXPECT_DOUBLE_EQ(meetings()[0].x, 100);
}

TEST_F(SweepTest, TwoFliersThatCrossInOneFrameMeetEachOtherHalfway) {
  // 30 px apart, closing at 120 px a frame: they would land 90 px past each other.
  const eng::InstanceId a = flier(500, 300, 60).id();
  const eng::InstanceId b = flier(530, 300, -60).id();
  e.frame({});
  ASSERT_EQ(meetings().size(), 2u);
  EXPECT_EQ(e.find(a), nullptr);
  EXPECT_EQ(e.find(b), nullptr);
  for (const Meeting& m : meetings()) {
    EXPECT_EQ(m.who, "flier");
    // Overlapping by a pixel, each on its own side of 515.
    EXPECT_NEAR(std::abs(m.x - m.otherX), 15, 1e-9);
    EXPECT_GT(std::abs(m.x - 515), 7);
  }
}

TEST_F(SweepTest, AFlierStoppedEarlyIsMetWhereItStoppedNotAlongTheRestOfItsWay) {
  // a stops at the post at 560; b, flying the other way behind it, reaches it there.
  e.create<SPost>(560, 300);
  auto& a = flier(500, 300, 100);
  a.keepsGoing = true;
  const eng::InstanceId b = flier(640, 300, -40).id();
  e.frame({});
  bool bMetA = false;
  for (const Meeting& m : meetings())
    if (m.who == "flier" && m.otherX < 560) bMetA = true;
  EXPECT_FALSE(bMetA);
  ASSERT_NE(e.find(b), nullptr);
  EXPECT_DOUBLE_EQ(e.find(b)->x, 600);
}

TEST_F(SweepTest, WhatAMeetingLeavesStandingGoesOnToWhereItsMovementTookIt) {
  // Nothing drifts behind for having met something it passes through.
  e.create<SPost>(140, 300);
  auto& f = flier(100, 300, 80);
  f.keepsGoing = true;
  e.frame({});
  ASSERT_EQ(meetings().size(), 1u);
  EXPECT_DOUBLE_EQ(meetings()[0].x, 123);
  EXPECT_DOUBLE_EQ(f.x, 180);
  e.frame({});
  EXPECT_DOUBLE_EQ(f.x, 260);
}

TEST_F(SweepTest, AThrownThingMeetsWhatStandsBetweenTheThrowerAndWhereItAppears) {
  struct Case {
    const char* what;
    double catcherAt;  // from the thrower
    double appearAt, speed;
    bool fromHere;
    bool caught;
  };
  const Case cases[] = {
      {"between the thrower and where it appears", 20, 60, 30, true, true},
      {"the same, thrown without a starting point", 20, 60, 30, false, false},
      {"beside a thing that stands still where it appears", 10, 50, 0, true, true},
      {"behind the thrower", -40, 60, 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    meetings().clear();
    auto& catcher = e.create<SCatcher>(1000 + c.catcherAt, 300);
    auto& thrower = e.create<SThrower>(1000, 300);
    thrower.appearAt = c.appearAt;
    thrower.speed = c.speed;
    thrower.fromHere = c.fromHere;
    e.frame({});  // the thrower's first step: created at once, moved and met in this frame
    EXPECT_EQ(meetings().size(), c.caught ? 1u : 0u);
    if (c.caught) {
      EXPECT_LT(meetings()[0].x, catcher.x);
    }
    catcher.destroy();
    thrower.destroy();
    e.destroyAll(eng::typeOf<SBall>());
    e.frame({});
  }
}

}  // namespace
