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

#include "fighter/moves.h"
#include "match/hitting.h"
#include "opponents/roster.h"
#include "platform/headless.h"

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

// ------------------------------------------------------------------ the tables against the code's

// Fails for every name that only one side lists, naming it and the table.
void expectSameStates(std::string_view table, const std::vector<std::string_view>& code,
                      const std::vector<std::string_view>& written);

template <class Code, class Written>
void expectSameStates(std::string_view table, const Code& code, const Written& written) {
  std::vector<std::string_view> a, b;
  for (const auto& r : code) a.push_back(r.state);
  for (const auto& w : written) b.push_back(w.state);
  expectSameStates(table, a, b);
}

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
