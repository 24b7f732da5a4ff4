/*
 * Runs player one's special moves frame by frame and checks where the fighter ends up, what it
 * spends, which sounds start and what it fires. Two tables, beamRows and projectileRows, drive the
 * broad tests, one test per row with the opponent on either side; single tests add walls, equal
 * positions, hits and the hold. The usual order is begin with a state and an opponent x,
 * foeWithoutBody, then runSpecial up to the release, after which the heads and the glow are
 * inspected. Sounds gather in probe_ over the frames, so it is cleared before a special whose
 * sound starts are counted.
 */
#include <gtest/gtest.h>

#include "art/fighters.h"

#include "art/catalogue.h"
#include "tests/player_one/supers_fixture.h"

namespace duel::testing {
namespace {

using sp::BeamRow;
using sp::ProjectileRow;

constexpr std::string_view kSound1 = art::kSpecialSound1;
constexpr std::string_view kSound2 = art::kSpecialSound2;

// Every special slot of every character is filled, and every pose waits for images it has.
TEST_F(SpecialsTest, EverySpecialSlotIsFilledAndItsPoseReachesItsLastImage) {
  // Only slots with "special" in their name fail here; other empty slots pass this loop unnoticed.
  for (const std::string& slot : player_one::emptyMoveSlots())
    EXPECT_EQ(slot.find("special"), std::string::npos) << slot;
  requireSpecialArt(engine());
  for (const player_one::RosterRow& r : player_one::kRoster) {
    PlayerOneCharacter& f = make(r.number);
    for (int form = 0; form <= r.formMax; ++form)
      for (int n = 0; n < 2; ++n) {
        // Adding n to the form's first special only works while the two specials of a form are
        // neighbours in the Slot enum, special1 before special2. Any form other than 0 uses the
        // form 1 pair.
        const player_one::Slot slot = player_one::slotAt(
            static_cast<int>(form == 0 ? player_one::Slot::form0special1 : player_one::Slot::form1special1) + n);
        const StateRef s = f.*player_one::slotMember(slot);
        SCOPED_TRACE(::testing::Message() << r.object << " form " << form << " " << s.name());
        // An assertion rather than an expectation, because the optional is dereferenced on the
        // next line.
        ASSERT_TRUE(sp::poseOfSpecial(s).has_value());
        const auto entry = player_one::poseEntry(r, form, actionCode(*sp::poseOfSpecial(s)));
        ASSERT_TRUE(entry);
        // Images count from 0, so the count must be greater than the last index: a special that
        // waits for image 5 needs a sprite of at least 6 images, or the wait would never end.
        EXPECT_GT(engine().sprites().get(engine().sprites().require(entry->sprite)).imageCount,
                  sp::lastImageWaitedFor(s));
      }
    f.destroy();
  }
  // Still projectiles show an image their sprite has.
  for (const ProjectileRow& row : sp::projectileRows())
    if (row.shot.stillOn) {
      // stillOn is an image index too, so the same strict comparison applies: index 0 needs one
      // image.
      EXPECT_GT(engine().sprites().get(engine().sprites().require(row.shot.sprite)).imageCount, *row.shot.stillOn)
          << row.state;
    }
}

TEST_F(SpecialsTest, GullanBorrowsAProjectileAndWendrelsSecondSpecial) {
  fight(fighter_numbers::objGullan1);
  EXPECT_EQ(hero().form0special1.name(), "PlayerState_Fighter2Form0Special1");
  EXPECT_EQ(hero().form0special2.name(), "PlayerState_WendrelSpecial2");
  // This test does not go through begin, so it sets special_ and the fighter's state itself, both
  // to the state held in the slot.
  special_ = hero().form0special1;
  hero().state = special_;
  const int n = runSpecial();
  EXPECT_EQ(n, 3 * 6 + 1);
  EXPECT_EQ(hero().state, states::PlayerState_Special1Hold);
  EXPECT_EQ(spriteName(hero()), "GullanSpecial1");
}

// ------------------------------------------------------------------ held beams

class BeamRows : public SpecialsTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const BeamRow& row() const { return sp::beamRows()[GetParam()]; }
};

// The opponent stands at 1100 and then at 300, so one table row checks both the right and the left
// head, with their own sprites, trails and mirroring.
TEST_P(BeamRows, ReleaseFrameHeadGlowTrailFlashAndKi) {
  const BeamRow& r = row();
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "opponent to the right" : "opponent to the left");
    begin(r.state, right ? 1100 : 300);
    foeWithoutBody();
    // Drops sounds started while the fight was being set up; otherwise the startedInAll counts
    // below could include them.
    probe_.forgetSounds();
    const int n = runSpecial();
    EXPECT_EQ(n, framesTo(r.release));
    PlayerOneCharacter& f = hero();
    EXPECT_EQ(f.state, sp::holdOf(r.slot));
    EXPECT_DOUBLE_EQ(f.ki, 0);
    EXPECT_TRUE(lastFrameStarted("soundDraskHold"));
    EXPECT_FALSE(lastFrameStarted(kSound2));
    EXPECT_EQ(startedInAll("soundDrask"), r.entry == sp::Entry::None ? 0 : 1);
    EXPECT_EQ(startedInAll(kSound1), r.entry == sp::Entry::TeleportSet ? 1 : 0);

