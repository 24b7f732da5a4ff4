/*
 * Plays the two character selection screens by mouse, key and gamepad, and checks the picks, the
 * sounds and the room they lead to. A simple match takes two picks with a lock between them, so
 * its tests click, wait and click again, while a tournament leaves after one. Results are read
 * from the shared match globals, the cursors' own fields and the engine's current room.
 */
#include <gtest/gtest.h>

#include "tests/shell/screen_fixture.h"

namespace duel::screen_testing {
namespace {

// What one face gives: player one's number at the first pick and the opponent's at the second. In
// {0, 1, 25}, face 0 makes player one number 1 or the opponent number 25.
struct ExpectedFace {
  int face;
  int playerOne;
  int opponent;
};

// The faces as the screens must give them, written out independently of the game's own table.
constexpr ExpectedFace kSimpleMatch[] = {
    {0, 1, 25},  {1, 0, 24},  {2, 2, 30},   {3, 3, 29},   {4, 4, 26},   {5, 5, 31},
    {6, 6, 32},  {7, 7, 27},  {8, 4, 26},   {9, 12, 37},  {10, 9, 34},  {11, 10, 35},
    {12, 11, 36}, {13, 15, 28}, {14, 13, 38}, {15, 8, 33}, {16, 14, 39},
};
// One face shorter than the simple match, where faces 4 and 8 both give 4 and 26. Later faces
// therefore shift: 8 and 33 belong to face 8 here but to face 15 there.
constexpr ExpectedFace kTournament[] = {
    {0, 1, 25},  {1, 0, 24},  {2, 2, 30},   {3, 3, 29},   {4, 4, 26},   {5, 5, 31},  {6, 6, 32},   {7, 7, 27},
    {8, 8, 33},  {9, 12, 37}, {10, 9, 34},  {11, 10, 35}, {12, 11, 36}, {13, 15, 28}, {14, 13, 38}, {15, 14, 39},
};

// A test that makes a second pick calls waitOutLock after the first, because a release during the
// lock is ignored.
class SelectionTest : public ScreenTest {
 protected:
  objSelect1& cursor() { return only<objSelect1>(); }
  void waitOutLock() { runner.run(kSelectLockFrames); }
};

TEST_F(SelectionTest, EveryFaceOfTheSimpleMatchGivesItsTwoNumbers) {
  ASSERT_EQ(std::size(kSimpleMatch), faceTable(SelectionKind::SimpleMatch).size());
  for (const ExpectedFace& f : kSimpleMatch) {
    SCOPED_TRACE("face " + std::to_string(f.face));
    enter(rooms::Character_Select_LocalVS);
    ASSERT_EQ(engine().room(), rooms::Character_Select_LocalVS);
    clickFace(f.face);
    ASSERT_TRUE(g().player1Character.has_value());
    EXPECT_EQ(g().player1Character->value(), f.playerOne);
    EXPECT_TRUE(cursor().alreadySelect);
    EXPECT_FALSE(cursor().alreadySelect2);
    waitOutLock();
    clickFace(f.face);
    ASSERT_TRUE(g().player2Character.has_value());
    EXPECT_EQ(g().player2Character->value(), f.opponent);
    runner.step();  // the controller sees both picks and leaves at the end of the frame
    EXPECT_EQ(engine().room(), rooms::Fight_LocalVS);
  }
}

TEST_F(SelectionTest, EveryFaceOfTheTournamentGivesItsNumberAndTheFirstPickStartsTheFight) {
  ASSERT_EQ(std::size(kTournament), faceTable(SelectionKind::Tournament).size());
  for (const ExpectedFace& f : kTournament) {
    SCOPED_TRACE("face " + std::to_string(f.face));
    // Wrong values to start from, so that the 100 and 0 checked below can only come from entering
    // the screen.
    g().hp = 30;
    g().i = 9;
    enter(rooms::Character_Select_Tournament);
    EXPECT_EQ(g().hp, 100);
    EXPECT_EQ(g().i, 0);
    EXPECT_EQ(g().room_behind_pause2, rooms::Fight_Tournament);
    // Relies on the engine listing the face objects in face order, so that index 8 is face 8.
    const objCharacters* face = engine().all<objCharacters>()[static_cast<std::size_t>(f.face)];
    ASSERT_TRUE(face->Character2.has_value());
    EXPECT_EQ(face->Character2->value(), f.opponent);
    clickFace(f.face);
    ASSERT_TRUE(g().player1Character.has_value());
    EXPECT_EQ(g().player1Character->value(), f.playerOne);
    runner.step();
    EXPECT_EQ(engine().room(), rooms::Fight_Tournament);
  }
}

TEST_F(SelectionTest, ScreenStartsWithNoPicksAndRoundOne) {
  g().player1Character = FighterNumber(3);
  g().player2Character = FighterNumber(30);
  g().round1 = 0;
  enter(rooms::Character_Select_LocalVS);
  EXPECT_FALSE(g().player1Character.has_value());
  EXPECT_FALSE(g().player2Character.has_value());
  EXPECT_EQ(g().round1, 1);
  EXPECT_EQ(g().room_behind_pause2, rooms::Fight_LocalVS);
}

TEST_F(SelectionTest, OneReleaseMakesOnlyPlayerOnesPick) {
  enter(rooms::Character_Select_LocalVS);
  clickFace(3);
  EXPECT_TRUE(cursor().alreadySelect);
  EXPECT_FALSE(cursor().alreadySelect2);
  runner.run(3);
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
}

TEST_F(SelectionTest, AReleaseInsideTheLockDoesNothing) {
  enter(rooms::Character_Select_LocalVS);
  clickFace(0);  // the pick's release starts the lock
  const Point p = facePosition(SelectionKind::SimpleMatch, 5);
  pointAt(p.x, p.y);
  press();
  runner.run(42);  // the lock lasts 1.5 seconds
  release();  // the 44th frame after the pick: still locked
  EXPECT_FALSE(cursor().alreadySelect2);
  EXPECT_FALSE(cursor().canSelect);
  // The ignored release must not have started the lock again, or the one below, two frames later,
  // would be ignored too.
  press();
  release();  // the 46th: the lock has run out
  EXPECT_TRUE(cursor().alreadySelect2);
  EXPECT_EQ(g().player2Character->value(), 31);
}

TEST_F(SelectionTest, AReleaseOffTheFacesPicksNothingButStillLocks) {
  enter(rooms::Character_Select_LocalVS);
  click(320, 20);
  EXPECT_FALSE(cursor().alreadySelect);
  EXPECT_FALSE(cursor().canSelect);
  clickFace(2);
  EXPECT_FALSE(cursor().alreadySelect) << "the lock from the empty release holds";
  waitOutLock();
  clickFace(2);
  EXPECT_TRUE(cursor().alreadySelect);
}

TEST_F(SelectionTest, BackTakesThePickBackEveryFrameItIsHeldAndKeepsTheNumber) {
  enter(rooms::Character_Select_LocalVS);
  clickFace(6);
  ASSERT_TRUE(cursor().alreadySelect);
  const objBack& back = only<objBack>();
  pointAt(back.x, back.y);
  press();
  EXPECT_FALSE(cursor().alreadySelect);
  EXPECT_EQ(soundStarts("soundSelect"), 1);
  for (int k = 0; k < 3; ++k) {
    // The flag is set again by hand before each frame, so finding it false shows that the held
    // button cleared it in that very frame. The sound count covers one frame, which is why it
    // stays at 1.
    cursor().alreadySelect = true;
    runner.step();
    EXPECT_FALSE(cursor().alreadySelect);
    EXPECT_EQ(soundStarts("soundSelect"), 1) << "the click plays in every frame it is held";
  }
  release();
  // Only the flag is undone: the number 6 from face 6 stays in the globals.
  EXPECT_EQ(g().player1Character->value(), 6);
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
}

TEST_F(SelectionTest, ExitHeldReturnsToTheMainMenu) {
  for (eng::RoomId screen : {rooms::Character_Select_LocalVS, rooms::Character_Select_Tournament}) {
    enter(screen);
    const objExit& exit = only<objExit>();
    pointAt(exit.x, exit.y);
    press();
    EXPECT_EQ(soundStarts("soundSelect"), 1);
    // The room has changed before the button comes up, so the press alone is enough. The release
    // below leaves the button up for the next screen's turn.
    EXPECT_EQ(engine().room(), rooms::MainMenu);
    release();
  }
}

TEST_F(SelectionTest, StageArrowsStopAtBothEndsAndStillClick) {
  struct Case {
    int start;
    bool right;
    int expected;
  };
  // Stages run from 0 to 6. Left from 0 and right from 6 stay put, while 3 goes left to 2 and 5
  // goes right to 6.
  const Case cases[] = {{0, false, 0}, {0, true, 1}, {3, false, 2}, {5, true, 6}, {6, true, 6}, {6, false, 5}};
  enter(rooms::Character_Select_LocalVS);
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + (c.right ? " right" : " left"));
    g().imapa = c.start;
    // The arrows are of different types, so one is cast to their common base; without it the
    // conditional expression would have no single type.
    const eng::Instance& arrow =
        c.right ? static_cast<const eng::Instance&>(only<objMapRight>()) : only<objMapLeft>();
    pointAt(arrow.x, arrow.y);
    press();
    EXPECT_EQ(g().imapa, c.expected);
    EXPECT_EQ(soundStarts("soundSelect"), 1);
    release();
    EXPECT_EQ(g().imapa, c.expected) << "a press acts once";
  }
}

