#pragma once
// Comparing two drawings of the same frame, pixel by pixel.
#include <cstdio>
#include <string>

#include "platform/resources.h"

namespace test {

// How many pixels of `a` differ from `b`, and the first of them (`bIs` names
// where b comes from); empty when none does.
inline std::string imageDifferences(const eng::Image& a, const eng::Image& b, const char* bIs) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return "no picture";
  int wrong = 0;
  std::string first;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y) && wrong++ == 0) {
        char text[128];
        std::snprintf(text, sizeof text, ", the first at (%d,%d): %08X where %s %08X", x, y, a.at(x, y), bIs,
                      b.at(x, y));
        first = text;
      }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ" + first;
}

}  // namespace test
