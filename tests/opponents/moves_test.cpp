#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fighter/generic_states.h"
#include "fighter/moves.h"
#include "match/fight_rooms.h"
#include "match/hitting.h"
#include "opponents/moves_tables.h"
#include "opponents/poses.h"
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using namespace fighter_timer;
using moves::ChargeRow;
using moves::MeleeRow;
using moves::TransformRow;

constexpr int kFramesPerImage = 3;  // every hit pose plays at 10 images per second
constexpr double kHeroX = 800;      // player one stands left of the opponent: mirror scale 1
constexpr double kAirY = 500;

constexpr Slot kComboSlots[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                                Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};

bool hangsInAir(Slot s) {
  return s == Slot::attackdown || s == Slot::airattack || s == Slot::airattack2 || s == Slot::airattack3 ||
         s == Slot::attack4 || s == Slot::attack5;
}

const MeleeRow* meleeRow(const StateRef& st) { return st.fn() == &moves::runMelee ? st.row<MeleeRow>() : nullptr; }

class OpponentMoves : public OpponentFight {
 protected:
  // A fresh fight against opponent n, no decision or recovery pending.
  void enter(FighterNumber num) {
    if (engine().room() == rooms::Fight_LocalVS) {
      engine().gotoRoom(rooms::MainMenu);
      runner.step();
    }
    fight(num);
    groundY = ia().y;
    quiet();
  }
  void quiet() {
    ia().setTimer(kDecision, 0);
    ia().setTimer(kHurt, 0);
  }
  // Puts the opponent at (x, y) in `form`, idle-posed toward player one on its left, and enters `st`.
  void start(const StateRef& st, double x, double y, int form = 0) {
    engine().destroyAll(hittingRoot(Side::Opponent));
    ComputerOpponent& f = ia();
    f.x = x;
    f.y = y;
    f.xspeed = f.yspeed = 0;
    f.form = form;
    f.action = Action::Idle;
    f.xscale = 1;
    f.canAttack = true;
    f.canAttack2 = f.canAttack3 = false;
    f.combo = 0;
    quiet();
    f.state = st;
  }
  void heroAt(double x, double y) {
    hero().x = x;
    hero().y = y;
  }
  void noHeroBody() { hero().setSprite(eng::SpriteId::none()); }
  double gap() { return engine().gap(ia(), hero()); }
  // Moves player one along x so that the gap becomes g (the fighters side by side).
  void setGap(double g) { hero().x += (g - gap()) * (hero().x < ia().x ? -1 : 1); }
  Hitbox* hitbox(HitKind kind) { return static_cast<Hitbox*>(engine().first(hitKindType(kind))); }
  int started(std::string_view sound) { return startedCount(sound); }

  double groundY = 0;
};

// ------------------------------------------------------------------ the tables

TEST_F(OpponentMoves, EveryNameTheTablesUseExists) {
  requireOpponentMoveArt(engine());
  std::set<std::string_view> names;
  for (const MeleeRow* row : opponent_moves::allMeleeRows()) EXPECT_TRUE(names.insert(row->state).second) << row->state;
}

TEST_F(OpponentMoves, OnlyTheSpecialSlotsStayEmpty) {
  for (const std::string& slot : unfilledMoveSlots())
    EXPECT_NE(slot.find("special"), std::string::npos) << slot;
  // Shared states are the very same handle.
  enter(n::objIARamselOrn4);
  const ComputerOpponent& ramsel = ia();
  EXPECT_EQ(ramsel.attack, opponentMove("IAState_Fighter1Attack"));
  EXPECT_EQ(ramsel.attack5, opponentMove("IAState_RamselOrn4Attack5"));
  EXPECT_EQ(ramsel.charge, opponentMove("IAState_Fighter1Charge"));
}

