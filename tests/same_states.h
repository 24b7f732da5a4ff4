#pragma once
// The check every side's table tests share: the game's table and the table a
// test writes out name the same states. A state missing from either, or named
// twice, fails by its name and the table's; a table written once per holder
// of a state may name it again for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace duel::testing {

enum class Written { Once, OncePerHolder };

inline void expectSameStates(std::string_view table, const std::vector<std::string_view>& code,
                             const std::vector<std::string_view>& written, Written how = Written::Once) {
  auto missing = [](const std::vector<std::string_view>& from, const std::vector<std::string_view>& in) {
    std::string out;
    for (std::string_view s : from)
      if (std::find(in.begin(), in.end(), s) == in.end()) {
        out += ' ';
        out += s;
      }
    return out;
  };
  EXPECT_EQ(missing(code, written), "") << table << ": rows the game has that are not written here";
  EXPECT_EQ(missing(written, code), "") << table << ": rows written here that the game lacks";
  auto twice = [](std::vector<std::string_view> v) {
    std::sort(v.begin(), v.end());
    std::string out;
    for (std::size_t k = 1; k < v.size(); ++k)
      if (v[k] == v[k - 1]) {
        out += ' ';
        out += v[k];
      }
    return out;
  };
  EXPECT_EQ(twice(code), "") << table << ": states with two rows in the game";
  if (how == Written::Once) {
    EXPECT_EQ(twice(written), "") << table << ": states written twice here";
  }
}

// Both hold rows with a `state`.
template <class CodeRows, class WrittenRows>
void expectSameStates(std::string_view table, const CodeRows& code, const WrittenRows& written,
                      Written how = Written::Once) {
  std::vector<std::string_view> a, b;
  for (const auto& r : code) a.push_back(r.state);
  for (const auto& w : written) b.push_back(w.state);
  expectSameStates(table, a, b, how);
}

}  // namespace duel::testing