TEST_F(SelectionTest, ControllerShowsTheStageAndGivesItToTheFightRoom) {
  enter(rooms::Character_Select_LocalVS);
  // One frame must carry stage 4 to two rooms: its small picture to this screen and its full one
  // to the simple match's fight room. The tournament's fight room is left alone.
  g().imapa = 4;
  runner.step();
  ASSERT_EQ(g().mapas.size(), 7u);
  EXPECT_EQ(engine().roomBackground(rooms::Character_Select_LocalVS), g().miniMapas[4]);
  EXPECT_EQ(engine().roomBackground(rooms::Fight_LocalVS), g().mapas[4]);
  EXPECT_NE(engine().roomBackground(rooms::Fight_Tournament), g().mapas[4]);
}

TEST_F(SelectionTest, TheFightRoomIsEnteredWithItsKeptMarkCleared) {
  // A fight left through an opponent's pause: kept and stored, Rpersistent untouched.
  g().player1Character = FighterNumber(0);
  g().player2Character = FighterNumber(24);
  enter(rooms::Fight_LocalVS);
  // These frames move the intro count past 0, so the stored fight can be told from a fresh one
  // below.
  runner.run(5);
  runner.keyDown(eng::Key::Return);
  runner.step();
  runner.keyUp(eng::Key::Return);
  ASSERT_EQ(engine().room(), rooms::PauseMenu);
  ASSERT_TRUE(engine().roomStored(rooms::Fight_LocalVS));
  ASSERT_FALSE(g().Rpersistent);

  enter(rooms::Character_Select_LocalVS);
  clickFace(1);
  waitOutLock();
  clickFace(2);
  runner.step();
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  EXPECT_EQ(only<objCamara>().introCount, 0) << "a fresh fight, not the stored one";
  runner.step();
  EXPECT_EQ(only<objCamara>().introCount, 1);
  EXPECT_EQ(playerOne(engine())->hp, 100);
}

