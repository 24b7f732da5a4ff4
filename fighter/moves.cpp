/*
 * Runs a frame of a melee move, a charge or a transformation, taking its numbers from the table
 * row that the fighter's current state carries. Each routine knows its first frame by the
 * fighter's action not matching yet, does the entry work then, and hands over a new state once the
 * row's image or a release is reached. What must last between frames lives in the fighter: action,
 * image, flags, combo, ki and state. The functions at the end walk the same tables to register the
 * states and to check sprites and sounds.
 */
#include "fighter/moves.h"

#include "arena/globals.h"
#include "arena/walls.h"
#include "fighter/generic_states.h"
#include "fighter/moves_tables.h"

namespace duel::moves {

namespace {

void setFlag(Fighter& f, Flag flag, bool value) {
  switch (flag) {
    case Flag::none: break;
    case Flag::canAttack: f.canAttack = value; break;
    case Flag::canAttack2: f.canAttack2 = value; break;
    case Flag::canAttack3: f.canAttack3 = value; break;
  }
}

// Flag::none reads as false, so a move that chains by flag but names none never goes on.
bool flagSet(const Fighter& f, Flag flag) {
  switch (flag) {
    case Flag::none: return false;
    case Flag::canAttack: return f.canAttack;
    case Flag::canAttack2: return f.canAttack2;
    case Flag::canAttack3: return f.canAttack3;
  }
  return false;
}

// Without the other fighter every comparison sees equal x.
int facingToward(const Fighter& f, const Fighter* other, const SideRules& s) {
  return s.facing(f, other ? *other : f);
}

void dashIn(Fighter& f, const MeleeRow& r, Fighter* other) {
  const SideRules& s = *r.side;
  playSound(f.engine(), s.dashSound, s.soundPriority);
  if (other) {
    const Spot spot = dashInSpot(f, *other, r.placement, f.xscale, s.placesClearOfFloor);
    f.x = spot.x;
    f.y = spot.y;
  }
  f.action = r.move->action;
  f.setImage(0);
  // Facing is worked out after x has changed, since the placement may have put the fighter on the
  // other side; rows without this keep the facing they came in with.
  if (r.facingAfterPlacement) f.facing = facingToward(f, other, s);
  if (r.move->resetsComboOnEntry) f.combo = 0;
}

void makeStrike(Fighter& f, const Strike& k) {
  eng::Engine& e = f.engine();
  // An image can last several frames, so a living hitbox of the same kind keeps the strike from
  // being made again.
  if (!f.onImage(k.image) || hitboxExists(e, k.kind)) return;
  const double rate = k.rate.own ? f.imageSpeed : k.rate.perFrame;
  // `forward` is subtracted because a scale of 1 faces left: at x 300, forward 20 gives 280, and
  // 320 with scale -1.
  createHitbox(e, k.kind, f.x - k.forward * f.xscale, f.y + k.down, e.sprites().require(k.shape), rate, f.xscale);
}

// A slot the set-up left empty is no place to go: the move ends normally instead.
StateRef orNormal(const StateRef& next, const SideRules& s) { return next.isSet() ? next : s.normal; }

bool chains(Fighter& f, const MeleeMove& m, const SideRules& s, const Fighter* other) {
  switch (m.chainBy) {
    case Chain::onFlag: return flagSet(f, m.chainSets);
    case Chain::onGap: return other && clearlyBelow(f.engine().gap(f, *other), s.chainGap);
    case Chain::onCoin: {
      eng::Random& random = f.engine().random();
      random.randomize();
      return random.below(2) == 1;
    }
  }
  return false;
}

// Called only in the frame the move ends, so a coin is tossed once per move. A chain that succeeds
// on an empty slot falls back to the side's normal state, not to the row's own exit.
StateRef afterMove(Fighter& f, const MeleeRow& r, const Fighter* other) {
  const MeleeMove& m = *r.move;
  const SideRules& s = *r.side;
  const StateRef idle = r.exit ? *r.exit : s.normal;
  if (!m.chainTo || !chains(f, m, s, other)) return idle;
  return orNormal(f.*m.chainTo, s);
}

}  // namespace

const Strike& strikeFor(const MeleeRow& row, int form) { return row.strike[form > 0 ? 1 : 0]; }
const ChargeLoop& loopFor(const ChargeRow& row, int form) { return row.loop[form > 0 ? 1 : 0]; }

// The handle keeps only a pointer, so the row must outlive every state made from it, and its type
// must be the one the routine reads back.
StateRef stateOf(const MeleeRow& row) { return StateRef(&runMelee, row.state, &row); }
StateRef stateOf(const ChargeRow& row) { return StateRef(&runCharge, row.state, &row); }
StateRef stateOf(const TransformRow& row) { return StateRef(&runTransform, row.state, &row); }

Spot dashInSpot(const Fighter& self, const Fighter& other, const Placement& p, double scale, bool clearOfFloor) {
  // With the other fighter at (400, 300), across 30, above 20 and scale -1, the spot is (370, 280)
  // when downPerScale is 0.
  Spot spot{other.x + p.across * scale, (p.above ? other.y - *p.above : self.y) + p.downPerScale * scale};
  const eng::Engine& e = self.engine();
  auto blocked = [&](double px) { return e.placeMeeting(self, px, spot.y, eng::typeOf<objPared>()) != nullptr; };
  const double inside = e.roomWidth() / 2.0;
  if (clearOfFloor) {
    // Floor and ceiling span the room's middle, where no side wall stands.
    const double middle = e.roomHeight() / 2.0;
    const double dir = spot.y > middle ? -1 : 1;
    while (blocked(inside) && (middle - spot.y) * dir > 0) spot.y += dir;
  }
  if (!blocked(spot.x)) return spot;
  // Only a wall beside the spot moves it; floor or ceiling at that height would be met in the middle too.
  if (blocked(inside)) return spot;
  // Steps a pixel at a time toward the middle and stops there at the latest: in a room 800 wide, a
  // blocked spot at 10 tries 11, 12 and so on up to 400.
  const double dir = spot.x < inside ? 1 : -1;
  while (blocked(spot.x) && (inside - spot.x) * dir > 0) spot.x += dir;
  return spot;
}

void runMelee(Fighter& f) {
  const MeleeRow& r = *f.state.row<MeleeRow>();
  const MeleeMove& m = *r.move;
  const SideRules& s = *r.side;
  Fighter* other = s.other(f.engine());

  f.xspeed = 0;
  f.yspeed = 0;
  setFlag(f, m.clears, false);
  // Armed anew on each frame of the move, so the window really starts to run down when the move is
  // left.
  f.setTimer(fighter_timer::kComboWindow, r.window);

  // The action doubles as the first-frame test, so a move entered from another with the same
  // action would not restart its image or be placed.
  if (f.action != m.action) {
    if (m.dashIn) {
      dashIn(f, r, other);
    } else {
      f.action = m.action;
      f.setImage(0);
      f.facing = facingToward(f, other, s);
    }
  }
  // The other fighter stands still while the dash-in's first two images play.
  if (m.dashIn && other && !f.fromImage(2)) {
    other->xspeed = 0;
    other->yspeed = 0;
  }

  makeStrike(f, strikeFor(r, f.form));

  // Comes after the strike and before the chain press, drift and end, all of which are skipped in
  // the frame that switches to the down attack.
  if (m.downTo && s.downAttackPressed(f)) {
    f.state = orNormal(f.*m.downTo, s);
    return;
  }
  // A press at any time during the move is remembered in the flag and read only at the end.
  if (m.chainSets != Flag::none && s.chainPressed(f)) setFlag(f, m.chainSets, true);

  if (r.drift != 0) f.xspeed = s.driftPerFacing * f.facing * r.drift;

  if (!f.fromImage(r.endImage)) return;
  if (m.resetsCombo) f.combo = 0;
  f.state = afterMove(f, r, other);
}

void runCharge(Fighter& f) {
  const ChargeRow& r = *f.state.row<ChargeRow>();
  const SideRules& s = *r.side;
  eng::Engine& e = f.engine();

  f.xspeed = 0;
  if (s.chargeHovers)
    f.yspeed = 0;
  else
    f.yspeed += f.grav;
  if (f.action != Action::Charge) {
    f.action = Action::Charge;
    f.setImage(0);
  }
  // A close-up freezes the charge: no loop, no gain, and a release then is lost.
  if (cameraMode(e) != CameraMode::Fight) return;
  const ChargeLoop& loop = loopFor(r, f.form);
  // A loop from 6 to 3 jumps back to 3 as soon as image 6 is reached, so the charge can go on
  // indefinitely.
  if (f.fromImage(loop.from)) f.setImage(loop.to);
  if (f.ki < kChargeCap) f.ki += s.chargeGain;
  if (s.chargeReleased && s.chargeReleased(e)) f.state = s.normal;
}

void runTransform(Fighter& f) {
  const TransformRow& r = *f.state.row<TransformRow>();
  const SideRules& s = *r.side;
  eng::Engine& e = f.engine();

  f.xspeed = 0;
  f.yspeed = 0;
  if (f.action != Action::Transform) {
    f.action = Action::Transform;
    f.setImage(0);
  }
  setCameraMode(e, s.closeUp);
  if (!f.fromImage(r.completeAt)) return;
  // Ki is taken only on completion, so a transformation that is left earlier costs nothing.
  f.ki -= r.cost.value_or(s.transformCost);
  playSoundAlways(e, s.transformSound, s.soundPriority);
  f.keepTransformSound = true;
  f.form += 1;
  endOwnCloseUp(e, s.closeUp);
  f.state = s.normal;
}

void requireArt(const eng::Engine& engine, const MeleeRow& row) {
  for (const Strike& strike : row.strike) engine.sprites().require(strike.shape);
}

void requireArt(const eng::Engine& engine, const SideRules& side) {
  engine.sounds().require(side.dashSound);
  engine.sounds().require(side.transformSound);
}

// The pointers lead to the rows behind the spans, not to copies, and stay good as long as those
// arrays do.
std::vector<const MeleeRow*> allMeleeRows(const SideTables& tables) {
  std::vector<const MeleeRow*> out;
  for (MeleeTable table : kMeleeTables)
    for (const MeleeRow& row : tables.*table) out.push_back(&row);
  return out;
}

void registerStates(const SideTables& tables, void (*add)(StateRef)) {
  for (const MeleeRow* row : allMeleeRows(tables)) add(stateOf(*row));
  for (const ChargeRow& row : tables.charges) add(stateOf(row));
  for (const TransformRow& row : tables.transforms) add(stateOf(row));
}

// `rules` is dereferenced without a test, so the tables must have it set. Charge rows name no art
// and need no check.
void requireArt(const eng::Engine& engine, const SideTables& tables) {
  for (const MeleeRow* row : allMeleeRows(tables)) requireArt(engine, *row);
  requireArt(engine, *tables.rules);
}

}  // namespace duel::moves