// Each hit of each character in each form: its entry values, the hold on
// player one, its hitting object on its hit frame, its end and exit on its end frame.
TEST_F(OpponentMoves, EveryMeleeRowStrikesOnItsImageAndEndsOnItsEndImage) {
  for (const OpponentRow& r : opponentRoster()) {
    SCOPED_TRACE(r.name);
    enter(r.number);
    noHeroBody();
    for (int form = 0; form <= r.formMax; ++form) {
      for (Slot s : kComboSlots) {
        const StateRef st = slotOf(ia(), s);
        const MeleeRow* rowPtr = meleeRow(st);
        ASSERT_NE(rowPtr, nullptr) << slotName(s);
        const MeleeRow& row = *rowPtr;
        const moves::Strike& k = moves::strikeFor(row, form);
        SCOPED_TRACE(::testing::Message() << row.state << " form " << form);
        const double y = hangsInAir(s) ? kAirY : groundY;
        heroAt(kHeroX, y);
        start(st, 1100, y, form);
        auto holdable = [&] {
          hero().xspeed = 4;
          hero().yspeed = -2;
        };

        holdable();
        runner.step();
        ComputerOpponent& f = ia();
        ASSERT_EQ(f.action, row.move->action);
        EXPECT_EQ(f.timer(kComboWindow), row.window);
        EXPECT_DOUBLE_EQ(f.xspeed, -row.drift);  // toward player one, on the left
        EXPECT_EQ(f.yspeed, 0);
        EXPECT_EQ(f.facing, -1);
        if (row.move->dashIn) {
          EXPECT_DOUBLE_EQ(f.x, kHeroX + row.placement.across);
          EXPECT_DOUBLE_EQ(f.y, y - row.placement.above.value_or(0) + row.placement.downPerScale);
          EXPECT_EQ(f.combo, 0);
        }
        const double hangY = f.y;
        const int hitFrame = static_cast<int>(std::lround(k.image * kFramesPerImage));
        const int endFrame = static_cast<int>(std::lround(row.endImage * kFramesPerImage));
        for (int frame = 1; frame <= endFrame; ++frame) {
          SCOPED_TRACE(::testing::Message() << "frame " << frame);
          const bool held = row.move->dashIn && frame < 2 * kFramesPerImage;
          holdable();
          runner.step();
          EXPECT_EQ(hero().xspeed, held ? 0 : 4);
          EXPECT_EQ(hero().yspeed, held ? 0 : -2);
          EXPECT_EQ(hitboxExists(engine(), k.kind), frame >= hitFrame);
          if (frame == hitFrame) {
            Hitbox* box = hitbox(k.kind);
            ASSERT_NE(box, nullptr);
            EXPECT_DOUBLE_EQ(box->x, f.x - k.forward);
            EXPECT_DOUBLE_EQ(box->y, f.y + k.down);
            EXPECT_DOUBLE_EQ(box->imageSpeed, k.rate.own ? 1.0 / 3 : k.rate.perFrame);
            EXPECT_EQ(engine().sprites().name(box->sprite()), k.shape);
            EXPECT_EQ(box->xscale, 1);
          }
          EXPECT_EQ(f.y, hangY);
          if (frame < endFrame) {
            ASSERT_EQ(f.state, st);
          }
        }
        // Player one stands 200 px away: the gap ends every chain that asks for it.
        const StateRef idle = row.exit ? *row.exit : states::IAState_Normal;
        if (row.move->chainBy == moves::Chain::onCoin) {
          EXPECT_TRUE(f.state == idle || f.state == f.*row.move->chainTo) << f.state;
        } else {
          EXPECT_EQ(f.state, idle);
        }
      }
    }
  }
}

