#pragma once
// A fighter runs one state routine per frame. States are held by a typed
// handle that knows its routine and its name, so a trace or a failing test can
// say which state a fighter is in. "No state" is its own value: running it
// does nothing, and it equals only itself. Moves of one family share a routine
// and differ in their table row: the handle then carries the row, and the
// routine reads it back from the fighter's current state.
#include <ostream>
#include <string_view>

namespace duel {

class Fighter;

using StateFn = void (*)(Fighter&);

class StateRef {
 public:
  constexpr StateRef() = default;
  // No test of `fn` here: the sanitizer build cannot fold a function's address
  // against null, and these handles must stay constants.
  constexpr StateRef(StateFn fn, std::string_view name, const void* row = nullptr) : fn_(fn), name_(name), row_(row) {}
  static constexpr StateRef none() { return StateRef(); }

  constexpr bool isNone() const { return fn_ == nullptr; }
  constexpr bool isSet() const { return fn_ != nullptr; }
  std::string_view name() const { return fn_ ? name_ : kNoneName; }
  constexpr StateFn fn() const { return fn_; }
  // The table row a family routine runs with (nullptr for a state of its own).
  template <class Row>
  const Row* row() const { return static_cast<const Row*>(row_); }

  // Runs the routine for `self`; the no-state value does nothing.
  void run(Fighter& self) const {
    if (fn_) fn_(self);
  }

  // Two handles are the same state when they run the same routine with the same row.
  constexpr bool operator==(const StateRef& other) const { return fn_ == other.fn_ && row_ == other.row_; }

  static constexpr std::string_view kNoneName = "none";

 private:
  StateFn fn_ = nullptr;
  std::string_view name_ = kNoneName;
  const void* row_ = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const StateRef& s) { return os << s.name(); }

}  // namespace duel

// A handle to a state routine, named after it: DUEL_STATE(PlayerState_Normal).
#define DUEL_STATE(fn) ::duel::StateRef(&(fn), #fn)
