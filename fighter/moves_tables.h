#pragma once
// One side's melee moves, charges and transformations: the side's rules and
// one table per move, a row per state. Characters that share a state share
// its row; the side's slot plan says who holds which.
#include <span>
#include <vector>

#include "fighter/moves.h"
#include "platform/engine.h"

namespace duel::moves {

struct SideTables {
  const SideRules* rules = nullptr;
  // In the order of the combo slots: ground hits 1 to 3, the dash-in hits 4
  // and 5, the down attack, air hits 1 to 3.
  std::span<const MeleeRow> hit1{}, hit2{}, hit3{}, hit4{}, hit5{}, downAttack{}, airHit1{}, airHit2{}, airHit3{};
  std::span<const ChargeRow> charges{};
  std::span<const TransformRow> transforms{};
};

// The melee tables of a side, one member each, in the order above.
using MeleeTable = std::span<const MeleeRow> SideTables::*;
inline constexpr MeleeTable kMeleeTables[] = {
    &SideTables::hit1,       &SideTables::hit2,    &SideTables::hit3,    &SideTables::hit4,    &SideTables::hit5,
    &SideTables::downAttack, &SideTables::airHit1, &SideTables::airHit2, &SideTables::airHit3,
};

// Every melee row of the tables, table by table.
std::vector<const MeleeRow*> allMeleeRows(const SideTables& tables);

// Hands the state of every row to `add`, the side's registry by name.
void registerStates(const SideTables& tables, void (*add)(StateRef));

// Stops the game with the name of any shape sprite or sound the rows or the
// side's rules use that the engine lacks.
void requireArt(const eng::Engine& engine, const SideTables& tables);

}  // namespace duel::moves
