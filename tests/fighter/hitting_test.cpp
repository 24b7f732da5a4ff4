/*
 * Checks hitboxes, blasts, special-move objects and effects by running a real fight frame by frame
 * and looking at what is left in the engine afterwards. Objects that a move would make go through
 * inStep, which parks a closure in a shared slot and lets player one's state run it in the middle
 * of a frame, so contacts are settled before the helper returns. Frame counts therefore start
 * after the creation frame. Camera modes are switched between frames. Tests that loop over cases
 * reset the mode, the fighters or the leftover explosions first, because one engine serves the
 * whole loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "arena/walls.h"
#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

using K = HitKind;

// Tolerance for values such as 100 - 0.8 or repeated steps of 0.03, which binary floating point
// cannot hold exactly.
constexpr double kTol = 1e-9;

// What a move does in its fighter's step, run from player one's state.
std::function<void(eng::Engine&)>& pendingSpawn() {
  // A single slot lives for the whole program and is handed out by reference. A state is a plain
  // function taking only the fighter, so a closure with captures has to reach it through here.
  static std::function<void(eng::Engine&)> spawn;
  return spawn;
}
void TestState_Spawn(Fighter& f) {
  // Set before the closure runs, so that a closure may choose another state itself; the blocking
  // test depends on this order.
  f.state = DUEL_STATE(TestState_Normal);
  // The slot is emptied before the call, so one closure runs once, even if this state is entered
  // again with nothing pending.
  if (auto spawn = std::exchange(pendingSpawn(), nullptr)) spawn(f.engine());
}

class HittingTest : public FightTest {
 protected:
  void SetUp() override {
    enterFightWithBodies();
    body = hero().sprite();
    shape = engine().sprites().require("Fighter1Form0Hitbox1");
  }

  // Runs one frame in whose step phase `make` creates its objects, as a move would.
  void inStep(std::function<void(eng::Engine&)> make) {
    pendingSpawn() = std::move(make);
    // Replaces whatever state player one was in; after the frame he is in TestState_Normal unless
    // the closure or a contact changed that.
    hero().state = DUEL_STATE(TestState_Spawn);
    // The closure runs inside this call, which is why callers may capture their locals by
    // reference. A full frame has passed on return, so a new object may already have moved, hit
    // something and gone.
    runner.step();
  }

  // Mode 3 is the referee's intro: it holds only while the intro runs, so run it again.
  void mode(CameraMode m) {
    ref().RoundAudio = false;
    // Zero starts the intro over; in the other modes the counter stands at its end value, so the
    // referee has no intro left to run.
    ref().introCount = m == CameraMode::Intro ? 0 : kIntroFrames;
    setCameraMode(engine(), m);
  }

  // A spot in the air, clear of both fighters, the walls and the floor.
  static constexpr double kAirX = 900, kAirY = 300;
  // Distance from a blast's origin down to its picture and contact shape, y growing downwards: a
  // blast at y 300 shows, and touches, at 340.
  static constexpr double kBlastDrop = 40;

  // Returns after the creation frame. The pointer is for kinds that are still there by then; tests
  // of short-lived kinds ask hitboxExists by kind instead.
  Hitbox* spawnHitbox(HitKind kind, double x = kAirX, double y = kAirY) {
    Hitbox* made = nullptr;
    inStep([&](eng::Engine& e) { made = &createHitbox(e, kind, x, y, shape, 0.5, 1); });
    return made;
  }

  // Creates at once, in whatever phase the caller is in: between frames when called from a test
  // body, in the step phase when called from an inStep closure.
  SpecialObject& special(const eng::ObjectType& type, double x = kAirX, double y = kAirY) {
    auto& s = static_cast<SpecialObject&>(engine().create(type, x, y));
    // A type that comes without a picture gets a stand-by one, because the contact tests need a
    // shape that can overlap a blast.
    if (!s.sprite().valid()) s.setSprite(engine().sprites().require("drask4"));
    return s;
  }

  bool exists(const eng::ObjectType& t) { return engine().exists(t); }
  // Explosions outlast the frame that made them, so loops run frames until this is empty before
  // they count the bursts of the next case.
  const std::vector<eng::Explosion>& bursts() { return engine().explosions(); }

  eng::SpriteId body, shape;
};

// ------------------------------------------------------------------ hitboxes

struct LifeCase {
  HitKind kind;
  // Frames counted after the creation frame: with 10, the hitbox is there after steps 1 to 9 and
  // gone after step 10.
  int life;
  // Sound played when the life runs out without a hit; null for kinds that go silently.
  const char* miss;
};
// The kinds that end with a miss sound. Their lives and sounds are used by the camera test as well
// as by the life test.
const LifeCase kLives[] = {
    {K::objHitbox, 10, "soundMiss1"},  {K::objHitbox2, 10, "soundMiss2"},
    {K::objHitbox2Special, 30, "soundMiss2"}, {K::objHitbox3, 10, "soundMiss3"},
    {K::objPlayer2Hitbox4, 10, "soundMiss3"},
};

TEST_F(HittingTest, HitboxWithALifePlaysItsMissSoundOnceAndGoes) {
  for (const LifeCase& c : kLives) {
    SCOPED_TRACE(std::string(hitKindInfo(c.kind).name));
    spawnHitbox(c.kind);
    // Stops one frame short of the life, so both the last frame of existence and the silence up to
    // it are checked before the deciding step.
    for (int k = 1; k < c.life; ++k) {
      runner.step();
      ASSERT_TRUE(hitboxExists(engine(), c.kind)) << "frame " << k;
      EXPECT_FALSE(started(c.miss));
    }
    runner.step();
    EXPECT_FALSE(hitboxExists(engine(), c.kind));
    ASSERT_EQ(startedCount(c.miss), 1);
    // Other sounds may start in the same frame, so only calls for this miss sound have their
    // priority compared.
    for (const eng::SoundCall& call : runner.lastSoundCalls()) {
      if (call.sound == engine().sounds().find(c.miss)) {
        EXPECT_EQ(call.priority, 0);
      }
    }
    // One frame more shows that the sound belongs to the end of the life and does not start again.
    runner.step();
    EXPECT_FALSE(started(c.miss));
  }
}

TEST_F(HittingTest, MissSoundStaysSilentWithTheVolumeOff) {
  g().volume = false;
  spawnHitbox(K::objHitbox);
  // Ten frames are the full life of objHitbox, so its end is reached here and only the sound is
  // held back.
  runner.run(10);
  EXPECT_FALSE(hitboxExists(engine(), K::objHitbox));
  EXPECT_FALSE(started("soundMiss1"));
}

TEST_F(HittingTest, HitboxesHaveNoContactOfTheirOwn) {
  // The hit table removes a hitbox that lands; the hitbox itself never reacts to a touch.
  for (int k = 0; k < kHitKindCount; ++k) {
    const auto kind = static_cast<HitKind>(k);
    SCOPED_TRACE(std::string(hitKindInfo(kind).name));
    EXPECT_TRUE(hitKindType(kind).handlers().empty());
    // The root type ties a kind to its side, which is how the rest of the engine can address one
    // side's hitting objects together.
    EXPECT_TRUE(hitKindType(kind).isA(hittingRoot(hitKindInfo(kind).side)));
  }
  // Lying on its own side's fighter, it stays: nobody there handles it.
  Hitbox* h = spawnHitbox(K::objHitbox4, hero().x, hero().y);
  // The overlap is asserted along with the survival; without it the hitbox might have stayed
  // merely because nothing touched it.
  runner.run(5);
  EXPECT_TRUE(engine().touching(*h, hero()));
  EXPECT_TRUE(h->live());
}

TEST_F(HittingTest, CameraTestRemovesHitboxSilentlyInItsNextStep) {
  for (const LifeCase& c : kLives) {
    if (c.kind == K::objPlayer2Hitbox4) continue;  // outlives a close-up, below
    const HitKind kind = c.kind;
    for (CameraMode m : {CameraMode::FollowPlayerOne, CameraMode::FollowOpponent, CameraMode::Intro}) {
      SCOPED_TRACE(std::string(hitKindInfo(kind).name) + " mode " + std::to_string(cameraModeCode(m)));
      // The previous pass left a close-up or the intro on, in which the new hitbox would not last
      // through the frame before the switch.
      mode(CameraMode::Fight);
      spawnHitbox(kind);
      runner.step();
      ASSERT_TRUE(hitboxExists(engine(), kind));
      mode(m);
      runner.step();
      EXPECT_FALSE(hitboxExists(engine(), kind));
      // Forty frames are more than the longest life in the table, 30, so a miss sound that was
      // only delayed would still be caught.
      for (int k = 0; k < 40; ++k) {
        EXPECT_FALSE(started(c.miss));
        runner.step();
      }
    }
  }
}

TEST_F(HittingTest, OpponentSlamHitboxOutlivesACloseUp) {
  spawnHitbox(K::objPlayer2Hitbox4);
  mode(CameraMode::FollowOpponent);
  // The close-up begins after the creation frame, yet the count is the usual one: present after 9
  // frames, gone with its sound after the 10th.
  runner.run(9);
  EXPECT_TRUE(hitboxExists(engine(), K::objPlayer2Hitbox4));
  EXPECT_FALSE(started("soundMiss3"));
  runner.step();
  EXPECT_FALSE(hitboxExists(engine(), K::objPlayer2Hitbox4));
  EXPECT_TRUE(started("soundMiss3"));
}

TEST_F(HittingTest, HitboxMadeInACloseUpStillLandsInItsCreationFrame) {
  // Rush specials create their hitbox on the victim during their own close-up.
  mode(CameraMode::FollowPlayerOne);
  const double fx = foe().x, fy = foe().y;
  // The victim's own body picture serves as the hitbox shape at the victim's position, so the two
  // overlap from the start.
  inStep([=, this](eng::Engine& e) { createHitbox(e, K::objHitbox, fx, fy, body, 0, 1); });
  EXPECT_FALSE(hitboxExists(engine(), K::objHitbox));
  // The spark tells a landed hit from a removal by the camera test, which would also leave no
  // hitbox but makes no spark. Contact thus has to come before the hitbox's first own step.
  EXPECT_TRUE(engine().exists<objHit>());
}

TEST_F(HittingTest, PlayerOnesEventlessHitboxesLingerThroughEveryCameraMode) {
  const HitKind lingering[] = {K::objHitbox4, K::objHitboxSpecial, K::objHitbox4Special};
  double x = 200;
  for (HitKind kind : lingering) {
    spawnHitbox(kind, x, kAirY);
    x += 150;
  }
  // Five modes of 60 frames make 300 frames, ten times the longest life in kLives, so a hidden
  // life or a camera test of that order would show.
  for (CameraMode m : {CameraMode::Fight, CameraMode::FollowPlayerOne, CameraMode::FollowOpponent, CameraMode::Intro,
                       CameraMode::Fight}) {
    mode(m);
    runner.run(60);
  }
  for (HitKind kind : lingering) {
    SCOPED_TRACE(std::string(hitKindInfo(kind).name));
    EXPECT_TRUE(hitboxExists(engine(), kind));
    EXPECT_TRUE(hitKindType(kind).handlers().empty());
  }
  EXPECT_FALSE(started("soundMiss1"));
}

// The opponent side's kinds without a miss sound: a missed one goes without a
// sound after its life, and a close-up does not cut it short.
TEST_F(HittingTest, OpponentHitboxesGoSilentlyAfterTheirLifeInEveryCameraMode) {
  const LifeCase silent[] = {
      {K::objHitbox1, 10, nullptr},        {K::objHitbox1Special, 10, nullptr},
      {K::objPlayer2Hitbox2, 10, nullptr}, {K::objPlayer2Hitbox2Special, 15, nullptr},
      {K::objPlayer2Hitbox3, 10, nullptr}, {K::objPlayer2Hitbox4Special, 10, nullptr},
  };
  for (CameraMode m : {CameraMode::Fight, CameraMode::FollowPlayerOne, CameraMode::FollowOpponent}) {
    for (const LifeCase& c : silent) {
      SCOPED_TRACE(std::string(hitKindInfo(c.kind).name) + " mode " + std::to_string(cameraModeCode(m)));
      mode(CameraMode::Fight);
      spawnHitbox(c.kind);
      // Switched only after the creation in fight mode, so the change falls within the hitbox's
      // life, where the kinds with a camera test would be cut short.
      mode(m);
      for (int k = 1; k < c.life; ++k) {
        runner.step();
        ASSERT_TRUE(hitboxExists(engine(), c.kind)) << "frame " << k;
      }
      runner.step();
      EXPECT_FALSE(hitboxExists(engine(), c.kind));
      for (const char* miss : {"soundMiss1", "soundMiss2", "soundMiss3"}) EXPECT_FALSE(started(miss)) << miss;
    }
  }
}

TEST_F(HittingTest, MissedOpponentHitboxLandsWhenPlayerOneWalksIntoItWithinItsLife) {
  spawnHitbox(K::objHitbox1, 400, hero().y);
  // Eight of the ten frames have passed, so the step after the move is the ninth, still within the
  // life.
  runner.run(8);
  ASSERT_TRUE(hitboxExists(engine(), K::objHitbox1));
  hero().x = 400;
  runner.step();
  EXPECT_FALSE(hitboxExists(engine(), K::objHitbox1));
  EXPECT_TRUE(engine().exists<objHit>());

  // Walked into after its life: nothing is there any more.
  hero().x = 700;
  // Lets the spark and the hurt state from the first half run out; both would otherwise spoil the
  // two checks at the end.
  runner.run(30);
  spawnHitbox(K::objHitbox1, 400, hero().y);
  // The whole ten-frame life passes before player one steps onto the spot.
  runner.run(10);
  hero().x = 400;
  runner.step();
  EXPECT_FALSE(engine().exists<objHit>());
  EXPECT_NE(hero().state, states::PlayerState_Hurt);
}

TEST_F(HittingTest, CreateHitboxGivesShapeRateScaleAndStartImage) {
  Hitbox* made = nullptr;
  inStep([&](eng::Engine& e) { made = &createHitbox(e, K::objHitbox3, 250, 320, shape, 0.25, -1, 2.0); });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->kind, K::objHitbox3);
  EXPECT_EQ(made->side, Side::PlayerOne);
  EXPECT_EQ(made->category(), HitCategory::Hitbox);
  EXPECT_EQ(made->sprite(), shape);
  EXPECT_EQ(made->imageSpeed, 0.25);
  EXPECT_EQ(made->xscale, -1);
  EXPECT_EQ(made->x, 250);
  EXPECT_EQ(made->y, 320);
  // Five frames stay within the ten-frame life of objHitbox3, so the pointer still refers to a
  // live hitbox.
  runner.run(5);
  EXPECT_EQ(made->x, 250);  // never moves
  EXPECT_EQ(made->y, 320);
}

// ------------------------------------------------------------------ blasts

struct FlightCase {
  BlastKind kind;
  // Signed distance covered in the creation frame; the sign agrees with the direction.
  double start;
  int direction;
};

TEST_F(HittingTest, BlastFliesAtItsStartSpeedThenThirtyAndHangsOutsideModeZero) {
  const FlightCase cases[] = {{BlastKind::objBullet1, 80, +1},
                              {BlastKind::objBullet2, -80, -1},
                              {BlastKind::objBullet3, 60, +1},
                              {BlastKind::objBullet4, -60, -1}};
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mode(CameraMode::Fight);
    Blast* b = nullptr;
    inStep([&](eng::Engine& e) { b = &createBlast(e, c.kind, kAirX, kAirY, c.start); });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->direction(), c.direction);
    // The creation frame already moves the blast by its start speed. objBullet1 stands at 980
    // after it, then at 1010, 1040 and 1070; objBullet4 goes 840, 810, 780, 750.
    double expect = kAirX + c.start;
    EXPECT_DOUBLE_EQ(b->x, expect);
    for (int k = 0; k < 3; ++k) {
      runner.step();
      expect += 30 * c.direction;
      EXPECT_DOUBLE_EQ(b->x, expect);
    }
    // Outside fight mode the position is frozen, not reset, so the same expected value holds
    // through three frames, and flight resumes from it at 30 a frame.
    for (CameraMode m : {CameraMode::FollowPlayerOne, CameraMode::FollowOpponent, CameraMode::Intro}) {
      mode(m);
      runner.step();
      EXPECT_DOUBLE_EQ(b->x, expect);
    }
    mode(CameraMode::Fight);
    runner.step();
    EXPECT_DOUBLE_EQ(b->x + 0, expect + 30 * c.direction);
    EXPECT_DOUBLE_EQ(b->y, kAirY);
    b->destroy();
    runner.step();
  }
}

TEST_F(HittingTest, BlastFiredDuringTheIntroHangsUntilTheFightBegins) {
  // Enters the room afresh, so that the referee's intro runs naturally instead of being set by the
  // mode helper.
  enterFight(rooms::Fight_LocalVS);
  ASSERT_EQ(ref().special, CameraMode::Intro);
  // The fighter of the new room is given the picture that SetUp read from the earlier one.
  hero().setSprite(body);
  Blast* b = nullptr;
  inStep([&](eng::Engine& e) { b = &createBlast(e, BlastKind::objBullet1, kAirX, kAirY, 80); });
  // Taken after the creation frame and used as the base for what follows, so the test does not
  // depend on whether that frame moved the blast.
  const double hung = b->x;
  int frames = 0;
  // The limit ends the loop even if the intro never does; the position check after it then fails
  // instead of the test hanging.
  for (; frames < 200 && ref().special != CameraMode::Fight; ++frames) {
    ASSERT_DOUBLE_EQ(b->x, hung);
    runner.step();
  }
  EXPECT_GT(frames, 90);
  // The referee ends the intro in its step, before the blast's own.
  EXPECT_DOUBLE_EQ(b->x, hung + 30);
  runner.step();
  EXPECT_DOUBLE_EQ(b->x, hung + 60);
}

struct MeetCase {
  BlastKind first, second;
  bool burst;
};

// A burst needs both opposite sides and opposite directions. objBullet1 and objBullet2 are player
// one's, right and left; objBullet3 and objBullet4 are the opponent's, right and left. So 1 and 4
// burst, while 1 and 3 fly the same way and 1 and 2 share a side. The bursting pairs appear in
// both creation orders.
TEST_F(HittingTest, OpposingBlastsBurstEachOtherAndSameWayBlastsPass) {
  const MeetCase cases[] = {
      {BlastKind::objBullet1, BlastKind::objBullet4, true},  {BlastKind::objBullet4, BlastKind::objBullet1, true},
      {BlastKind::objBullet2, BlastKind::objBullet3, true},  {BlastKind::objBullet3, BlastKind::objBullet2, true},
      {BlastKind::objBullet1, BlastKind::objBullet3, false}, {BlastKind::objBullet2, BlastKind::objBullet4, false},
      {BlastKind::objBullet1, BlastKind::objBullet2, false}, {BlastKind::objBullet3, BlastKind::objBullet4, false},
  };
  for (const MeetCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.first)) + " meets " + std::to_string(static_cast<int>(c.second)));
    while (!bursts().empty()) runner.step();
    Blast *a = nullptr, *b = nullptr;
    // Overlapping from the start; the two stand still for the contact.
    inStep([&](eng::Engine& e) {
      a = &createBlast(e, c.first, kAirX, kAirY, 0);
      // The small offset gives the two blasts different coordinates, so the checks can tell on
      // which of them a burst was placed.
      b = &createBlast(e, c.second, kAirX + 6, kAirY + 2, 0);
    });
    if (c.burst) {
      EXPECT_FALSE(exists(blastType(c.first)));
      EXPECT_FALSE(exists(blastType(c.second)));
      ASSERT_EQ(bursts().size(), 2u);
      // Each on the other blast's picture, which hangs 40 px below its origin.
      EXPECT_EQ(bursts()[0].x, kAirX + 6);
      EXPECT_EQ(bursts()[0].y, kAirY + 2 + kBlastDrop);
      EXPECT_EQ(bursts()[1].x, kAirX);
      EXPECT_EQ(bursts()[1].y, kAirY + kBlastDrop);
      for (const eng::Explosion& x : bursts()) {
        EXPECT_EQ(x.size, 0.5);
        EXPECT_EQ(x.color, eng::Color(255, 255, 0));
      }
    } else {
      EXPECT_TRUE(bursts().empty());
      EXPECT_FALSE(a->destroyed());
      EXPECT_FALSE(b->destroyed());
      // The pointers are used only where no burst is expected; after a burst the blasts they named
      // are gone.
      a->destroy();
      b->destroy();
      runner.step();
    }
  }
}

TEST_F(HittingTest, BlastBurstsOnEveryOtherSideSpecialObjectWhichStays) {
  for (Side side : {Side::PlayerOne, Side::Opponent}) {
    const Side other = side == Side::PlayerOne ? Side::Opponent : Side::PlayerOne;
    // The direction does not matter against special objects; the blasts here have no start speed
    // and meet their target where they are made.
    const BlastKind kind = side == Side::PlayerOne ? BlastKind::objBullet1 : BlastKind::objBullet4;
    for (const eng::ObjectType* target :
         {&specialHeadType(other, 2), &specialGlowType(other), &specialAuraType(other, 3)}) {
      SCOPED_TRACE(target->name());
      while (!bursts().empty()) runner.step();
      // The blast's picture and shape hang below its origin.
      const double sx = kAirX + 4, sy = kAirY + kBlastDrop;
      // Made by a move's step, as the game makes them: they touch before their own first step.
      SpecialObject* made = nullptr;
      inStep([&](eng::Engine& e) {
        made = &special(*target, sx, sy);
        createBlast(e, kind, kAirX, kAirY, 0);
      });
      SpecialObject& s = *made;
      EXPECT_FALSE(exists(blastType(kind)));
      ASSERT_EQ(bursts().size(), 1u);
      EXPECT_EQ(bursts()[0].x, sx);
      EXPECT_EQ(bursts()[0].y, sy);
      EXPECT_TRUE(s.live());
      s.destroy();
    }
    // Its own side's objects are no target.
    while (!bursts().empty()) runner.step();
    SpecialObject* own = nullptr;
    Blast* b = nullptr;
    inStep([&](eng::Engine& e) {
      // Placed exactly on the blast's picture, so the overlap is certain and only the shared side
      // can explain why nothing happens.
      own = &special(specialHeadType(side, 1), kAirX, kAirY + kBlastDrop);
      b = &createBlast(e, kind, kAirX, kAirY, 0);
    });
    EXPECT_TRUE(b->live());
    EXPECT_TRUE(bursts().empty());
    own->destroy();
    b->destroy();
    runner.step();
  }
}

TEST_F(HittingTest, BlastPassesThroughASpecialObjectTakenOutOfPlay) {
  special(specialHeadType(Side::Opponent, 1), kAirX, kAirY + kBlastDrop);
  // Acts on the parent type and so reaches the head made above. An object out of play is kept but
  // takes part in no contact.
  engine().takeOutOfPlay(specialParent(Side::Opponent));
  Blast* b = nullptr;
  inStep([&](eng::Engine& e) { b = &createBlast(e, BlastKind::objBullet1, kAirX, kAirY, 0); });
  EXPECT_TRUE(b->live());
  EXPECT_TRUE(bursts().empty());
}

// On the wall's inner face (x 32 and 1768), at the height of the blast's
// picture: made 5 px above the fighters' origin height 679, it shows at 714.
TEST_F(HittingTest, BlastBurstsOnTheWallFaceAtItsPicturesHeight) {
  struct WallCase {
    const char* wall;
    BlastKind kind;
    double x, speed;
    double faceX;
  };
  const WallCase cases[] = {
      {"left wall", BlastKind::objBullet2, 200, -80, 32},
      {"right wall", BlastKind::objBullet1, 1600, 80, 1768},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.wall);
    while (!bursts().empty()) runner.step();
    inStep([&](eng::Engine& e) { createBlast(e, c.kind, c.x, 674, c.speed); });
    // The left blast's origin goes 120, 90, 60, 30 and the right one's 1680, 1710, 1740, 1770, so
    // each reaches its wall face within a few frames. The limit of 20 keeps a blast that gets
    // through from looping forever.
    for (int k = 0; k < 20 && exists(blastType(c.kind)); ++k) runner.step();
    EXPECT_FALSE(exists(blastType(c.kind)));
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0].x, c.faceX);
    EXPECT_EQ(bursts()[0].y, 714);
  }
}

TEST_F(HittingTest, StandingFighterBlastFliesOverTheFloor) {
  hero().x = 300;
  foe().x = 1600;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const auto kind = static_cast<BlastKind>(k);
    // Relies on the kinds being numbered 0 to 3 with right and left in turn, so even ones fly
    // right and odd ones left.
    const double start = k % 2 == 0 ? 80 : -80;
    // From between the two, whose way over eight frames crosses neither fighter.
    const double x = 900;
    Blast* b = nullptr;
    inStep([&](eng::Engine& e) { b = &createBlast(e, kind, x, kFighterStartY - 5, start); });
    ASSERT_TRUE(b->shape().present);
    // Smaller y is higher up: the lower edge of the contact box must lie strictly above the
    // floor's top.
    EXPECT_LT(b->shape().box.bottom, kFloorTop);
    // One launch frame of 80 and eight of 30 cover 320 px, ending at 1220 or 580, short of the
    // fighters at 1600 and 300.
    runner.run(8);
    EXPECT_TRUE(b->live());
    EXPECT_TRUE(bursts().empty());
    b->destroy();
    runner.step();
  }
}

TEST_F(HittingTest, BlastReachingTheOtherFighterOnlyGoes) {
  // One effect: the fighter's own, at the blast on the fighter's chest; the blast adds none.
  const double fx = foe().x, fy = foe().y;
  // The offsets show where the burst takes its place from. Its x, fx - 2, is the blast's, but its
  // y, fy + 45, is the fighter's chest; the blast's own picture would be at fy - 5 + 40, that is
  // fy + 35.
  inStep([=](eng::Engine& e) { createBlast(e, BlastKind::objBullet1, fx - 2, fy - 5, 0); });
  EXPECT_FALSE(exists(blastType(BlastKind::objBullet1)));
  ASSERT_EQ(bursts().size(), 1u);
  EXPECT_EQ(bursts()[0].x, fx - 2);
  EXPECT_EQ(bursts()[0].y, fy + 45);
  // A blast of the fighter's own side passes it.
  const double hx = hero().x, hy = hero().y;
  Blast* own = nullptr;
  inStep([&](eng::Engine& e) { own = &createBlast(e, BlastKind::objBullet1, hx, hy - 5, 0); });
  EXPECT_TRUE(own->live());
}

TEST_F(HittingTest, BlastFiredRightBesideTheOtherFighterHurtsItWithTheBlastRow) {
  struct Shot {
    const char* who;
    Side side;
    int direction;
  };
  const Shot shots[] = {{"player one, right", Side::PlayerOne, +1},
                        {"player one, left", Side::PlayerOne, -1},
                        {"opponent, right", Side::Opponent, +1},
                        {"opponent, left", Side::Opponent, -1}};
  for (const Shot& c : shots) {
    // At 0 the two stand on one spot; up to 30 the first movement used to carry the blast past.
    for (double gap : {0.0, 10.0, 30.0, 60.0}) {
      SCOPED_TRACE(::testing::Message() << c.who << " at " << gap << " px");
      while (!bursts().empty()) runner.step();
      const bool byPlayerOne = c.side == Side::PlayerOne;
      Fighter& shooter = byPlayerOne ? static_cast<Fighter&>(hero()) : static_cast<Fighter&>(foe());
      Fighter& victim = byPlayerOne ? static_cast<Fighter&>(foe()) : static_cast<Fighter&>(hero());
      shooter.x = 900;
      victim.x = 900 + c.direction * gap;
      shooter.y = victim.y = kFighterStartY;
      victim.hp = 100;
      victim.ki = 100;
      // The previous case left the victim in its hurt state and with changed hp and ki, so these
      // are set back before each shot.
      victim.state = DUEL_STATE(TestState_Normal);
      g().hp = 100;
      const BlastKind kind = byPlayerOne ? (c.direction > 0 ? BlastKind::objBullet1 : BlastKind::objBullet2)
                                         : (c.direction > 0 ? BlastKind::objBullet3 : BlastKind::objBullet4);
      // As the blast states fire them: 5 px above the shooter, 80 or 60 px in the first frame.
      const double launch = c.direction * (byPlayerOne ? 80 : 60);
      // The closure runs in player one's step even when the opponent is the shooter; side and
      // direction come from the kind alone.
      inStep([&](eng::Engine& e) { createBlast(e, kind, shooter.x, shooter.y - 5, launch); });
      // At a gap of 30 a launch of 80 would end 50 px beyond the victim, so contact has to be
      // found along the way and not only at the end of the movement.
      EXPECT_FALSE(exists(blastType(kind)));
      EXPECT_NEAR(victim.hp, 100 - 0.8, kTol);
      EXPECT_NEAR(victim.ki, 100 + 2, kTol);
      EXPECT_EQ(victim.state, byPlayerOne ? states::EnemyState_Damage : states::PlayerState_Hurt);
      // The shared hp value follows player one only: 99.2 when he is the victim, still 100 when
      // the opponent is.
      EXPECT_NEAR(g().hp, byPlayerOne ? 100 : 100 - 0.8, kTol);
      // One burst, where the blast met the body: on its way out, on the victim's chest.
      ASSERT_EQ(bursts().size(), 1u);
      EXPECT_EQ(bursts()[0].y, victim.y + 45);
      // Multiplying by the direction lets one pair of bounds serve both ways: the burst lies
      // between shooter and victim. At gap 0 the bounds meet, so it must be exactly at 900.
      EXPECT_GE(c.direction * (bursts()[0].x - shooter.x), 0);
      EXPECT_LE(c.direction * (bursts()[0].x - victim.x), 0);
    }
  }
}

TEST_F(HittingTest, BlockingPlayerOneTakesTheBlockedRowFromABlastFiredBesideIt) {
  hero().x = 930;
  foe().x = 900;
  hero().y = foe().y = kFighterStartY;
  const double fx = foe().x, fy = foe().y;
  inStep([&, fx, fy](eng::Engine& e) {
    // Has to be set inside the closure, since the spawning state first puts player one in
    // TestState_Normal. Set before the step, the block would be lost by the time the blast
    // arrives.
    hero().state = states::PlayerState_Block;
    // The blast travels from 900 to 960 in this frame and so passes player one at 930.
    createBlast(e, BlastKind::objBullet3, fx, fy - 5, 60);
  });
  EXPECT_FALSE(exists(blastType(BlastKind::objBullet3)));
  EXPECT_EQ(hero().state, states::PlayerState_BlockDamage);
  // A blocked blast costs 0.3 hp and gives 1 ki, against 0.8 and 2 for an open hit.
  EXPECT_NEAR(hero().hp, 100 - 0.3, kTol);
  EXPECT_NEAR(g().hp, 100 - 0.3, kTol);
  EXPECT_NEAR(hero().ki, 100 + 1, kTol);
  EXPECT_EQ(hero().timer(fighter_timer::kBlockDamage), 10);
  EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(HittingTest, OpposingBlastsThatPassEachOtherWithinOneFrameBurst) {
  // 40 px apart and closing at 60 a frame: they would land 20 px past each other.
  inStep([&](eng::Engine& e) {
    createBlast(e, BlastKind::objBullet1, kAirX, kAirY, 30);
    createBlast(e, BlastKind::objBullet4, kAirX + 40, kAirY, -30);
  });
  EXPECT_FALSE(exists(blastType(BlastKind::objBullet1)));
  EXPECT_FALSE(exists(blastType(BlastKind::objBullet4)));
  ASSERT_EQ(bursts().size(), 2u);
  // Each on the other where they met, halfway, on the pictures 40 px below the origins.
  for (const eng::Explosion& x : bursts()) {
    // The blasts start at 900 and 940 and meet near 920; the bounds 910 and 930 are where their
    // movements would have ended.
    EXPECT_GT(x.x, kAirX + 10);
    EXPECT_LT(x.x, kAirX + 30);
    EXPECT_EQ(x.y, kAirY + kBlastDrop);
  }
  EXPECT_LT(std::fabs(bursts()[0].x - bursts()[1].x), 16);
  // Flying the same way, one overtaking the other, they pass.
  while (!bursts().empty()) runner.step();
  inStep([&](eng::Engine& e) {
    createBlast(e, BlastKind::objBullet1, kAirX, kAirY, 80);
    // The faster blast goes from 900 to 980 and the slower from 940 to 970, so the first overtakes
    // within the frame. Crossing paths are therefore not enough for a burst.
    createBlast(e, BlastKind::objBullet3, kAirX + 40, kAirY, 30);
  });
  EXPECT_TRUE(exists(blastType(BlastKind::objBullet1)));
  EXPECT_TRUE(exists(blastType(BlastKind::objBullet3)));
  EXPECT_TRUE(bursts().empty());
}

// ------------------------------------------------------------------ special-move objects

TEST_F(HittingTest, SpecialObjectTypesCarryTheirRoleAndSide) {
  using R = SpecialRole;
  constexpr Side P1 = Side::PlayerOne, OP = Side::Opponent;
  struct Expected {
    const char* name;
    Side side;
    R role;
    int member;  // the head a piece belongs to; 0 for the glows
  };
  const Expected types[] = {
      {"objPlayer1Special1", P1, R::Head, 1},     {"objPlayer1Special2", P1, R::Head, 2},
      {"objPlayer1Special3", P1, R::Head, 3},     {"objPlayer1Special4", P1, R::Head, 4},
      {"objPlayer1Special", P1, R::Glow, 0},      {"objPlayer1Special1Aura", P1, R::Aura, 1},
      {"objPlayer1Special2Aura", P1, R::Aura, 2}, {"objPlayer1Special3Aura", P1, R::Aura, 3},
      {"objPlayer1Special4Aura", P1, R::Aura, 4}, {"objPlayer2Special1", OP, R::Head, 1},
      {"objPlayer2Special2", OP, R::Head, 2},     {"objPlayer2Special3", OP, R::Head, 3},
      {"objPlayer2Special4", OP, R::Head, 4},     {"objPlayer2Special", OP, R::Glow, 0},
      {"objPlayer2Special1Aura", OP, R::Aura, 1}, {"objPlayer2Special2Aura", OP, R::Aura, 2},
      {"objPlayer2Special3Aura", OP, R::Aura, 3}, {"objPlayer2Special4Aura", OP, R::Aura, 4},
  };
  for (const Expected& x : types) {
    SCOPED_TRACE(x.name);
    // Glows are not numbered, so only heads and auras are looked up by member.
    const eng::ObjectType& t = x.role == R::Head   ? specialHeadType(x.side, x.member)
                               : x.role == R::Aura ? specialAuraType(x.side, x.member)
                                                   : specialGlowType(x.side);
    EXPECT_EQ(t.name(), x.name);
    EXPECT_EQ(t.parent(), &specialParent(x.side));
    EXPECT_TRUE(t.isA(hittingRoot(x.side)));
    auto& o = static_cast<SpecialObject&>(engine().create(t, kAirX, kAirY));
    EXPECT_EQ(o.category(), HitCategory::Special);
    EXPECT_EQ(o.role, x.role);
    EXPECT_EQ(o.side, x.side);
    EXPECT_EQ(o.pairMember, x.member);
    EXPECT_TRUE(o.hasAura);
    if (x.role == R::Glow) {
      EXPECT_EQ(o.sprite(), engine().sprites().find(art::names::kHandGlow));
    }
    // Removed at once, so that the eighteen objects do not pile up on the same spot.
    o.destroy();
  }
  // The game's own list holds these eighteen and no other.
  ASSERT_EQ(specialTypeInfos().size(), std::size(types));
  for (const SpecialTypeInfo& info : specialTypeInfos()) {
    EXPECT_TRUE(std::any_of(std::begin(types), std::end(types), [&](const Expected& x) { return info.name == x.name; }))
        << info.name;
  }
  EXPECT_EQ(specialParent(P1).name(), "objSpecial_Parent");
  EXPECT_EQ(specialParent(OP).name(), "objSpecial2_Parent");
}

TEST_F(HittingTest, PairHeadExistsAsksOnlyTheHeadsOfItsHold) {
  for (Side side : {Side::PlayerOne, Side::Opponent}) {
    const Side other = side == Side::PlayerOne ? Side::Opponent : Side::PlayerOne;
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE(std::to_string(n));
      // Heads 1 and 2 belong to hold 1, heads 3 and 4 to hold 2; 3 - hold below gives the other
      // one.
      const int hold = n <= 2 ? 1 : 2;
      SpecialObject& head = special(specialHeadType(side, n));
      EXPECT_TRUE(pairHeadExists(engine(), side, hold));
      EXPECT_FALSE(pairHeadExists(engine(), side, 3 - hold));
      EXPECT_FALSE(pairHeadExists(engine(), other, hold));
      head.destroy();
      // No frame is run in between: a destroyed head stops counting immediately.
      EXPECT_FALSE(pairHeadExists(engine(), side, hold));
    }
    // Glows and aura pieces are no heads.
    special(specialGlowType(side));
    special(specialAuraType(side, 1));
    EXPECT_FALSE(pairHeadExists(engine(), side, 1));
    EXPECT_TRUE(anySpecialObject(engine()));
    // Objects out of play do not count either. This also clears the way for the second pass, whose
    // last check would otherwise find the first side's glow and aura.
    engine().takeOutOfPlay(specialParent(side));
    EXPECT_FALSE(anySpecialObject(engine()));
  }
}

// ------------------------------------------------------------------ effects

TEST_F(HittingTest, FlashOpacityRunsDownAndWrapsWhileASpecialLasts) {
  SpecialObject& head = special(specialHeadType(Side::Opponent, 1));
  head.hasAura = false;  // a free projectile: four seconds whatever its owner does
  // The flash lasts only while a special object is there to light, so the head has to exist before
  // the first step.
  objFlash2& flash = createFlash(engine(), 0, 0);
  EXPECT_EQ(flash.alpha, 1);
  for (int k = 1; k <= 110; ++k) {
    runner.step();
    SCOPED_TRACE(k);
    ASSERT_TRUE(flash.live());
    // From 1 the opacity falls to 0.01 at step 33; step 34 would go below zero and starts again at
    // 0.9. After that the round is 30 steps, from 0.9 down to 0.03 at step 63 and back to 0.9 at
    // step 64. The 110 steps include three such restarts, at 34, 64 and 94.
    const double expect = k <= 33 ? 1 - 0.03 * k : 0.9 - 0.03 * ((k - 34) % 30);
    EXPECT_NEAR(flash.alpha, expect, kTol);
  }
  head.destroy();
  runner.step();
  EXPECT_FALSE(engine().exists<objFlash2>());
}

TEST_F(HittingTest, FlashWithNothingToLightGoesInItsFirstStep) {
  createFlash(engine(), 0, 0);
  special(specialHeadType(Side::PlayerOne, 1));
  // The head still exists but is out of play, which for the flash is the same as having nothing to
  // light.
  engine().takeOutOfPlay(specialParent(Side::PlayerOne));
  runner.step();
  EXPECT_FALSE(engine().exists<objFlash2>());
}

TEST_F(HittingTest, FlashCoversTheViewWhereverTheViewIs) {
  special(specialHeadType(Side::PlayerOne, 1)).hasAura = false;
  objFlash2* flash = &createFlash(engine(), 0, 0);
  const eng::SpriteId s = engine().sprites().require(art::names::kFlash);
  const eng::SpriteDef& def = engine().sprites().get(s);
  // Judges the first flash found among the room's draw commands and returns false if there is
  // none. It captures the pointer by reference, so after the reassignment below it compares
  // against the new flash.
  auto covers = [&] {
    const eng::View& v = engine().view();
    for (const eng::DrawCmd& cmd : engine().display().room.cmds) {
      const auto* sc = std::get_if<eng::SpriteCmd>(&cmd);
      if (!sc || sc->sprite != s) continue;
      // A sprite is placed by its origin, so the scaled origin is subtracted to get its top left
      // corner; from there the scaled size must reach the far edges of the view.
      const double left = sc->x - def.originX * sc->xscale, top = sc->y - def.originY * sc->yscale;
      EXPECT_NEAR(sc->alpha, flash->alpha, kTol);
      return left <= v.x + kTol && top <= v.y + kTol && left + def.width * sc->xscale >= v.x + v.w - kTol &&
             top + def.height * sc->yscale >= v.y + v.h - kTol;
    }
    return false;
  };
  runner.step();
  EXPECT_TRUE(covers());
  // A close-up on a fighter high up near the far wall.
  hero().x = 1700;
  hero().y = 100;
  mode(CameraMode::FollowPlayerOne);
  runner.run(2);
  EXPECT_TRUE(covers());
  // Made at another corner, as the clash does.
  flash->destroy();
  flash = &createFlash(engine(), 0, engine().view().y);
  hero().y = kFighterStartY;
  // Two frames let the view follow the fighter and the destroyed flash leave the draw list before
  // the check.
  runner.run(2);
  EXPECT_TRUE(covers());
}

TEST_F(HittingTest, SpecialWallFollowsTheCloseUpAndGoesAtModeZero) {
  mode(CameraMode::FollowPlayerOne);
  // Made well away from player one, and the two walls at different spots, so ending up on him
  // proves that each is placed anew in its step.
  objSpecialWall& a = createSpecialWall(engine(), 500, 600);
  objSpecialWall& b = createSpecialWall(engine(), 510, 610);
  runner.step();
  for (const objSpecialWall* w : {&a, &b}) {
    EXPECT_EQ(w->x, hero().x);
    EXPECT_EQ(w->y, hero().y);
  }
  hero().x += 40;
  runner.step();
  EXPECT_EQ(a.x, hero().x);
  mode(CameraMode::FollowOpponent);
  runner.step();
  EXPECT_EQ(a.x, foe().x);
  EXPECT_EQ(b.y, foe().y);
  mode(CameraMode::Intro);
  const double stayX = a.x;
  // The wall last stood on the opponent, so moving him shows that it holds its place in the intro
  // and does not follow.
  foe().x -= 100;
  runner.run(3);
  EXPECT_EQ(a.x, stayX);
  mode(CameraMode::Fight);
  runner.step();
  EXPECT_FALSE(engine().exists<objSpecialWall>());
}

TEST_F(HittingTest, DestroySpecialWallsRemovesEveryOne) {
  mode(CameraMode::FollowPlayerOne);
  createSpecialWall(engine(), 1, 2);
  createSpecialWall(engine(), 3, 4);
  destroySpecialWalls(engine());
  // No step is run, so the walls have to be gone as soon as the call returns.
  EXPECT_FALSE(engine().exists<objSpecialWall>());
}

TEST_F(HittingTest, GroundImpactIsAlwaysAtY770) {
  // Player one is high in the air, and the call passes only his x, so the height of the impact
  // cannot come from him.
  hero().y = 300;
  inStep([this](eng::Engine& e) { createGroundHit(e, hero().x); });
  const objGroundHit* g = engine().first<objGroundHit>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->x, hero().x);
  EXPECT_EQ(g->y, 770);
}

struct EffectCase {
  const char* what;
  std::function<eng::Instance&(eng::Engine&)> make;
  std::string_view sprite;
  double rate;  // images per frame from the first step on; 0: the sprite's own
};

TEST_F(HittingTest, EffectsAnimateAtTheirRateAndEndWithTheirAnimation) {
  const EffectCase cases[] = {
      {"spark", [](eng::Engine& e) -> eng::Instance& { return createHitSpark(e, 10, 20); }, art::names::kHitSpark, 0},
      {"projectile spark",
       [](eng::Engine& e) -> eng::Instance& { return createHitSpark(e, 10, 20, art::names::kProjectileHit); },
       art::names::kProjectileHit, 0},
      {"ground impact", [](eng::Engine& e) -> eng::Instance& { return createGroundHit(e, 10); }, art::names::kGroundHit,
       16.0 / 30},
      {"clash explosion", [](eng::Engine& e) -> eng::Instance& { return createClashExplosion(e, 10, 20); },
       art::names::kClash, 12.0 / 30},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Instance& fx = c.make(engine());
    // Kept because the object is gone at the end of the case; looking up the id then gives null,
    // where the reference could no longer be used.
    const eng::InstanceId id = fx.id();
    const eng::SpriteDef& def = engine().sprites().get(engine().sprites().require(c.sprite));
    EXPECT_EQ(fx.sprite(), engine().sprites().find(c.sprite));
    const double rate = c.rate > 0 ? c.rate : def.speed;
    ASSERT_GT(rate, 0);
    // Made between frames, so its first step comes before its first animation.
    const int frames = static_cast<int>(std::ceil((def.imageCount - 1e-6) / rate));
    for (int k = 1; k < frames; ++k) {
      runner.step();
      ASSERT_TRUE(fx.live()) << "frame " << k;
      EXPECT_DOUBLE_EQ(fx.imageSpeed, rate);
    }
    runner.step();
    EXPECT_EQ(engine().find(id), nullptr);
    runner.step();
  }
}

TEST_F(HittingTest, BurstIsTheYellowHalfSizeExplosion) {
  burstAt(engine(), 12, 34);
  ASSERT_EQ(bursts().size(), 1u);
  EXPECT_EQ(bursts()[0].x, 12);
  EXPECT_EQ(bursts()[0].y, 34);
  EXPECT_EQ(bursts()[0].size, 0.5);
  EXPECT_EQ(bursts()[0].color, eng::Color(255, 255, 0));
}

// ------------------------------------------------------------------ set-up

TEST(HittingSetupDeathTest, MissingResourceStopsTheGameWithItsName) {
  // The set-up ends the process, so gtest runs it in a child process and matches the exit code and
  // the name printed to stderr. With nothing loaded, the first blast picture is the first resource
  // asked for.
  EXPECT_EXIT(
      {
        eng::Engine bare;
        setupHitting(bare);
      },
      ::testing::ExitedWithCode(1), "sBullet1");
  // With the sprites registered the set-up gets as far as the sounds and stops at the first of
  // them, so sprites are looked up before sounds.
  EXPECT_EXIT(
      {
        eng::Engine e;
        eng::SpriteDef d;
        d.width = d.height = 1;
        for (std::string_view n : art::names::kBullet) {
          // One definition is reused and only its name changes; a size of one pixel is enough for
          // the lookup by name.
          d.name = n;
          e.sprites().add(d);
        }
        for (std::string_view n : {art::names::kHitSpark, art::names::kProjectileHit, art::names::kGroundHit,
                                   art::names::kClash, art::names::kFlash, art::names::kSpecialWall,
                                   art::names::kHandGlow}) {
          d.name = n;
          e.sprites().add(d);
        }
        setupHitting(e);
      },
      ::testing::ExitedWithCode(1), "soundMiss1");
}

}  // namespace
}  // namespace duel::testing
