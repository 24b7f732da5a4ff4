#pragma once
// The opponent side's melee, charge and transformation rows as the tests
// expect them, written out by hand, and the checks that hold a side's tables
// to them: field by field, every row both ways, and each move run in a fight.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fighter/hitting.h"
#include "fighter/moves.h"
#include "opponents/roster.h"
#include "platform/headless.h"
#include "tests/same_states.h"

namespace duel::testing::expected {

using moves::Flag;

// One form's hitting object: made on image `image`, `dx` px in front of the
// fighter and `dy` px below it, animating at `perSecond` images a second
// (0: at the fighter's own pose rate), shaped by the sprite `shape`.
struct Hit {
  HitKind kind;
  double image;
  double dx, dy;
  double perSecond;
  std::string_view shape;
};
constexpr std::array<Hit, 2> both(const Hit& h) { return {h, h}; }
constexpr std::array<Hit, 2> byForm(const Hit& form0, const Hit& form1) { return {form0, form1}; }

// A dash-in's place: `across` px from player one on the side of the mirror
// scale, `above` px above its y (none: the fighter's own height), then
// `below` x scale px lower.
struct Place {
  double across = 0;
  std::optional<double> above;
  double below = 0;
};
constexpr Place side(double k) { return {k, 0.0, 0}; }
constexpr Place sideThenBelow(double k, double below) { return {k, 0.0, below}; }
constexpr Place over(double h) { return {0, h, 0}; }

// How a hit goes on at its end image, when it goes on.
enum class Goes { never, onGap, onCoin, onFlag };

struct Melee {
  std::string_view state;
  std::array<Hit, 2> hit;  // form 0, form 1
  double end;              // the image it ends on
  int window;              // timer 1 on every frame
  double drift;            // px per frame toward player one
  Goes goes;
  Flag notes;              // set by an attack press; none: presses are not read
  bool downAttack;         // down with attack leads into the down attack
  std::string_view exit;   // where an end that does not go on leads
  Place place{};           // dash-ins only
};

// What every row of one move table shares.
struct Family {
  std::string_view name;
  int pose;                 // action code
  Flag clears;              // on every frame
  std::optional<Slot> next; // where a hit that goes on leads
  bool dashIn;
};

struct Charge {
  std::string_view state;
  double from0, to0;  // loop in form 0: from this image back to that one
  double from1, to1;  // in form 1
};

struct Transform {
  std::string_view state;
  double completeAt;
  double cost;
};

// The shorthand the written tables use, and the families both sides share.
namespace shorthand {

inline constexpr HitKind H1 = HitKind::objHitbox1;
inline constexpr HitKind H2 = HitKind::objPlayer2Hitbox2;
inline constexpr HitKind H3 = HitKind::objPlayer2Hitbox3;
inline constexpr HitKind H4 = HitKind::objPlayer2Hitbox4;
inline constexpr Flag no = Flag::none;
inline constexpr Flag A2 = Flag::canAttack2;
inline constexpr Flag A3 = Flag::canAttack3;
inline constexpr Goes gap = Goes::onGap;
inline constexpr Goes coin = Goes::onCoin;
inline constexpr Goes flag = Goes::onFlag;
inline constexpr Goes never = Goes::never;
inline constexpr bool down = true;
inline constexpr std::string_view kIdle = "IAState_Normal";
inline constexpr std::string_view kEnemy = "EnemyState_Normal";

// Hits 3 and 4 go on only on the computer side, so each side has its own.
//                                     name             pose clears             goes on to
inline constexpr Family kHit1{"ground hit 1",  11, Flag::canAttack,  Slot::attack2,    false};
inline constexpr Family kHit2{"ground hit 2",  12, Flag::canAttack2, Slot::attack3,    false};
inline constexpr Family kHit5{"dash-in hit 5", 15, Flag::none,       std::nullopt,     true};
inline constexpr Family kDown{"down attack",   16, Flag::canAttack3, std::nullopt,     false};
inline constexpr Family kAir1{"air hit 1",     17, Flag::canAttack,  Slot::airattack2, false};
inline constexpr Family kAir2{"air hit 2",     18, Flag::canAttack2, Slot::airattack3, false};
inline constexpr Family kAir3{"air hit 3",     19, Flag::canAttack3, std::nullopt,     false};

}  // namespace shorthand

// ------------------------------------------------------------------ the tables against the code's

// Each field of `row` against `want`; a failure names the row and the field.
void expectRow(const moves::MeleeRow& row, const Family& family, const Melee& want, const moves::SideRules& side);
void expectRow(const moves::ChargeRow& row, const Charge& want, const moves::SideRules& side);
void expectRow(const moves::TransformRow& row, const Transform& want, const moves::SideRules& side);

// The written row for `state`, or nullptr.
template <class Written>
auto find(const Written& rows, std::string_view state) -> decltype(&*std::begin(rows)) {
  for (const auto& w : rows)
    if (w.state == state) return &w;
  return nullptr;
}

// ------------------------------------------------------------------ the moves in a fight

// Runs the move `self` has just been put into, from its entry to its end, and
// checks it against `want` in form `form`. Before it: `self` idle-posed with
// mirror scale 1 and player one (without a body) to its left, out of reach;
// `self` in the air for the moves that hang there.
void runMelee(eng::HeadlessRunner& runner, Fighter& self, Fighter& hero, const Family& family, const Melee& want,
              int form);

// Sixty frames of the charge `self` has just been put into, in the fight
// view, from ki 0: it hovers, gains `gain` a frame and loops `from` -> `to`.
void runCharge(eng::HeadlessRunner& runner, Fighter& self, double from, double to, double gain);

// The transformation `self` has just been put into, from ki 150: the close-up
// while it runs, then on image `completeAt` the next form, the sound, the cost
// and `normal`.
void runTransform(eng::HeadlessRunner& runner, Fighter& self, double completeAt, double cost,
                  std::string_view normal);

}  // namespace duel::testing::expected
