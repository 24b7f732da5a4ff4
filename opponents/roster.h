#pragma once
// The sixteen computer opponents as one table: what their creation events,
// decisions, steps and poses differ in. Everything else they share.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "fighter/fighter_types.h"
#include "fighter/record.h"

namespace duel {

// The fifteen move slots, in the order the fighter record lists them.
enum class Slot : int {
  attack,
  attack2,
  attack3,
  attack4,
  attack5,
  attackdown,
  airattack,
  airattack2,
  airattack3,
  charge,
  transform,
  form0special1,
  form0special2,
  form1special1,
  form1special2,
};
inline constexpr int kSlotCount = 15;
std::string_view slotName(Slot s);
StateRef& slotOf(Fighter& f, Slot s);
const StateRef& slotOf(const Fighter& f, Slot s);

// Which band limits a decision at near range uses (far range always uses A's).
enum class NearBandSet { A, B };

// The nine with the whole second-player controls can pause the fight; the
// seven others read only the right key set.
enum class ControlVariant { Full, RightKeysOnly };

// An exception to a row's "tag plus move" combo slots.
struct SlotName {
  Slot slot = Slot::attack;
  std::string_view state;
};

struct OpponentRow {
  FighterNumber number;
  std::string_view name;
  int formMax;
  int group;  // decision list group, 1 to 10
  NearBandSet nearBands;
  ControlVariant controls;
  bool developerKeys;  // V, C and B start the specials and the transformation
  std::array<std::string_view, 2> formTags;  // form 1 empty for one-form characters
  // Slots: the combo slots name IAState_ + comboTag + move, but for the exceptions.
  std::string_view comboTag;
  std::array<SlotName, 2> comboExceptions;
  std::string_view charge;
  std::string_view transform;  // empty: the slot holds no state
  std::string_view form0special1, form0special2;
  std::string_view form1special1, form1special2;
};

std::span<const OpponentRow> opponentRoster();
// The row for a computer-opponent number, or nullptr.
const OpponentRow* rosterRow(FighterNumber n);

// The state each slot is meant to hold (empty where the character has none).
const std::array<std::string, kSlotCount>& plannedSlots(const OpponentRow& row);

// The slots from what a roster row names: the combo slots are `prefix` +
// `comboTag` + the move, but for the exceptions; then charge, transform and
// the form-0 and form-1 specials.
struct NamedSlots {
  std::string_view charge, transform;
  std::string_view form0special1, form0special2, form1special1, form1special2;
};
std::array<std::string, kSlotCount> planSlots(std::string_view prefix, std::string_view comboTag,
                                              std::span<const SlotName> exceptions, const NamedSlots& named);

// Creation values common to all sixteen.
namespace opponent_start {
inline constexpr double kHp = 100;
inline constexpr double kKi = 100;
inline constexpr double kRunSpeed = 10;
inline constexpr double kGrav = 0.2;
inline constexpr double kJumpHeight = 240;
}  // namespace opponent_start

}  // namespace duel
