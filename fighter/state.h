#pragma once
// A fighter runs one state routine per frame. States are held by a typed
// handle that knows its routine and its name, so a trace or a failing test can
// say which state a fighter is in. "No state" is its own value: running it
// does nothing, and it equals only itself.
#include <ostream>
#include <string_view>

namespace duel {

class Fighter;

using StateFn = void (*)(Fighter&);

class StateRef {
 public:
  constexpr StateRef() = default;
  constexpr StateRef(StateFn fn, std::string_view name) : fn_(fn), name_(fn ? name : kNoneName) {}
  static constexpr StateRef none() { return StateRef(); }

  constexpr bool isNone() const { return fn_ == nullptr; }
  constexpr bool isSet() const { return fn_ != nullptr; }
  constexpr std::string_view name() const { return name_; }
  constexpr StateFn fn() const { return fn_; }

  // Runs the routine for `self`; the no-state value does nothing.
  void run(Fighter& self) const {
    if (fn_) fn_(self);
  }

  // Two handles are the same state when they run the same routine.
  constexpr bool operator==(const StateRef& other) const { return fn_ == other.fn_; }

  static constexpr std::string_view kNoneName = "none";

 private:
  StateFn fn_ = nullptr;
  std::string_view name_ = kNoneName;
};

inline std::ostream& operator<<(std::ostream& os, const StateRef& s) { return os << s.name(); }

}  // namespace duel

// A handle to a state routine, named after it: DUEL_STATE(PlayerState_Normal).
#define DUEL_STATE(fn) ::duel::StateRef(&(fn), #fn)
