#pragma once
// Player one's fifteen move slots: which state each character means to put in
// each slot, and the move states themselves, which register here by name as
// they are written. A slot whose state has not registered stays no state.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fighter/record.h"
#include "player_one/roster.h"

namespace duel::player_one {

enum class Slot {
  attack, attack2, attack3, attack4, attack5, attackdown, airattack, airattack2, airattack3,
  charge, transform, form0special1, form0special2, form1special1, form1special2,
};
inline constexpr int kSlotCount = 15;
inline constexpr int kComboSlotCount = 9;  // attack .. airattack3

std::string_view slotName(Slot s);             // "attack", "form1special2", ...
StateRef Fighter::*slotMember(Slot s);         // the record field it names
constexpr Slot slotAt(int i) { return static_cast<Slot>(i); }

// What a character puts in one slot.
struct SlotPlan {
  enum class Kind {
    Own,       // PlayerState_<its state part><move>
    Fighter1s, // the state of the same slot of objPlayer1Fighter1
    Named,     // the state named in `state`
    Open,      // named in `state` as well: borrowed where the character has no move of its own
    Unset,     // the creation event leaves it alone
    Marker,    // set to the no-value marker
  };
  Kind kind = Kind::Unset;
  std::string_view state;

  bool filled() const { return kind != Kind::Unset && kind != Kind::Marker; }
};

// The state `row` means for `slot`, or empty for an unset or marker slot.
std::string intendedState(const RosterRow& row, Slot slot);
const SlotPlan& slotPlan(const RosterRow& row, Slot slot);

// Move states register once, before the fighters that hold them are created.
void registerMoveState(StateRef state);
// Takes a registration back (tests put back what they changed).
void forgetMoveState(std::string_view name);
// The registered state of that name, or StateRef::none().
StateRef findMoveState(std::string_view name);

// Sets every slot from the plan: a planned state that has registered, else none.
void fillMoveSlots(Fighter& f, const RosterRow& row);

// Every slot that is meant to hold a state whose state has not registered yet,
// as "objPlayer1Fighter1.attack", in roster and slot order.
std::vector<std::string> emptyMoveSlots();

}  // namespace duel::player_one
