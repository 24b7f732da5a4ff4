/*
 * Plays the pause menu, the credits, the link buttons and the advertisement loading in a running
 * game through keys, mouse and frame steps. Each test brings the game to a room, queues input,
 * steps, and then reads the room, the globals and what the audio, display, address and ad parts
 * recorded. The recorded sound calls cover the latest frame alone, so a sound is checked straight
 * after the step that causes it, before another frame replaces the list. The music watcher works
 * around this by looking after each step and remembering what it saw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/menu.h"
#include "shell/settings.h"
#include "tests/shell/screen_fixture.h"

namespace duel::screen_testing {
namespace {

using Kind = eng::SoundCall::Kind;

class PauseTest : public ScreenTest {
 protected:
  // Both characters are set before the room is entered, because the fight is built from them.
  // Clearing the kept mark makes the room start afresh even if an earlier pause stored it, and
  // room_behind_pause2 is where the resume button will lead. A failed ASSERT here returns from
  // this helper, not from the calling test.
  void fight(eng::RoomId room) {
    g().player1Character = FighterNumber(0);
    g().player2Character = FighterNumber(24);
    g().room_behind_pause2 = room;
    engine().setRoomKept(room, false);
    enter(room);
    ASSERT_EQ(engine().room(), room);
  }
  // The key goes up only after the step, so the frame that handles the pause sees it held and the
  // room change has already happened when it is let go.
  void pauseWith(eng::Key key) {
    runner.keyDown(key);
    runner.step();
    runner.keyUp(key);
    ASSERT_EQ(engine().room(), rooms::PauseMenu);
  }
  // Uses press() but not release(), since release() would step one more frame: the sound calls of
  // the press would be gone, and a resumed fight would have moved on. The button's reference is
  // not touched after the press, which may have left its room.
  template <class Button>
  void pressButton() {
    const Button& b = only<Button>();
    pointAt(b.x, b.y);
    press();
    button(false);  // let go in the next frame, wherever that is
  }
  eng::SoundId music() { return engine().sounds().find("music2"); }
  // Frames stepped while watching the music: did anything but a resume touch it?
  bool musicTouched = false;
  // Looks after every single step, as a look after the whole run would see just the last frame.
  // The flag is not cleared here, so several watches in one test add up to one answer.
  void stepWatchingMusic(int frames) {
    for (int k = 0; k < frames; ++k) {
      runner.step();
      for (const eng::SoundCall& c : engine().audio().calls())
        if (c.sound == music() && c.kind != Kind::Resume) musicTouched = true;
    }
  }
};

TEST_F(PauseTest, ResumeGoesOnWithTheSameFightAndTheMusicWhereItWasPaused) {
  fight(rooms::Fight_LocalVS);
  runner.run(30);
  const eng::InstanceId referee = only<objCamara>().id();
  const int intro = only<objCamara>().introCount;
  pauseWith(eng::Key::Escape);
  EXPECT_TRUE(g().Rpersistent);
  EXPECT_TRUE(soundCalled(Kind::Pause, "music2"));
  stepWatchingMusic(20);
  // A paused sound still counts as playing, and this is what tells a pause from a stop.
  EXPECT_TRUE(engine().audio().playing(music())) << "paused, not stopped";

  pressButton<objResume>();
  EXPECT_TRUE(soundCalled(Kind::Resume, "music2"));
  EXPECT_EQ(soundStarts("soundSelect"), 1);
  EXPECT_FALSE(g().Rpersistent);
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  stepWatchingMusic(3);
  EXPECT_FALSE(musicTouched) << "the music is neither restarted nor stopped";
  EXPECT_EQ(only<objCamara>().id(), referee) << "the same fight, not a restarted one";
  // The frame that takes the pause key still counts the intro once. The 20 watched frames and the
  // resuming frame belong to the pause menu and add nothing, so three steps after the return give
  // intro + 4.
  EXPECT_EQ(only<objCamara>().introCount, intro + 1 + 3) << "the pause frame and three more";
  EXPECT_EQ(soundStarts("soundRoundOne"), 0);
}

TEST_F(PauseTest, ExitThenAnyFightStartsThatFightOverOnce) {
  // The fight that is left is the simple match both times. The second pass then enters the
  // tournament, which shows that the restart hangs on the flag and not on the room that was
  // paused.
  for (eng::RoomId next : {rooms::Fight_LocalVS, rooms::Fight_Tournament}) {
    SCOPED_TRACE(engine().roomDef(next).name);
    fight(rooms::Fight_LocalVS);
    runner.run(5);
    pauseWith(eng::Key::Escape);
    pressButton<objPauseExit>();
    EXPECT_TRUE(soundCalled(Kind::Stop, "music2"));
    EXPECT_EQ(soundStarts("soundSelect"), 1);
    ASSERT_EQ(engine().room(), rooms::MainMenu);
    // The flag outlives the exit to the main menu; the next fight's referee is the one that uses
    // it up.
    EXPECT_TRUE(g().Rpersistent);

    fight(next);
    const eng::InstanceId first = only<objCamara>().id();
    runner.step();  // the referee finds Rpersistent and starts the room over
    const eng::InstanceId fresh = only<objCamara>().id();
    // A restart builds the room's instances anew, so a changed id is the proof of it. The flag is
    // cleared by then, and the same id three frames later shows that no second restart follows.
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(g().Rpersistent);
    runner.run(3);
    EXPECT_EQ(only<objCamara>().id(), fresh) << "only once";
  }
}

// Return is the opponent's pause key here. It leads to the same menu as Escape but neither pauses
// the music nor raises Rpersistent, so a resume finds the music still running.
TEST_F(PauseTest, AnOpponentsPauseLeavesTheMusicPlaying) {
  fight(rooms::Fight_LocalVS);
  runner.run(10);
  pauseWith(eng::Key::Return);
  EXPECT_FALSE(g().Rpersistent);
  EXPECT_FALSE(soundCalled(Kind::Pause, "music2"));
  stepWatchingMusic(10);
  EXPECT_TRUE(engine().audio().playing(music()));
  pressButton<objResume>();
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  stepWatchingMusic(3);
  EXPECT_FALSE(musicTouched);
  EXPECT_TRUE(engine().audio().playing(music()));
}

TEST_F(PauseTest, ResumeWithNoFightStoredStaysOnThePauseScreen) {
  g().room_behind_pause2 = eng::RoomId::none();
  enter(rooms::PauseMenu);
  pressButton<objResume>();
  // This frame takes the queued release, so neither half of the click may leave the room when no
  // fight is stored.
  runner.step();
  EXPECT_EQ(engine().room(), rooms::PauseMenu);
}

class CreditsTest : public ScreenTest {};

TEST_F(CreditsTest, TextHasItsHeadingAnEmptyLineAndTwentyEightCredits) {
  const std::string& t = creditsText();
  // One heading line, one empty line and 28 credits make 30 line ends. The heading with its two
  // line ends is 16 characters long, so the search below for a further empty line starts at the
  // first credit.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 30);
  EXPECT_EQ(t.rfind("   SPRITES BY:\n\n", 0), 0u);
  EXPECT_EQ(t.back(), '\n');
  EXPECT_EQ(t.find("\n\n", 16), std::string::npos) << "no empty credit line";
}

TEST_F(CreditsTest, ScrollsUpHalfAPixelAndWrapsFromAboveToBelow) {
  enter(rooms::Credits);
  objCreditsScrolling& text = only<objCreditsScrolling>();
  EXPECT_EQ(text.x, 220);
  EXPECT_EQ(text.y, 510);
  struct Case {
    double before, after;
  };
  // The move comes first and the wrap looks at the result: -59.5 becomes -60 and stays, while -60
  // becomes -60.5 and -59.9 becomes -60.4, both beyond -60 and therefore sent to 510.
  const Case cases[] = {{510, 509.5}, {0, -0.5}, {-59.5, -60}, {-60, 510}, {-59.9, 510}};
  for (const Case& c : cases) {
    text.y = c.before;
    runner.step();
    EXPECT_DOUBLE_EQ(text.y, c.after) << "from " << c.before;
  }
  text.y = 100;
  runner.step();
  // Without this flag the checks inside the loop would pass by never running when the text is not
  // drawn.
  bool drawn = false;
  for (const eng::DrawCmd& cmd : engine().display().room.cmds)
    if (const auto* t = std::get_if<eng::TextCmd>(&cmd); t && t->text == creditsText()) {
      drawn = true;
      EXPECT_EQ(t->x, 220);
      EXPECT_EQ(t->y, 99.5);
      EXPECT_EQ(t->color, eng::kWhite);
      EXPECT_EQ(t->font, engine().fonts().find("font0"));
    }
  EXPECT_TRUE(drawn);
}

TEST_F(CreditsTest, ExitReturnsToTheMainMenuWithAClick) {
  enter(rooms::Credits);
  const objCreditsExit& exit = only<objCreditsExit>();
  pointAt(exit.x, exit.y);
  press();
  EXPECT_EQ(soundStarts("soundSelect"), 1);
  EXPECT_EQ(engine().room(), rooms::MainMenu);
}

class LinksAndAdsTest : public ScreenTest {};

TEST_F(LinksAndAdsTest, LinkButtonsOpenTheirAddressesSilently) {
  ASSERT_EQ(engine().room(), rooms::MainMenu);
  struct Case {
    const eng::Instance* button;
    std::string_view address;
  };
  const Case cases[] = {{&only<objTwitch>(), settings::kStreamPageAddress},
                        {&only<objTwitter>(), settings::kPostsPageAddress},
                        {&only<objInstagram>(), settings::kPhotosPageAddress}};
  std::size_t opened = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(eng::UrlOpener::acceptable(c.address)) << c.address;
    pointAt(c.button->x, c.button->y);
    press();
    // The expected count grows with each press: 1, 2, 3. It has to be an ASSERT, because back() on
    // an empty list is undefined.
    ASSERT_EQ(engine().urls().opened().size(), ++opened);
    EXPECT_EQ(engine().urls().opened().back(), c.address);
    EXPECT_TRUE(engine().audio().calls().empty()) << "no sound at all";
    release();
    EXPECT_EQ(engine().urls().opened().size(), opened) << "the release opens nothing";
  }
  EXPECT_EQ(engine().room(), rooms::MainMenu);
}

TEST_F(LinksAndAdsTest, MainMenuRequesterLoadsAnInterstitialAndItsReportClearsTheMark) {
  ASSERT_EQ(engine().room(), rooms::MainMenu);
  // The mark means that a load was asked for and not yet reported; it is up before the
  // advertisement is there and goes down when loaded() becomes true.
  EXPECT_TRUE(g().interCargado);
  EXPECT_EQ(g().interID, settings::kInterstitialUnitId);
  EXPECT_TRUE(engine().ads().initialised());
  runner.step();  // the service reports the load
  EXPECT_FALSE(g().interCargado);
  EXPECT_TRUE(engine().ads().loaded());
}

TEST_F(LinksAndAdsTest, OnlyAnInterstitialLoadReportClearsTheMark) {
  struct Case {
    std::string type;
    bool cleared;
  };
  // The type is matched letter by letter: "intersitial_load" clears the mark and
  // "interstitial_load" leaves it up. The empty case sends a report with no type entry at all.
  const Case cases[] = {{"intersitial_load", true}, {"interstitial_load", false}, {"", false}, {"banner", false}};
  obj_inter& inter = only<obj_inter>();
  for (const Case& c : cases) {
    g().interCargado = true;
    eng::AsyncReport r;
    if (!c.type.empty()) r.values["type"] = c.type;
    inter.onAsync(r);
    EXPECT_EQ(g().interCargado, !c.cleared) << "type \"" << c.type << "\"";
  }
}

TEST_F(LinksAndAdsTest, TheFirstSimpleMatchEndsWithAnAdvertisement) {
  runner.step();  // loaded in the main menu
  g().player1Character = FighterNumber(0);
  g().player2Character = FighterNumber(24);
  engine().setRoomKept(rooms::Fight_LocalVS, false);
  enter(rooms::Fight_LocalVS);
  armEndOfFight(engine());
  runner.run(kEndOfFightFrames);
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
  EXPECT_EQ(engine().ads().shows(), 1);
  EXPECT_TRUE(engine().ads().showing());
}

TEST_F(LinksAndAdsTest, APlayerReachesTheFightWithTheMouseAlone) {
  // Main menu, simple match, stage 2, two faces: into the fight on that stage.
  const objSimpleMatch& start = only<objSimpleMatch>();
  click(start.x, start.y);
  ASSERT_EQ(engine().room(), rooms::Character_Select_LocalVS);
  for (int k = 0; k < 2; ++k) {
    const objMapRight& right = only<objMapRight>();
    click(right.x, right.y);
  }
  EXPECT_EQ(g().imapa, 2);
  runner.run(kSelectLockFrames);  // every release starts the cursor's lock, the arrows' too
  clickFace(3);
  runner.run(kSelectLockFrames);
  clickFace(9);
  runner.step();
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  EXPECT_EQ(g().player1Character->value(), 3);
  // Face 9 carries the numbers 12 and 37. The second pick takes the opponent's one, hence 37,
  // while the first pick took player one's number from face 3.
  EXPECT_EQ(g().player2Character->value(), 37);
  EXPECT_EQ(engine().roomBackground(rooms::Fight_LocalVS), g().mapas[2]);
  EXPECT_NE(playerOne(engine()), nullptr);
  EXPECT_NE(opponent(engine()), nullptr);
  EXPECT_EQ(engine().virtualKeys().size(), 12u);
}

}  // namespace
}  // namespace duel::screen_testing
