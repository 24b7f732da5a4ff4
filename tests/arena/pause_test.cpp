/*
 * Drives fights frame by frame into the pause screen and then back, or out to the main menu. A
 * pause keeps the fight room, and room changes take effect at the end of a step, so a step follows
 * each request before the room is checked. Player one's pause sets Rpersistent and a resume clears
 * it; if it is still set when a fight starts, the referee restarts that room.
 */
#include <gtest/gtest.h>

#include "arena/pause.h"
#include "tests/match/test_fighters.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;

bool called(const std::vector<eng::SoundCall>& calls, eng::SoundCall::Kind kind, eng::SoundId id) {
  for (const eng::SoundCall& c : calls)
    if (c.kind == kind && c.sound == id) return true;
  return false;
}

TEST_F(FightTest, PauseAndResumeContinueTheFightExactlyAsLeft) {
  enterFight(rooms::Fight_LocalVS);
  runner.run(50);
  hero().hp = 77;
  hero().setTimer(fighter_timer::kDecision, 500);
  foe().ki = 150;
  foe().x = 1000;
  // The ids tell kept instances from new ones: a room built again could show the same values, but
  // its fighters and referee would have other ids.
  const eng::InstanceId heroId = hero().id(), foeId = foe().id(), refId = ref().id();

  runner.keyDown(eng::Key::Escape);
  runner.step();
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  EXPECT_TRUE(g().Rpersistent);
  EXPECT_TRUE(engine().roomKept(rooms::Fight_LocalVS));
  EXPECT_TRUE(called(runner.lastSoundCalls(), eng::SoundCall::Kind::Pause, engine().sounds().find("music2")));
  runner.keyUp(eng::Key::Escape);
  runner.run(20);

  resumeFight(engine());
  // This step still belongs to the pause screen, so the fight is back but has not yet played a
  // frame of its own.
  runner.step();
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  EXPECT_FALSE(g().Rpersistent);
  EXPECT_EQ(hero().id(), heroId);
  EXPECT_EQ(foe().id(), foeId);
  EXPECT_EQ(ref().id(), refId);
  EXPECT_EQ(hero().hp, 77);
  EXPECT_EQ(foe().ki, 150);
  EXPECT_EQ(foe().x, 1000);
  EXPECT_EQ(hero().timer(fighter_timer::kDecision), 499);  // counted in the pause frame only
  // 50 frames plus the pause frame make 51; the 20 frames on the pause screen and the resume step
  // add nothing.
  EXPECT_EQ(ref().introCount, 51);
  EXPECT_EQ(ref().special, CameraMode::Intro);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Fight_LocalVS) << "the referee must not restart a resumed fight";
  EXPECT_EQ(ref().id(), refId);
  EXPECT_EQ(ref().introCount, 52);
  EXPECT_EQ(hero().timer(fighter_timer::kDecision), 498);
  EXPECT_FALSE(started("soundRoundOne"));
}

// A fight paused after the knock-out, while timer 0 runs, goes on frame for frame
// as the same fight played straight through, and ends on the same fight frame.
TEST_F(FightTest, PausedFightMatchesTheSameFightPlayedThrough) {
  eng::HeadlessRunner straight(setupGame, 7);
  prepareRunner(straight);
  auto enter = [](eng::HeadlessRunner& r) {
    MatchGlobals& gl = globals(r.engine());
    // Set by hand for both runners, so that they enter the same fight in the same way.
    gl.player1Character = objPlayer1Fighter1;
    gl.player2Character = objIAFighter1;
    gl.room_behind_pause2 = rooms::Fight_LocalVS;
    r.engine().gotoRoom(rooms::Fight_LocalVS);
    r.step();
  };
  enter(runner);
  enter(straight);
  int fightFrame = 0;
  auto both = [&](int frames) {
    for (int k = 0; k < frames; ++k) {
      runner.step();
      straight.step();
      ++fightFrame;
      // A failed ASSERT returns from this lambda only, which is why it must return nothing; the
      // test body itself goes on.
      ASSERT_EQ(traceInstances(runner), traceInstances(straight)) << "fight frame " << fightFrame;
    }
  };
  both(120);
  opponent(runner.engine())->hp = 0;
  opponent(straight.engine())->hp = 0;
  both(20);
  // The pause frame is a whole fight frame of the paused run; the straight run plays the same frame.
  runner.keyDown(eng::Key::Escape);
  runner.step();
  straight.step();
  ++fightFrame;
  ASSERT_EQ(runner.engine().room(), rooms::PauseMenu);
  runner.keyUp(eng::Key::Escape);
  runner.run(15);
  resumeFight(runner.engine());
  runner.step();  // still on the pause screen; the fight comes back at the end of this frame
  ASSERT_EQ(runner.engine().room(), rooms::Fight_LocalVS);
  ASSERT_EQ(traceInstances(runner), traceInstances(straight));
  int ended = -1, endedStraight = -1;
  // Each run notes the first frame on which it is out of the fight room. The limit of 200 frames
  // keeps a fight that never ends from hanging the test.
  for (int k = 0; k < 200 && (ended < 0 || endedStraight < 0); ++k) {
    runner.step();
    straight.step();
    ++fightFrame;
    if (ended < 0 && runner.engine().room() != rooms::Fight_LocalVS) ended = fightFrame;
    if (endedStraight < 0 && straight.engine().room() != rooms::Fight_LocalVS) endedStraight = fightFrame;
    // Compared only while both runs are in the fight; once one has left, its room holds other
    // instances.
    if (ended < 0 && endedStraight < 0) {
      ASSERT_EQ(traceInstances(runner), traceInstances(straight)) << fightFrame;
    }
  }
  EXPECT_EQ(ended, endedStraight);
  // If neither fight ended, both values would be -1 and count as equal, so this check is needed
  // too.
  EXPECT_GT(ended, 0);
}

