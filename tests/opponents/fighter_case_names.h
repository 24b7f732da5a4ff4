#pragma once
// Cases over a range of fighter type numbers, named by the fighter's object name.
#include <gtest/gtest.h>

#include <string>

#include "fighter/fighter_types.h"

namespace duel::testing {

inline std::string fighterCaseName(const ::testing::TestParamInfo<int>& info) {
  return std::string(fighterTypeName(FighterNumber(info.param)));
}

}  // namespace duel::testing
