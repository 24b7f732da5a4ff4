/*
 * Checks the player-two fighters' basic moves twice over: first the melee, charge and
 * transformation rows against the computer twins' rows, then the same moves played frame by frame
 * in a fight. A fight test calls fight() first, since the slots are read from the fighter it puts
 * in place, and then start() or enter() to set the scene. runToImage() stops one step short of the
 * frame in which the state sees the wanted image, so the step or key press right after it is the
 * one that decides how the move ends. Changes made to a fighter by hand have to follow start() or
 * enter(), which reset both fighters.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fighter/moves.h"
#include "match/camera.h"
#include "opponents/moves_tables.h"
#include "player_two/moves_tables.h"
#include "player_two/poses.h"
#include "tests/player_two/fixture.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using moves::ChargeRow;
using moves::MeleeRow;
using moves::TransformRow;
using player_two_moves::kPlayerTwoRules;

// The row pointer is dereferenced unchecked, so this may be called only on a state that carries a
// MeleeRow, not on a charge or a transformation.
const MeleeRow& meleeOf(const StateRef& st) { return *st.row<MeleeRow>(); }

// ------------------------------------------------------------------ the tables

// Each row is its twin's with the side's changes; only the rows named here differ in more.
TEST(PlayerTwoMoveTables, EachRowIsItsTwinsWithTheSidesChanges) {
  // Moves that end on a later image than their twins. The loop checks both the value here and that
  // the twin's is smaller, so an entry made equal to its twin fails.
  const std::map<std::string_view, double> laterEnd = {{"EnemyState_DashelAttack2", 4},
                                                       {"EnemyState_SelwykAirAttack3", 4}};
  // Dash-in moves with a downPerScale of 15 where the twin has 0: at xscale 1 the fighter ends up
  // 15 px below player one.
  const std::set<std::string_view> belowPlayerOne = {"EnemyState_QuenlarIxaAttack5", "EnemyState_DashelAttack5",
                                                     "EnemyState_SelwykAttack5", "EnemyState_OrbecAttack5"};
  // The actions that lead on to another hit. The rows are tested in both directions: these must
  // have a chainTo, and a row with another action must not.
  const std::set<Action> chaining = {Action::Combo1Attack1, Action::Combo1Attack2, Action::AirAttack1,
                                     Action::AirAttack2};
  std::set<std::string_view> names;
  // Nine rows for each of eight fighters, the nine matching the melee slots in kMelee below.
  ASSERT_EQ(player_two_moves::meleeRows().size(), 8u * 9u);
  for (const MeleeRow& row : player_two_moves::meleeRows()) {
    SCOPED_TRACE(row.state);
    const MeleeRow& twin = player_two_moves::twinOf(row);
    // insert() reports false for a name already in the set, so two rows sharing a state name fail
    // here.
    EXPECT_TRUE(names.insert(row.state).second);
    // Swaps the twin's prefix for this side's: IAState_DashelAttack2 has to give
    // EnemyState_DashelAttack2.
    EXPECT_EQ("EnemyState_" + std::string(twin.state.substr(std::string_view("IAState_").size())), row.state);
    EXPECT_EQ(row.side, &kPlayerTwoRules);
    EXPECT_EQ(row.exit, nullptr) << "every move ends in the side's EnemyState_Normal";
    EXPECT_DOUBLE_EQ(row.drift, 0.3);
    EXPECT_EQ(row.move->action, twin.move->action);
    EXPECT_EQ(row.move->chainBy, moves::Chain::onFlag);
    EXPECT_EQ(row.move->chainTo != nullptr, chaining.count(row.move->action) == 1);
    EXPECT_EQ(row.move->downTo != nullptr, row.move->action == Action::AirAttack2);
    EXPECT_EQ(row.move->dashIn, twin.move->dashIn);
    for (int form = 0; form < 2; ++form) {
      const moves::Strike& a = row.strike[static_cast<std::size_t>(form)];
      const moves::Strike& b = twin.strike[static_cast<std::size_t>(form)];
      // This is 0.4 of an image a frame, so an end at image 3 is reached with the eighth advance
      // (3.2), the seventh giving only 2.8.
      EXPECT_DOUBLE_EQ(a.rate.perFrame, 12.0 / 30);
      EXPECT_FALSE(a.rate.own);
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_EQ(a.image, b.image);
      EXPECT_EQ(a.forward, b.forward);
      EXPECT_EQ(a.down, b.down);
      EXPECT_EQ(a.shape, b.shape);
    }
    EXPECT_EQ(row.window, twin.window);
    if (auto it = laterEnd.find(row.state); it != laterEnd.end()) {
      EXPECT_EQ(row.endImage, it->second);
      EXPECT_LT(twin.endImage, row.endImage);
    } else {
      EXPECT_EQ(row.endImage, twin.endImage);
    }
    EXPECT_EQ(row.placement.across, twin.placement.across);
    EXPECT_EQ(row.placement.above, twin.placement.above);
    if (belowPlayerOne.count(row.state)) {
      EXPECT_EQ(row.placement.downPerScale, 15);
      EXPECT_EQ(twin.placement.downPerScale, 0);
    } else {
      EXPECT_EQ(row.placement.downPerScale, twin.placement.downPerScale);
    }
  }
}

TEST(PlayerTwoMoveTables, ChargesLoopOnceForBothFormsAndTransformationsCostByRow) {
  struct Loop {
    const char* state;
    double from, to;
  };
  // One from/to pair per state, which both forms share.
  const Loop loops[] = {{"EnemyState_Fighter1Charge", 4, 2},
                        {"EnemyState_Fighter2Charge", 4, 1},
                        {"EnemyState_TorvikIxaCharge", 4, 3},
                        {"EnemyState_OrbecCharge", 2, 0}};
  ASSERT_EQ(player_two_moves::chargeRows().size(), std::size(loops));
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.state);
    const ChargeRow* row = nullptr;
    // Looked up by name, so the order of the rows does not matter in this loop.
    for (const ChargeRow& r : player_two_moves::chargeRows())
      if (r.state == l.state) row = &r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->side, &kPlayerTwoRules);
    // The entries are one per form; holding each to the same pair is what makes the loop equal in
    // both forms.
    for (const moves::ChargeLoop& loop : row->loop) {
      EXPECT_EQ(loop.from, l.from);
      EXPECT_EQ(loop.to, l.to);
    }
  }
  // Fighter2's twin loops 5 -> 3 in form 1.
  const ChargeRow& f2 = player_two_moves::twinOf(player_two_moves::chargeRows()[1]);
  // The row was taken by position, so Fighter2 has to stay second in chargeRows() for these two
  // checks to mean anything.
  EXPECT_EQ(f2.loop[1].from, 5);
  EXPECT_EQ(f2.loop[1].to, 3);
  EXPECT_DOUBLE_EQ(kPlayerTwoRules.chargeGain, 0.5);
  EXPECT_EQ(kPlayerTwoRules.normal, states::EnemyState_Normal);

  // Each pair is the image the transformation completes at, then the ki it costs.
  const std::map<std::string_view, std::pair<double, double>> transforms = {
      {"EnemyState_Fighter1Transform", {12, 0}},
      {"EnemyState_Fighter2Transform", {11, 0}},
      {"EnemyState_LucraneTransform", {17, 100}}};
  ASSERT_EQ(player_two_moves::transformRows().size(), transforms.size());
  for (const TransformRow& row : player_two_moves::transformRows()) {
    SCOPED_TRACE(row.state);
    // Stops before transforms.at(), which would throw on a state missing from the map.
    ASSERT_TRUE(transforms.count(row.state));
    EXPECT_EQ(row.completeAt, transforms.at(row.state).first);
    EXPECT_EQ(row.completeAt, player_two_moves::twinOf(row).completeAt);
    EXPECT_EQ(row.cost, transforms.at(row.state).second);
  }
}

TEST_F(PlayerTwoFight, EveryStateIsRegisteredUnderItsName) {
  setupPlayerTwo(engine());
  // Looking a name up must lead back to the state built from that very row; a name registered for
  // another row would show as a different StateRef.
  for (const MeleeRow& row : player_two_moves::meleeRows())
    EXPECT_EQ(opponentMove(row.state), moves::stateOf(row)) << row.state;
  for (const ChargeRow& row : player_two_moves::chargeRows())
    EXPECT_EQ(opponentMove(row.state), moves::stateOf(row)) << row.state;
}

// A pose with no image at a move's end image would hold the move for ever.
TEST_F(PlayerTwoFight, EveryMovePoseHasMoreImagesThanItsMoveWaitsFor) {
  setupOpponents(engine());
  setupPlayerTwo(engine());
  constexpr Slot kMelee[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                             Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};
  for (const PlayerTwoRow& who : playerTwoRoster()) {
    const auto& plan = plannedSlots(who);
    // The forms come from the computer twin's formMax, so a fighter with a single form is checked
    // once.
    for (int form = 0; form <= twinOf(who).formMax; ++form) {
      const PoseSpecTable poses = *poseSpecs(who, form);
      // Goes from action to pose to sprite name to image count. The pose table is indexed by the
      // action's code, and the table belongs to the form of the outer loop.
      auto images = [&](Action a) {
        const std::string& sprite = poses[static_cast<std::size_t>(actionCode(a))].sprite;
        return engine().sprites().get(engine().sprites().require(sprite)).imageCount;
      };
      for (Slot s : kMelee) {
        const StateRef st = opponentMove(plan[static_cast<std::size_t>(s)]);
        const MeleeRow& row = meleeOf(st);
        // Strictly more, because images count from 0: a pose of three images stops at index 2 and
        // would never reach an end at image 3, so it needs at least four.
        EXPECT_GT(images(row.move->action), row.endImage) << who.name << " form " << form << " " << st;
      }
      const ChargeRow& charge = *opponentMove(plan[static_cast<std::size_t>(Slot::charge)]).row<ChargeRow>();
      // The same rule for the loop: one that turns back from image 4 needs a pose of five images
      // or more.
      EXPECT_GT(images(Action::Charge), moves::loopFor(charge, form).from) << who.name << " charge";
      // Transforming leads from form 0 to form 1, so it is checked only in form 0's poses and only
      // where a second form exists.
      if (form == 0 && twinOf(who).formMax == 1) {
        const TransformRow& t = *opponentMove(plan[static_cast<std::size_t>(Slot::transform)]).row<TransformRow>();
        EXPECT_GT(images(Action::Transform), t.completeAt) << who.name << " transformation";
      }
    }
  }
}

// ------------------------------------------------------------------ ground chain

TEST_F(PlayerTwoFight, GroundHitsGoOnOnlyOnAnAttackPressEvenOnTheEndFrame) {
  fight(n::objPlayer2Fighter1);
  // Hit 1 without a press ends, however close player one stands.
  enter(p2().attack);
  // enter() has just put player one 300 px to the left, so the overlap has to be made after it.
  hero().x = p2().x;
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);

  // A press on the end frame still counts; hit 2 clears the flag on its first frame.
  enter(p2().attack);
  ASSERT_TRUE(runToImage(3));
  // The press and the end of the move fall in the same frame, so the press has to be taken in
  // before the move decides where to go.
  pressAttack();
  ASSERT_EQ(p2().state, p2().attack2);
  runner.step();
  // Left set, the flag would carry a later hit 1 into hit 2 without a press, as the next test
  // shows.
  EXPECT_FALSE(p2().canAttack2);
  ASSERT_TRUE(runToImage(3));
  pressAttack();
  ASSERT_EQ(p2().state, p2().attack3);
  runner.step();
  EXPECT_FALSE(p2().canAttack3);
  // Hit 3 ends the chain, press or not.
  ASSERT_TRUE(runToImage(3));
  pressAttack();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

TEST_F(PlayerTwoFight, AFlagLeftFromAnEarlierMoveChainsWithoutAPress) {
  fight(n::objOrbec2);
  // start() and not enter(): it clears canAttack2 without running a frame, so the flag can be
  // raised before hit 1 sees its first one. Hit 1 does not clear it on entry.
  start(p2().attack);
  p2().canAttack2 = true;  // still inside the combo window
  runner.step();
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, p2().attack2);
}

TEST_F(PlayerTwoFight, DashelsSecondHitStrikesOnImageTwoAndEndsOnFour) {
  fight(n::objDashel2);
  enter(p2().attack2);
  auto box = [&] { return engine().first(hitKindType(HitKind::objHitbox1)); };
  // Asking for 1.99 instead of 2 keeps the wait from depending on how five additions of 0.4 round.
  ASSERT_TRUE(runToImage(1.99));
  // The image has been reached but the state has not yet run on it, so no box is out until the
  // next step.
  EXPECT_EQ(box(), nullptr);
  runner.step();  // the state sees image 2 or beyond
  ASSERT_NE(box(), nullptr);
  EXPECT_DOUBLE_EQ(box()->imageSpeed, 12.0 / 30);
  ASSERT_TRUE(runToImage(3));
  runner.step();
  // One whole frame at image 3 must pass without ending the move; an end image copied from the
  // twin would fail here.
  EXPECT_EQ(p2().state, p2().attack2) << "image 3 is not its end";
  ASSERT_TRUE(runToImage(4));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

TEST_F(PlayerTwoFight, EachFormsKindCountsOnlyItselfInFighter2sThirdHit) {
  fight(n::objPlayer2Fighter2);
  enter(p2().attack3, 1100, std::nullopt, 1);
  // A box of another kind is already out. If the third hit counted it as its own, no
  // objPlayer2Hitbox3 would appear. It has to be made after enter(), which destroys the opponent
  // side's hitting objects.
  createHitbox(engine(), HitKind::objPlayer2Hitbox2, 0, 0, engine().sprites().require("Fighter2Form1Hitbox3"), 0, 1);
  ASSERT_TRUE(runToImage(1));
  runner.step();
  EXPECT_NE(engine().first(hitKindType(HitKind::objPlayer2Hitbox3)), nullptr);
}

// ------------------------------------------------------------------ air chain

TEST_F(PlayerTwoFight, AirHitTwoLeadsIntoTheDownAttackInEveryCharacter) {
  for (const PlayerTwoRow& row : playerTwoRoster()) {
    SCOPED_TRACE(row.name);
    // Called while a fight is on, fight() goes back through the main menu first, so each character
    // gets a newly entered fight.
    fight(row.number);
    enter(p2().airattack2, 1100, groundY - 200);
    // With down held, the press leads on at once, on the second frame of air hit 2, without
    // waiting for the end image.
    pressAttack(/*down=*/true);
    ASSERT_EQ(p2().state, p2().attackdown);
    runner.step();
    EXPECT_FALSE(p2().canAttack3);
    // Taken after the down attack's first frame, so the comparison covers the rest of the move.
    const double y = p2().y;
    while (p2().state == p2().attackdown) runner.step();
    EXPECT_DOUBLE_EQ(p2().y, y) << "the down attack keeps its height";
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
  }
}

