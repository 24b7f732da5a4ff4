/*
 * Compares the opponents' moves with expectations written down separately, both as table rows and
 * as they play out in a fight. The expectRow overloads check a row field by field, and Fields puts
 * the state and field into each failure. The run functions expect a fighter whose state is already
 * the move but has not run yet, then step the game and check every frame until the move ends, or
 * for a fixed time for the charge. runMelee also needs player one on the left and out of reach.
 */
#include "tests/opponents/expected_moves.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fighter/record.h"
#include "match/camera.h"

namespace duel::testing::expected {

namespace {

// Slack for image numbers, which are sums of fractional steps and may land a hair beside a whole
// image.
constexpr double kTol = 1e-6;

std::string_view flagName(Flag f) {
  switch (f) {
    case Flag::none: return "none";
    case Flag::canAttack: return "canAttack";
    case Flag::canAttack2: return "canAttack2";
    case Flag::canAttack3: return "canAttack3";
  }
  return "?";
}

std::string_view goesName(Goes g) {
  switch (g) {
    case Goes::never: return "never";
    case Goes::onGap: return "on the gap";
    case Goes::onCoin: return "on a coin";
    case Goes::onFlag: return "on its flag";
  }
  return "?";
}

// The wording must match goesName, because expectRow compares the two enums through their texts.
std::string_view chainName(moves::Chain c) {
  switch (c) {
    case moves::Chain::onFlag: return "on its flag";
    case moves::Chain::onGap: return "on the gap";
    case moves::Chain::onCoin: return "on a coin";
  }
  return "?";
}

// The table is indexed by the slot's value, so its order must follow Slot. A slot added without an
// entry here would get a null pointer at the end.
StateRef Fighter::*memberOf(Slot s) {
  static constexpr StateRef Fighter::*kMembers[kSlotCount] = {
      &Fighter::attack,     &Fighter::attack2,    &Fighter::attack3,       &Fighter::attack4,
      &Fighter::attack5,    &Fighter::attackdown, &Fighter::airattack,     &Fighter::airattack2,
      &Fighter::airattack3, &Fighter::charge,     &Fighter::transform,     &Fighter::form0special1,
      &Fighter::form0special2, &Fighter::form1special1, &Fighter::form1special2};
  return kMembers[static_cast<std::size_t>(s)];
}

// Searches memberOf backwards so that failures show a slot's name; a null member counts as "none".
std::string_view slotOfMember(StateRef Fighter::*m) {
  if (!m) return "none";
  for (int s = 0; s < kSlotCount; ++s)
    if (memberOf(static_cast<Slot>(s)) == m) return slotName(static_cast<Slot>(s));
  return "?";
}

// One field of one row: a failure says which.
class Fields {
 public:
  // Keeps only a view, so the state's name must outlive this object.
  explicit Fields(std::string_view state) : state_(state) {}
  template <class A, class B>
  void same(std::string_view field, const A& actual, const B& wanted) {
    EXPECT_EQ(actual, wanted) << state_ << ": " << field;
  }
  void near(std::string_view field, double actual, double wanted) {
    EXPECT_NEAR(actual, wanted, 1e-12) << state_ << ": " << field;
  }

