#pragma once
// The move families both sides build their combos, charges and
// transformations from: one routine per family, each move a table row that
// its state handle carries. What differs between the sides (the state a move
// ends in, who the other fighter is, how a chain is decided, how a charge
// ends, the close-up of a transformation) comes with the row's side rules.
#include <array>
#include <optional>
#include <string_view>

#include "arena/camera_mode.h"
#include "fighter/hitting.h"
#include "fighter/record.h"

namespace duel::moves {

struct SideRules {
  StateRef normal;  // every move ends here
  Fighter* (*other)(const eng::Engine&);
  // The moves' facing sense toward `other`.
  int (*facing)(const Fighter& self, const Fighter& other);
  // A press that sets the chain flag of the first and second hits.
  bool (*chainPressed)(const Fighter&);
  // Down with attack during the second air hit: straight into the down attack.
  bool (*downAttackPressed)(const Fighter&);
  // Ends a charge (read only in camera mode 0).
  bool (*chargeReleased)(const eng::Engine&);
  CameraMode closeUp;  // held while a transformation runs
  std::string_view dashSound;       // a dash-in hit's start, volume switch on
  std::string_view transformSound;  // a completed transformation, always
  int soundPriority;
  // Drift is drift x facing x this: the two sides count facing the other way round.
  int driftPerFacing = -1;
  bool chargeHovers = false;  // no gravity while charging
  double chargeGain = 1;      // ki per frame of a charge in the fight view
  double transformCost = 100;
  // A dash-in placement inside the floor (or ceiling) is lifted out of it.
  bool placesClearOfFloor = false;
  double chainGap = 10;  // a gap-chained hit goes on only below this many px
};

// Images per frame a hitbox animates at: a fixed rate or the fighter's own.
struct HitRate {
  double perFrame = 0;
  bool own = false;
};
constexpr HitRate perSec(double n) { return {n / eng::kFramesPerSecond, false}; }
constexpr HitRate perFrame(double k) { return {k, false}; }
inline constexpr HitRate kOwnRate{0, true};

// The hitting object a move makes in one form.
struct Strike {
  HitKind kind = HitKind::objHitbox;
  double image = 1;    // made on this image
  double forward = 0;  // at x - forward * scale
  double down = 0;     // at y + down
  HitRate rate;
  std::string_view shape;
};

enum class Flag { none, canAttack, canAttack2, canAttack3 };

// What decides whether a hit goes on to `chainTo`: the chain flag, the gap to
// the other fighter, or a fresh coin toss.
enum class Chain { onFlag, onGap, onCoin };

// What every row of one move table shares.
struct MeleeMove {
  Action action;
  Flag clears;     // cleared on every frame
  Flag chainSets;  // set by a chaining press; none: presses are not read
  StateRef Fighter::*chainTo = nullptr;  // entered at the end while chainSets holds
  StateRef Fighter::*downTo = nullptr;   // entered at once on down with attack
  bool resetsCombo = false;              // combo back to 0 at the end
  bool dashIn = false;                   // placed beside or on top of the other fighter
  Chain chainBy = Chain::onFlag;
  bool resetsComboOnEntry = false;
};

// A dash-in's place: `across` px from the other fighter's x on the side the
// scale names, and `above` px above its y (none: y stays), then
// `downPerScale` x scale px lower.
struct Placement {
  double across = 0;
  std::optional<double> above;
  double downPerScale = 0;
};
constexpr Placement beside(double k, double above) { return {k, above}; }
constexpr Placement besideAtOwnHeight(double k) { return {k, std::nullopt}; }
constexpr Placement onTop(double h) { return {0, h}; }

struct MeleeRow {
  const MeleeMove* move;
  const SideRules* side;
  std::string_view state;
  std::array<Strike, 2> strike;  // by form
  double endImage;
  int window;    // frames the combo window is armed with on every frame
  double drift;  // px per frame toward the other fighter; 0: none
  Placement placement{};           // dash-in hits
  bool facingAfterPlacement = false;
  const StateRef* exit = nullptr;  // where the move ends unchained; nullptr: the side's normal state
};

struct ChargeLoop {
  double from;  // from this image or beyond ...
  double to;    // ... back to this one
};
struct ChargeRow {
  const SideRules* side;
  std::string_view state;
  std::array<ChargeLoop, 2> loop;  // by form
};

struct TransformRow {
  const SideRules* side;
  std::string_view state;
  double completeAt;  // the image on which the new form is taken
  std::optional<double> cost{};  // ki it takes; none: the side's cost
};

inline constexpr double kChargeCap = 300;

// The routines. Each reads its row from the fighter's current state.
void runMelee(Fighter& f);
void runCharge(Fighter& f);
void runTransform(Fighter& f);

// Stops the game with the name of any shape sprite of `row` or sound of `side`
// that the engine lacks.
void requireArt(const eng::Engine& engine, const MeleeRow& row);
void requireArt(const eng::Engine& engine, const SideRules& side);

// The state handle of a row: its routine, its name and the row.
StateRef stateOf(const MeleeRow& row);
StateRef stateOf(const ChargeRow& row);
StateRef stateOf(const TransformRow& row);

// The strike of a row in form `form` (0, or 1 for any higher form).
const Strike& strikeFor(const MeleeRow& row, int form);
const ChargeLoop& loopFor(const ChargeRow& row, int form);

// Where a dash-in puts `self` beside or on top of `other`, with `scale` as
// the side: a place that would overlap a stage wall moves to the nearest
// free x toward the room's inside; with `clearOfFloor`, a place inside the
// floor or the ceiling first moves to the nearest free y toward the room's middle.
struct Spot {
  double x, y;
};
Spot dashInSpot(const Fighter& self, const Fighter& other, const Placement& p, double scale,
                bool clearOfFloor = false);

}  // namespace duel::moves