TEST_F(OpponentMoves, EveryChargeLoopsAndGainsInTheFightView) {
  for (const OpponentRow& r : opponentRoster()) {
    SCOPED_TRACE(r.name);
    enter(r.number);
    noHeroBody();
    heroAt(kHeroX, groundY);
    for (int form = 0; form <= r.formMax; ++form) {
      const ChargeRow& row = *ia().charge.row<ChargeRow>();
      ASSERT_EQ(ia().charge.fn(), &moves::runCharge);
      const moves::ChargeLoop& loop = moves::loopFor(row, form);
      SCOPED_TRACE(::testing::Message() << row.state << " form " << form);
      start(ia().charge, 1100, kAirY, form);
      ia().ki = 0;
      bool wrapped = false;
      for (int frame = 1; frame <= 60; ++frame) {
        runner.step();
        ComputerOpponent& f = ia();
        ASSERT_EQ(f.state, ia().charge);
        EXPECT_EQ(f.action, Action::Charge);
        EXPECT_EQ(f.y, kAirY);  // it hovers
        EXPECT_EQ(f.yspeed, 0);
        EXPECT_DOUBLE_EQ(f.ki, frame);
        EXPECT_LT(f.image(), loop.from + f.imageSpeed + 1e-6);
        wrapped = wrapped || std::abs(f.image() - (loop.to + f.imageSpeed)) < 1e-6;
      }
      EXPECT_TRUE(wrapped);
    }
  }
}

TEST_F(OpponentMoves, EveryTransformationCompletesOnItsImage) {
  for (const OpponentRow& r : opponentRoster()) {
    if (r.formMax == 0) continue;
    SCOPED_TRACE(r.name);
    enter(r.number);
    noHeroBody();
    heroAt(kHeroX, groundY);
    const TransformRow& row = *ia().transform.row<TransformRow>();
    ASSERT_EQ(ia().transform.fn(), &moves::runTransform);
    start(ia().transform, 1100, groundY);
    ia().ki = 150;
    int frame = 0;
    double speed = 0;
    for (; frame < 300 && ia().state == ia().transform; ++frame) {
      runner.step();
      if (ia().state != ia().transform) break;
      speed = ia().imageSpeed;
      EXPECT_EQ(cameraMode(engine()), CameraMode::FollowOpponent);
      EXPECT_EQ(ia().form, 0);
      EXPECT_EQ(started("Player2soundChargeBlueFenn"), 0);
    }
    EXPECT_EQ(frame, static_cast<int>(std::ceil(row.completeAt / speed - 1e-6)));
    EXPECT_EQ(ia().state, states::IAState_Normal);
    EXPECT_EQ(ia().form, 1);
    EXPECT_DOUBLE_EQ(ia().ki, 50);
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
    EXPECT_EQ(started("Player2soundChargeBlueFenn"), 1);
  }
}

// Every pose these moves wait on has an image beyond the last one waited for.
TEST_F(OpponentMoves, EveryPoseHasTheImagesItsMoveWaitsFor) {
  enter(n::objIAFighter1);
  for (const OpponentRow& r : opponentRoster()) {
    const auto& plan = plannedSlots(r);
    for (int form = 0; form <= r.formMax; ++form) {
      const std::optional<PoseSpecTable> poses = poseSpecs(r, form);
      ASSERT_TRUE(poses) << r.name;
      auto check = [&](Action a, double waitsFor, std::string_view state) {
        const std::string& sprite = (*poses)[static_cast<std::size_t>(actionCode(a))].sprite;
        if (sprite.empty()) return;
        const int images = engine().sprites().get(engine().sprites().require(sprite)).imageCount;
        EXPECT_GT(images, waitsFor) << r.name << " form " << form << " " << state << ": " << sprite;
      };
      for (int s = 0; s < kSlotCount; ++s) {
        const StateRef st = opponentMove(plan[static_cast<std::size_t>(s)]);
        if (const MeleeRow* row = meleeRow(st)) {
          EXPECT_LE(moves::strikeFor(*row, form).image, row->endImage) << row->state;
          check(row->move->action, row->endImage, row->state);
        } else if (st.fn() == &moves::runCharge) {
          check(Action::Charge, moves::loopFor(*st.row<ChargeRow>(), form).from, st.name());
        } else if (st.fn() == &moves::runTransform && form == 0) {
          check(Action::Transform, st.row<TransformRow>()->completeAt, st.name());
        }
      }
    }
  }
}

// ------------------------------------------------------------------ chain rules