    // The beam after a jump goes to the opponent's left, then 60 px past it, and fires back left.
    const bool firesRight = r.jumpsFirst ? false : right;
    // Heads are numbered in pairs: 1 and 2 for slot one, 3 and 4 for slot two, with the right-hand
    // one first. A slot two beam fired to the left gives 3 + 1 = 4.
    const int member = (r.slot == sp::Slot::One ? 1 : 3) + (firesRight ? 0 : 1);
    ASSERT_EQ(headCount(), 1);
    SpecialHead* h = head(member);
    ASSERT_NE(h, nullptr);
    const double dir = firesRight ? 1 : -1;
    EXPECT_TRUE(h->hasAura);
    EXPECT_DOUBLE_EQ(h->hspeed, dir * r.shot.speed);
    EXPECT_DOUBLE_EQ(h->vspeed, 0);
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * r.shot.head);  // moved once since
    // No step has to be undone for y as it is for x, because the beam's vspeed is 0.
    EXPECT_DOUBLE_EQ(h->y, f.y + art::kChestBelowOrigin);
    EXPECT_EQ(name(h->sprite()), firesRight ? r.shot.headRight : r.shot.headLeft);
    // The row names a separate left sprite, so the mirroring of a left shot is also read from the
    // row and not assumed to be -1.
    EXPECT_EQ(h->xscale, firesRight ? 1 : r.shot.leftMirror);
    EXPECT_EQ(name(h->aura), art::trailSprite(firesRight ? r.shot.trailRight : r.shot.trailLeft));
    EXPECT_EQ(h->angle, 0);
    EXPECT_EQ(h->auraAngle, 0);

    SpecialGlow* g = glow();
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->x, f.x + dir * r.shot.glow);
    EXPECT_DOUBLE_EQ(g->y, f.y + art::kChestBelowOrigin);
    // The glow is turned by 180 degrees for a left shot, while the head and its trail keep angle 0
    // and show their direction through sprite and xscale.
    EXPECT_EQ(g->angle, firesRight ? 0 : 180);
    EXPECT_EQ(name(g->sprite()), r.shot.glowSprite.empty() ? std::string(art::names::kHandGlow)
                                                           : std::string(r.shot.glowSprite));
    EXPECT_EQ(engine().exists<objFlash2>(), r.shot.flash);
    EXPECT_FALSE(insideWall(f));
  }
}

// The range ends before size(), so the index in row() stays within the table. substr(12) cuts the
// 12 characters of "PlayerState_", which turns PlayerState_RamselTezSpecial2 into
// RamselTezSpecial2; the names must stay unique, so a state may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Cases, BeamRows, ::testing::Range<std::size_t>(0, sp::beamRows().size()),
                         [](const auto& info) { return std::string(sp::beamRows()[info.param].state.substr(12)); });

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
    // Stops on image 5, between the two jumps, so that the first placement can be checked before
    // the release moves the fighter again.
    runner.run(static_cast<std::uint64_t>(framesTo(5)));
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.placedAt);
    EXPECT_DOUBLE_EQ(hero().y, foe().y);
    EXPECT_FALSE(insideWall(hero()));
    runSpecial();
    EXPECT_DOUBLE_EQ(hero().x - foe().x, c.endsAt);
    EXPECT_FALSE(insideWall(hero()));
    ASSERT_EQ(headCount(), 1);
    // Head 3 flies right and is expected just when the opponent ends up on the right. With the
    // opponent at 1660 the fighter ends at 1600 and fires right; at 900 it ends at 960 and fires
    // left.
    EXPECT_EQ(head(3) != nullptr, clearlyAbove(foe().x, hero().x));
  }
}

TEST_F(SpecialsTest, OpponentAtTheSameXGetsTheLeftHead) {
  begin("PlayerState_Fighter1Form0Special1", 700);
  foeWithoutBody();
  // Makes the two positions exactly equal. The right head needs the opponent strictly to the
  // right, so a tie falls to head 2.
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
  // Read after the release has spent the ki, so the later comparison covers the hit alone.
  const double ki = hero().ki;
  hitHero();
  step();
  EXPECT_NE(hero().state, states::PlayerState_Special1Hold);
  EXPECT_GE(hero().ki, ki);  // spent once, not refunded
}

// ------------------------------------------------------------------ projectiles

class ProjectileRows : public SpecialsTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const ProjectileRow& row() const { return sp::projectileRows()[GetParam()]; }
};

