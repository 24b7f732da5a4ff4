/*
 * Checks player one's pose tables in two ways. First, expectedEntry rebuilds the entry for a
 * character number, form and action code, and the table tests compare it with poseEntry for the
 * whole roster. Then the PoseSelection fixture sets form, action and opponent position on a live
 * fighter, calls selectPose directly and reads back sprite, image speed, xscale and image. The
 * fighter is kept between calls for the same character, so what an earlier call wrote is the
 * starting state of the next, and several tests depend on that order.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/fighters.h"
#include "platform/json.h"
#include "player_one/poses.h"
#include "tests/player_one/fixture.h"

namespace duel::testing {
namespace {

using player_one::kRoster;
using player_one::Mirror;
using player_one::PoseEntry;
using player_one::poseEntry;
using namespace fighter_numbers;

// Player one's three pose tables, written out cell by cell apart from the way the code lays them out.
std::optional<PoseEntry> expectedEntry(int n, int form, int code) {
  // Indexed by character number, so n must lie in 0 to 15. The same index is used for kTag1,
  // groupA and every n == test below.
  static const char* const kTag0[16] = {"Fighter1Form0", "Fighter2Form0", "QuenlarIxa", "Dashel",   "TorvikIxa",
                                        "Selwyk",        "Orbec",         "Lucrane",    "RamselOrn4", "Karthul",
                                        "Imvara",        "RamselTez",     "Nerith",     "Gullan",   "Wendrel",
                                        "Pyndor"};
  // A null marks a character with a single table. The seven names that are set (0, 1, 4, 7, 11,
  // 12, 15) are the same numbers that have their own case under code 32, so the two lists have to
  // change together.
  static const char* const kTag1[16] = {"Fighter1Form1", "Fighter2Form1", nullptr,     nullptr, "TorvikIxa2",
                                        nullptr,         nullptr,         "GLucrane",  nullptr, nullptr,
                                        nullptr,         "RamselWix",     "NerithUlm", nullptr, nullptr,
                                        "PyndorIxa"};
  const std::set<int> groupA = {0, 8, 9, 10, 13, 14};
  const bool a = groupA.count(n) > 0;
  // Must come before the next check: a one-form character asked for form 1 drops to form 0 here
  // and so still gets entries for codes 24 and 32, while a two-form character in form 1 gets none.
  // It also keeps a null tag from reaching the std::string below.
  if (!kTag1[n]) form = 0;
  if (form == 1 && (code == 24 || code == 32)) return std::nullopt;
  const std::string tag = form == 1 ? kTag1[n] : kTag0[n];
  // Turns images per second into images per frame at 30 frames a second: ps(10) is 10/30, about
  // 0.333.
  auto ps = [](double k) { return k / 30; };

  PoseEntry e;
  e.mirror = Mirror::Unchanged;
  // Overwrites the speed on each call, so cases that adjust speed or mirror for one character do
  // so after calling it. An empty speed means the entry leaves the fighter's image speed alone.
  auto pose = [&](const std::string& p, std::optional<double> speed) {
    e.sprite = tag + p;
    e.speed = speed;
  };
  switch (code) {
    case 0:
      // Uses the form 0 tag even in form 1, so character 0 in form 1 still gets
      // "Fighter1Form0Entrance". What form 1 changes is the speed, and just for characters 0 and
      // 1.
      e.sprite = std::string(kTag0[n]) + "Entrance";
      if (form == 1 && (n == 0 || n == 1)) e.speed = ps(10);
      e.mirror = Mirror::OpponentFacing;
      break;
    case 1: pose("Idle", ps(10)); e.mirror = Mirror::OpponentFacing; break;
    case 2:
      pose("Left", ps(10));
      // The walk names swap when the opponent is on the right because the fighter is then
      // mirrored: the drawing for "Right", flipped, is the one that shows a move to the left.
      e.spriteOpponentRight = tag + "Right";
      e.mirror = Mirror::OpponentFacing;
      break;
    case 3:
      pose("Right", ps(10));
      e.spriteOpponentRight = tag + "Left";
      e.mirror = Mirror::OpponentFacing;
      break;
    case 4: pose("Up", a ? 1.0 / 6 : ps(5)); e.mirror = Mirror::OpponentFacing; break;
    case 5: pose("Down", a ? 1.0 / 6 : ps(5)); e.mirror = Mirror::OpponentFacing; break;
    case 6: {
      double s = ps(14);
      if (n == 0) s = form == 0 ? ps(12) : 0.4;
      if (n == 1) s = form == 0 ? ps(10) : ps(14);
      if (n == 8) s = ps(12);
      pose("Shoot", s);
      e.mirror = Mirror::OpponentFacing;
      break;
    }
    case 7:
      pose("Special1", ps(10));
      if (n == 3 || n == 5 || n == 6) e.mirror = Mirror::OpponentFacing;
      break;
    case 8:
      pose("Special2", ps(10));
      // The general rule for form 0 comes first and the exceptions overwrite it. Character 7 in
      // form 0 ends at 8/30 and Unchanged, while in form 1 it keeps 10/30 and Unchanged.
      if (form == 0) e.mirror = Mirror::OpponentFacing;
      if (n == 1 && form == 1) e.speed = ps(6);
      if ((n == 7 || n == 15) && form == 0) {
        e.speed = ps(8);
        e.mirror = Mirror::Unchanged;
      }
      break;
    case 9: pose("Special1Hold", n == 0 && form == 1 ? ps(12) : ps(10)); break;
    case 10: {
      double s = ps(10);
      if (n == 0 && form == 1) s = ps(12);
      if (n == 1 && form == 1) s = ps(8);
      pose("Special2Hold", s);
      break;
    }
    case 11: case 12: case 13: case 14: case 15:
      // Codes 11 to 15 give attacks 1 to 5, for example 13 - 10 = 3 for "Combo1Attack3".
      pose("Combo1Attack" + std::to_string(code - 10), ps(10));
      break;
    // The second combo's codes are not in attack order: 16 is attack 4, then 17, 18 and 19 are
    // attacks 1, 2 and 3.
    case 16: pose("Combo2Attack4", ps(10)); break;
    case 17: case 18: case 19: pose("Combo2Attack" + std::to_string(code - 16), ps(10)); break;
    case 20: case 21: {
      const std::set<int> block = {6, 9, 10, 11, 12, 13, 14};
      // Character 15 is kept out of the set because its answer depends on the form: "Block" in
      // form 0, "AirBlock" in form 1.
      pose(block.count(n) || (n == 15 && form == 0) ? "Block" : "AirBlock", ps(10));
      break;
    }
    case 22: case 23: pose("Block", ps(10)); break;
    // Form 1 of a two-form character has already returned above, so this case needs no form test.
    case 24: pose("Charge", a ? ps(10) : ps(14)); break;
    case 25:
      pose("Charge", !a ? ps(14) : (n == 0 || n == 8) ? 0.4 : 7.0 / 15);
      e.mirror = Mirror::ChargeFacing;
      break;
    case 26: pose("Damage1", 0.08); break;
    // Character 1 in form 0 has its own order for codes 27, 28 and 29: Damage2, 4, 5, where the
    // others show Damage4, 3, 2.
    case 27: pose(n == 1 && form == 0 ? "Damage2" : "Damage4", 0.08); break;
    case 28: pose(n == 1 && form == 0 ? "Damage4" : "Damage3", n == 0 && form == 1 ? 0.16 : 0.08); break;
    case 29: pose(n == 1 && form == 0 ? "Damage5" : "Damage2", n == 0 && form == 1 ? 0.16 : 0.08); break;
    case 30: pose("Dead", std::nullopt); break;
    case 31:
      e.sprite = "sTeleport";
      e.speed = a ? 0.16 : 0.08;
      break;
    case 32:
      // Reached with form equal to 0 in every case, since form 1 either collapsed to 0 or returned
      // early. The sprites are therefore written out in full instead of being built from the tag.
      switch (n) {
        case 0: e.sprite = "Fighter1Form0Transform"; e.speed = ps(12); break;
        case 1: e.sprite = "Fighter2Form0Transform"; e.speed = ps(14); break;
        case 4: e.sprite = "TorvikIxaTransform"; e.speed = ps(10); break;
        case 7: e.sprite = "LucraneTransform"; e.speed = ps(10); break;
        case 11: e.sprite = "RamselTezTransform"; e.speed = ps(10); break;
        case 12: e.sprite = "NerithUlmEntrance"; e.speed = ps(10); break;
        case 15: e.sprite = "PyndorTransform"; e.speed = ps(10); break;
        default: e.sprite = ""; e.speed = a ? ps(12) : ps(10); break;
      }
      break;
    case 33: pose("Win", std::nullopt); break;
    // Any code outside 0 to 33, negative ones included, has no entry.
    default: return std::nullopt;
  }
  // Just the two walk codes name a second sprite. Copying the first one elsewhere fills both
  // fields, so whole entries can be compared with a single equality.
  if (e.spriteOpponentRight.empty()) e.spriteOpponentRight = e.sprite;
  return e;
}

std::string describe(const std::optional<PoseEntry>& e) {
  if (!e) return "no entry";
  std::string s = "'" + e->sprite + "'/'" + e->spriteOpponentRight + "' speed ";
  s += e->speed ? eng::JsonObject::number(*e->speed) : "none";
  s += e->mirror == Mirror::OpponentFacing ? " opponent-facing"
       : e->mirror == Mirror::ChargeFacing ? " charge-facing"
                                           : " unchanged";
  return s;
}

TEST(PlayerOnePoseTables, EveryCharacterFormAndCodeFollowsTheThreeTables) {
  // Both forms are asked of every row, one-form characters too, which checks that poseEntry falls
  // back to form 0 for them. EXPECT keeps the loop going, so one run reports every cell that
  // differs.
  for (const player_one::RosterRow& row : kRoster)
    for (int form = 0; form < 2; ++form)
      for (int code = 0; code < kActionCount; ++code) {
        std::optional<PoseEntry> want = expectedEntry(row.number.value(), form, code);
        std::optional<PoseEntry> got = poseEntry(row, form, code);
        EXPECT_EQ(got, want) << row.object << " form " << form << " code " << code << ": got " << describe(got)
                             << ", want " << describe(want);
      }
}

TEST(PlayerOnePoseTables, FractionsAreExact) {
  // Indexing by number relies on kRoster being ordered by character number.
  const player_one::RosterRow& karthul = kRoster[static_cast<std::size_t>(objKarthul1.value())];
  const player_one::RosterRow& gullan = kRoster[static_cast<std::size_t>(objGullan1.value())];
  // EXPECT_EQ compares doubles exactly, without a tolerance. The speed is an optional, so an entry
  // with no speed would fail here and not pass as zero.
  EXPECT_EQ(poseEntry(karthul, 0, 25)->speed, 0.4666666666666667);
  EXPECT_EQ(poseEntry(gullan, 0, 4)->speed, 0.16666666666666666);
  EXPECT_EQ(poseEntry(gullan, 0, 5)->speed, 0.16666666666666666);
  EXPECT_EQ(poseEntry(kRoster[1], 0, 4)->speed, 5.0 / 30);  // group B: per second
  EXPECT_EQ(poseEntry(karthul, 0, 99), std::nullopt);
  EXPECT_EQ(poseEntry(karthul, 0, -1), std::nullopt);
}

TEST(PlayerOnePoseTables, EverySpriteTheTablesNameIsInTheArt) {
  eng::Sprites sprites;
  art::installFighterArt(sprites);
  for (const player_one::RosterRow& row : kRoster)
    for (const std::string& name : player_one::poseSprites(row)) EXPECT_TRUE(sprites.find(name).valid()) << name;
  // Nerith's transformation is its second form's entrance; Fighter2Form0 has a fifth hurt pose.
  const auto nerith = player_one::poseSprites(kRoster[static_cast<std::size_t>(objNerith1.value())]);
  EXPECT_NE(std::find(nerith.begin(), nerith.end(), "NerithUlmEntrance"), nerith.end());
  const auto fighter2 = player_one::poseSprites(kRoster[1]);
  EXPECT_NE(std::find(fighter2.begin(), fighter2.end(), "Fighter2Form0Damage5"), fighter2.end());
}

// The pose selection on a fighter: what it writes and what it leaves.
class PoseSelection : public PlayerOneTest {
 protected:
  // Character n at x 700 with the opponent at `foeX`, showing `code` in `form`.
  PlayerOneCharacter& show(FighterNumber n, int form, int code, double foeX) {
    // Sets form and action directly and calls selectPose once without stepping the engine, so no
    // state code runs in between. The returned reference is good until a different character is
    // asked for, which destroys this fighter.
    PlayerOneCharacter& f = fighter(n);
    foeAt(foeX);
    f.form = form;
    f.action = static_cast<Action>(code);
    f.selectPose();
    return f;
  }
  PlayerOneCharacter& fighter(FighterNumber n) {
    // Reuses the fighter while the roster row is the same one, so xscale, image and image speed
    // carry over from call to call. The tests of entries that leave values alone need this.
    if (!f_ || &f_->row() != player_one::rosterRow(n)) {
      if (f_) f_->destroy();
      f_ = &make(n, 700, 679);
    }
    return *f_;
  }
  void foeAt(double x) {
    if (!foe_) foe_ = &makeFoe(x);
    foe_->x = x;
  }
  // Both start null for each test, because the framework builds a new fixture object every time;
  // the first call to show creates them.
  PlayerOneCharacter* f_ = nullptr;
  objTestFoe* foe_ = nullptr;
};

TEST_F(PoseSelection, TheTwoWorkedLookups) {
  PlayerOneCharacter& k = show(objKarthul1, 0, 25, 500);
  EXPECT_EQ(spriteName(k), "KarthulCharge");
  EXPECT_EQ(k.imageSpeed, 7.0 / 15);
  // With the fighter at x 700, an opponent at 500 gives xscale 1 and one at 900 gives -1.
  EXPECT_EQ(k.xscale, 1);

  PlayerOneCharacter& l = show(objLucrane1, 1, 2, 900);
  EXPECT_EQ(spriteName(l), "GLucraneRight");
  EXPECT_EQ(l.imageSpeed, 10.0 / 30);
  EXPECT_EQ(l.xscale, -1);
}

TEST_F(PoseSelection, WalkingShowsTheWalkTowardOrAwayFromTheOpponent) {
  struct Case {
    int code;
    double foeX;
    std::string_view sprite;
    double scale;
  };
  const Case cases[] = {
      {2, 500, "Fighter1Form0Left", 1},  {2, 900, "Fighter1Form0Right", -1}, {2, 700, "Fighter1Form0Left", 1},
      {3, 500, "Fighter1Form0Right", 1}, {3, 900, "Fighter1Form0Left", -1},  {3, 700, "Fighter1Form0Right", 1},
  };
  for (const Case& c : cases) {
    PlayerOneCharacter& f = fighter(objPlayer1Fighter1);
    // Starts from the opposite side, so the check on xscale can pass only if selectPose wrote it.
    f.xscale = -c.scale;
    show(objPlayer1Fighter1, 0, c.code, c.foeX);
    EXPECT_EQ(spriteName(f), c.sprite) << c.code << " at " << c.foeX;
    EXPECT_EQ(f.xscale, c.scale) << c.code << " at " << c.foeX;
  }
}

TEST_F(PoseSelection, AtEqualXOpponentFacingGivesOneAndChargeFacingMinusOne) {
  struct Case {
    FighterNumber n;
    int code;
    double scale;
  };
  // Equal x is where the two facing rules part: code 25 is the charge-facing entry and yields -1,
  // the opponent-facing ones yield 1.
  const Case cases[] = {
      {objPlayer1Fighter1, 0, 1}, {objPlayer1Fighter1, 1, 1}, {objPlayer1Fighter1, 4, 1},
      {objPlayer1Fighter1, 5, 1}, {objPlayer1Fighter1, 6, 1}, {objDashel1, 7, 1},
      {objPlayer1Fighter1, 8, 1}, {objPlayer1Fighter1, 25, -1}, {objKarthul1, 25, -1},
  };
  for (const Case& c : cases) {
    PlayerOneCharacter& f = fighter(c.n);
    f.xscale = -c.scale;
    show(c.n, 0, c.code, 700);
    EXPECT_EQ(f.xscale, c.scale) << f.row().object << " code " << c.code;
  }
}

TEST_F(PoseSelection, UnchangedEntriesKeepTheOldSideUntilAFacingEntry) {
  PlayerOneCharacter& f = show(objPlayer1Fighter1, 0, 1, 900);
  ASSERT_EQ(f.xscale, -1);
  // The opponent passes to the left during a ground hit, a hurt pose, a hold, a block.
  for (int code : {11, 17, 22, 26, 9, 7}) {
    // The opponent now stands at 500, where a facing entry would give 1, so a remaining -1 shows
    // that nothing was written.
    show(objPlayer1Fighter1, 0, code, 500);
    EXPECT_EQ(f.xscale, -1) << code;
  }
  show(objPlayer1Fighter1, 0, 5, 500);
  EXPECT_EQ(f.xscale, 1);
  // Special 2 turns every frame in form 0, except Lucrane and Pyndor; never in form 1.
  show(objPlayer1Fighter1, 0, 8, 900);
  EXPECT_EQ(f.xscale, -1);
  // Form 0 would turn to 1 with the opponent at 500; form 1 leaves the -1 from the call before.
  show(objPlayer1Fighter1, 1, 8, 500);
  EXPECT_EQ(f.xscale, -1);
  for (FighterNumber n : {objLucrane1, objPyndor1}) {
    PlayerOneCharacter& g = show(n, 0, 1, 900);
    show(n, 0, 8, 500);
    EXPECT_EQ(g.xscale, -1) << g.row().object;
    EXPECT_EQ(g.imageSpeed, 8.0 / 30) << g.row().object;
  }
}

TEST_F(PoseSelection, NeverWritesTheImageAndReplacesTheStatesSpeedWhereItGivesOne) {
  PlayerOneCharacter& f = fighter(objPlayer1Fighter1);
  f.setImage(2.5);
  f.imageSpeed = 0.9;
  show(objPlayer1Fighter1, 0, 1, 500);
  EXPECT_EQ(f.image(), 2.5);
  EXPECT_EQ(f.imageSpeed, 10.0 / 30);
  // Entrance, dead and win play at the state's speed.
  for (int code : {0, 30, 33}) {
    // Set again on each pass so that every code is tested against a value no table entry holds.
    f.imageSpeed = 0.9;
    show(objPlayer1Fighter1, 0, code, 500);
    EXPECT_EQ(f.imageSpeed, 0.9) << code;
    EXPECT_EQ(f.image(), 2.5);
  }
  // Except the entrance in form 1 of the first two characters.
  f.imageSpeed = 0.9;
  show(objPlayer1Fighter1, 1, 0, 500);
  EXPECT_EQ(spriteName(f), "Fighter1Form0Entrance");
  EXPECT_EQ(f.imageSpeed, 10.0 / 30);
}

TEST_F(PoseSelection, CodesWithoutAnEntryInFormOneChangeNothing) {
  for (FighterNumber n : {objPlayer1Fighter1, objNerith1, objPyndor1}) {
    for (int code : {24, 32}) {
      PlayerOneCharacter& f = fighter(n);
      // Values that no entry would produce together, set before the call. An opponent at 500 would
      // also turn xscale to 1 if any facing rule ran.
      f.setSprite(sprite("sTeleport"));
      f.imageSpeed = 0.123;
      f.xscale = -1;
      f.setImage(1.5);
      show(n, 1, code, 500);
      EXPECT_EQ(spriteName(f), "sTeleport") << f.row().object << " " << code;
      EXPECT_EQ(f.imageSpeed, 0.123);
      EXPECT_EQ(f.xscale, -1);
      EXPECT_EQ(f.image(), 1.5);
    }
  }
}

TEST_F(PoseSelection, TheFrameATransformationCompletesShowsTheFormZeroSprite) {
  PlayerOneCharacter& f = show(objPlayer1Fighter1, 0, 32, 500);
  ASSERT_EQ(spriteName(f), "Fighter1Form0Transform");
  f.imageSpeed = 0;  // what a state might set
  // Form 1 has no entry for code 32, so the sprite, the speed of 0 and xscale all stay as they
  // were, even though the opponent has changed sides.
  show(objPlayer1Fighter1, 1, 32, 900);
  EXPECT_EQ(spriteName(f), "Fighter1Form0Transform");
  EXPECT_EQ(f.imageSpeed, 0);
  EXPECT_EQ(f.xscale, 1);
  show(objPlayer1Fighter1, 1, 1, 900);
  EXPECT_EQ(spriteName(f), "Fighter1Form1Idle");

  PlayerOneCharacter& n = show(objNerith1, 0, 32, 500);
  EXPECT_EQ(spriteName(n), "NerithUlmEntrance");
  // The names cross over: Nerith's transformation in form 0 shows "NerithUlmEntrance", while its
  // entrance in form 1 shows "NerithEntrance".
  show(objNerith1, 1, 0, 500);
  EXPECT_EQ(spriteName(n), "NerithEntrance");
}

TEST_F(PoseSelection, TheCurrentFormDecidesWhateverSetIt) {
  // A transformed fighter dying in the air is set back to form 0.
  PlayerOneCharacter& f2 = show(objPlayer1Fighter2, 1, 29, 500);
  EXPECT_EQ(spriteName(f2), "Fighter2Form1Damage2");
  // Same action code, only the form differs, so the change from Damage2 to Damage5 comes from
  // reading the form at each call.
  show(objPlayer1Fighter2, 0, 29, 500);
  EXPECT_EQ(spriteName(f2), "Fighter2Form0Damage5");
  show(objPlayer1Fighter2, 0, 27, 500);
  EXPECT_EQ(spriteName(f2), "Fighter2Form0Damage2");
  show(objPlayer1Fighter2, 0, 28, 500);
  EXPECT_EQ(spriteName(f2), "Fighter2Form0Damage4");

  PlayerOneCharacter& f1 = show(objPlayer1Fighter1, 1, 29, 500);
  EXPECT_EQ(f1.imageSpeed, 0.16);
  show(objPlayer1Fighter1, 0, 29, 500);
  EXPECT_EQ(spriteName(f1), "Fighter1Form0Damage2");
  EXPECT_EQ(f1.imageSpeed, 0.08);

  // A one-form character has one table, whatever form holds.
  PlayerOneCharacter& o = show(objOrbec1, 1, 1, 500);
  EXPECT_EQ(spriteName(o), "OrbecIdle");
}

TEST_F(PoseSelection, PyndorBlocksInTheAirAsItsFormShows) {
  for (int code : {20, 21}) {
    PlayerOneCharacter& p = show(objPyndor1, 0, code, 500);
    EXPECT_EQ(spriteName(p), "PyndorBlock") << code;
    show(objPyndor1, 1, code, 500);
    EXPECT_EQ(spriteName(p), "PyndorIxaAirBlock") << code;
  }
  // Code 23 is the plain block, which does not depend on the air block choice that codes 20 and 21
  // make.
  PlayerOneCharacter& p = show(objPyndor1, 0, 23, 500);
  EXPECT_EQ(spriteName(p), "PyndorBlock");
  EXPECT_EQ(p.imageSpeed, 10.0 / 30);
}

TEST_F(PoseSelection, TeleportAndTheOneFormTransformation) {
  PlayerOneCharacter& f = show(objSelwyk1, 0, 1, 500);
  f.xscale = -1;  // a teleport to the other side shows the streak with the old scale
  show(objSelwyk1, 0, 31, 500);
  EXPECT_EQ(spriteName(f), "sTeleport");
  EXPECT_EQ(f.imageSpeed, 0.08);
  EXPECT_EQ(f.xscale, -1);
  show(objSelwyk1, 0, 32, 500);
  // A one-form character has no transformation sprite, yet the speed is still written: 10/30 for
  // Selwyk and 12/30 for Gullan, who belongs to groupA.
  EXPECT_FALSE(f.sprite().valid());
  EXPECT_EQ(f.imageSpeed, 10.0 / 30);
  PlayerOneCharacter& g = show(objGullan1, 0, 31, 500);
  EXPECT_EQ(g.imageSpeed, 0.16);
  show(objGullan1, 0, 32, 500);
  EXPECT_EQ(g.imageSpeed, 12.0 / 30);
}

}  // namespace
}  // namespace duel::testing