TEST_F(SelectionTest, WithNoGamepadTheSecondCursorWritesTheSameNumberAtTheSecondPick) {
  enter(rooms::Character_Select_LocalVS);
  clickFace(0);
  waitOutLock();
  const Point p = facePosition(SelectionKind::SimpleMatch, 12);
  pointAt(p.x, p.y);
  press();
  // Cleared between press and release, so the number found afterwards was written in the release's
  // frame. Face 12 gives opponent 36.
  g().player2Character.reset();
  button(false);
  // The second cursor steps after player one's: its write is the one that stands.
  only<objSelect1>().alreadySelect2 = false;
  runner.step();
  EXPECT_EQ(g().player2Character->value(), 36);
  EXPECT_EQ(only<objSelect2>().selected, only<objSelect1>().selected2);
}

TEST_F(SelectionTest, SecondCursorOnAGamepadStaysPutUntilPlayerOnePicks) {
  runner.padConnect(1);
  enter(rooms::Character_Select_LocalVS);
  // Before the pick it stands on the face it was placed on: the last one.
  const Point first = facePosition(SelectionKind::SimpleMatch, 0);
  // The pointer is over face 0, whose opponent number is 24, yet the select below gives 39, that
  // of face 16: the cursor does not follow the pointer before player one has picked.
  pointAt(first.x, first.y);
  runner.padButton(1, eng::PadButton::A, true);
  runner.step();
  runner.padButton(1, eng::PadButton::A, false);
  ASSERT_TRUE(g().player2Character.has_value());
  EXPECT_EQ(g().player2Character->value(), 39);

  clickFace(2);  // player one's pick; the mouse release is not the second cursor's select now
  EXPECT_EQ(g().player2Character->value(), 39);
  const Point p = facePosition(SelectionKind::SimpleMatch, 5);
  pointAt(p.x, p.y);
  // Player one has picked, so the cursor now follows the pointer and the same button gives face
  // 5's number, 31.
  runner.padButton(1, eng::PadButton::A, true);
  runner.step();
  EXPECT_EQ(g().player2Character->value(), 31);
  EXPECT_FALSE(only<objSelect1>().alreadySelect2) << "the second cursor does not end the screen";
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
}

TEST_F(SelectionTest, SecondCursorSelectNeedsThePointerOverAFace) {
  runner.padConnect(1);
  enter(rooms::Character_Select_LocalVS);
  // No face lies at this point. In the test above the same button worked before player one's pick
  // because the pointer was over a face, even though another one was selected.
  pointAt(320, 20);
  runner.padButton(1, eng::PadButton::A, true);
  runner.step();
  EXPECT_FALSE(g().player2Character.has_value());
}

TEST_F(SelectionTest, F1GoesToTheNextRoom) {
  enter(rooms::Character_Select_LocalVS);
  runner.keyDown(eng::Key::F1);
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Character_Select_Tournament);
}

TEST_F(SelectionTest, GamepadLabelsShowForSlotsFourAndFive) {
  enter(rooms::Character_Select_LocalVS);
  // Collects the texts drawn in the room by the latest frame, so a step must come between
  // connecting a pad and looking for its label.
  auto texts = [&] {
    std::vector<std::string> out;
    for (const eng::DrawCmd& c : engine().display().room.cmds)
      if (const auto* t = std::get_if<eng::TextCmd>(&c)) out.push_back(t->text);
    return out;
  };
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  runner.step();
  EXPECT_FALSE(has(texts(), "Gamepad 4"));
  runner.padConnect(5);
  runner.step();
  EXPECT_FALSE(has(texts(), "Gamepad 4"));
  EXPECT_TRUE(has(texts(), "Gamepad 5"));
  runner.padConnect(4);
  runner.step();
  EXPECT_TRUE(has(texts(), "Gamepad 4"));
}

}  // namespace
}  // namespace duel::screen_testing