TEST_F(FightTest, OpponentPauseKeepsTheMusicAndRpersistentAlone) {
  enterFight(rooms::Fight_LocalVS);
  runner.run(3);
  runner.keyDown(eng::Key::Return);  // the right key set's pause
  runner.step();
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  EXPECT_FALSE(g().Rpersistent);
  // The room is kept for either side's pause; only the music pause and Rpersistent depend on who
  // pressed.
  EXPECT_TRUE(engine().roomKept(rooms::Fight_LocalVS));
  EXPECT_FALSE(called(runner.lastSoundCalls(), eng::SoundCall::Kind::Pause, engine().sounds().find("music2")));
}

TEST_F(FightTest, ExitFromPauseMakesTheNextFightStartOverOnce) {
  enterFight(rooms::Fight_LocalVS);
  runner.run(10);
  runner.keyDown(eng::Key::Escape);
  runner.step();
  runner.keyUp(eng::Key::Escape);
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  leavePause(engine());
  runner.step();
  ASSERT_EQ(engine().room(), rooms::MainMenu);
  // Leaving does not clear the flag as a resume does, and the next fight entered finds it, even in
  // another room.
  EXPECT_TRUE(g().Rpersistent);

  enterFight(rooms::Fight_Tournament);
  const eng::InstanceId first = ref().id();
  runner.step();  // the referee finds Rpersistent and restarts the room at the end of this frame
  EXPECT_FALSE(g().Rpersistent);
  ASSERT_EQ(engine().room(), rooms::Fight_Tournament);
  const eng::InstanceId second = ref().id();
  EXPECT_NE(second, first);
  EXPECT_EQ(ref().Characters.size(), 14u);
  runner.run(5);
  EXPECT_EQ(ref().id(), second) << "restarted more than once";
  // The count starts at 0 in the new referee, so 5 frames give 5; another restart in between would
  // have left it lower.
  EXPECT_EQ(ref().introCount, 5);
}

TEST_F(FightTest, PauseDoesNotOverrideTheEndOfTheFight) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  foe().hp = 0;
  runner.step();
  while (ref().timer(kRefereeEndTimer) > 1) runner.step();
  // The loop leaves timer 0 at 1, so the next step both runs it out and sees the key. Pressed a
  // frame earlier, the key would simply pause the fight.
  runner.keyDown(eng::Key::Escape);
  runner.step();  // timer 0 runs out in this frame, before player one's pause
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
  EXPECT_FALSE(g().Rpersistent);
  EXPECT_FALSE(engine().roomKept(rooms::Fight_LocalVS));
}

TEST_F(FightTest, PauseDoesNotOverrideTheGameRestart) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  runner.keyDown(eng::Key::F5);
  // Both keys go down before the same step, so the restart and the pause compete within one frame.
  runner.keyDown(eng::Key::Escape);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Global_Variables);
  EXPECT_FALSE(engine().roomKept(rooms::Fight_LocalVS));
  runner.step();
  EXPECT_EQ(engine().room(), rooms::MainMenu);
  EXPECT_FALSE(g().Rpersistent);
}

TEST_F(FightTest, ResumeWithNoFightRoomStoredGoesNowhere) {
  engine().gotoRoom(rooms::PauseMenu);
  runner.step();
  // The pause screen was entered directly, with no fight before it, so there is no room to go back
  // to.
  ASSERT_FALSE(g().room_behind_pause2.valid());
  resumeFight(engine());
  // Checked before the step, to show that no change was even asked for.
  EXPECT_FALSE(engine().roomChangePending());
  runner.step();
  EXPECT_EQ(engine().room(), rooms::PauseMenu);
}

}  // namespace
}  // namespace duel::testing
