#pragma once
// The eight player-two fighters as one table: each is its computer twin with
// another creation state, other move slots and its own pose speeds.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "fighter/fighter_types.h"
#include "opponents/roster.h"

namespace duel {

struct PlayerTwoRow {
  FighterNumber number;
  std::string_view name;
  FighterNumber twin;  // the computer opponent of the same character
  // The combo slots name EnemyState_ + the twin's combo tag + move; the others name their state in full.
  std::string_view charge;
  std::string_view transform;  // empty: the slot holds no state
  std::string_view form0special1, form0special2;
  std::string_view form1special1, form1special2;
};

std::span<const PlayerTwoRow> playerTwoRoster();
// The row for a player-two number, or nullptr.
const PlayerTwoRow* playerTwoRow(FighterNumber n);
// The twin's roster row (never null for a row of the table).
const OpponentRow& twinOf(const PlayerTwoRow& row);

// The state each slot is meant to hold (empty where the character has none).
const std::array<std::string, kSlotCount>& plannedSlots(const PlayerTwoRow& row);

// Creation values in which the player-two fighters differ from their twins.
namespace player_two_start {
inline constexpr double kRunSpeed = 5;
inline constexpr double kJumpHeight = 120;
}  // namespace player_two_start

}  // namespace duel
