#include <gtest/gtest.h>

#include "art/catalogue.h"
#include "art/sounds.h"
#include "tests/player_one/expected_rows.h"
#include "tests/player_one/powers_fixture.h"

namespace duel::testing {
namespace {

using specials::ProjectileRow;

// Every special slot of every character is filled, and every pose waits for images it has.
TEST_F(SpecialsTest, EverySpecialSlotIsFilledAndItsPoseReachesItsLastImage) {
  for (const std::string& slot : player_one::emptyMoveSlots())
    EXPECT_EQ(slot.find("special"), std::string::npos) << slot;
  requireSpecialArt(engine());
  for (const player_one::RosterRow& r : player_one::kRoster) {
    PlayerOneCharacter& f = make(r.number);
    for (int form = 0; form <= r.formMax; ++form)
      for (int n = 0; n < 2; ++n) {
        const player_one::Slot slot = player_one::slotAt(
            static_cast<int>(form == 0 ? player_one::Slot::form0special1 : player_one::Slot::form1special1) + n);
        const StateRef s = f.*player_one::slotMember(slot);
        SCOPED_TRACE(::testing::Message() << r.object << " form " << form << " " << s.name());
        ASSERT_TRUE(specials::poseOfSpecial(s).has_value());
        const auto entry = player_one::poseEntry(r, form, actionCode(*specials::poseOfSpecial(s)));
        ASSERT_TRUE(entry);
        EXPECT_GT(engine().sprites().get(engine().sprites().require(entry->sprite)).imageCount,
                  specials::lastImageWaitedFor(s));
      }
    f.destroy();
  }
  // Still projectiles show an image their sprite has.
  for (const ProjectileRow& row : sp::projectileRows())
    if (row.shot.stillOn) {
      EXPECT_GT(engine().sprites().get(engine().sprites().require(row.shot.sprite)).imageCount, *row.shot.stillOn)
          << row.state;
    }
}

TEST_F(SpecialsTest, GullanBorrowsAProjectileAndWendrelsSecondSpecial) {
  fight(fighter_numbers::objGullan1);
  EXPECT_EQ(hero().form0special1.name(), "PlayerState_Fighter2Form0Special1");
  EXPECT_EQ(hero().form0special2.name(), "PlayerState_WendrelSpecial2");
  special_ = hero().form0special1;
  hero().state = special_;
  const int n = runSpecial();
  EXPECT_EQ(n, 3 * 6 + 1);
  EXPECT_EQ(hero().state, states::PlayerState_Special1Hold);
  EXPECT_EQ(spriteName(hero()), "GullanSpecial1");
}

// ------------------------------------------------------------------ held beams

using namespace fighter_numbers;

// Every side's held-beam rows are run in one table: tests/fighter/specials_beams_test.cpp.

TEST_F(SpecialsTest, BeamAfterAJumpNeverEndsInsideAWall) {
  struct Case {
    double foeX;
    double placedAt;  // from the opponent, on image 5
    double endsAt;    // from the opponent, on release
  };
  // Open stage: 30 px before it, then 60 past. Wall 100 px past it: the other way round.
  // Opponent against the left wall: placed on its right and no jump into the wall.
  for (const Case c : {Case{900, -30, 60}, Case{1660, 30, -60}, Case{60, 30, 30}}) {
    SCOPED_TRACE(c.foeX);
    begin("PlayerState_RamselTezSpecial2", c.foeX);
    foeWithoutBody();
    runner.run(static_cast<std::uint64_t>(framesTo(5)));
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.placedAt);
    EXPECT_DOUBLE_EQ(hero().y, foe().y);
    EXPECT_FALSE(insideWall(hero()));
    runSpecial();
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.endsAt);
    EXPECT_FALSE(insideWall(hero()));
    ASSERT_EQ(headCount(), 1);
    EXPECT_EQ(head(3) != nullptr, clearlyAbove(foe().x, hero().x));
  }
}

TEST_F(SpecialsTest, OpponentAtTheSameXGetsTheLeftHead) {
  begin("PlayerState_Fighter1Form0Special1", 700);
  foeWithoutBody();
  foe().x = hero().x;
  runSpecial();
  EXPECT_NE(head(2), nullptr);
  EXPECT_LT(head(2)->hspeed, 0);
}

TEST_F(SpecialsTest, AHitDuringTheCastingSpendsNothingAndFiresNothing) {
  begin("PlayerState_QuenlarIxaSpecial1");
  foeWithoutBody();
  runner.run(10);
  EXPECT_EQ(cameraMode(engine()), CameraMode::FollowPlayerOne);
  EXPECT_TRUE(engine().exists<objSpecialWall>());
  hitHero();
  runner.run(60);
  EXPECT_NE(hero().state, special_);
  EXPECT_GE(hero().ki, 100);  // hits only add ki
  EXPECT_EQ(headCount(), 0);
}

TEST_F(SpecialsTest, AHitEndsTheHold) {
  begin("PlayerState_Fighter1Form0Special1");
  foeWithoutBody();
  runSpecial();
  ASSERT_EQ(hero().state, states::PlayerState_Special1Hold);
  step();
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);  // the hold sets it
  EXPECT_FALSE(engine().exists<objSpecialWall>());
  const double ki = hero().ki;
  hitHero();
  step();
  EXPECT_NE(hero().state, states::PlayerState_Special1Hold);
  EXPECT_GE(hero().ki, ki);  // spent once, not refunded
}

// ------------------------------------------------------------------ projectiles

// Every side's free-projectile rows are run in one table: tests/fighter/specials_projectiles_test.cpp.

TEST_F(SpecialsTest, DropInWithAWallBeyondTheOpponentStaysOnTheNearSide) {
  for (double foeX : {1730.0, 70.0}) {
    SCOPED_TRACE(foeX);
    begin("PlayerState_KarthulSpecial2", foeX);
    foeWithoutBody();
    step();
    const double near = foeX > 700 ? -50 : 50;
    EXPECT_DOUBLE_EQ(hero().x - foe().x, near);
    runSpecial();
    ASSERT_EQ(headCount(), 1);
    // Thrown forward, toward the opponent.
    EXPECT_EQ(head(3) != nullptr, foeX > 700);
  }
}

TEST_F(SpecialsTest, FighterAtTheOpponentsXCountsAsRightOfIt) {
  begin("PlayerState_TorvikIxaSpecial2", 700);
  foeWithoutBody();
  foe().x = hero().x;
  step();
  EXPECT_DOUBLE_EQ(hero().x, foe().x - 50);
  runSpecial();
  EXPECT_NE(head(3), nullptr);
}

TEST_F(SpecialsTest, DashelsFirstSpecialFreesTheFighterWhileItsProjectileFlies) {
  begin("PlayerState_DashelSpecial1");
  foeWithoutBody();
  runSpecial();
  ASSERT_EQ(hero().state, states::PlayerState_Special1Hold);
  ASSERT_NE(head(4), nullptr);
  step();
  EXPECT_EQ(hero().state, states::PlayerState_Normal);
  EXPECT_NE(head(4), nullptr);
}

}  // namespace
}  // namespace duel::testing
