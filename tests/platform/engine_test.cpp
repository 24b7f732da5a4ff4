/*
 * Drives an engine one frame at a time and compares what happened with hand-worked results for
 * event order, timers, rooms, masks, animation, input, sound and advertisements; the random
 * numbers and the address opener are tested without an engine. The engine tests register a room,
 * call start, create instances and then run frames, so frame numbers count from 0 at start and the
 * first frame is 1. The test types report through fields the test reads back, or through one
 * shared log that the fixture empties beforehand. The fixture also adds the sprite t_box up front,
 * because many of the types look it up by name while being created.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using eng::Engine;
using eng::Instance;

// A log every test type writes into, so the order of events can be checked.
std::vector<std::string>& events() {
  // Being static, the log outlives a single test. Tests that compare the whole list rely on the
  // fixture's SetUp having emptied it.
  static std::vector<std::string> log;
  return log;
}
void note(const std::string& s) { events().push_back(s); }

// The mask edges are offsets from the instance's position: -8 to 8 on an instance at x 100 covers
// 92 to 108. A sprite with several images still gets this one mask.
eng::SpriteId box(Engine& e, const std::string& name, double l, double t, double r, double b, int images = 1) {
  eng::SpriteDef d;
  d.name = name;
  d.width = 64;
  d.height = 64;
  d.originX = 32;
  d.originY = 32;
  d.imageCount = images;
  d.masks = {eng::MaskRect{l, t, r, b}};
  return e.sprites().add(d);
}

// A passive partner: it has no handler, so a contact shows up through the other instance's handler
// or a direct mask query. Its sprite is looked up at creation, so t_box must have been added by
// then.
class TWall : public eng::Object<TWall> {
 public:
  static constexpr const char* kTypeName = "test_engine.Wall";
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
};

class TTimed : public eng::Object<TTimed> {
 public:
  static constexpr const char* kTypeName = "test_engine.Timed";
  bool armedState = false;
  // Holds the frame numbers in which timers 0 and 1 ran out; 0 means not yet, which works because
  // the first frame that runs is number 1.
  int firedAt[2] = {0, 0};
  void onTimer(int i) override {
    note("timer" + std::to_string(i));
    if (i == 0) {
      armedState = true;
      setTimer(1, 1);  // armed in the handler: not counted down in this pass
    }
    // The bound matters because a test also arms timer 2 on this type, which has no slot in
    // firedAt; that timer shows in the log alone.
    if (i < 2) firedAt[i] = static_cast<int>(engine().frameNumber());
  }
  // Clearing the flag after the note gives one entry per timer 0, so the place of that entry
  // between timer0 and timer1 tells in which frame the step saw it.
  void onStep() override {
    if (armedState) note("step sees timer state");
    armedState = false;
  }
};

// Named ahead of its definition because the spawner's step refers to it through typeOf.
class TChild;
class TSpawner : public eng::Object<TSpawner> {
 public:
  static constexpr const char* kTypeName = "test_engine.Spawner";
  bool spawned = false;
  void onStep() override {
    // The flag limits the spawner to one child however many frames run, so a count of 1 stays
    // meaningful. The spawner sets no sprite and leaves the contact with the wall to the child.
    if (!spawned) {
      spawned = true;
      engine().create(eng::typeOf<TChild>(), x, y);
    }
  }
};

class TChild : public eng::Object<TChild> {
 public:
  static constexpr const char* kTypeName = "test_engine.Child";
  int steps = 0;
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  void onStep() override { ++steps; }
  // The partner type is taken from the handler's parameter: hitWall takes a TWall&, so this
  // registration pairs children with walls.
  static void declare(eng::ObjectType& t) { eng::collide(t, &TChild::hitWall); }
  void hitWall(TWall&) { note("child touches wall in frame " + std::to_string(engine().frameNumber())); }
};

// A blast that removes itself on contact, and a target whose own handler must still run.
class TTarget;
class TBlast : public eng::Object<TBlast> {
 public:
  static constexpr const char* kTypeName = "test_engine.Blast";
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TBlast::hit); }
  void hit(TTarget&) {
    note("blast hits");
    // The blast removes itself in the middle of the collision phase, before the target's handler
    // for the same pair has had its turn.
    destroy();
  }
};

class TTarget : public eng::Object<TTarget> {
 public:
  static constexpr const char* kTypeName = "test_engine.Target";
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TTarget::hit); }
  // Reads the partner after that partner may have destroyed itself, so the reference has to stay
  // usable until the phase is over. The logged 0 or 1 tells which of the two handlers ran first.
  void hit(TBlast& b) { note(std::string("target hit, blast destroyed=") + (b.destroyed() ? "1" : "0")); }
};

// The two parents are empty on purpose: the handlers below name a parent while the instances are
// of derived types, so a contact also proves that matching follows inheritance.
class TSideParent : public eng::Object<TSideParent> {
 public:
  static constexpr const char* kTypeName = "test_engine.SideParent";
};
class TOtherSideParent : public eng::Object<TOtherSideParent> {
 public:
  static constexpr const char* kTypeName = "test_engine.OtherSideParent";
};
class TSideA : public eng::Object<TSideA, TSideParent> {
 public:
  static constexpr const char* kTypeName = "test_engine.SideA";
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TSideA::clash); }
  void clash(TOtherSideParent&) {
    note("clash");
    destroy();
    // Takes out by the parent type, which covers the TSideB instances too. It happens inside the
    // handler, so side B leaves play before its own clash would be called.
    engine().takeOutOfPlay(eng::typeOf<TOtherSideParent>());
  }
};
class TSideB : public eng::Object<TSideB, TOtherSideParent> {
 public:
  static constexpr const char* kTypeName = "test_engine.SideB";
  int steps = 0;
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  void onStep() override { ++steps; }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TSideB::clash); }
  void clash(TSideParent&) { note("side b clash handler"); }
};

// Value counts the steps lived through and timer 3 is a long countdown. Together they tell whether
// a stored room stood still or went on running; 40 frames is longer than the tests let one counter
// live.
class TCounter : public eng::Object<TCounter> {
 public:
  static constexpr const char* kTypeName = "test_engine.Counter";
  int value = 0;
  void onCreate() override { setTimer(3, 40); }
  void onStep() override { ++value; }
};

struct EngineTest : ::testing::Test {
  Engine e;
  // Runs before each test body. The sprite has to exist before the first create, since onCreate
  // looks it up by name.
  void SetUp() override {
    events().clear();
    box(e, "t_box", -8, -8, 8, 8);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame({});
  }
};

// The view of 320 by 180 is the scale that the touch positions in the on-screen key test are
// divided by. The creation code may be left out, which leaves the room empty on entry.
eng::RoomId plainRoom(Engine& e, const std::string& name, std::function<void(Engine&)> code = {}) {
  eng::RoomDef r;
  r.name = name;
  r.width = 1000;
  r.height = 600;
  r.viewW = 320;
  r.viewH = 180;
  r.creationCode = std::move(code);
  return e.addRoom(std::move(r));
}

TEST_F(EngineTest, TimerStateRunsInTheSameFramesStepAndReArmingInsideAHandlerWaitsAPass) {
  plainRoom(e, "r");
  e.start();
  auto& t = e.create<TTimed>(0, 0);
  t.setTimer(0, 3);
  frames(5);
  // Timer 0 armed with 3 in frame 0 runs out in frame 3; timer 1, armed with 1 in that
  // handler, is not counted in the same pass and runs out in frame 4.
  EXPECT_EQ(t.firedAt[0], 3);
  EXPECT_EQ(t.firedAt[1], 4);
  std::vector<std::string> expect = {"timer0", "step sees timer state", "timer1"};
  EXPECT_EQ(events(), expect);
}

TEST_F(EngineTest, TimerReArmedBeforeItRunsOutRestartsAndZeroStopsIt) {
  plainRoom(e, "r");
  e.start();
  auto& t = e.create<TTimed>(0, 0);
  t.setTimer(2, 5);
  frames(3);
  // Two of the five frames are left here. Arming again starts from 5, so the next four frames stay
  // silent and the fifth fires; had the old count gone on, the timer would have run out after two.
  t.setTimer(2, 5);
  frames(4);
  EXPECT_TRUE(events().empty());
  frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{"timer2"});
  t.setTimer(2, 2);
  // Zero cancels the count of 2 set just before, so the five frames that follow add nothing and
  // the log keeps its single entry.
  t.setTimer(2, 0);
  frames(5);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(EngineTest, InstanceCreatedInAStepIsCollisionTestedThatFrameAndStepsFromTheNext) {
  plainRoom(e, "r");
  e.start();
  // The wall stands where the spawner stands, so the child overlaps it from the moment it is
  // created and can be met in that same frame.
  e.create<TWall>(100, 100);
  auto& s = e.create<TSpawner>(100, 100);
  (void)s;
  frames(1);
  ASSERT_EQ(e.count<TChild>(), 1);
  auto* child = e.first<TChild>();
  // The step pass that created the child does not reach it, although the collision phase of that
  // frame does.
  EXPECT_EQ(child->steps, 0);
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().front(), "child touches wall in frame 1");
  frames(1);
  EXPECT_EQ(child->steps, 1);
}

TEST_F(EngineTest, DestroyedPartnerStaysValidForTheRestOfTheCollisionPhase) {
  plainRoom(e, "r");
  e.start();
  e.create<TBlast>(0, 0);  // earlier in the order: handles first and removes itself
  e.create<TTarget>(4, 0);
  frames(1);
  std::vector<std::string> expect = {"blast hits", "target hit, blast destroyed=1"};
  EXPECT_EQ(events(), expect);
  // The destroyed blast was still readable in the handler above, but once the frame has ended it
  // no longer counts.
  EXPECT_EQ(e.count<TBlast>(), 0);
  // A second frame shows that the pair is really gone: the target still stands there, yet the log
  // stays at two entries.
  frames(1);
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(EngineTest, OutOfPlayInstancesAreGoneForGoodButNewOnesAreLive) {
  plainRoom(e, "r");
  e.start();
  e.create<TSideA>(0, 0);
  auto& b = e.create<TSideB>(4, 0);
  frames(1);
  // Side A handles first and takes side B out of play: B's own handler never runs.
  EXPECT_EQ(events(), std::vector<std::string>{"clash"});
  EXPECT_TRUE(b.outOfPlay());
  EXPECT_FALSE(e.exists<TSideB>());
  EXPECT_EQ(e.count(eng::typeOf<TOtherSideParent>()), 0);
  // The reference b is read again after more frames, so the test depends on an instance taken out
  // of play remaining readable, although lookups and the instance list no longer show it.
  int steps = b.steps;
  frames(3);
  EXPECT_EQ(b.steps, steps);
  EXPECT_EQ(e.instances().size(), 0u);
  // Placed at x 400, and taking the type out of play concerned the instances of that moment, so a
  // later one steps and is found as usual.
  auto& fresh = e.create<TSideB>(400, 0);
  frames(1);
  EXPECT_EQ(fresh.steps, 1);
  EXPECT_TRUE(e.exists<TSideB>());
}

TEST_F(EngineTest, KeptRoomResumesExactlyAndAFreshRoomStartsOver) {
  int creations = 0;
  // The counter tells a fresh entry from a resumed one: the creation code runs when the room is
  // built anew and not when a stored room comes back.
  eng::RoomId fight = plainRoom(e, "fight", [&](Engine& en) {
    ++creations;
    en.create<TCounter>(1, 2);
    en.create<TCounter>(3, 4);
  });
  eng::RoomId pause = plainRoom(e, "pause");
  e.start();
  frames(10);
  auto before = e.all<TCounter>();
  ASSERT_EQ(before.size(), 2u);
  // These values differ from what the creation code and the room definition set, so finding 55 and
  // 123 again proves that the state was kept and not rebuilt.
  before[0]->x = 55;
  e.view().x = 123;
  int timer = before[0]->timer(3);
  eng::InstanceId firstId = before[0]->id();

  // The mark has to be set before the room is left, as it decides whether leaving stores the room
  // or drops it.
  e.setRoomKept(fight, true);
  e.gotoRoom(pause);
  frames(1);
  EXPECT_EQ(e.room(), pause);
  EXPECT_TRUE(e.roomStored(fight));
  frames(5);
  e.gotoRoom(fight);
  frames(1);
  EXPECT_EQ(creations, 1);
  auto after = e.all<TCounter>();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0]->id(), firstId);
  EXPECT_EQ(after[0]->x, 55);
  EXPECT_EQ(after[1]->x, 3);
  EXPECT_EQ(e.view().x, 123);
  // The fight room ran one more frame (the one that asked for the pause), then stood still.
  EXPECT_EQ(after[0]->timer(3), timer - 1);
  // Ten frames before the request plus the one that carried it out. The five frames in the other
  // room and the one that led back add nothing.
  EXPECT_EQ(after[0]->value, 11);

  // Clearing the mark makes the next entry fresh.
  e.setRoomKept(fight, false);
  e.gotoRoom(pause);
  frames(1);
  e.gotoRoom(fight);
  frames(1);
  EXPECT_EQ(creations, 2);
  EXPECT_EQ(e.all<TCounter>()[0]->x, 1);
  EXPECT_EQ(e.view().w, 320);

  // Restarting starts fresh even while the room is marked kept; the rest of the frame still runs.
  e.setRoomKept(fight, true);
  e.all<TCounter>()[0]->x = 99;
  e.restartRoom();
  EXPECT_EQ(e.all<TCounter>()[0]->x, 99);
  frames(1);
  EXPECT_EQ(creations, 3);
  ASSERT_EQ(e.count<TCounter>(), 2);
  EXPECT_EQ(e.all<TCounter>()[0]->x, 1);
  // The rebuild comes at the end of the frame, after the step pass, so the new counters have not
  // stepped yet and still read 0.
  EXPECT_EQ(e.all<TCounter>()[0]->value, 0);
}

TEST_F(EngineTest, RoomChangesWaitForTheEndOfTheFrameAndTheLastRequestWins) {
  eng::RoomId a = plainRoom(e, "a");
  eng::RoomId b = plainRoom(e, "b");
  eng::RoomId c = plainRoom(e, "c");
  e.start();
  e.gotoRoom(b);
  e.gotoRoom(c);
  EXPECT_EQ(e.room(), a);
  EXPECT_TRUE(e.roomChangePending());
  frames(1);
  EXPECT_EQ(e.room(), c);
  EXPECT_FALSE(e.roomChangePending());
  // The restart is asked for last and replaces the change to a, so the current room c is entered
  // again.
  e.gotoRoom(a);
  e.restartRoom();
  frames(1);
  EXPECT_EQ(e.room(), c);
}

TEST_F(EngineTest, RestartGameStopsSoundResetsRoomsAndRunsTheHook) {
  eng::SoundDef s;
  s.name = "tone";
  // As many samples as the rate plays in a second, so the tone cannot have run out by itself in
  // the two frames after play; its silence must come from the restart.
  s.samples.assign(eng::kSampleRate, 1000);
  eng::SoundId tone = e.sounds().add(s);
  int hook = 0;
  e.setGameRestartHook([&](Engine&) { ++hook; });
  eng::RoomId a = plainRoom(e, "a");
  eng::RoomId b = plainRoom(e, "b", [](Engine& en) { en.create<TCounter>(0, 0); });
  e.start();
  e.gotoRoom(b);
  frames(1);
  e.setRoomKept(b, true);
  e.setRoomBackground(b, e.sprites().find("t_box"));
  e.audio().play(tone, 0, true);
  e.gotoRoom(a);
  frames(1);
  EXPECT_TRUE(e.roomStored(b));
  e.restartGame();
  // Like a room change, the restart is carried out by the next frame. The hook, the first room,
  // the stored room, the kept mark and the background are all checked after it.
  frames(1);
  EXPECT_EQ(hook, 1);
  EXPECT_EQ(e.room(), a);
  EXPECT_FALSE(e.audio().playing(tone));
  EXPECT_FALSE(e.roomStored(b));
  EXPECT_FALSE(e.roomKept(b));
  EXPECT_FALSE(e.roomBackground(b).valid());
}

TEST_F(EngineTest, MaskTestsFollowMirroringAndRotation) {
  box(e, "t_front", -30, -4, 0, 4);  // reaches 30 px in front (to the left)
  plainRoom(e, "r");
  e.start();
  auto& wall = e.create<TWall>(100, 100);  // box from 92 to 108
  auto& probe = e.create<TChild>(0, 0);
  probe.setSprite(e.sprites().find("t_front"));

  struct Case {
    double x, xscale, angle;
    bool hits;
  } cases[] = {
      {130, 1, 0, true},     // reaches back to x 100
      {139, 1, 0, false},    // left edge 109: misses
      {137.5, 1, 0, true},   // left edge 107.5
      {70, -1, 0, true},     // mirrored: reaches right to 100
      {62, -1, 0, false},    // mirrored: right edge 92 only touches
      {70, 1, 0, false},     // facing away
      {100, 1, 90, true},    // turned up: x 96..104 over the wall
      {100, 1, 180, true},   // turned round: reaches right
      {140, 1, 180, false},  // reaches right, away from the wall
  };
  for (const Case& c : cases) {
    probe.xscale = c.xscale;
    probe.angle = c.angle;
    // The probe is tested as if it stood at the given point while its own position stays as it is,
    // so the cases do not affect each other through x.
    bool hit = e.placeMeeting(probe, c.x, 100, eng::typeOf<TWall>()) != nullptr;
    EXPECT_EQ(hit, c.hits) << "x " << c.x << " scale " << c.xscale << " angle " << c.angle;
  }
  // Turned 45 degrees counter-clockwise, the front (left) points down and to the left.
  probe.angle = 45;
  probe.xscale = 1;
  // The front runs 30 px along the diagonal, about 21 px down and 21 px left. From (115, 85) it
  // ends near (94, 106), inside the wall; from (115, 115) it heads away below it. From (128, 98)
  // its centre line passes about 7 px from the wall's corner at (108, 108), more than its half
  // width of 4.
  EXPECT_TRUE(e.placeMeeting(probe, 115, 85, eng::typeOf<TWall>()) != nullptr);
  EXPECT_FALSE(e.placeMeeting(probe, 115, 115, eng::typeOf<TWall>()) != nullptr);
  // Its bounding box covers the wall's corner here, the turned rectangle does not.
  EXPECT_FALSE(e.placeMeeting(probe, 128, 98, eng::typeOf<TWall>()) != nullptr);
  // The instance itself is excluded, and edges that only meet do not touch.
  auto& wall2 = e.create<TWall>(116, 100);
  // The first wall ends at x 108, where the second begins, so a shared edge is no contact, and the
  // first does not find itself either.
  EXPECT_EQ(e.placeMeeting(wall, 100, 100, eng::typeOf<TWall>()), nullptr);
  EXPECT_EQ(e.gap(wall, wall2), 0);
  wall2.x = 130;
  // The moved wall spans 122 to 138, and 122 - 108 leaves 14. The gap is measured between shapes,
  // not between positions, which are 30 apart.
  EXPECT_DOUBLE_EQ(e.gap(wall, wall2), 14);
  EXPECT_EQ(e.nearest(125, 100, eng::typeOf<TWall>()), &wall2);
  EXPECT_TRUE(e.pointIn(wall, 92, 92));
  // The left and top edges belong to the shape and the right edge does not: 92 is inside, 108 is
  // outside.
  EXPECT_FALSE(e.pointIn(wall, 108, 100));
}

// An instance that shows no sprite keeps the shape it was given for that
// case: the first image's mask of that sprite, whatever its own image, in
// mask tests and in the collision phase alike. A shown sprite's own mask wins.
TEST_F(EngineTest, AnInstanceWithoutASpriteKeepsItsBareShape) {
  eng::SpriteDef body;
  body.name = "t_body";
  body.width = body.height = 64;
  body.imageCount = 3;
  // Image 0 is narrow and the other two are wide, so a shape taken from the wrong image shows at
  // once: around x 80 it would span 50 to 110 instead of 75 to 85.
  body.masks = {eng::MaskRect{-5, -10, 5, 10}, eng::MaskRect{-30, -10, 30, 10}, eng::MaskRect{-30, -10, 30, 10}};
  const eng::SpriteId bodyId = e.sprites().add(body);
  box(e, "t_thin", -1, -1, 1, 1);
  plainRoom(e, "r");
  e.start();
  auto& wall = e.create<TWall>(100, 100);  // box from 92 to 108
  auto& f = e.create<TChild>(80, 100);
  const eng::ObjectType& walls = eng::typeOf<TWall>();

  // Without a sprite or a bare shape there is nothing to touch with, so even a place in the middle
  // of the wall gives no contact.
  f.setSprite(eng::SpriteId::none());
  EXPECT_FALSE(f.shape().present);
  EXPECT_EQ(e.placeMeeting(f, 100, 100, walls), nullptr);

  f.setBareShape(bodyId);
  f.setImage(1.5);
  ASSERT_TRUE(f.shape().present);
  EXPECT_EQ(f.shape().box.left, 75);  // image 0's mask, not image 1's
  EXPECT_EQ(f.shape().box.right, 85);
  EXPECT_EQ(f.shape().box.top, 90);
  EXPECT_EQ(e.placeMeeting(f, 86, 100, walls), nullptr);     // right edge 91
  EXPECT_EQ(e.placeMeeting(f, 88, 100, walls), &wall);       // right edge 93
  // From the right edge at 85 to the wall's left edge at 92. The queries at 86 and 88 did not move
  // the instance, which still stands at 80.
  EXPECT_DOUBLE_EQ(e.gap(f, wall), 7);
  frames(1);
  EXPECT_TRUE(events().empty());
  // The right edge is now 93, one pixel into the wall, so the collision phase of frame 2 must
  // report what the frame before did not.
  f.x = 88;
  frames(1);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events().front(), "child touches wall in frame 2");

  f.setSprite(e.sprites().find("t_thin"));
  EXPECT_EQ(f.shape().box.left, 87);
  EXPECT_EQ(f.shape().box.right, 89);
  // At 88 the thin mask ends at 89, short of the wall at 92. The bare shape reached 93 from the
  // same place and did meet it.
  EXPECT_EQ(e.placeMeeting(f, 88, 100, walls), nullptr);
}

TEST_F(EngineTest, ImageHelpersFireOnceOnEachImageAtEverySpeed) {
  box(e, "t_anim", -8, -8, 8, 8, 8);
  plainRoom(e, "r");
  e.start();
  for (double speed : {1.0 / 3, 0.4, 2.0 / 15, 7.0 / 15, 1.0 / 6}) {
    auto& inst = e.create<TChild>(0, 0);
    inst.setSprite(e.sprites().find("t_anim"));
    inst.imageSpeed = speed;
    inst.setImage(0);
    std::vector<int> onCount(8, 0);
    int lastReachedFirst = -1;
    int frame = 0;
    // One pass through the eight images, checked as a state would: in the step.
    double last = -1;
    // The limit stops the loop should the animation not wrap. The slowest speed, 2/15, needs 60
    // frames for eight images, so 200 leaves plenty of room.
    for (; frame < 200; ++frame) {
      // A position lower than the last one means a new pass has begun. Leaving before the count
      // keeps image 0 of the next pass from being counted as a second hit.
      if (inst.image() < last) break;  // wrapped
      last = inst.image();
      for (int k = 0; k < 8; ++k)
        if (inst.onImage(k)) ++onCount[static_cast<std::size_t>(k)];
      if (lastReachedFirst < 0 && inst.lastImageReached()) lastReachedFirst = frame;
      e.frame({});
    }
    for (int k = 0; k < 8; ++k) EXPECT_EQ(onCount[static_cast<std::size_t>(k)], 1) << "speed " << speed << " image " << k;
    EXPECT_GE(lastReachedFirst, 0);
    EXPECT_TRUE(inst.fromImage(0));
    inst.destroy();
  }
}

TEST_F(EngineTest, OnImageCountsAPositionJustSetAsNewlyReached) {
  box(e, "t_anim", -8, -8, 8, 8, 5);
  plainRoom(e, "r");
  e.start();
  auto& inst = e.create<TChild>(0, 0);
  inst.setSprite(e.sprites().find("t_anim"));
  inst.imageSpeed = 0.4;
  inst.setImage(3);
  EXPECT_TRUE(inst.onImage(3));
  EXPECT_FALSE(inst.onImage(2));
  // The position goes from 3 to 3.4, which is still image 3, so it no longer counts as newly
  // reached.
  e.frame({});
  EXPECT_FALSE(inst.onImage(3));
  // 3.4 -> 3.8 -> 4.2: image 4 is reached once, then the wrap counts image 0 as new.
  e.frame({});
  e.frame({});
  EXPECT_TRUE(inst.onImage(4));
  e.frame({});
  e.frame({});
  EXPECT_TRUE(inst.onImage(0));
}

class TAnimated : public eng::Object<TAnimated> {
 public:
  static constexpr const char* kTypeName = "test_engine.Animated";
  int ends = 0;
  void onAnimationEnd() override { ++ends; }
};

TEST_F(EngineTest, AnimationWrapsAfterWholeFramesAndImageZeroIsReachedAgainEachTime) {
  // The frames per pass are images divided by speed: 7 images at 7/15 take 15 frames. Speeds such
  // as 1/3 have no exact binary form, so their sums can land slightly beside the whole number.
  struct Case {
    int images;
    double speed;
    int framesPerPass;
  } cases[] = {
      {2, 1.0 / 3, 6},   {5, 1.0 / 3, 15},  {8, 1.0 / 3, 24}, {6, 0.4, 15},
      {7, 7.0 / 15, 15}, {8, 2.0 / 15, 60}, {4, 1.0 / 6, 24}, {3, 1, 3},
  };
  plainRoom(e, "r");
  e.start();
  for (const Case& c : cases) {
    // The returned id is used instead of a lookup by name, since two cases have eight images and
    // therefore share the name t_wrap8.
    eng::SpriteId sprite = box(e, "t_wrap" + std::to_string(c.images), -8, -8, 8, 8, c.images);
    auto& inst = e.create<TAnimated>(0, 0);
    inst.setSprite(sprite);
    inst.imageSpeed = c.speed;
    inst.setImage(0);
    for (int pass = 1; pass <= 4; ++pass) {
      for (int f = 1; f <= c.framesPerPass; ++f) {
        e.frame({});
        const bool wrapNow = f == c.framesPerPass;
        // The end event must come in the last frame of the pass. A sum that stopped just short of
        // the image count would bring it one frame late.
        EXPECT_EQ(inst.ends, wrapNow ? pass : pass - 1)
            << c.images << " images at " << c.speed << ", pass " << pass << " frame " << f;
        EXPECT_EQ(inst.onImage(0), wrapNow) << c.images << " images at " << c.speed << ", frame " << f;
        EXPECT_GE(inst.image(), 0);
        EXPECT_LT(inst.image(), c.images);
      }
      // Checked after each of the four passes, so a rounding error that carried over from one pass
      // to the next would show.
      EXPECT_NEAR(inst.image(), 0, 1e-9);
    }
    inst.destroy();
  }
}

TEST_F(EngineTest, BackwardAnimationThatLandsAHairBelowZeroStaysOnImageZero) {
  box(e, "t_back", -8, -8, 8, 8, 5);
  plainRoom(e, "r");
  e.start();
  auto& inst = e.create<TAnimated>(0, 0);
  inst.setSprite(e.sprites().find("t_back"));
  inst.imageSpeed = -1.0 / 3;
  inst.setImage(4);
  // Twelve steps of -1/3 from 4 sum to a hair below 0.
  for (int f = 0; f < 12; ++f) e.frame({});
  // Compared exactly: the tiny negative remainder has to become 0. Taken as a wrap, it would have
  // put the position just under 5 and shown the last image.
  EXPECT_EQ(inst.image(), 0);
  EXPECT_EQ(inst.ends, 0);
  e.frame({});
  EXPECT_EQ(inst.ends, 1);
  // The thirteenth step goes truly below zero, so this one wraps: 0 - 1/3 + 5 is about 4.67, and
  // the end event is counted.
  EXPECT_NEAR(inst.image(), 5 - 1.0 / 3, 1e-9);
}

TEST_F(EngineTest, SpriteWithRateTakesTheSpritesOwnSpeedAndPlainSetSpriteKeepsTheCurrentOne) {
  eng::SpriteDef slow;
  slow.name = "t_slow";
  slow.imageCount = 4;
  slow.speed = 0.25;
  eng::SpriteId slowId = e.sprites().add(slow);
  eng::SpriteDef fast = slow;
  fast.name = "t_fast";
  fast.speed = 0.5;
  eng::SpriteId fastId = e.sprites().add(fast);
  plainRoom(e, "r");
  e.start();
  auto& inst = e.create<TAnimated>(0, 0);
  inst.imageSpeed = 1.0 / 3;
  // The sprite's own speed is 0.25, but the plain call leaves the 1/3 set just before.
  inst.setSprite(slowId);
  EXPECT_EQ(inst.imageSpeed, 1.0 / 3);
  inst.setSpriteWithRate(fastId);
  EXPECT_EQ(inst.sprite(), fastId);
  EXPECT_EQ(inst.imageSpeed, 0.5);
  inst.setSpriteWithRate(slowId);
  EXPECT_EQ(inst.imageSpeed, 0.25);
  e.frame({});
  EXPECT_DOUBLE_EQ(inst.image(), 0.25);
  inst.setSprite(fastId);
  EXPECT_EQ(inst.imageSpeed, 0.25);
  // No sprite: nothing to take a rate from.
  inst.setSpriteWithRate(eng::SpriteId::none());
  EXPECT_FALSE(inst.sprite().valid());
  EXPECT_EQ(inst.imageSpeed, 0.25);
}

// Arms timer 5 with kDelay in one chosen place, once, in frame `armAt`.
enum class ArmIn { AsyncReport, BeginStep, TimerHandler, Step, Collision, CreationInAStep };
class TArmer : public eng::Object<TArmer> {
 public:
  static constexpr const char* kTypeName = "test_engine.Armer";
  static constexpr int kDelay = 4;
  // Creation events run inside create, before the caller gets the reference and could set a field.
  // The choice therefore waits in these statics, and onCreate copies it.
  static inline ArmIn nextWhere = ArmIn::Step;
  static inline std::uint64_t nextArmAt = 0;
  ArmIn where = ArmIn::Step;
  std::uint64_t armAt = 0;
  std::uint64_t armedIn = 0, firedIn = 0;

  void arm(ArmIn place) {
    // Handlers such as onStep and touch run in frame after frame, so three conditions narrow this
    // to one arming: the chosen place, not armed before, and the chosen frame. Zero can stand for
    // not armed because the chosen frame is at least 3.
    if (place != where || armedIn != 0 || engine().frameNumber() != armAt) return;
    armedIn = engine().frameNumber();
    setTimer(5, kDelay);
  }
  void onCreate() override {
    setSprite(engine().sprites().find("t_box"));
    where = nextWhere;
    armAt = nextArmAt;
    // Timer 0 runs out in frame armAt, so its handler arms there.
    if (where == ArmIn::TimerHandler) setTimer(0, static_cast<int>(armAt - engine().frameNumber()));
    // Takes effect when the spawner creates the armer in frame armAt itself. In the other cases
    // the place does not match and the call returns at once.
    arm(ArmIn::CreationInAStep);
  }
  void onAsync(const eng::AsyncReport&) override { arm(ArmIn::AsyncReport); }
  void onBeginStep() override { arm(ArmIn::BeginStep); }
  void onTimer(int i) override {
    if (i == 0) arm(ArmIn::TimerHandler);
    if (i == 5) firedIn = engine().frameNumber();
  }
  void onStep() override { arm(ArmIn::Step); }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TArmer::touch); }
  void touch(TWall&) { arm(ArmIn::Collision); }
};

class TArmerSpawner : public eng::Object<TArmerSpawner> {
 public:
  static constexpr const char* kTypeName = "test_engine.ArmerSpawner";
  void onStep() override {
    // The frame number equals nextArmAt in one frame, so one armer is created, and its creation
    // event falls inside a step.
    if (engine().frameNumber() == TArmer::nextArmAt) engine().create<TArmer>(x, y);
  }
};

TEST_F(EngineTest, TimerArmedNFramesAheadRunsOutAfterExactlyNFramesWhereverItIsArmed) {
  struct Case {
    const char* name;
    ArmIn where;
  } cases[] = {
      {"async report", ArmIn::AsyncReport}, {"begin step", ArmIn::BeginStep},
      {"timer handler", ArmIn::TimerHandler}, {"step", ArmIn::Step},
      {"collision", ArmIn::Collision},        {"creation event in a step", ArmIn::CreationInAStep},
  };
  plainRoom(e, "r");
  e.start();
  // The async case needs this: a load asked for before init is not reported.
  e.ads().init("");
  e.create<TWall>(100, 100);
  for (const Case& c : cases) {
    // Three frames of lead leave time to count down timer 0 for the timer case and to ask for the
    // load one frame early in the async case.
    const std::uint64_t armAt = e.frameNumber() + 3;
    TArmer::nextWhere = c.where;
    TArmer::nextArmAt = armAt;
    TArmer* armer = nullptr;
    TArmerSpawner* spawner = nullptr;
    if (c.where == ArmIn::CreationInAStep) spawner = &e.create<TArmerSpawner>(100, 100);
    else armer = &e.create<TArmer>(100, 100);
    // The third frame arms and the seventh fires. Two more run so that a timer arriving late is
    // recorded with its wrong frame number instead of being missed.
    for (int f = 0; f < 3 + TArmer::kDelay + 2; ++f) {
      // A load asked for between frames is reported in the next one.
      if (c.where == ArmIn::AsyncReport && e.frameNumber() + 1 == armAt) e.ads().load();
      e.frame({});
    }
    // In the spawner case the armer did not exist before the loop, so it is looked up now. The
    // armer of the case before was removed by that case's closing frame.
    if (!armer) armer = e.first<TArmer>();
    ASSERT_NE(armer, nullptr) << c.name;
    EXPECT_EQ(armer->armedIn, armAt) << c.name;
    EXPECT_EQ(armer->firedIn, armAt + TArmer::kDelay) << c.name;
    armer->destroy();
    if (spawner) spawner->destroy();
    // Clears out the destroyed instances, so the next case meets neither an old armer nor an old
    // spawner.
    e.frame({});
  }
}

// A short-lived effect as a hit handler makes one: animated from its creation.
class TEffect : public eng::Object<TEffect> {
 public:
  static constexpr const char* kTypeName = "test_engine.Effect";
  bool firstStepOnImage0 = false;
  int steps = 0;
  void onCreate() override {
    setSprite(engine().sprites().find("t_effect"));
    imageSpeed = 1.5;
  }
  void onStep() override {
    // Records whether the first step still finds the effect on image 0; later steps leave the
    // answer alone.
    if (steps++ == 0) firstStepOnImage0 = onImage(0);
  }
};

class TEffectSpawner : public eng::Object<TEffectSpawner> {
 public:
  static constexpr const char* kTypeName = "test_engine.EffectSpawner";
  bool inCollision = true;
  TEffect* made = nullptr;
  void onCreate() override { setSprite(engine().sprites().find("t_box")); }
  void onStep() override {
    if (!inCollision && !made) made = &engine().create<TEffect>(x, y);
  }
  static void declare(eng::ObjectType& t) { eng::collide(t, &TEffectSpawner::touch); }
  void touch(TWall&) {
    // The contact with the wall repeats while both stand there, so the pointer also serves as the
    // mark that the effect has been made.
    if (inCollision && !made) made = &engine().create<TEffect>(x, y);
  }
};

TEST_F(EngineTest, ObjectCreatedInACollisionIsFirstDrawnAtImageZeroOneCreatedInAStepHasMovedOn) {
  box(e, "t_effect", -8, -8, 8, 8, 4);
  plainRoom(e, "r");
  e.start();
  e.create<TWall>(100, 100);
  eng::SpriteId effect = e.sprites().find("t_effect");
  // Searches the room's draw commands of the last frame for the effect's sprite; -1 stands for not
  // drawn and matches none of the expected images.
  auto drawnImage = [&] {
    for (const eng::DrawCmd& cmd : e.display().room.cmds)
      if (const auto* s = std::get_if<eng::SpriteCmd>(&cmd); s && s->sprite == effect) return s->image;
    return -1;
  };
  // Images advance by 1.5 after the steps of a frame. An effect made in a step is advanced in that
  // frame: 1.5, then 3, drawn as images 1 and 3. One made in a collision waits until the next
  // frame: 0, then 1.5, drawn as images 0 and 1.
  struct Case {
    bool inCollision;
    double firstImage, secondImage;
    int firstDrawn, secondDrawn;
  } cases[] = {{true, 0, 1.5, 0, 1}, {false, 1.5, 3, 1, 3}};
  for (const Case& c : cases) {
    auto& spawner = e.create<TEffectSpawner>(100, 100);
    spawner.inCollision = c.inCollision;
    e.frame({});
    ASSERT_NE(spawner.made, nullptr);
    TEffect& made = *spawner.made;
    EXPECT_EQ(made.image(), c.firstImage) << "in collision " << c.inCollision;
    EXPECT_EQ(drawnImage(), c.firstDrawn) << "in collision " << c.inCollision;
    e.frame({});
    EXPECT_EQ(made.image(), c.secondImage) << "in collision " << c.inCollision;
    EXPECT_EQ(drawnImage(), c.secondDrawn) << "in collision " << c.inCollision;
    EXPECT_EQ(made.firstStepOnImage0, c.inCollision);
    made.destroy();
    spawner.destroy();
    e.frame({});
  }
}

TEST_F(EngineTest, OnScreenKeysPressHoldAndRelease) {
  plainRoom(e, "r");
  e.start();
  e.virtualKeys().push_back(eng::VirtualKey{eng::RectF{10, 10, 40, 40}, eng::Key::Z});
  auto touch = [](eng::InputEvent::Type t, double x, double y) {
    eng::InputEvent ev;
    ev.type = t;
    // Press and release carry the same finger number, so that the release belongs to the touch
    // that holds the key.
    ev.finger = 7;
    // Touch positions are fractions of the screen: view x 20 of 320 becomes 0.0625.
    ev.x = x / 320;
    ev.y = y / 180;
    return ev;
  };
  std::vector<eng::InputEvent> down = {touch(eng::InputEvent::Type::TouchDown, 20, 20)};
  e.frame(down);
  EXPECT_TRUE(e.input().keyPressed(eng::Key::Z));
  EXPECT_TRUE(e.input().keyHeld(eng::Key::Z));
  EXPECT_FALSE(e.input().keyDirect(eng::Key::Z));  // the direct state is the physical keyboard
  e.frame({});
  EXPECT_FALSE(e.input().keyPressed(eng::Key::Z));
  EXPECT_TRUE(e.input().keyHeld(eng::Key::Z));
  std::vector<eng::InputEvent> up = {touch(eng::InputEvent::Type::TouchUp, 20, 20)};
  e.frame(up);
  EXPECT_TRUE(e.input().keyReleased(eng::Key::Z));
  EXPECT_FALSE(e.input().keyHeld(eng::Key::Z));
  // A tap inside one frame is pressed then, released in the next.
  std::vector<eng::InputEvent> tap = {touch(eng::InputEvent::Type::TouchDown, 20, 20),
                                      touch(eng::InputEvent::Type::TouchUp, 20, 20)};
  e.frame(tap);
  EXPECT_TRUE(e.input().keyPressed(eng::Key::Z));
  e.frame({});
  EXPECT_TRUE(e.input().keyReleased(eng::Key::Z));
  // Outside the key nothing happens.
  std::vector<eng::InputEvent> miss = {touch(eng::InputEvent::Type::TouchDown, 100, 100)};
  e.frame(miss);
  EXPECT_FALSE(e.input().keyHeld(eng::Key::Z));
}

TEST_F(EngineTest, SoundCallsPlayingPauseAndLength) {
  eng::SoundDef s;
  s.name = "beep";
  s.samples.assign(eng::kSamplesPerFrame * 3 + 10, 500);  // a little over three frames
  eng::SoundId beep = e.sounds().add(s);
  plainRoom(e, "r");
  e.start();
  auto& a = e.audio();
  a.play(beep, 1);
  EXPECT_TRUE(a.playing(beep));  // from the moment of the call
  ASSERT_EQ(a.calls().size(), 1u);
  EXPECT_EQ(a.calls()[0].kind, eng::SoundCall::Kind::Play);
  int frames = 0;
  // The bound keeps the test from hanging if the sound does not end. Three full frames and ten
  // more samples take a fourth frame, hence the 4 expected below.
  while (a.playing(beep) && frames < 10) {
    e.frame({});
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  a.play(beep, 1, true);
  // A paused sound still counts as playing. Ten frames are more than its length, so it would have
  // ended by then if the pause did not hold it.
  a.pause(beep);
  for (int i = 0; i < 10; ++i) e.frame({});
  EXPECT_TRUE(a.playing(beep));
  a.resume(beep);
  a.stop(beep);
  EXPECT_FALSE(a.playing(beep));
  // Started twice, so stopAll has to end both for playing to turn false.
  a.play(beep, 0);
  a.play(beep, 0);
  a.stopAll();
  EXPECT_FALSE(a.playing(beep));
}

TEST(Random, SeededChoiceAndShuffleRepeatAndCoverEveryValue) {
  // Two generators with the same seed are driven through the same calls, so their results have to
  // agree at each step.
  eng::Random r1, r2;
  r1.setDeterministic(42);
  r2.setDeterministic(42);
  std::vector<int> counts(4, 0);
  for (int i = 0; i < 4000; ++i) {
    int a = r1.choose({0, 1, 2, 3});
    int b = r2.choose({0, 1, 2, 3});
    EXPECT_EQ(a, b);
    ++counts[static_cast<std::size_t>(a)];
  }
  // 4000 draws over four values average 1000 each. The bound of 850 leaves room for chance but
  // catches a value that is clearly favoured or left out.
  for (int c : counts) EXPECT_GT(c, 850);
  std::vector<int> v1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, v2 = v1;
  r1.shuffle(v1);
  r2.shuffle(v2);
  EXPECT_EQ(v1, v2);
  std::vector<int> sorted = v1;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // randomize() in tests walks a fixed sequence.
  r1.randomize();
  r2.randomize();
  // Equal values after randomize show that it follows a repeatable sequence here instead of taking
  // something new from the clock.
  EXPECT_EQ(r1.next(), r2.next());
  // Every position of a shuffle takes every value.
  std::vector<std::vector<int>> seen(3, std::vector<int>(3, 0));
  for (int i = 0; i < 3000; ++i) {
    std::vector<int> w = {0, 1, 2};
    r1.shuffle(w);
    for (int p = 0; p < 3; ++p) ++seen[static_cast<std::size_t>(p)][static_cast<std::size_t>(w[static_cast<std::size_t>(p)])];
  }
  for (auto& row : seen)
    for (int c : row) EXPECT_GT(c, 850);
}

TEST(Services, OnlyPlainHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/duel", true},
      {"https://example.org/a?b=c&d=e", true},
      {"http://example.org", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/$(reboot)", true},  // never reaches a shell
      {"https://example.org/\"; rm -rf /", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::UrlOpener::acceptable(c.url), c.ok) << c.url;
  eng::UrlOpener opener;
  std::vector<std::string> handed;
  opener.setHandler([&](const std::string& u) {
    handed.push_back(u);
    return true;
  });
  EXPECT_TRUE(opener.open("https://example.org"));
  EXPECT_FALSE(opener.open("ftp://example.org"));
  // The list holds the accepted address alone, so the refused one was turned away before the
  // handler was called, not merely answered with false.
  EXPECT_EQ(handed, std::vector<std::string>{"https://example.org"});
}

class TAsync : public eng::Object<TAsync> {
 public:
  static constexpr const char* kTypeName = "test_engine.Async";
  // Keeps the reports in the order they came, so a test can check both how many arrived and in
  // which frame the list grew.
  std::vector<std::string> types;
  void onAsync(const eng::AsyncReport& r) override { types.push_back(r.text("type")); }
};

TEST_F(EngineTest, AdvertisementLoadIsReportedInALaterFrameAndTheCardTakesClicks) {
  plainRoom(e, "r");
  e.start();
  auto& listener = e.create<TAsync>(0, 0);
  e.ads().load();  // before init: nothing
  e.frame({});
  EXPECT_TRUE(listener.types.empty());
  e.ads().init("");
  e.ads().load();
  EXPECT_TRUE(listener.types.empty());
  e.frame({});
  // A single entry also shows that the load asked for before init was dropped and not held back
  // for later.
  EXPECT_EQ(listener.types, std::vector<std::string>{"intersitial_load"});
  EXPECT_TRUE(e.ads().loaded());
  e.ads().show();
  EXPECT_TRUE(e.ads().showing());
  eng::InputEvent click;
  click.type = eng::InputEvent::Type::MouseDown;
  std::vector<eng::InputEvent> ev = {click};
  // The click closes the card and goes no further. The frame has to hide it from the input state
  // as well, or a button under the card would react to it.
  e.frame(ev);
  EXPECT_FALSE(e.ads().showing());
  EXPECT_FALSE(e.input().mousePressed(eng::MouseButton::Left));  // the card took it
  // Its release too: a screen under the card that acts on releases sees nothing.
  eng::InputEvent up;
  up.type = eng::InputEvent::Type::MouseUp;
  std::vector<eng::InputEvent> ev2 = {up};
  e.frame(ev2);
  EXPECT_FALSE(e.input().mouseReleased(eng::MouseButton::Left));
  EXPECT_FALSE(e.input().mouseHeld(eng::MouseButton::Left));
  // The next click is the screen's again.
  e.frame(ev);
  e.frame(ev2);
  EXPECT_TRUE(e.input().mouseReleased(eng::MouseButton::Left));
  e.ads().show();  // nothing loaded any more
  EXPECT_FALSE(e.ads().showing());
}

}  // namespace