// Hits 1 and 2 and air hits 1 and 2 go on only while the gap is below 10 px.
TEST_F(OpponentMoves, GapChainsGoOnOnlyBelowTenPixels) {
  struct Case {
    Slot slot;
    Slot next;
    double gap;
    bool chains;
  };
  const Case cases[] = {
      {Slot::attack, Slot::attack2, 10, false},       {Slot::attack, Slot::attack2, 9.5, true},
      {Slot::attack2, Slot::attack3, 10, false},      {Slot::attack2, Slot::attack3, 9.5, true},
      {Slot::airattack, Slot::airattack2, 10, false}, {Slot::airattack, Slot::airattack2, 9.5, true},
      {Slot::airattack2, Slot::airattack3, 10, false}, {Slot::airattack2, Slot::airattack3, 0, true},
  };
  enter(n::objIAFighter1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << slotName(c.slot) << " at gap " << c.gap);
    const bool air = c.slot == Slot::airattack || c.slot == Slot::airattack2;
    const double y = air ? kAirY : groundY;
    heroAt(1000, y);
    start(slotOf(ia(), c.slot), 1100, y);
    const int endFrame = static_cast<int>(std::lround(meleeRow(ia().state)->endImage * kFramesPerImage));
    for (int frame = 0; frame < endFrame; ++frame) runner.step();
    ASSERT_EQ(ia().state, slotOf(ia(), c.slot));
    engine().destroyAll(hittingRoot(Side::Opponent));
    ia().xspeed = 0;  // no drift on the end frame
    setGap(c.gap);
    runner.step();
    EXPECT_EQ(ia().state, c.chains ? slotOf(ia(), c.next) : states::IAState_Normal);
  }
}

// A press during hit 1 of a character that notes it sets the flag; the gap still decides.
TEST_F(OpponentMoves, AnAttackPressIsNotedButTheGapDecides) {
  enter(n::objIAFighter2);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().attack, 1100, groundY);
  runner.step();
  runner.keyDown(eng::Key::J);
  runner.step();
  runner.keyUp(eng::Key::J);
  runner.step();
  EXPECT_TRUE(ia().canAttack2);
  for (int k = 0; k < 10 && ia().state == ia().attack; ++k) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
}

// QuenlarIxa's air hit 2 goes on to air hit 3 only after an attack press, and
// otherwise ends through EnemyState_Normal, whatever the gap.
TEST_F(OpponentMoves, QuenlarIxaAirHit2GoesOnOnlyAfterAPress) {
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "not pressed");
    enter(n::objIAQuenlarIxa);
    heroAt(1100, kAirY);  // right on the opponent: gap 0
    start(ia().airattack2, 1100, kAirY);
    runner.step();
    if (pressed) {
      runner.keyDown(eng::Key::J);
      runner.step();
      runner.keyUp(eng::Key::J);
    }
    for (int k = 0; k < 12 && ia().state == ia().airattack2; ++k) runner.step();
    if (pressed) {
      EXPECT_EQ(ia().state, ia().airattack3);
    } else {
      EXPECT_EQ(ia().state, states::EnemyState_Normal);
      runner.step();
      EXPECT_EQ(ia().state, states::IAState_Normal);
    }
  }
}

// Down held with an attack press turns air hit 2 into the down attack, for
// the six characters with that branch only.
TEST_F(OpponentMoves, DownWithAttackTurnsAirHit2IntoTheDownAttack) {
  for (FighterNumber num : {n::objIATorvikIxa, n::objIAOrbec, n::objIANerith}) {
    const bool branch = num != n::objIANerith;
    SCOPED_TRACE(fighterTypeName(num));
    enter(num);
    noHeroBody();
    heroAt(kHeroX, kAirY);
    start(ia().airattack2, 1100, kAirY);
    runner.step();
    runner.keyDown(eng::Key::Down);
    runner.step();
    EXPECT_EQ(ia().state, ia().airattack2);  // down alone does nothing
    runner.keyDown(eng::Key::J);
    runner.step();
    EXPECT_EQ(ia().state, branch ? ia().attackdown : ia().airattack2);
    runner.keyUp(eng::Key::J);
    runner.keyUp(eng::Key::Down);
  }
}