TEST_F(PlayerTwoFight, AirHitsGoOnOnPressesOnly) {
  fight(n::objPlayer2Fighter2);
  enter(p2().airattack, 1100, groundY - 200);
  hero().x = p2().x;
  hero().y = p2().y;
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal) << "no press: no air hit 2, however close";

  enter(p2().airattack, 1100, groundY - 200);
  ASSERT_TRUE(runToImage(3));
  pressAttack();
  ASSERT_EQ(p2().state, p2().airattack2);
  // This press comes on hit 2's first frame, not its last. It has to be remembered until image 3,
  // and without down held it must lead to hit 3 instead of the down attack.
  pressAttack();
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, p2().airattack3);
}

TEST_F(PlayerTwoFight, SelwyksThirdAirHitEndsOnImageFour) {
  fight(n::objSelwyk2);
  enter(p2().airattack3, 1100, groundY - 200);
  ASSERT_TRUE(runToImage(3));
  runner.step();
  // Still running after a frame at image 3, where an ordinary row would have ended; its own end
  // image is 4.
  EXPECT_EQ(p2().state, p2().airattack3);
  ASSERT_TRUE(runToImage(4));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

// ------------------------------------------------------------------ dash-in hits

TEST_F(PlayerTwoFight, DashInHitsEndInTheNormalStateAndDriftSlowly) {
  struct Case {
    FighterNumber who;
    Slot slot;
    double below;  // px below player one, times the mirror scale
  };
  // The zero rows are the control: they must land exactly at player one's height.
  const Case cases[] = {{n::objQuenlarIxa2, Slot::attack5, 15},
                        {n::objPlayer2Fighter1, Slot::attack5, 15},
                        {n::objLucrane2, Slot::attack5, 0},
                        {n::objPlayer2Fighter1, Slot::attack4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << fighterTypeName(c.who) << " " << slotName(c.slot));
    fight(c.who);
    start(slotOf(p2(), c.slot));
    // start() puts both fighters at one height. Moving player one up 100 px makes the zero cases
    // prove that the move really places the fighter.
    hero().y = groundY - 100;
    runner.step();
    EXPECT_DOUBLE_EQ(p2().y, hero().y + c.below * p2().xscale);
    // Only the size is compared, as the sign depends on the way the fighter drifts.
    EXPECT_DOUBLE_EQ(std::abs(p2().xspeed), 0.3);
    const double end = meleeOf(slotOf(p2(), c.slot)).endImage;
    ASSERT_TRUE(runToImage(end));
    runner.step();
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
  }
}

// ------------------------------------------------------------------ charge

struct ReleaseCase {
  const char* what;
  // Connected in this order, one by one, before the charge starts.
  std::vector<int> pads;
  std::optional<eng::Key> key;  // released key, or
  int padSlot;                  // the pad whose right shoulder is released
  bool ends;
};

class PlayerTwoCharge : public PlayerTwoFight, public ::testing::WithParamInterface<ReleaseCase> {};

// Holds the button for five frames, checks that the charge is still running, and only then lets
// go. The one step after the release therefore decides the case, both for the device that must end
// the charge and for those that must not.
TEST_P(PlayerTwoCharge, EndsOnTheReleaseOnTheSecondPlayersDevice) {
  const ReleaseCase& c = GetParam();
  fight(n::objPlayer2Fighter1);
  for (int slot : c.pads) runner.padConnect(slot);
  // Gives the game a frame with the pads connected before the charge is entered.
  runner.step();
  enter(p2().charge);
  auto hold = [&](bool down) {
    if (c.key)
      down ? runner.keyDown(*c.key) : runner.keyUp(*c.key);
    else
      runner.padButton(c.padSlot, eng::PadButton::RightShoulder, down);
  };
  hold(true);
  runner.run(5);
  ASSERT_EQ(p2().state, p2().charge);
  hold(false);
  runner.step();
  EXPECT_EQ(p2().state == p2().charge, !c.ends);
}

// Without a pad the L key ends the charge. With one pad in slot 0 or 4 it is the Y key, while a
// lone pad in slot 5 ends it itself. With two pads it is the second one's right shoulder, and then
// neither Y nor pad 0 counts.
INSTANTIATE_TEST_SUITE_P(
    DeviceOrder, PlayerTwoCharge,
    ::testing::Values(ReleaseCase{"no pad, L", {}, eng::Key::L, -1, true},
                      ReleaseCase{"no pad, Y", {}, eng::Key::Y, -1, false},
                      ReleaseCase{"pad 0, Y", {0}, eng::Key::Y, -1, true},
                      ReleaseCase{"pad 0, L", {0}, eng::Key::L, -1, false},
                      ReleaseCase{"pads 0 and 4, pad 4", {0, 4}, std::nullopt, 4, true},
                      ReleaseCase{"pads 0 and 4, Y", {0, 4}, eng::Key::Y, -1, false},
                      ReleaseCase{"pads 0 and 4, pad 0", {0, 4}, std::nullopt, 0, false},
                      ReleaseCase{"pad 1", {0, 1}, std::nullopt, 1, true},
                      ReleaseCase{"pad 5", {5}, std::nullopt, 5, true},
                      ReleaseCase{"pad 4 alone, Y", {4}, eng::Key::Y, -1, true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) {
      // GoogleTest wants unique names without spaces or punctuation, so "pad 0, Y" becomes pad0Y.
      // Two descriptions differing only in punctuation would collide.
      std::string name;
      for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

TEST_F(PlayerTwoFight, AChargeFillsKiAtHalfTheRateAndIgnoresReleasesInACloseUp) {
  fight(n::objPlayer2Fighter1);
  start(p2().charge);
  p2().ki = 0;
  // Half a point a frame: 599 frames give 299.5, the next one 300, and the one after shows that ki
  // stops there.
  runner.run(599);
  EXPECT_DOUBLE_EQ(p2().ki, 299.5);
  runner.step();
  EXPECT_DOUBLE_EQ(p2().ki, 300);
  runner.step();
  EXPECT_DOUBLE_EQ(p2().ki, 300);

  // A release in another camera mode is lost.
  runner.keyDown(eng::Key::L);
  runner.step();
  setCameraMode(engine(), CameraMode::FollowOpponent);
  runner.keyUp(eng::Key::L);
  runner.step();
  EXPECT_EQ(p2().state, p2().charge);
  setCameraMode(engine(), CameraMode::Fight);
  // The key went up a frame earlier, so going back to the fight camera brings no new release and
  // the charge runs on.
  runner.step();
  EXPECT_EQ(p2().state, p2().charge);
}

TEST_F(PlayerTwoFight, Fighter2sChargeLoopsFourToOneInBothForms) {
  fight(n::objPlayer2Fighter2);
  for (int form : {0, 1}) {
    enter(p2().charge, 1100, std::nullopt, form);
    double highest = 0;
    bool looped = false;
    for (int k = 0; k < 60; ++k) {
      const double before = p2().image();
      runner.step();
      highest = std::max(highest, p2().image());
      // The image only falls when the loop turns back, so one drop is proof of a loop.
      looped = looped || p2().image() < before;
    }
    EXPECT_TRUE(looped);
    // Allows one frame's advance of 14/30 past image 4, about 4.47 in all, plus rounding. The
    // twin's form-1 loop from image 5 would exceed it.
    EXPECT_LT(highest, 4 + 14.0 / 30 + 1e-6) << "form " << form;
  }
}

// ------------------------------------------------------------------ transformation

TEST_F(PlayerTwoFight, OnlyLucranesTransformationTakesKi) {
  const std::pair<FighterNumber, double> cases[] = {
      {n::objPlayer2Fighter1, 0}, {n::objPlayer2Fighter2, 0}, {n::objTorvikIxa2, 0}, {n::objLucrane2, 100}};
  for (auto [who, cost] : cases) {
    SCOPED_TRACE(fighterTypeName(who));
    fight(who);
    start(p2().transform);
    // Set after start() and above the highest cost, so Lucrane must end with 50 and the others
    // with 150.
    p2().ki = 150;
    bool closeUp = false, sound = false;
    // The limit of 200 frames stops a transformation that never ends from hanging the test; the
    // state check below then fails.
    for (int k = 0; k < 200 && p2().state == p2().transform; ++k) {
      runner.step();
      // The close-up and the sound may show on some frames only, so both are remembered once seen.
      closeUp = closeUp || cameraMode(engine()) == CameraMode::FollowOpponent;
      sound = sound || started("Player2soundChargeBlueFenn");
    }
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
    EXPECT_EQ(p2().form, 1);
    EXPECT_DOUBLE_EQ(p2().ki, 150 - cost);
    EXPECT_TRUE(closeUp);
    EXPECT_TRUE(sound);
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  }
}

}  // namespace
}  // namespace duel::testing
