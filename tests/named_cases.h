#pragma once
// Parameterised cases named by their own words, so a test list shows
// "Hurt_in_mode_2" where it would show the case's raw bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace duel::testing {

// A test name holds only letters, digits and underscores.
inline std::string testNameOf(std::string_view words) {
  std::string s(words);
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

// The name generator for cases that carry their words in `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return testNameOf(info.param.name);
  }
};

}  // namespace duel::testing