 private:
  std::string_view state_;
};

std::string formField(std::string_view field, int form) {
  std::ostringstream s;
  s << field << ", form " << form;
  return s.str();
}

}  // namespace

void expectRow(const moves::MeleeRow& row, const Family& family, const Melee& want, const moves::SideRules& side) {
  Fields f(row.state);
  // Compares addresses: the row must point to the very same rules object, not to an equal one.
  f.same("side rules", row.side, &side);
  const moves::MeleeMove& m = *row.move;
  f.same("pose", actionCode(m.action), family.pose);
  f.same("flag cleared", flagName(m.clears), flagName(family.clears));
  f.same("dash-in", m.dashIn, family.dashIn);
  // A dash-in family also clears the combo on entry and takes its facing after the placement, so
  // one expected value covers three fields.
  f.same("combo cleared on entry", m.resetsComboOnEntry, family.dashIn);
  f.same("combo cleared at the end", m.resetsCombo, false);
  f.same("facing taken after the placement", row.facingAfterPlacement, family.dashIn);
  f.same("flag a press sets", flagName(m.chainSets), flagName(want.notes));
  f.same("goes on to", slotOfMember(m.chainTo),
         want.goes == Goes::never ? std::string_view("none") : slotName(*family.next));
  // family.next is read only for a move that goes on, so a family whose moves all stop may leave
  // it empty.
  if (want.goes != Goes::never) f.same("goes on", chainName(m.chainBy), goesName(want.goes));
  f.same("down attack", slotOfMember(m.downTo), want.downAttack ? std::string_view("attackdown") : "none");
  // A row without an exit of its own leaves to the side's normal state.
  f.same("exit", row.exit ? row.exit->name() : side.normal.name(), want.exit);
  for (int form = 0; form < 2; ++form) {
    const moves::Strike& s = row.strike[static_cast<std::size_t>(form)];
    const Hit& h = want.hit[static_cast<std::size_t>(form)];
    f.same(formField("hitting kind", form), hitKindInfo(s.kind).name, hitKindInfo(h.kind).name);
    f.same(formField("hit image", form), s.image, h.image);
    f.same(formField("offset in front", form), s.forward, h.dx);
    f.same(formField("offset below", form), s.down, h.dy);
    f.same(formField("hitbox at the fighter's rate", form), s.rate.own, h.perSecond == 0);
    // Rows hold images per frame and expectations images per second, at 30 frames a second: 0.5 a
    // frame is 15 a second. An expected 0 means the hitbox follows the fighter's own rate.
    if (h.perSecond != 0) f.near(formField("hitbox images per second", form), s.rate.perFrame * 30, h.perSecond);
    f.same(formField("shape", form), s.shape, h.shape);
  }
  f.same("end image", row.endImage, want.end);
  f.same("combo window", row.window, want.window);
  f.same("drift", row.drift, want.drift);
  f.same("placement across", row.placement.across, want.place.across);
  f.same("placement above", row.placement.above, want.place.above);
  f.same("placement below", row.placement.downPerScale, want.place.below);
}

void expectRow(const moves::ChargeRow& row, const Charge& want, const moves::SideRules& side) {
  Fields f(row.state);
  f.same("side rules", row.side, &side);
  f.same("loop from, form 0", row.loop[0].from, want.from0);
  f.same("loop back to, form 0", row.loop[0].to, want.to0);
  f.same("loop from, form 1", row.loop[1].from, want.from1);
  f.same("loop back to, form 1", row.loop[1].to, want.to1);
}

void expectRow(const moves::TransformRow& row, const Transform& want, const moves::SideRules& side) {
  Fields f(row.state);
  f.same("side rules", row.side, &side);
  f.same("completes on image", row.completeAt, want.completeAt);
  // A row without its own cost takes the side's.
  f.same("ki it takes", row.cost.value_or(side.transformCost), want.cost);
}

// ------------------------------------------------------------------ the moves in a fight

void runMelee(eng::HeadlessRunner& runner, Fighter& self, Fighter& hero, const Family& family, const Melee& want,
              int form) {
  SCOPED_TRACE(::testing::Message() << want.state << " form " << form);
  eng::Engine& e = runner.engine();
  const Hit& hit = want.hit[form > 0 ? 1 : 0];
  const StateRef move = self.state;
  ASSERT_EQ(move.name(), want.state);
  // Any value but 0 will do, so that a dash-in's clearing of the combo shows.
  self.combo = 3;
  // Read before the first step, because the placement is measured from where player one stood on
  // entry.
  const double heroX = hero.x, heroY = hero.y;
  double hangY = 0;
  bool struck = false;
  int frame = 0;
  for (; frame < 200; ++frame) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    // The image the move runs on this frame: 0 on entry.
    const double image = actionCode(self.action) == family.pose ? self.image() : 0;
    const int before = e.count(hitKindType(hit.kind));
    // Set again every frame, so a held player shows as 0 and an untouched one keeps 4 and -2.
    hero.xspeed = 4;
    hero.yspeed = -2;
    runner.step();
    if (frame == 0) {
      ASSERT_EQ(actionCode(self.action), family.pose) << "pose";
      EXPECT_EQ(self.timer(fighter_timer::kComboWindow), want.window) << "combo window";
      EXPECT_DOUBLE_EQ(self.xspeed, -want.drift) << "drift toward player one, on the left";
      EXPECT_EQ(self.yspeed, 0);
      EXPECT_EQ(self.facing, -1);
      if (family.dashIn) {
        EXPECT_DOUBLE_EQ(self.x, heroX + want.place.across) << "placement across";
        EXPECT_DOUBLE_EQ(self.y, heroY - want.place.above.value_or(0) + want.place.below) << "placement height";
        EXPECT_EQ(self.combo, 0);
      }
      // Taken after the first step, so a dash-in's placement is already part of it.
      hangY = self.y;
    }
    EXPECT_EQ(self.y, hangY) << "it hangs where it started";
    // A dash-in holds player one until image 2. At 0.5 images a frame that is images 0, 0.5, 1 and
    // 1.5, and the next frame lets go.
    const bool held = family.dashIn && image < 2 - kTol;
    EXPECT_EQ(hero.xspeed, held ? 0 : 4) << "player one held while image " << image;
    EXPECT_EQ(hero.yspeed, held ? 0 : -2);
    const int after = e.count(hitKindType(hit.kind));
    // The hit belongs to the first frame whose image reaches hit.image; earlier frames must show
    // no hitting object.
    if (!struck && image >= hit.image - kTol) {
      struck = true;
      EXPECT_EQ(before, 0);
      ASSERT_EQ(after, 1) << "no hitting object on image " << image;
      const auto* box = static_cast<const Hitbox*>(e.first(hitKindType(hit.kind)));
      // The fighter faces left, so in front means a smaller x.
      EXPECT_DOUBLE_EQ(box->x, self.x - hit.dx) << "offset in front";
      EXPECT_DOUBLE_EQ(box->y, self.y + hit.dy) << "offset below";
      EXPECT_NEAR(box->imageSpeed, hit.perSecond == 0 ? self.imageSpeed : hit.perSecond / 30, 1e-12)
          << "hitbox rate";
      EXPECT_EQ(e.sprites().name(box->sprite()), hit.shape);
      EXPECT_EQ(box->xscale, 1);
    } else if (!struck) {
      EXPECT_EQ(after, 0) << "a hitting object before its image, on image " << image;
    } else {
      // The object may already be gone by now, so none is accepted as well as one.
      EXPECT_LE(after, 1) << "one hitting object a move";
    }
    if (self.state != move) {
      // The move may leave only on a frame that began at or past its end image, and it must not
      // outlast that frame.
      EXPECT_GE(image, want.end - kTol) << "ended early";
      break;
    }
    EXPECT_LT(image, want.end - kTol) << "still running on its end image";
  }
  EXPECT_TRUE(struck);
  ASSERT_LT(frame, 200) << "never ended";
  // Player one stands out of reach and presses nothing: only a coin can go on.
  if (want.goes == Goes::onCoin) {
    EXPECT_TRUE(self.state.name() == want.exit || self.state == slotOf(self, *family.next)) << self.state;
  } else {
    EXPECT_EQ(self.state.name(), want.exit);
  }
}

