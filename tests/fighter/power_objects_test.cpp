/*
 * Puts heads, trails and hand glows straight into a running fight and steps it frame by frame,
 * checking how long they last, whom they hurt and what happens when objects of the two sides meet.
 * A test puts the owner in its hold, then creates a head and, where needed, a glow; from there the
 * engine moves the head, lays the trail and ends the hold. The hold has to be set before the first
 * step, since a held beam goes once its owner is out of it. Objects can vanish during a step, so
 * the tests keep ids for those they ask about later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "fighter/power_objects.h"
#include "tests/match/test_fighters.h"
#include "tests/named_cases.h"

namespace duel::testing {
namespace {

constexpr Side P1 = Side::PlayerOne;
constexpr Side OP = Side::Opponent;
constexpr double kTol = 1e-9;
// The longest life of a head, held beam or free projectile alike.
constexpr int kFourSeconds = 120;

// High above both fighters, clear of walls and floor.
constexpr double kSkyY = 300;

// What a test gives a head besides its place; speeds are in pixels a frame. The defaults let a
// plain level beam stop after the speeds, but a mirrored one must write both zero angles to reach
// xscale, as {"PellorGunHead", "PellorGunTrailLeft", -36, 0, 0, 0, -1} does.
struct BeamLook {
  const char* head;
  const char* trail;
  double hspeed, vspeed;
  double angle = 0;      // the head's drawing angle
  double auraAngle = 0;  // the trail's
  double xscale = 1;
};

class SpecialObjectsTest : public FightTest {
 protected:
  void SetUp() override { enterFightWithBodies(); }

  eng::SpriteId sprite(const char* name) { return engine().sprites().require(name); }
  // The casts bring both arms of the conditional to one type, so callers can treat either side as
  // a plain Fighter.
  Fighter& owner(Side s) { return s == P1 ? static_cast<Fighter&>(hero()) : static_cast<Fighter&>(foe()); }
  Side other(Side s) { return s == P1 ? OP : P1; }

  // The owner as a move leaves it: in the hold, its entry frame behind it.
  void hold(Side s, int h) {
    // Writes action and state together, without playing the move that leads here. For the action
    // an h other than 1 counts as hold 2, while holdState gets h as given.
    Fighter& f = owner(s);
    f.action = h == 1 ? Action::Special1Hold : Action::Special2Hold;
    f.state = holdState(s, h);
  }

  // Fills in by hand what a move would have set on its head. The reference is good only while the
  // engine keeps the object, so take the id first if the head may be destroyed in a later step.
  SpecialHead& head(Side s, int member, double x, double y, const BeamLook& look) {
    auto& h = static_cast<SpecialHead&>(engine().create(specialHeadType(s, member), x, y));
    // show also sets the image speed, from the sprite except for player one's head 2, so
    // imageSpeed is not written here.
    h.show(sprite(look.head));
    h.hspeed = look.hspeed;
    h.vspeed = look.vspeed;
    h.angle = look.angle;
    h.xscale = look.xscale;
    h.aura = sprite(look.trail);
    h.auraAngle = look.auraAngle;
    return h;
  }
  // The same head with its trail switched off. It still carries a trail sprite, but with hasAura
  // false it lays no pieces and does not go when its owner leaves the hold.
  SpecialHead& projectile(Side s, int member, double x, double y, double hspeed, double vspeed = 0) {
    SpecialHead& h = head(s, member, x, y, {"drask4", "draskTrailRight", hspeed, vspeed});
    h.hasAura = false;
    return h;
  }
  SpecialGlow& glow(Side s, double x, double y) {
    return static_cast<SpecialGlow&>(engine().create(specialGlowType(s), x, y));
  }

  // Removed objects are gone at the end of their frame: ask by id.
  bool alive(eng::InstanceId id) { return engine().find(id) != nullptr; }
  // The computer's idle state is no business of these tests.
  void park(Fighter& f) { f.state = DUEL_STATE(TestState_Normal); }

  // The tests read front() as the oldest piece and list neighbours as neighbours along the trail,
  // so they rely on the engine listing objects in order of creation.
  std::vector<eng::Instance*> pieces(Side s, int member) { return engine().all(specialAuraType(s, member)); }
  // Counts through the common parent type, so heads, trail pieces and glows all add up; objects
  // that are out of play do not.
  int inPlay(Side s) { return engine().count(specialParent(s)); }

  // An ordinary hit on the owner, so it leaves its hold as in a fight.
  void hurt(Side s) {
    const Fighter& f = owner(s);
    // The hitbox kind has to follow the side that is to be struck: objHitbox1 for player one,
    // objHitbox for the opponent. It is placed on the owner's own position, so it needs no
    // approach.
    createHitbox(engine(), s == P1 ? HitKind::objHitbox1 : HitKind::objHitbox, f.x, f.y, sprite("Fighter1Form0Hitbox1"),
                 0, 1);
  }
};

// ------------------------------------------------------------------ held beams

struct TrailCase {
  const char* name;
  Side side;
  int member;
  BeamLook look;
};

// googletest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class HeldBeams : public SpecialObjectsTest, public ::testing::WithParamInterface<TrailCase> {};

// Follows one beam to the removal of its last piece: 16 frames of flight, 6 more that check the
// joint with the head, then the hit on its owner and the three steps in which everything goes.
TEST_P(HeldBeams, LayOneUnbrokenTrailAndLastOnlyWhileTheirOwnerHolds) {
  const TrailCase& c = GetParam();
  const int h = holdOfHead(c.member);
  hold(c.side, h);
  const double x0 = 900, y0 = kSkyY + 250;
  SpecialHead& beam = head(c.side, c.member, x0, y0, c.look);
  const eng::InstanceId beamId = beam.id();
  glow(c.side, owner(c.side).x, owner(c.side).y);
  runner.run(16);

  ASSERT_TRUE(alive(beamId));
  EXPECT_EQ(owner(c.side).state, holdState(c.side, h));
  EXPECT_TRUE(engine().exists(specialGlowType(c.side)));
  // One movement a frame and no drift: at hspeed 36 the head goes from 900 to 900 + 16 * 36 =
  // 1476, at -36 to 324.
  EXPECT_NEAR(beam.x, x0 + 16 * c.look.hspeed, kTol);
  const std::vector<eng::Instance*> trail = pieces(c.side, c.member);
  // Two pieces are the least the gap check below can work on, as it compares a piece with the one
  // before it.
  ASSERT_GE(trail.size(), 2u);
  // Only the head's own kind of piece.
  for (int n = 1; n <= 4; ++n)
    if (n != c.member) {
      EXPECT_TRUE(pieces(c.side, n).empty()) << n;
    }
  // Laid where the head went in its first movement, reaching back over where it began.
  EXPECT_NEAR(trail.front()->x, x0 + c.look.hspeed, kTol);
  EXPECT_NEAR(trail.front()->y, y0 + c.look.vspeed, kTol);
  // The head is far off by now, so its shape is tested as if it stood at the starting point again.
  EXPECT_NE(engine().placeMeeting(beam, x0, y0, specialAuraType(c.side, c.member)), nullptr);
  for (std::size_t k = 0; k < trail.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& piece = static_cast<const SpecialAura&>(*trail[k]);
    EXPECT_EQ(piece.sprite(), sprite(c.look.trail));
    EXPECT_EQ(piece.auraAngle, c.look.auraAngle);
    EXPECT_EQ(piece.angle, c.look.auraAngle);
    EXPECT_TRUE(piece.hasAura);
    if (k > 0) {
      EXPECT_TRUE(engine().touching(*trail[k - 1], piece)) << "a gap behind piece " << k;
    }
  }
  // The trail reaches up to the head in every frame.
  for (int k = 0; k < 6; ++k) {
    EXPECT_NE(engine().placeMeeting(beam, beam.x, beam.y, specialAuraType(c.side, c.member)), nullptr) << k;
    runner.step();
  }

  // A hit takes the owner out of the hold: the head goes at its next step, its glow with it,
  // and its pieces at theirs.
  hurt(c.side);
  runner.step();
  EXPECT_NE(owner(c.side).state, holdState(c.side, h));
  // The head outlives its owner's hold by this one step, so the check that it is gone has to wait
  // for the next.
  EXPECT_TRUE(alive(beamId));
  runner.step();
  EXPECT_FALSE(engine().exists(specialHeadType(c.side, c.member)));
  EXPECT_FALSE(engine().exists(specialGlowType(c.side)));
  runner.step();
  EXPECT_FALSE(engine().exists(specialParent(c.side)));
}

INSTANTIATE_TEST_SUITE_P(
    BothSides, HeldBeams,
    ::testing::Values(
        TrailCase{"P1Right", P1, 1, {"drask4", "draskTrailRight", 36, 0}},
        TrailCase{"P1Left", P1, 2, {"drask5", "draskTrailLeft", -36, 0}},
        TrailCase{"P1SlowRight", P1, 1, {"Reddrask4", "ReddraskTrailRight", 5, 0}},
        TrailCase{"P1DiagonalRight", P1, 3, {"drask5", "draskTrailRight", 36, -30, 220, 40}},
        TrailCase{"P1DiagonalLeft", P1, 4, {"drask4", "draskTrailRight", -36, -30, 140, 140}},
        TrailCase{"OpLeftMirrored", OP, 1, {"PellorGunHead", "PellorGunTrailLeft", -36, 0, 0, 0, -1}},
        TrailCase{"OpRight", OP, 2, {"Rosedrask4", "RosedraskTrailRight", 25, 0}},
        TrailCase{"OpLeft2", OP, 3, {"CoruskHead", "draskTrailLeft", -17, 0, 0, 0, -1}},
        TrailCase{"OpRight2", OP, 4, {"PellorGunHead", "PellorGunTrailRight", 36, 0}}),
    CaseName{});

TEST_F(SpecialObjectsTest, HeldBeamEndsAfterFourSecondsFarBeyondTheStageAndTheHoldWithIt) {
  hold(P1, 1);
  hold(OP, 2);
  SpecialHead& mine = head(P1, 1, 800, kSkyY, {"drask4", "draskTrailRight", 36, 0});
  const eng::InstanceId mineId = mine.id();
  SpecialHead& theirs = head(OP, 3, 1000, kSkyY - 100, {"drask5", "draskTrailLeft", -36, 0});
  const eng::InstanceId theirsId = theirs.id();
  EXPECT_EQ(mine.timer(kHeadLifeTimer), kFourSeconds);
  // One frame short of the limit: 119 frames at 36 px take the heads from 800 to 5084 and from
  // 1000 to -3284, and both still fly. The step after this is the 120th.
  runner.run(kFourSeconds - 1);
  ASSERT_TRUE(alive(mineId));
  ASSERT_TRUE(alive(theirsId));
  EXPECT_GT(mine.x, kFightRoomW + 2000);
  EXPECT_LT(theirs.x, -2000);
  EXPECT_EQ(hero().state, states::PlayerState_Special1Hold);
  runner.step();
  EXPECT_FALSE(engine().exists(specialHeadType(P1, 1)));
  EXPECT_FALSE(engine().exists(specialHeadType(OP, 3)));
  EXPECT_EQ(hero().state, states::PlayerState_Normal);
  EXPECT_EQ(foe().state, sharedStates().IAState_Normal);
  // The computer leaves the hold with its decision timer at 10, read here before another step can
  // change it.
  EXPECT_EQ(foe().timer(fighter_timer::kDecision), 10);
  park(foe());
  // The trail outlives its head by one step, so the parent types are empty only after this.
  runner.step();
  EXPECT_FALSE(engine().exists(specialParent(P1)));
  EXPECT_FALSE(engine().exists(specialParent(OP)));
}

TEST_F(SpecialObjectsTest, BeamDoesNotHurtItsOwnSide) {
  for (Side s : {P1, OP}) {
    SCOPED_TRACE(s == P1 ? "player one" : "opponent");
    Fighter& user = owner(s);
    hold(s, 1);
    const int dir = s == P1 ? 1 : -1;
    // Through its own user, and not far enough to reach the other fighter.
    head(s, 1, user.x - dir * 100, user.y, {"drask4", "draskTrailRight", dir * 10.0, 0});
    glow(s, user.x, user.y);
    bool touched = false;
    // 15 frames at 10 px carry the head from 100 px behind the user to 50 px beyond it.
    for (int k = 0; k < 15; ++k) {
      runner.step();
      // Gathers contact over the whole flight; without it, the unchanged hp would hold just as
      // well for a beam that missed its user.
      for (eng::Instance* o : engine().all(specialParent(s))) touched = touched || engine().touching(*o, user);
    }
    EXPECT_TRUE(touched);
    EXPECT_EQ(user.hp, 100);
    EXPECT_TRUE(user.canHurt);
    EXPECT_EQ(user.state, holdState(s, 1));
    EXPECT_EQ(owner(other(s)).hp, 100);
    // Dropping the hold by hand clears the stage for the other side's turn: the head goes in the
    // first step and its pieces in the second.
    user.state = DUEL_STATE(TestState_Normal);
    runner.run(2);
    ASSERT_FALSE(engine().exists(specialParent(s)));
  }
}

TEST_F(SpecialObjectsTest, LeftHeadOfPlayerOneKeepsItsOwnRateOthersTakeTheirImages) {
  const eng::SpriteId image = sprite("drask5");
  const double imageRate = engine().sprites().get(image).speed;
  // If the two rates were equal, the rows below could not tell a head that keeps its own rate from
  // one that takes its image's.
  ASSERT_NE(imageRate, kPlayerOneHead2Rate);
  struct {
    Side side;
    int member;
    double rate;
  } cases[] = {{P1, 2, kPlayerOneHead2Rate}, {P1, 1, imageRate}, {P1, 4, imageRate}, {OP, 2, imageRate}};
  for (const auto& c : cases) {
    SCOPED_TRACE(specialHeadType(c.side, c.member).name());
    auto& h = static_cast<SpecialHead&>(engine().create(specialHeadType(c.side, c.member), 900, kSkyY));
    // A new head has its trail switched on but no picture for it yet, so its creator supplies
    // aura, or turns hasAura off as projectile does.
    EXPECT_TRUE(h.hasAura);
    EXPECT_FALSE(h.aura.valid());
    EXPECT_EQ(h.auraAngle, 0);
    h.show(image);
    EXPECT_EQ(h.sprite(), image);
    EXPECT_NEAR(h.imageSpeed, c.rate, kTol);
    h.destroy();
  }
  // Image speed is counted in images a frame: 26 images a second at 30 frames a second come to
  // about 0.867.
  EXPECT_NEAR(kPlayerOneHead2Rate * eng::kFramesPerSecond, 26, kTol);
}

// ------------------------------------------------------------------ free projectiles

struct SideCase {
  const char* name;
  Side side;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class Projectiles : public SpecialObjectsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Projectiles, FlyOnAfterTheirOwnerIsHurtLayNothingAndHitWithinFourSeconds) {
  const Side s = GetParam().side;
  Fighter& user = owner(s);
  Fighter& target = owner(other(s));
  hold(s, 1);
  // From behind its own user, through it, to the other fighter 400 px on.
  const int dir = target.x > user.x ? 1 : -1;
  // The target is 950 px from the start, which at 10 px a frame takes 95 frames at the most,
  // inside the 120 of a head's life.
  SpecialHead& shot = projectile(s, 1, user.x - dir * 550, user.y, dir * 10.0);
  const eng::InstanceId shotId = shot.id();
  hurt(s);
  runner.step();
  ASSERT_NE(user.state, holdState(s, 1));
  // Read after the hit from hurt has landed, so the last check sees only what the user's own
  // projectile might do to it.
  const double userHp = user.hp;
  // Starts at 1 for the step already taken, so the count covers the projectile's whole life.
  int frames = 1;
  for (; frames < kFourSeconds && alive(shotId); ++frames) {
    EXPECT_TRUE(pieces(s, 1).empty());
    runner.step();
  }
  EXPECT_LT(frames, kFourSeconds);
  EXPECT_FALSE(engine().exists(specialParent(s)));
  EXPECT_DOUBLE_EQ(target.hp, 100 - 20);
  EXPECT_EQ(user.hp, userHp);
}

TEST_P(Projectiles, HoldEndsOnTheStepAfterItsProjectileHits) {
  const Side s = GetParam().side;
  Fighter& user = owner(s);
  Fighter& target = owner(other(s));
  hold(s, 1);
  const int dir = target.x > user.x ? 1 : -1;
  // 150 px at 25 px a frame is six frames to the fighter's origin, well under the limit of 20.
  const SpecialHead& shot = projectile(s, 1, target.x - dir * 150, target.y, dir * 25.0);
  const eng::InstanceId shotId = shot.id();
  int frames = 0;
  while (alive(shotId) && frames < 20) {
    runner.step();
    ++frames;
  }
  ASSERT_LT(frames, 20);
  // The projectile goes in the frame it hits while its owner still stands in the hold; the hold
  // ends one step later, into a different idle state for each side.
  EXPECT_EQ(user.state, holdState(s, 1));
  runner.step();
  if (s == P1) {
    EXPECT_EQ(user.state, states::PlayerState_Normal);
  } else {
    EXPECT_EQ(user.state, sharedStates().IAState_Normal);
  }
}

TEST_P(Projectiles, ProjectileSpentOnTheFighterDoesNotClashInThatFrame) {
  const Side s = GetParam().side;
  const Side o = other(s);
  Fighter& target = owner(o);
  // The other side holds a beam far away, with its glow on the fighter.
  hold(o, 1);
  head(o, 1, 900, 100, {"drask4", "draskTrailRight", 0, 0});
  SpecialGlow& theirGlow = glow(o, target.x, target.y);
  const eng::InstanceId theirGlowId = theirGlow.id();
  const int dir = s == P1 ? 1 : -1;
  SpecialHead& shot = projectile(s, 1, target.x - dir * 25, target.y, dir * 25.0);
  // Where it will stand after the engine moves it: on the fighter and on the glow.
  shot.x += shot.hspeed;
  // Confirms that the spot the shot is about to reach lies on both the fighter and the glow.
  // Without these two contacts, the absence of a clash would prove nothing.
  ASSERT_TRUE(engine().touching(shot, target));
  ASSERT_TRUE(engine().touching(shot, theirGlow));
  // Has to be undone, or the step would carry the shot 25 px past the spot just tested.
  shot.x -= shot.hspeed;

  runner.step();
  EXPECT_DOUBLE_EQ(target.hp, 100 - 20);
  EXPECT_FALSE(engine().exists(specialParent(s)));
  // A clash would leave a flash and an explosion; with neither there, and the glow still alive,
  // the shot was used up by the fighter alone.
  EXPECT_FALSE(engine().exists<objFlash2>());
  EXPECT_FALSE(engine().exists<objExplosion>());
  EXPECT_TRUE(alive(theirGlowId));
  EXPECT_EQ(inPlay(o), 3);  // head, its piece, the glow
}

INSTANTIATE_TEST_SUITE_P(BothSides, Projectiles,
                         ::testing::Values(SideCase{"PlayerOne", P1}, SideCase{"Opponent", OP}), CaseName{});

// ------------------------------------------------------------------ the clash

struct ClashCase {
  const char* name;
  bool playerOneProjectile;
  bool opponentProjectile;
  bool playerOneFirst;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class Clash : public SpecialObjectsTest, public ::testing::WithParamInterface<ClashCase> {};

// Flies two heads at each other and expects the same outcome for either creation order: player
// one's head is destroyed, while the opponent's objects stay in memory but out of play.
TEST_P(Clash, HeadOnPlayerOnesHandlerRunsWhicheverCameFirst) {
  const ClashCase& c = GetParam();
  hold(P1, 1);
  hold(OP, 1);
  SpecialHead* mine = nullptr;
  SpecialHead* theirs = nullptr;
  auto makeMine = [&] {
    mine = c.playerOneProjectile ? &projectile(P1, 1, 600, kSkyY, 25)
                                 : &head(P1, 1, 600, kSkyY, {"drask4", "draskTrailRight", 25, 0});
    // A glow goes with a held beam only, so a projectile case has none on that side.
    if (!c.playerOneProjectile) glow(P1, hero().x, hero().y);
  };
  auto makeTheirs = [&] {
    theirs = c.opponentProjectile ? &projectile(OP, 1, 1200, kSkyY, -25)
                                  : &head(OP, 1, 1200, kSkyY, {"drask5", "draskTrailLeft", -25, 0});
    if (!c.opponentProjectile) glow(OP, foe().x, foe().y);
  };
  if (c.playerOneFirst) {
    makeMine();
    makeTheirs();
  } else {
    makeTheirs();
    makeMine();
  }
  const eng::InstanceId mineId = mine->id();
  std::vector<eng::Instance*> theirObjects;
  int frames = 0;
  while (alive(mineId) && frames < 30) {
    // Listed afresh before each step, so after the loop it holds the opponent's objects as they
    // stood just before the clash. They can still be dereferenced then, because the clash takes
    // them out of play and does not destroy them; mine has to be asked about by id.
    theirObjects = engine().all(specialParent(OP));
    runner.step();
    ++frames;
  }
  ASSERT_LT(frames, 30) << "no clash";
  // The heads met where they both stood, 600 px closed at 50 px a frame.
  EXPECT_EQ(frames, 12);

  ASSERT_EQ(engine().count<objFlash2>(), 1);
  const objFlash2& flash = *engine().first<objFlash2>();
  EXPECT_EQ(flash.x, engine().view().port.left);
  EXPECT_NEAR(flash.y, engine().view().y, kTol);
  ASSERT_EQ(engine().count<objExplosion>(), 1);
  const objExplosion& boom = *engine().first<objExplosion>();
  // The explosion stands at the opponent's head, not at player one's or halfway between the two.
  EXPECT_NEAR(boom.x, theirs->x, kTol);
  EXPECT_NEAR(boom.y, theirs->y, kTol);
  EXPECT_EQ(inPlay(OP), 0);
  for (const eng::Instance* o : theirObjects) EXPECT_TRUE(o->outOfPlay()) << o->type().name();
  EXPECT_TRUE(theirs->outOfPlay());

  // Both holds end: player one's head is gone, the other side's objects no longer count.
  runner.step();
  EXPECT_EQ(hero().state, states::PlayerState_Normal);
  EXPECT_EQ(foe().state, sharedStates().IAState_Normal);
  EXPECT_FALSE(engine().exists(specialParent(P1)));
  EXPECT_FALSE(engine().exists<objFlash2>());

  // For good: never back, never listed.
  park(foe());
  // Runs past the 120 frames of a head's life, so a life timer that ran out on an object out of
  // play would show up too.
  runner.run(kFourSeconds + 5);
  EXPECT_EQ(inPlay(OP), 0);
  EXPECT_EQ(traceInstances(runner).find("objPlayer2Special"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, Clash,
    ::testing::Values(ClashCase{"BeamOnBeamPlayerOneFirst", false, false, true},
                      ClashCase{"BeamOnBeamOpponentFirst", false, false, false},
                      ClashCase{"ProjectileOnBeamPlayerOneFirst", true, false, true},
                      ClashCase{"ProjectileOnBeamOpponentFirst", true, false, false},
                      ClashCase{"BeamOnProjectilePlayerOneFirst", false, true, true},
                      ClashCase{"BeamOnProjectileOpponentFirst", false, true, false}),
    CaseName{});

TEST_F(SpecialObjectsTest, ProjectileOnATrailCostsThatBeamOnePieceAndItGoesOn) {
  hold(P1, 1);
  hold(OP, 2);
  SpecialHead& mine = head(P1, 1, 400, kSkyY, {"drask4", "draskTrailRight", 20, 0});
  const eng::InstanceId mineId = mine.id();
  glow(P1, hero().x, hero().y);
  runner.run(10);
  const std::size_t laid = pieces(P1, 1).size();
  // Ten frames at 20 px have taken the head from 400 to 600, so the shot can strike the far end of
  // the trail without touching the head.
  ASSERT_GE(laid, 3u);
  // Falls onto the trail's first piece from above.
  const eng::Instance& first = *pieces(P1, 1).front();
  // Copied now because the piece is destroyed in the clash, after which first must not be read.
  const double firstX = first.x;
  SpecialHead& theirs = projectile(OP, 3, firstX, kSkyY - 60, 0, 20);
  int frames = 0;
  // A spent projectile of the opponent stays in memory out of play, so the loop watches that flag,
  // and theirs can still be read below.
  while (!theirs.outOfPlay() && frames < 10) {
    runner.step();
    ++frames;
  }
  ASSERT_LT(frames, 10);
  ASSERT_EQ(engine().count<objExplosion>(), 1);
  EXPECT_NEAR(engine().first<objExplosion>()->x, theirs.x, kTol);
  EXPECT_NEAR(engine().first<objExplosion>()->y, theirs.y, kTol);
  // The first piece touched first: it alone goes.
  const std::size_t afterClash = pieces(P1, 1).size();
  // At least laid - 1 and not exactly that, because the beam flew on while the shot fell and may
  // have laid more.
  EXPECT_GE(afterClash, laid - 1);
  EXPECT_NE(pieces(P1, 1).front()->x, firstX);
  EXPECT_TRUE(alive(mineId));
  runner.step();
  EXPECT_EQ(foe().state, sharedStates().IAState_Normal);
  park(foe());
  runner.run(4);
  EXPECT_TRUE(alive(mineId));
  EXPECT_EQ(hero().state, states::PlayerState_Special1Hold);
  EXPECT_GT(pieces(P1, 1).size(), afterClash);  // a head still flying lays on
  // Five frames after the clash the flash is still up, with player one still in the hold. After
  // the head-on clash, where both holds ended, it was gone in the next frame.
  EXPECT_TRUE(engine().exists<objFlash2>());
}

TEST_F(SpecialObjectsTest, BlastBurstsOnABeamThatGoesOn) {
  for (Side s : {P1, OP}) {
    SCOPED_TRACE(s == P1 ? "player one's beam" : "the opponent's beam");
    hold(s, 1);
    const int dir = s == P1 ? 1 : -1;
    const SpecialHead& beam = head(s, 1, 900 - dir * 300, kSkyY, {"drask4", "draskTrailRight", dir * 20.0, 0});
    const eng::InstanceId beamId = beam.id();
    glow(s, owner(s).x, owner(s).y);
    runner.run(4);
    // The other side's blast, flying at the beam; its shape hangs 40 px below its origin.
    const BlastKind kind = s == P1 ? BlastKind::objBullet4 : BlastKind::objBullet1;
    // Four frames of flight have brought the head to 900 - dir * 220, so it is 420 px from where
    // the blast starts.
    const Blast& blast = createBlast(engine(), kind, 900 + dir * 200, kSkyY - 40, 0);
    const eng::InstanceId blastId = blast.id();
    int frames = 0;
    while (alive(blastId) && frames < 20) {
      runner.step();
      ++frames;
    }
    ASSERT_LT(frames, 20);
    // Exactly one burst is expected in the second turn as well, so the first turn's explosion has
    // to be off the list by then; the 30 frames at the end of the loop give it time.
    EXPECT_EQ(engine().explosions().size(), 1u);
    // Counted after the burst, so growth over the next five frames shows that the beam is still
    // laying its trail.
    const std::size_t laid = pieces(s, 1).size();
    runner.run(5);
    EXPECT_TRUE(alive(beamId));
    EXPECT_EQ(owner(s).state, holdState(s, 1));
    EXPECT_GT(pieces(s, 1).size(), laid);
    EXPECT_FALSE(engine().exists<objFlash2>());
    owner(s).state = DUEL_STATE(TestState_Normal);
    runner.run(30);
    ASSERT_FALSE(engine().exists(specialParent(s)));
  }
}

}  // namespace
}  // namespace duel::testing
