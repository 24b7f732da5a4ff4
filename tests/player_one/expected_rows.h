#pragma once
// What the row tests of player one's move tables share: a cell that holds one
// value for both forms or one per form, and the name of a case; the check
// that a table names the same states comes with it.
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>

#include "tests/same_states.h"

namespace duel::testing {

template <class T>
struct PerForm {
  T form0, form1;
  template <class U>
    requires std::convertible_to<U, T>
  PerForm(U both) : form0(both), form1(both) {}
  template <class A, class B>
    requires std::convertible_to<A, T> && std::convertible_to<B, T>
  PerForm(A a, B b) : form0(a), form1(b) {}
  const T& in(int form) const { return form > 0 ? form1 : form0; }
};

// "PlayerState_Fighter1Attack" names its case "Fighter1Attack".
inline std::string caseName(std::string_view state) {
  constexpr std::string_view kPrefix = "PlayerState_";
  if (state.substr(0, kPrefix.size()) == kPrefix) state.remove_prefix(kPrefix.size());
  return std::string(state);
}

}  // namespace duel::testing