void runCharge(eng::HeadlessRunner& runner, Fighter& self, double from, double to, double gain) {
  const StateRef charge = self.state;
  const double y = self.y;
  // Starting from 0 makes the total exact on every frame: a gain of 0.5 gives 5 after ten frames.
  self.ki = 0;
  bool wrapped = false;
  for (int frame = 1; frame <= 60; ++frame) {
    runner.step();
    ASSERT_EQ(self.state, charge);
    EXPECT_EQ(self.action, Action::Charge);
    EXPECT_EQ(self.y, y) << "it hovers";
    EXPECT_EQ(self.yspeed, 0);
    EXPECT_DOUBLE_EQ(self.ki, frame * gain);
    EXPECT_LT(self.image(), from + self.imageSpeed + kTol) << "ran past image " << from;
    // The image is read after the step has moved it on, so a return to image 2 at 0.25 a frame
    // shows as 2.25.
    wrapped = wrapped || std::abs(self.image() - (to + self.imageSpeed)) < kTol;
  }
  EXPECT_TRUE(wrapped) << "never went back to image " << to;
}

void runTransform(eng::HeadlessRunner& runner, Fighter& self, double completeAt, double cost,
                  std::string_view normal) {
  eng::Engine& e = runner.engine();
  const StateRef transform = self.state;
  const int form = self.form;
  auto soundStarted = [&] {
    int n = 0;
    for (const eng::SoundCall& c : runner.lastSoundCalls())
      n += c.kind == eng::SoundCall::Kind::Play && c.sound == e.sounds().find("Player2soundChargeBlueFenn");
    return n;
  };
  // Must cover the cost, which is taken off this amount at the end.
  self.ki = 150;
  int frame = 0;
  double speed = 0;
  for (; frame < 300; ++frame) {
    runner.step();
    if (self.state != transform) break;
    // Stored only while the move runs, because after the last step the speed may belong to the
    // next state.
    speed = self.imageSpeed;
    EXPECT_EQ(cameraMode(e), CameraMode::FollowOpponent);
    EXPECT_EQ(self.form, form);
    EXPECT_EQ(soundStarted(), 0);
  }
  // Also fails when the very first step leaves the state, and guards the division below.
  ASSERT_GT(speed, 0);
  // Counts the steps that ended still inside the move. Image 10 at 0.3 a frame needs 33.3, so 34;
  // at 0.25 it needs 40, and the tolerance keeps a rounding error from making that 41.
  EXPECT_EQ(frame, static_cast<int>(std::ceil(completeAt / speed - kTol))) << "completes on image " << completeAt;
  EXPECT_EQ(self.state.name(), normal);
  EXPECT_EQ(self.form, form + 1);
  EXPECT_DOUBLE_EQ(self.ki, 150 - cost);
  EXPECT_EQ(cameraMode(e), CameraMode::Fight);
  // Together with the zeros checked in the loop, this ties the sound to the completing frame.
  EXPECT_EQ(soundStarted(), 1);
}

}  // namespace duel::testing::expected
