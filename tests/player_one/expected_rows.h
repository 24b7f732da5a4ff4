#pragma once
// What the row tests of player one's move tables share: a cell that holds one
// value for both forms or one per form, the check that the game's table and
// the test's expectations name the same moves, and the name of a case.
#include <gtest/gtest.h>

#include <concepts>
#include <set>
#include <string>
#include <string_view>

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

// A move missing from either side fails by its name. Both hold rows with a
// `state`; the expectations may name a move more than once (once per holder).
template <class Table, class Expected>
void expectSameMoves(std::string_view family, const Table& table, const Expected& expected) {
  std::set<std::string_view> inTable, inExpected;
  for (const auto& row : table)
    EXPECT_TRUE(inTable.insert(row.state).second) << family << ": " << row.state << " is in the game's table twice";
  for (const auto& row : expected) inExpected.insert(row.state);
  for (std::string_view name : inTable)
    EXPECT_TRUE(inExpected.count(name)) << family << ": " << name << " is in the game's table but not expected";
  for (std::string_view name : inExpected)
    EXPECT_TRUE(inTable.count(name)) << family << ": " << name << " is expected but not in the game's table";
}

// "PlayerState_Fighter1Attack" names its case "Fighter1Attack".
inline std::string caseName(std::string_view state) {
  constexpr std::string_view kPrefix = "PlayerState_";
  if (state.substr(0, kPrefix.size()) == kPrefix) state.remove_prefix(kPrefix.size());
  return std::string(state);
}

}  // namespace duel::testing
