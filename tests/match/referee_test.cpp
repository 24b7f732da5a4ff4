/*
 * These tests drive the referee, objCamara, through a fight: the intro, the camera view, the
 * knock-out, the flawless sound, the end of the fight and the tournament's progress. Most enter a
 * fight room, skip the intro, set health by hand and step the runner, since the referee reacts
 * only when a frame runs. The order matters, because entering a room sets up the fighters that the
 * tests then change. Simple matches are judged by the fighters' own health, while in a tournament
 * player one's health is the carried g().hp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arena/walls.h"
#include "tests/match/test_fighters.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;

// The intro, and the wait from the last dead or win pose to the end of the fight (five seconds).
constexpr int kIntro = 100;
// Counted in frames after the step that brings the dead pose, so a test needs one step for the
// knock-out and then this many to leave the room.
constexpr int kFightEnd = 150;

TEST_F(FightTest, FreshFightRunsTheIntroForExactlyOneHundredFrames) {
  enterFight(rooms::Fight_LocalVS);
  ASSERT_EQ(engine().room(), rooms::Fight_LocalVS);
  EXPECT_EQ(engine().guiWidth(), 320);
  EXPECT_EQ(engine().guiHeight(), 180);
  // Frame k shows k hundredths of the fade, so it reaches 1.0 on the last intro frame. The round
  // sound may start only on the first frame and the fight sound on none of them.
  for (int k = 1; k <= kIntro; ++k) {
    runner.step();
    SCOPED_TRACE(k);
    EXPECT_EQ(ref().special, CameraMode::Intro);
    EXPECT_EQ(started("soundRoundOne"), k == 1);
    EXPECT_FALSE(started("soundFight"));
    EXPECT_DOUBLE_EQ(ref().transparence(), k / 100.0);
    if (k == 1) {
      // The referee stands midway between the fighters at 700 and 1100. The 480 by 240 view is
      // centred on it: 900 - 240 = 660 and 679 - 120 = 559.
      EXPECT_EQ(ref().x, 900);
      EXPECT_EQ(ref().y, 679);
      const eng::View& v = engine().view();
      EXPECT_EQ(v.x, 660);
      EXPECT_EQ(v.y, 559);
      EXPECT_EQ(v.w, 480);
      EXPECT_EQ(v.h, 240);
    }
  }
  EXPECT_EQ(ref().transparence(), 1.0);
  // Step 101 is the first frame of the fight proper, and the only one here that starts the fight
  // sound.
  runner.step();
  EXPECT_EQ(ref().special, CameraMode::Fight);
  EXPECT_TRUE(started("soundFight"));
  runner.step();
  EXPECT_FALSE(started("soundFight"));
  EXPECT_EQ(ref().special, CameraMode::Fight);
}

TEST_F(FightTest, FightRoomStandsBothFightersOnTheFloor) {
  enterFight(rooms::Fight_LocalVS);
  EXPECT_EQ(hero().x, 700);
  EXPECT_EQ(foe().x, 1100);
  EXPECT_EQ(hero().y, 679);
  EXPECT_EQ(engine().roomWidth(), 1800);
  EXPECT_EQ(engine().roomHeight(), 840);
  EXPECT_EQ(engine().count<objPared>(), 6);  // floor, two side walls of two pieces each, ceiling
  // The floor's top edge lies at y 768.
  bool floorFound = false;
  for (objPared* p : engine().all<objPared>()) {
    eng::Instance::Shape s = p->shape();
    ASSERT_TRUE(s.present);
    if (s.box.top == 768) floorFound = s.box.left <= 0 && s.box.right >= 1800;
  }
  EXPECT_TRUE(floorFound);
}

struct ClampCase {
  const char* name;
  double x1, y1, x2, y2;
  double viewX, viewY;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ViewClamp : public FightTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ViewClamp, HoldsTheViewInsideTheRoom) {
  const ClampCase& c = GetParam();
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  hero().x = c.x1;
  hero().y = c.y1;
  foe().x = c.x2;
  foe().y = c.y2;
  runner.step();
  EXPECT_EQ(engine().view().x, c.viewX);
  EXPECT_EQ(engine().view().y, c.viewY);
  // Only the view is clamped; the referee itself keeps the true midpoint, even close to a wall.
  EXPECT_EQ(ref().x, (c.x1 + c.x2) / 2);
}

// The room is 1800 by 840, so the view's corner may go from 0 to 1320 across and from 0 to 600
// down. In "left" the midpoint 200 would give -40 and is held at 0. In "right" 1725 - 240 = 1485
// becomes 1320, and in "bottom" 800 - 120 = 680 becomes 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewClamp,
    ::testing::Values(ClampCase{"open", 700, 679, 1100, 679, 660, 559}, ClampCase{"left", 100, 679, 300, 679, 0, 559},
                      ClampCase{"top", 700, 60, 1100, 100, 660, 0}, ClampCase{"right", 1700, 679, 1750, 679, 1320, 559},
                      ClampCase{"bottom", 700, 800, 1100, 800, 660, 600}),
    CaseName{});

// In a 400 wide room the right limit, 400 - 480 = -80, lies below the left limit 0, and the right
// limit wins. Centring alone would give 200 - 240 = -40. The height is still large enough for the
// view, so y is the plain 150 - 120 = 30.
TEST(RefereeView, RoomNarrowerThanTheViewEndsAtWidthMinus480) {
  TestFighters fighters;
  eng::HeadlessRunner runner([](eng::Engine& e) {
    eng::RoomDef def;
    def.name = "narrow";
    def.width = 400;
    def.height = 300;
    eng::PlacedInstance ref;
    ref.type = &eng::typeOf<objCamara>();
    def.placed.push_back(ref);
    def.creationCode = [](eng::Engine& en) {
      en.create<objTestHero>(150, 150);
      en.create<objTestFoe>(250, 150);
    };
    e.addRoom(std::move(def));
  });
  runner.step();
  EXPECT_EQ(runner.engine().view().x, -80);
  EXPECT_EQ(runner.engine().view().y, 30);
}

TEST_F(FightTest, CloseUpsFollowTheirFighter) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  const double refX = ref().x;
  ref().special = CameraMode::FollowPlayerOne;
  // The midpoint of the fighters is now 750, so a referee that still followed both of them would
  // move and fail the next check.
  hero().x = 400;
  runner.step();
  EXPECT_EQ(ref().x, refX);  // the referee stays where it is
  EXPECT_EQ(engine().view().x, 400 - 240);
  EXPECT_EQ(engine().view().w, 480);
  ref().special = CameraMode::FollowOpponent;
  runner.step();
  EXPECT_EQ(engine().view().x, 1100 - 240);
}

TEST_F(FightTest, OpponentKnockedOutInASimpleMatch) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  foe().hp = 0;
  runner.step();
  EXPECT_EQ(foe().state, DUEL_STATE(TestState_Dead));
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Win));
  EXPECT_TRUE(ref().player1Won);
  EXPECT_FALSE(ref().player2Won);
  EXPECT_EQ(startedCount("soundPlayer1Wins"), 1);
  // Held in the result: a fighter that leaves its state is put back, and the result sound plays again.
  runner.step();
  EXPECT_FALSE(started("soundPlayer1Wins"));
  // Both fighters are pushed out of their result states to show that the referee checks them again
  // each frame, not just once at the knock-out.
  foe().state = DUEL_STATE(TestState_Other);
  hero().state = DUEL_STATE(TestState_Other);
  runner.step();
  EXPECT_EQ(foe().state, DUEL_STATE(TestState_Dead));
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Win));
  EXPECT_TRUE(started("soundPlayer1Wins"));
}

TEST_F(FightTest, SimpleMatchKnockOutGoesByTheFightersOwnHealth) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  // The carried health must have no say in a simple match, so at zero it ends nothing. The later
  // -3 shows that health below zero counts as down too.
  g().hp = 0;
  runner.step();
  EXPECT_FALSE(ref().player2Won);
  hero().hp = -3;
  runner.step();
  EXPECT_TRUE(ref().player2Won);
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Dead));
  EXPECT_EQ(foe().state, DUEL_STATE(TestState_Win));
}

TEST_F(FightTest, TournamentKnockOutGoesByTheCarriedHealthOnly) {
  enterFight(rooms::Fight_Tournament);
  skipIntro();
  // The reverse of the simple match: the fighter's own zero is ignored and only the carried health
  // decides.
  hero().hp = 0;
  g().hp = 50;
  runner.step();
  EXPECT_FALSE(ref().player2Won);
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Normal));
  g().hp = 0;
  runner.step();
  EXPECT_TRUE(ref().player2Won);
  EXPECT_TRUE(started("soundPlayer2Wins"));
}

// Player one's defeat takes precedence, so only player2Won is set and only the opponent's result
// sound starts.
TEST_F(FightTest, BothDownInOneFrameIsALoss) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  hero().hp = 0;
  foe().hp = 0;
  runner.step();
  EXPECT_TRUE(ref().player2Won);
  EXPECT_FALSE(ref().player1Won);
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Dead));
  EXPECT_EQ(foe().state, DUEL_STATE(TestState_Win));
  EXPECT_TRUE(started("soundPlayer2Wins"));
  EXPECT_FALSE(started("soundPlayer1Wins"));
}

TEST_F(FightTest, WinTurnedIntoALossEndsTheTournament) {
  enterFight(rooms::Fight_Tournament);
  skipIntro();
  foe().hp = 0;
  runner.step();
  EXPECT_TRUE(ref().player1Won);
  // Player one falls one frame after winning. The earlier win flag is not cleared, so both flags
  // are set from here on, and the loss has to decide where the tournament goes.
  g().hp = 0;
  runner.step();
  EXPECT_TRUE(ref().player1Won);
  EXPECT_TRUE(ref().player2Won);
  EXPECT_EQ(hero().state, DUEL_STATE(TestState_Dead));
  // The limit of 200 lies above the 150 frames a fight needs to end, so a fight that never ends
  // fails the room check instead of hanging the test.
  for (int k = 0; k < 200 && engine().room() == rooms::Fight_Tournament; ++k) runner.step();
  EXPECT_EQ(engine().room(), rooms::Character_Select_Tournament);
  EXPECT_EQ(g().i, 0);
}

struct FlawlessCase {
  const char* name;
  double winnerHp;
  bool playerOneWins;
  int flawless;
};

void PrintTo(const FlawlessCase& c, std::ostream* os) { *os << c.name; }

class Flawless : public FightTest, public ::testing::WithParamInterface<FlawlessCase> {};

// The sound must start in the first step that begins with the result sound over. Whether it is
// playing is therefore read before the step, and resultEnded is set only after the check, which
// leaves exactly that one step allowed. The 140 steps stay short of the 150 that would leave the
// room.
TEST_P(Flawless, PlaysOnceAfterTheResultSoundHasEnded) {
  const FlawlessCase& c = GetParam();
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  const char* result = c.playerOneWins ? "soundPlayer1Wins" : "soundPlayer2Wins";
  if (c.playerOneWins) {
    hero().hp = c.winnerHp;
    foe().hp = 0;
  } else {
    foe().hp = c.winnerHp;
    hero().hp = 0;
  }
  runner.step();
  ASSERT_TRUE(started(result));
  int flawless = 0;
  bool resultEnded = false;
  for (int k = 0; k < 140; ++k) {
    bool resultPlaying = soundPlaying(engine(), result);
    runner.step();
    if (started("soundFlawlessVictory")) {
      ++flawless;
      EXPECT_FALSE(resultPlaying) << "flawless began while the result sound played";
      EXPECT_FALSE(resultEnded) << "flawless came late";
    }
    if (!resultPlaying) resultEnded = true;
  }
  EXPECT_EQ(flawless, c.flawless);
}

// The winner must still have the full 100: even 99.5 rules the flawless sound out, and the rule is
// the same for both sides.
INSTANTIATE_TEST_SUITE_P(Cases, Flawless,
                         ::testing::Values(FlawlessCase{"PlayerOneUntouched", 100, true, 1},
                                           FlawlessCase{"PlayerOneHurt", 99.5, true, 0},
                                           FlawlessCase{"OpponentUntouched", 100, false, 1},
                                           FlawlessCase{"OpponentHurt", 40, false, 0}),
                         CaseName{});

TEST_F(FightTest, TournamentFlawlessUsesTheFightersOwnHealth) {
  enterFight(rooms::Fight_Tournament);
  skipIntro();
  g().hp = 60;  // hurt in an earlier fight; this fight untouched
  foe().hp = 0;
  int flawless = 0;
  // Starts are added up over the whole loop, so a sound that played twice would fail as well as
  // one that never came.
  for (int k = 0; k < 140; ++k) {
    runner.step();
    flawless += startedCount("soundFlawlessVictory");
  }
  EXPECT_EQ(flawless, 1);
}

TEST_F(FightTest, FightEndsOneHundredFiftyFramesAfterTheKnockOut) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  foe().hp = 0;
  runner.step();
  // The knock-out step is already done. The room must hold for the next 149 steps and change on
  // the 150th.
  for (int k = 1; k < kFightEnd; ++k) {
    runner.step();
    ASSERT_EQ(engine().room(), rooms::Fight_LocalVS) << k;
  }
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
  EXPECT_FALSE(engine().roomKept(rooms::Fight_LocalVS));
}

TEST_F(FightTest, FighterDyingInTheAirEndsTheFightAfterItLands) {
  enterFight(rooms::Fight_LocalVS);
  skipIntro();
  // The foe stays in the air for a while after losing, so it first goes into Damage2 instead of
  // Dead.
  static_cast<objTestFoe&>(foe()).landIn = 40;
  foe().hp = 0;
  runner.step();
  EXPECT_EQ(foe().action, Action::Damage2);
  int frames = 0;
  // The wait for the end starts at the Dead pose, not at zero health, so the test first runs up to
  // that pose. The limit of 100 keeps a foe that never lands from looping for ever.
  while (foe().action != Action::Dead && frames < 100) {
    runner.step();
    ++frames;
  }
  ASSERT_EQ(foe().action, Action::Dead);
  for (int k = 1; k < kFightEnd; ++k) {
    runner.step();
    ASSERT_EQ(engine().room(), rooms::Fight_LocalVS) << k;
  }
  runner.step();
  EXPECT_EQ(engine().room(), rooms::Character_Select_LocalVS);
}

struct TournamentCase {
  const char* name;
  int position;
  double hp;
  eng::RoomId room;
  int positionAfter;
  std::optional<double> hpAfter;  // the selection screen sets its own
};

void PrintTo(const TournamentCase& c, std::ostream* os) { *os << c.name; }

class TournamentFlow : public FightTest, public ::testing::WithParamInterface<TournamentCase> {};

TEST_P(TournamentFlow, WinMovesOnOrFinishes) {
  const TournamentCase& c = GetParam();
  enterFight(rooms::Fight_Tournament);
  g().i = c.position;
  g().hp = c.hp;
  skipIntro();
  foe().hp = 0;
  // A won fight enters the same room again, so the room number alone cannot show a restart. A
  // different referee id does, together with an intro count back at 0.
  const eng::InstanceId oldReferee = ref().id();
  // This makes 151 steps: the knock-out and the 150 frames after it.
  for (int k = 0; k <= kFightEnd; ++k) runner.step();
  EXPECT_EQ(engine().room(), c.room);
  EXPECT_EQ(g().i, c.positionAfter);
  if (c.hpAfter) {
    EXPECT_EQ(g().hp, *c.hpAfter);
  }
  if (c.room == rooms::Fight_Tournament) {
    ASSERT_NE(referee(engine()), nullptr);
    EXPECT_NE(ref().id(), oldReferee);
    EXPECT_EQ(ref().special, CameraMode::Intro);
    EXPECT_EQ(ref().introCount, 0);
    // Position 13 is the last of the fourteen opponents, the only one for whom the final foe is
    // created.
    EXPECT_EQ(engine().exists<objTestFinalFoe>(), c.positionAfter == 13);
  } else {
    EXPECT_TRUE(soundPlaying(engine(), "music2"));
  }
}

// A win gives back 14 health, capped at 100: 50 becomes 64 and 70 becomes 84, while 90 would be
// 104 and stays at 100. Winning at position 13 finishes the tournament and sets the position back
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TournamentFlow,
    ::testing::Values(TournamentCase{"HealthBackToFull", 0, 90, rooms::Fight_Tournament, 1, 100},
                      TournamentCase{"HealthPartlyBack", 3, 50, rooms::Fight_Tournament, 4, 64},
                      TournamentCase{"FinalOpponentNext", 12, 70, rooms::Fight_Tournament, 13, 84},
                      TournamentCase{"LastWinReturns", 13, 70, rooms::Character_Select_Tournament, 0, std::nullopt}),
    CaseName{});

TEST_F(FightTest, LostTournamentReturnsWithoutMovingOn) {
  enterFight(rooms::Fight_Tournament);
  g().i = 5;
  skipIntro();
  g().hp = 0;
  for (int k = 0; k <= kFightEnd; ++k) runner.step();
  EXPECT_EQ(engine().room(), rooms::Character_Select_Tournament);
  EXPECT_FALSE(soundPlaying(engine(), "music2"));
}

// Thirteen entries forming a set of thirteen expected numbers means that each occurs exactly once.
// The final opponent has to stay last and outside the shuffle, and number 36 is absent from the
// shuffled part. At least two of the eight draws must differ in order.
TEST(TournamentList, ThirteenShuffledThenTheFinalOpponent) {
  const std::set<int> expected = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37};
  std::set<std::vector<int>> orders;
  eng::Random random;
  random.setDeterministic(11);
  for (int draw = 0; draw < 8; ++draw) {
    // Reseeding before each draw is what lets the orders differ, while the fixed setting above
    // keeps the run repeatable.
    random.randomize();
    std::vector<FighterNumber> list = buildTournamentList(random);
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list[13], objIARamselTez);
    std::vector<int> first;
    for (int k = 0; k < 13; ++k) first.push_back(list[static_cast<std::size_t>(k)].value());
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), expected);
    orders.insert(first);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(FightTest, TournamentRoomTakesTheOpponentAtThePosition) {
  // The position and the pick are set before the room change, because the opponent is taken from
  // the list as the room is entered.
  g().i = 13;
  g().player1Character = objPlayer1Fighter1;
  engine().gotoRoom(rooms::Fight_Tournament);
  runner.step();
  EXPECT_EQ(ref().Characters.size(), 14u);
  EXPECT_TRUE(engine().exists<objTestFinalFoe>());
  EXPECT_EQ(g().room_behind_pause2, rooms::Fight_Tournament);
}

// An empty p1 or p2 stands for a fighter that was not picked, and back is the selection screen
// that belongs to the fight room.
struct RefusedCase {
  const char* name;
  eng::RoomId room;
  std::optional<FighterNumber> p1, p2;
  bool unregisterFoe;
  eng::RoomId back;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFighters : public FightTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFighters, FightRoomReturnsToItsSelectionScreen) {
  const RefusedCase& c = GetParam();
  // Clearing the registry from number 16 up leaves valid opponent numbers with no type to create,
  // which is a different failure from a wrong or absent pick.
  if (c.unregisterFoe)
    for (int n = 16; n < FighterNumber::kCount; ++n) fighterRegistry().set(FighterNumber(n), nullptr);
  enterFight(c.room, c.p1, c.p2);
  // The refusal does not take effect within the entering step: the fight room is current for one
  // frame, without fighters or music, and the next step leaves it.
  ASSERT_EQ(engine().room(), c.room);
  EXPECT_FALSE(engine().exists<objPlayer1>());
  EXPECT_FALSE(engine().exists<objPlayer2>());
  EXPECT_FALSE(soundPlaying(engine(), "music2"));
  runner.step();  // the referee copes with no fighters
  EXPECT_EQ(engine().room(), c.back);
}

// The cases cover a pick that is absent, one from the other side's numbers, one beyond the range,
// and one whose type is not registered. Tournament cases give no opponent, since that one comes
// from the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFighters,
    ::testing::Values(
        RefusedCase{"NoPlayerOnePick", rooms::Fight_LocalVS, std::nullopt, objIAFighter1, false,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"NoOpponentPick", rooms::Fight_LocalVS, objPlayer1Fighter1, std::nullopt, false,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"OpponentNumberForPlayerOne", rooms::Fight_LocalVS, objIAFighter1, objIAFighter2, false,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"PlayerOneNumberForTheOpponent", rooms::Fight_LocalVS, objPlayer1Fighter1, objDashel1, false,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"OutOfRange", rooms::Fight_LocalVS, objPlayer1Fighter1, FighterNumber(40), false,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"OpponentTypeMissing", rooms::Fight_LocalVS, objPlayer1Fighter1, objIAFighter1, true,
                    rooms::Character_Select_LocalVS},
        RefusedCase{"TournamentWithoutPick", rooms::Fight_Tournament, std::nullopt, std::nullopt, false,
                    rooms::Character_Select_Tournament},
        RefusedCase{"TournamentOpponentsMissing", rooms::Fight_Tournament, objPlayer1Fighter1, std::nullopt, true,
                    rooms::Character_Select_Tournament}),
    CaseName{});

}  // namespace
}  // namespace duel::testing