// Hit 3 and hit 4 toss a fair coin each time they end.
TEST_F(OpponentMoves, TheCoinTossesOfHits3And4AreEven) {
  enter(n::objIAFighter1);
  noHeroBody();
  heroAt(kHeroX, groundY);
  constexpr int kTrials = 2000;
  for (Slot s : {Slot::attack3, Slot::attack4}) {
    SCOPED_TRACE(slotName(s));
    const StateRef st = slotOf(ia(), s);
    const StateRef next = ia().*meleeRow(st)->move->chainTo;
    int heads = 0, changes = 0;
    bool last = false;
    for (int t = 0; t < kTrials; ++t) {
      start(st, 1100, groundY);
      // Already in its pose and at its end image: the move ends on this frame.
      ia().action = meleeRow(st)->move->action;
      ia().setImage(meleeRow(st)->endImage);
      runner.step();
      ASSERT_TRUE(ia().state == next || ia().state == states::IAState_Normal) << ia().state;
      const bool head = ia().state == next;
      heads += head;
      if (t > 0 && head != last) ++changes;
      last = head;
    }
    // Five standard deviations (22.4) either side of one half.
    EXPECT_NEAR(heads, kTrials / 2, 112);
    EXPECT_NEAR(changes, (kTrials - 1) / 2, 112);
  }
}

// ------------------------------------------------------------------ dash-ins

// While the first two images play, player one's speeds are zeroed after its own step ran.
TEST_F(OpponentMoves, ADashInHoldsPlayerOneForItsFirstTwoImages) {
  enter(n::objIAGullan);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().attack5, 1100, groundY);
  int held = 0;
  for (int frame = 0; frame < 9; ++frame) {
    hero().xspeed = 7;
    runner.step();
    if (hero().xspeed == 0) {
      ++held;
      EXPECT_LT(ia().image(), 2 + 1e-6);
    }
  }
  EXPECT_EQ(held, 2 * kFramesPerImage);
  // Above placement: straight over player one, facing left.
  EXPECT_EQ(ia().facing, -1);
}

bool overlapsWalls(const Fighter& f) { return f.engine().placeMeeting(f, f.x, f.y, eng::typeOf<objPared>()) != nullptr; }

// A placement into a wall or the floor moves to the nearest free place toward
// the room's inside and above the floor.
TEST_F(OpponentMoves, DashInPlacementsStayClearOfWallsAndFloor) {
  struct Case {
    const char* what;
    double heroX;
    double scale;  // the side the placement takes
    Slot slot;
    double wallDir;  // where the wall lies: -1 left, +1 right, 0 none
  };
  const double leftFace = kWallThickness;
  const double rightFace = kFightRoomW - kWallThickness;
  const Case cases[] = {
      {"left wall", leftFace + 10, -1, Slot::attack4, -1},
      {"right wall", rightFace - 10, 1, Slot::attack4, 1},
      {"floor", 900, 1, Slot::attack5, 0},
      {"right wall and floor", rightFace - 10, 1, Slot::attack5, 1},
  };
  enter(n::objIAFighter1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heroAt(c.heroX, groundY);
    start(slotOf(ia(), c.slot), 900, groundY);
    ia().xscale = c.scale;
    runner.step();
    ComputerOpponent& f = ia();
    EXPECT_FALSE(overlapsWalls(f));
    if (c.wallDir != 0) {
      EXPECT_NE(engine().placeMeeting(f, f.x + c.wallDir, f.y, eng::typeOf<objPared>()), nullptr);
      EXPECT_LT(std::abs(f.x - c.heroX), 40);
    } else {
      EXPECT_DOUBLE_EQ(f.x, c.heroX + 40);
    }
    if (c.slot == Slot::attack5) {
      // 15 px below player one would be inside the floor: it stands on it instead.
      EXPECT_NE(engine().placeMeeting(f, f.x, f.y + 1, eng::typeOf<objPared>()), nullptr);
      EXPECT_LT(f.y, groundY + 15);
    }
  }
}

// ------------------------------------------------------------------ charge

