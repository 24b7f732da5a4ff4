#pragma once
// Reading back what the display drew: rectangles and the bars made of them.
#include <optional>
#include <variant>
#include <vector>

#include "match/hud.h"
#include "platform/draw.h"

namespace duel::screen_testing {

// The display's colours (red, green, blue), written out apart from the game's own.
namespace colours {
inline constexpr eng::Color red{255, 68, 48};
inline constexpr eng::Color green{66, 244, 167};
inline constexpr eng::Color orange{255, 136, 0};
inline constexpr eng::Color yellow{255, 250, 0};
inline constexpr eng::Color dark{0, 0, 0};
}  // namespace colours

inline std::vector<eng::RectCmd> rects(const eng::DisplayLayer& layer) {
  std::vector<eng::RectCmd> out;
  for (const eng::DrawCmd& c : layer.cmds)
    if (const auto* r = std::get_if<eng::RectCmd>(&c)) out.push_back(*r);
  return out;
}

// The commands a bar drew, from its back rectangle on.
struct BarSeen {
  bool found = false;
  eng::RectCmd back;
  std::optional<eng::RectCmd> fill;
  bool outlined = false;
};
inline BarSeen barAt(const eng::DisplayLayer& layer, double x1, double y1) {
  BarSeen b;
  const std::vector<eng::RectCmd> r = rects(layer);
  for (std::size_t k = 0; k < r.size(); ++k) {
    if (r[k].outline || r[k].x1 != x1 || r[k].y1 != y1) continue;
    b.found = true;
    b.back = r[k];
    std::size_t next = k + 1;
    if (next < r.size() && !r[next].outline && r[next].x1 == x1 && r[next].y1 == y1) b.fill = r[next++];
    b.outlined = next < r.size() && r[next].outline && r[next].x1 == x1 && r[next].color == colours::dark;
    return b;
  }
  return b;
}

}  // namespace duel::screen_testing
