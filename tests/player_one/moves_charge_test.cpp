/*
 * Checks charging and transforming for player one's characters. kCharges and kTransforms hold the
 * expected state, images and pose speed per character, and are compared both with the game's move
 * tables and with poses played frame by frame. The charge tests enter the state through
 * startCharge or with Y and watch ki, the image loop and the release that ends it. The
 * transformation tests press H and follow camera, ki, form and sound up to the completing frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/globals.h"
#include "fighter/generic_states.h"
#include "player_one/poses.h"
#include "player_one/slots.h"
#include "tests/player_one/expected_rows.h"
#include "tests/player_one/moves_fixture.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using player_one::kRoster;
using player_one::RosterRow;
using player_one::Slot;

constexpr std::string_view kTransformSound = "soundChargeBlueFenn";

// A pose without an entry or a sprite counts as 0 images, so the comparisons below report it as a
// failure instead of reading an invalid id.
int imageCount(const eng::Engine& e, const RosterRow& r, int form, Action code) {
  const auto entry = player_one::poseEntry(r, form, actionCode(code));
  if (!entry) return 0;
  const eng::SpriteId id = e.sprites().find(entry->sprite);
  return id.valid() ? e.sprites().get(id).imageCount : 0;
}

// Each pose a move waits on has the image it waits for, before the pose starts over.
TEST_F(MovesTest, PosesHaveTheImagesTheirMovesWaitFor) {
  for (const RosterRow& r : kRoster) {
    PlayerOneCharacter& f = make(r.number);
    for (int form = 0; form <= r.formMax; ++form) {
      SCOPED_TRACE(::testing::Message() << r.object << " form " << form);
      for (int i = 0; i < player_one::kComboSlotCount; ++i) {
        const moves::MeleeRow& row = *(f.*player_one::slotMember(player_one::slotAt(i))).row<moves::MeleeRow>();
        // Images count from 0, so a move that waits for image 4 needs at least 5 of them; with 4,
        // the pose would start over after image 3.
        EXPECT_GT(imageCount(engine(), r, form, row.move->action), row.endImage) << row.state;
      }
      const moves::ChargeRow& charge = *f.charge.row<moves::ChargeRow>();
      EXPECT_GT(imageCount(engine(), r, form, Action::Charge), moves::loopFor(charge, form).from) << charge.state;
    }
    // Not every character holds a transformation. It is entered from form 0, so that form's pose
    // is the one measured.
    if (f.transform.isSet()) {
      const moves::TransformRow& t = *f.transform.row<moves::TransformRow>();
      EXPECT_GT(imageCount(engine(), r, 0, Action::Transform), t.completeAt) << t.state;
    }
    f.destroy();
  }
}

// Each character's charge: the state it holds, its loop from U back to L in
// each form, and the speed its charge pose plays at.
struct ChargeWant {
  FighterNumber who;
  std::string_view state;
  // One value serves both forms; a pair such as {4, 5} means the loop turns back at image 4 in
  // form 0 and at image 5 in form 1.
  PerForm<double> from, to;
  double speed;  // images per frame
};

// Fourteen images a second at 30 frames a second, about 0.467 image per frame; the 7.0 / 15 in the
// table is the same rate.
constexpr double k14PerSecond = 14.0 / 30;

// clang-format off
const ChargeWant kCharges[] = {
    // character         state                          U       L       pose speed
    {objPlayer1Fighter1, "PlayerState_Fighter1Charge",  4,      2,      0.4},
    {objPlayer1Fighter2, "PlayerState_Fighter2Charge",  {4, 5}, {1, 3}, k14PerSecond},
    {objQuenlarIxa1,     "PlayerState_Fighter1Charge",  4,      2,      k14PerSecond},
    {objDashel1,         "PlayerState_Fighter1Charge",  4,      2,      k14PerSecond},
    {objTorvikIxa1,      "PlayerState_TorvikIxaCharge", 5,      3,      k14PerSecond},
    {objSelwyk1,         "PlayerState_Fighter1Charge",  4,      2,      k14PerSecond},
    {objOrbec1,          "PlayerState_OrbecCharge",     2,      0,      k14PerSecond},
    {objLucrane1,        "PlayerState_OrbecCharge",     2,      0,      k14PerSecond},
    {objRamselOrn41,     "PlayerState_Fighter1Charge",  4,      2,      0.4},
    {objKarthul1,        "PlayerState_KarthulCharge",   4,      1,      7.0 / 15},
    {objImvara1,         "PlayerState_KarthulCharge",   4,      1,      7.0 / 15},
    {objRamselTez1,      "PlayerState_Fighter1Charge",  4,      2,      k14PerSecond},
    {objNerith1,         "PlayerState_NerithCharge",    {3, 4}, {1, 2}, k14PerSecond},
    {objGullan1,         "PlayerState_GullanCharge",    3,      1,      7.0 / 15},
    {objWendrel1,        "PlayerState_GullanCharge",    3,      1,      7.0 / 15},
    {objPyndor1,         "PlayerState_Fighter1Charge",  4,      2,      k14PerSecond},
};
// clang-format on

class ChargeTest : public MovesTest {
 protected:
  void startCharge() {
    // Sets the state without a key press. The charge goes on with no key held, because it ends on
    // a release, not on a key being up.
    hero().state = hero().charge;
    frame();
    ASSERT_EQ(hero().action, Action::Charge);
  }
  // The charge pose in `form` loops from U back to L, never reaching past U.
  void expectLoop(const ChargeWant& c, int form, const std::string& at) {
    PlayerOneCharacter& h = hero();
    ASSERT_DOUBLE_EQ(h.imageSpeed, c.speed) << at << ": pose speed";
    const double from = c.from.in(form), to = c.to.in(form), rate = c.speed;
    int loops = 0;
    for (int k = 0; k < 60; ++k) {
      const double before = h.image();
      frame();
      ASSERT_LT(h.image(), from + rate - 1e-6) << at << ": loop from image " << from << ", frame " << k;
      // Once an image has reached U, the next frame goes back to L and advances by one frame's
      // rate. With U 4, L 2 and speed 0.4 the images run 3.6, 4.0, 2.4, 2.8, so 4.4 is never seen.
      // The small tolerance absorbs rounding from the repeated additions of the rate.
      if (before >= from - 1e-6) {
        EXPECT_DOUBLE_EQ(h.image(), to + rate) << at << ": loop back to image " << to;
        ++loops;
      }
    }
    EXPECT_GT(loops, 0) << at << ": loop from image " << from;
  }
};

TEST_F(ChargeTest, FillsTo300OnlyWhileTheCameraFollowsBoth) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  h.ki = 0;
  runner.keyDown(eng::Key::Y);
  frame();
  ASSERT_EQ(h.state, h.charge);
  const double y = h.y;
  // The frame above only entered the charge, so ki is still 0 here; 150 frames at one ki each then
  // give 150.
  for (int k = 1; k <= 150; ++k) frame();
  EXPECT_EQ(h.ki, 150);
  setCameraMode(engine(), CameraMode::FollowOpponent);
  frames(20);
  EXPECT_EQ(h.ki, 150);
  setCameraMode(engine(), CameraMode::Fight);
  // From 150, 160 more frames would make 310, so this run passes the limit by ten frames.
  frames(160);
  EXPECT_EQ(h.ki, 300);  // no gain beyond
  EXPECT_EQ(h.state, h.charge);
  EXPECT_EQ(h.y, y);  // held on the floor by its own gravity
  runner.keyUp(eng::Key::Y);
  frame();
  EXPECT_EQ(h.state, states::PlayerState_Normal);
}

// Pad 0 is read first when connected, then pad 4, and the keyboard only when neither is there. A
// release on a device further down that order is ignored.
TEST_F(ChargeTest, OnlyTheFirstConnectedDeviceEndsIt) {
  enum class Release { Key, Pad0, Pad4 };
  struct Case {
    const char* name;
    bool pad0, pad4;
    Release release;
    bool ends;
  };
  const Case cases[] = {
      {"keyboard alone", false, false, Release::Key, true},
      {"keyboard behind pad 0", true, false, Release::Key, false},
      {"pad 4 behind pad 0", true, true, Release::Pad4, false},
      {"pad 0", true, true, Release::Pad0, true},
      {"pad 4 alone", false, true, Release::Pad4, true},
      {"keyboard behind pad 4", false, true, Release::Key, false},
  };
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Connections last from case to case on the shared runner, so both pads are set each time,
    // including to disconnected.
    runner.padConnect(0, c.pad0);
    runner.padConnect(4, c.pad4);
    startCharge();
    auto hold = [&](bool down) {
      switch (c.release) {
        case Release::Key: down ? runner.keyDown(eng::Key::Y) : runner.keyUp(eng::Key::Y); break;
        case Release::Pad0: runner.padButton(0, eng::PadButton::RightShoulder, down); break;
        case Release::Pad4: runner.padButton(4, eng::PadButton::RightShoulder, down); break;
      }
    };
    // The button must be seen down for one frame before it goes up, otherwise there is no release
    // to read.
    hold(true);
    frame();
    hold(false);
    frame();
    EXPECT_EQ(h.state == states::PlayerState_Normal, c.ends);
  }
}

TEST_F(ChargeTest, ADisconnectedPadHandsTheReleaseOnAndACloseUpLosesIt) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  runner.padConnect(0);
  runner.padConnect(4);
  startCharge();
  runner.padButton(4, eng::PadButton::RightShoulder, true);
  frame();
  // Pad 0 leaves in the same frame in which pad 4's button goes up; pad 4 is by then the first
  // connected device, so its release counts.
  runner.padConnect(0, false);
  runner.padButton(4, eng::PadButton::RightShoulder, false);
  frame();
  EXPECT_EQ(h.state, states::PlayerState_Normal);

  runner.padConnect(4, false);
  startCharge();
  runner.keyDown(eng::Key::Y);
  frame();
  setCameraMode(engine(), CameraMode::FollowOpponent);
  // The release falls in the one frame in which the camera follows the opponent, where the charge
  // does not read it. Later frames see only a key that is already up, so the charge continues.
  runner.keyUp(eng::Key::Y);
  frame();
  setCameraMode(engine(), CameraMode::Fight);
  frames(5);
  EXPECT_EQ(h.state, h.charge);
}

TEST(PlayerOneChargeTable, EveryRowHasItsExpectations) {
  // Several characters share a state, such as PlayerState_Fighter1Charge, and kCharges repeats it
  // on a line for each of them.
  expectSameStates("Charge", player_one::moveTables().charges, kCharges, Written::OncePerHolder);
}

// Each character's charge loops in each of its forms.
TEST_F(ChargeTest, EveryCharacterLoopsItsPose) {
  for (const ChargeWant& c : kCharges) {
    const RosterRow& r = *player_one::rosterRow(c.who);
    fight(c.who);
    PlayerOneCharacter& h = hero();
    EXPECT_EQ(h.charge.name(), c.state) << r.object << ".charge";
    // The loop numbers belong to the named state, so with another state in the slot they would
    // only add misleading failures.
    if (h.charge.name() != c.state) continue;
    for (int form = 0; form <= r.formMax; ++form) {
      h.form = form;
      // Leaves the charge action of the previous form; otherwise startCharge's check of the action
      // would already hold before its frame ran.
      h.action = Action::Idle;
      startCharge();
      expectLoop(c, form, std::string(c.state) + " form " + std::to_string(form) + " (" + std::string(r.object) + ")");
    }
  }
}

// ------------------------------------------------------------------ transformation

// Each character with a second form: the transformation it holds, the image T
// on which it completes, and the speed of its transformation pose.
struct TransformWant {
  FighterNumber who;
  std::string_view state;
  double completesOn;
  // Images per second, unlike the charge table's images per frame; the frame count below converts
  // it with 30 frames per second.
  double perSecond;
};
// clang-format off
constexpr TransformWant kTransforms[] = {
    {objPlayer1Fighter1, "PlayerState_Fighter1Transform",  12, 12},
    {objPlayer1Fighter2, "PlayerState_Fighter2Transform",  11, 14},
    {objTorvikIxa1,      "PlayerState_Fighter2Transform",  11, 10},
    {objLucrane1,        "PlayerState_LucraneTransform",   17, 10},
    {objRamselTez1,      "PlayerState_RamselTezTransform", 28, 10},
    {objNerith1,         "PlayerState_NerithTransform",    13, 10},
    {objPyndor1,         "PlayerState_Fighter1Transform",  12, 10},
};
// clang-format on

TEST(PlayerOneTransformTable, EveryRowHasItsExpectations) {
  expectSameStates("Transformation", player_one::moveTables().transforms, kTransforms, Written::OncePerHolder);
}

TEST_F(MovesTest, TransformationTakesTheNewFormOnItsImage) {
  for (const TransformWant& c : kTransforms) {
    const std::string at = std::string(c.state) + " (" + std::string(fighterTypeName(c.who)) + ")";
    SCOPED_TRACE(at);
    fight(c.who);
    PlayerOneCharacter& h = hero();
    ASSERT_EQ(h.transform.name(), c.state) << at << ": the transformation it holds";
    // The first frame shows image 0; the completing frame is the first that reaches T.
    const int frames = static_cast<int>(std::ceil(c.completesOn * 30 / c.perSecond - 1e-9));
    // For image 12 at 12 per second the count is 12 * 30 / 12 = 30 waiting frames and completion
    // on frame 31; for image 11 at 14 per second, 23.57 rounds up to 24, so frame 25. The 1e-9
    // keeps a whole quotient from being rounded up by a tiny excess.
    h.ki = 150;
    h.y -= 100;  // in the air: it hangs there
    press(eng::Key::H);
    ASSERT_EQ(h.state, h.transform);
    // The result is dropped on purpose: the call sets the point from which the next startedSince
    // counts.
    startedSince(kTransformSound);
    double y = 0;
    for (int k = 0; k < frames; ++k) {
      frame();
      // The height is taken after the first frame of the move, and from then on it must not
      // change.
      if (k == 0) y = h.y;
      EXPECT_EQ(h.y, y);
      ASSERT_EQ(h.state, h.transform) << at << ": completes on image " << c.completesOn << ", not before frame "
                                      << frames + 1 << " (ended on frame " << k + 1 << ")";
      EXPECT_EQ(camera(), CameraMode::FollowPlayerOne);
      EXPECT_EQ(h.form, 0);
    }
    EXPECT_EQ(h.ki, 150);
    EXPECT_EQ(startedSince(kTransformSound), 0);
    frame();
    EXPECT_EQ(h.state, states::PlayerState_Normal) << at << ": completes on image " << c.completesOn << ", frame "
                                                   << frames + 1;
    EXPECT_EQ(h.form, 1);
    // The 100 ki are paid on the completing frame, not on the key press: 150 was still there one
    // frame earlier.
    EXPECT_EQ(h.ki, 50);
    EXPECT_EQ(camera(), CameraMode::Fight);
    EXPECT_EQ(h.y, y);
    EXPECT_EQ(h.action, Action::Transform);
    EXPECT_EQ(startedSince(kTransformSound), 1);
    frame();
    // Larger y is lower. An unchanged height passes too; only a rise fails.
    EXPECT_GT(h.y, y - 1e-9);  // the fall resumes
  }
}

TEST_F(MovesTest, AHitCutsTheTransformationAndItCanBeTakenAgain) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  h.ki = 150;
  press(eng::Key::H);
  frames(10);
  ASSERT_EQ(camera(), CameraMode::FollowPlayerOne);
  createHitbox(engine(), HitKind::objHitbox1, h.x, h.y, engine().sprites().find("Fighter1Form0Hitbox1"), 0, 1);
  frame();
  EXPECT_EQ(h.state, states::PlayerState_Hurt);
  EXPECT_EQ(camera(), CameraMode::Fight);
  EXPECT_EQ(h.form, 0);
  // The interrupted transformation costs nothing, so 150 plus 5 from the hit remain; the second
  // attempt then pays 100 and leaves 55.
  EXPECT_EQ(h.ki, 155);  // only what the hit gives
  frames(15);
  ASSERT_EQ(h.state, states::PlayerState_Normal);
  press(eng::Key::H);
  ASSERT_EQ(h.state, h.transform);
  // Thirty waiting frames and the completing one, for image 12 at 12 images per second.
  frames(31);
  EXPECT_EQ(h.form, 1);
  EXPECT_EQ(h.ki, 55);
  EXPECT_EQ(camera(), CameraMode::Fight);
  // Taken once: the transform control does nothing more.
  frames(3);
  press(eng::Key::H);
  EXPECT_EQ(h.state, states::PlayerState_Normal);
}

// Waits for the normal state's stop of the charge sounds to spare a playing
// transformation sound while keepTransformSound is set, and clear the flag after.
TEST_F(MovesTest, TheTransformationSoundIsHeardWhole) {
  fight(objPlayer1Fighter1);
  PlayerOneCharacter& h = hero();
  h.ki = 150;
  globals(engine()).volume = false;  // heard regardless of the switch
  press(eng::Key::H);
  frames(31);
  ASSERT_EQ(h.form, 1);
  ASSERT_TRUE(soundPlaying(engine(), kTransformSound));
  const eng::SoundDef& def = engine().sounds().get(engine().sounds().find(kTransformSound));
  // Whole frames of sound; a remainder shorter than a frame is cut off by the division.
  const int length = static_cast<int>(def.samples.size() / eng::kSamplesPerFrame);
  ASSERT_GT(length, 2);
  frames(length - 2);
  EXPECT_EQ(h.state, states::PlayerState_Normal);
  EXPECT_TRUE(soundPlaying(engine(), kTransformSound));
  // With the length - 2 frames above, this makes length + 1 frames since the sound started, enough
  // to cover a cut-off remainder as well.
  frames(3);
  EXPECT_FALSE(soundPlaying(engine(), kTransformSound));
  // Once it has played out, the normal state stops charge sounds again.
  EXPECT_FALSE(h.keepTransformSound);
  // Started by hand while keepTransformSound is clear, the same sound has no protection, and one
  // frame of the normal state stops it.
  playSoundAlways(engine(), kTransformSound);
  frame();
  EXPECT_FALSE(soundPlaying(engine(), kTransformSound));
}

}  // namespace
}  // namespace duel::testing