TEST_F(OpponentMoves, AChargeGainsAndLoopsOnlyInTheFightView) {
  enter(n::objIAFighter1);
  noHeroBody();
  heroAt(kHeroX, groundY);
  const moves::ChargeLoop loop = moves::loopFor(*ia().charge.row<ChargeRow>(), 0);
  start(ia().charge, 1100, groundY);
  ia().ki = 10;
  setCameraMode(engine(), CameraMode::FollowPlayerOne);
  double highest = 0;
  for (int k = 0; k < 20; ++k) {
    runner.step();
    highest = std::max(highest, ia().image());
  }
  EXPECT_DOUBLE_EQ(ia().ki, 10);
  EXPECT_GT(highest, loop.from + ia().imageSpeed + 1e-6);  // the pose plays on past the loop
  setCameraMode(engine(), CameraMode::Fight);
  ia().setImage(0);
  for (int k = 0; k < 20; ++k) {
    runner.step();
    EXPECT_LT(ia().image(), loop.from + ia().imageSpeed + 1e-6);
  }
  EXPECT_DOUBLE_EQ(ia().ki, 30);
}

// The decision's charge from ki 0 lasts 30 frames and ends at exactly 30;
// near the cap the step's clamp brings an overshoot back to 300.
TEST_F(OpponentMoves, ADecidedChargeFromZeroEndsAtThirty) {
  enter(n::objIAFighter1);
  placeFar();
  for (int tries = 0; tries < 40; ++tries) {
    start(states::IAState_Normal, ia().x, groundY);
    ia().ki = 0;
    ia().setTimer(kDecision, 1);
    runner.step();
    if (ia().state == ia().charge) break;
  }
  ASSERT_EQ(ia().state, ia().charge);
  int frames = 1;
  while (ia().state == ia().charge && frames < 100) {
    runner.step();
    ++frames;
  }
  EXPECT_EQ(frames, 31);  // 30 frames of charge, then idle
  EXPECT_DOUBLE_EQ(ia().ki, 30);

  start(ia().charge, ia().x, groundY);
  ia().ki = 299.5;
  runner.step();
  EXPECT_DOUBLE_EQ(ia().ki, 300.5);
  runner.step();
  EXPECT_DOUBLE_EQ(ia().ki, 300);
}

// ------------------------------------------------------------------ transformation

TEST_F(OpponentMoves, ATransformationCutByAHitChangesNothing) {
  enter(n::objIALucrane);
  heroAt(kHeroX, groundY);
  start(ia().transform, 1100, groundY);
  ia().ki = 150;
  for (int k = 0; k < 10; ++k) runner.step();
  ASSERT_EQ(ia().state, ia().transform);
  ASSERT_EQ(cameraMode(engine()), CameraMode::FollowOpponent);
  // A kind that a close-up does not take out of play.
  createHitbox(engine(), HitKind::objHitbox4, ia().x, ia().y, engine().sprites().require("Fighter1Form0Hitbox1"),
               1.0 / 3, -1);
  runner.step();
  EXPECT_EQ(ia().state, states::EnemyState_Damage3);
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  EXPECT_EQ(ia().form, 0);
  EXPECT_GT(ia().ki, 149);  // the hit's gain, no cost
  for (int k = 0; k < 60; ++k) {
    runner.step();
    EXPECT_EQ(started("Player2soundChargeBlueFenn"), 0);
  }
  EXPECT_EQ(ia().form, 0);
}

// Timer 2 running out during a transformation (a recovery still pending when
// a decision chose it) leaves it running to its end.
TEST_F(OpponentMoves, TimerTwoSparesATransformation) {
  enter(n::objIANerith);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().transform, 1100, groundY);
  ia().ki = 120;
  ia().setTimer(kHurt, 5);
  for (int k = 0; k < 10; ++k) runner.step();
  EXPECT_EQ(ia().state, ia().transform);
  for (int k = 0; k < 100 && ia().state == ia().transform; ++k) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_EQ(ia().form, 1);
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
}

}  // namespace
}  // namespace duel::testing