TEST_P(ProjectileRows, PlacementReleaseFrameAndTheProjectile) {
  const ProjectileRow& r = row();
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "opponent to the right" : "opponent to the left");
    begin(r.state, right ? 1100 : 300);
    foeWithoutBody();
    probe_.forgetSounds();
    // Taken before the first step, since that step already carries out the drop-in and far-side
    // placements.
    const double startY = hero().y;
    step();
    PlayerOneCharacter& f = hero();
    EXPECT_EQ(cameraMode(engine()), CameraMode::FollowPlayerOne);
    EXPECT_TRUE(engine().exists<objSpecialWall>());
    switch (r.placement) {
      case sp::Placement::DropIn:
      case sp::Placement::FarSide:
        // Beyond the opponent, which has no wall behind it here.
        EXPECT_DOUBLE_EQ(f.x, foe().x + (right ? 50 : -50));
        EXPECT_DOUBLE_EQ(f.y, r.placement == sp::Placement::DropIn ? foe().y - 40 : startY);
        break;
      case sp::Placement::DashIn:
      // A dash does not move the fighter on the first step, so it is still at 700; its final place
      // is checked after the release.
      case sp::Placement::None: EXPECT_DOUBLE_EQ(f.x, 700); break;
    }
    // The 1 is the placement step taken above, which belongs to the special's frame count.
    const int n = 1 + runSpecial();
    EXPECT_EQ(n, framesTo(r.release));
    if (r.placement == sp::Placement::DashIn) {
      EXPECT_DOUBLE_EQ(f.x, foe().x + r.dashK * f.xscale);
    }
    EXPECT_EQ(f.state, sp::holdOf(r.slot));
    EXPECT_DOUBLE_EQ(f.ki, 0);
    EXPECT_TRUE(lastFrameStarted(r.sound == sp::Release::DraskHold ? "soundDraskHold" : "soundThalm"));
    EXPECT_EQ(lastFrameStarted(kSound2), r.sound2);
    EXPECT_EQ(startedInAll("soundDrask"), r.entry == sp::Entry::None ? 0 : 1);

    // After a far-side placement the opponent's side is the other one.
    const bool firesRight = r.placement == sp::Placement::DropIn || r.placement == sp::Placement::FarSide ? !right : right;
    // The head pair comes from r.heads, not from r.slot, which picks the hold: a first special may
    // fire a head of the second pair.
    const int member = (r.heads == sp::Slot::One ? 1 : 3) + (firesRight ? 0 : 1);
    ASSERT_EQ(headCount(), 1);
    SpecialHead* h = head(member);
    ASSERT_NE(h, nullptr);
    const double dir = firesRight ? 1 : -1;
    EXPECT_FALSE(h->hasAura);
    EXPECT_DOUBLE_EQ(h->hspeed, dir * r.shot.sx);
    EXPECT_DOUBLE_EQ(h->vspeed, r.shot.sy);
    EXPECT_DOUBLE_EQ(h->x - h->hspeed, f.x + dir * r.shot.dx);
    // The offsets differ by axis: dx is mirrored with the direction, dy and the vertical speed are
    // not. One step of movement is taken back on both axes.
    EXPECT_DOUBLE_EQ(h->y - h->vspeed, f.y + r.shot.dy + art::kChestBelowOrigin);
    EXPECT_EQ(name(h->sprite()), r.shot.sprite);
    const duel::specials::Scale& m = firesRight ? r.shot.right : r.shot.left;
    // With fightersOwnScale the row's horizontal scale is ignored and the fighter's xscale used;
    // the vertical scale comes from the row either way.
    EXPECT_EQ(h->xscale, r.shot.fightersOwnScale ? f.xscale : m.x);
    EXPECT_EQ(h->yscale, m.y);
    if (r.shot.stillOn) {
      EXPECT_EQ(h->imageSpeed, 0);
      EXPECT_DOUBLE_EQ(h->image(), *r.shot.stillOn);
    }
    EXPECT_EQ(engine().exists<objFlash2>(), r.shot.flash);
    EXPECT_EQ(glow(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileRows, ::testing::Range<std::size_t>(0, sp::projectileRows().size()),
                         [](const auto& info) {
                           return std::string(sp::projectileRows()[info.param].state.substr(12));
                         });

TEST_F(SpecialsTest, DropInWithAWallBeyondTheOpponentStaysOnTheNearSide) {
  for (double foeX : {1730.0, 70.0}) {
    SCOPED_TRACE(foeX);
    begin("PlayerState_KarthulSpecial2", foeX);
    foeWithoutBody();
    step();
    // Negative means left of the opponent: one at 1730 leaves the fighter at 1680, one at 70
    // leaves it at 120.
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
  // Counted as right of the opponent, the fighter is placed beyond it, 50 px to its left, and so
  // fires right with head 3. A beam without placement treats the same tie as opponent to the left.
  EXPECT_DOUBLE_EQ(hero().x, foe().x - 50);
  runSpecial();
  EXPECT_NE(head(3), nullptr);
}

TEST_F(SpecialsTest, DashelsFirstSpecialFreesTheFighterWhileItsProjectileFlies) {
  begin("PlayerState_DashelSpecial1");
  foeWithoutBody();
  runSpecial();
  ASSERT_EQ(hero().state, states::PlayerState_Special1Hold);
  // Head 4 belongs to the second pair although this special ends in the first hold.
  ASSERT_NE(head(4), nullptr);
  step();
  EXPECT_EQ(hero().state, states::PlayerState_Normal);
  EXPECT_NE(head(4), nullptr);
}

}  // namespace
}  // namespace duel::testing
