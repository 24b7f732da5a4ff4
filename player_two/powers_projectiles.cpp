// The player-two free projectiles: the computer twins' rows, as a rule at half
// their speeds, with the side's changes.
#include <optional>
#include <vector>

#include "player_two/powers.h"

namespace duel::player_two::specials {

namespace {

namespace os = opponents::specials;

// Overrides for one twin row, where an empty optional keeps the twin's value.
struct ProjectileChange {
  std::string_view state, twin;
  std::optional<double> sx, sy;  // H and V
  std::optional<double> dy;
  // Goes to the placement's across value, not to the shot.
  std::optional<double> step;
  std::optional<double> release;
  bool spends = true;
};

// Marks a table cell that keeps the twin's value. Zero would not do, as it would be copied in like
// any other number.
constexpr std::nullopt_t as = std::nullopt;

// The camera stays in mode 2 until the hold, by the side's rules.
// clang-format off
constexpr ProjectileChange kChanges[] = {
    // state                             twin                            H   V   DY   step release
    {"EnemyState_Fighter1Form0Special2", "IAState_Fighter1Form0Special2", 18, 15, as,  as, as},
    {"EnemyState_Fighter2Form0Special1", "IAState_Fighter2Form0Special1", 11, as, as,  as, as},
    {"EnemyState_Fighter2Form0Special2", "IAState_Fighter2Form0Special2", 18, 15, as,  as, as},
    {"EnemyState_Fighter2Form1Special1", "IAState_Fighter2Form1Special1", 11, as, as,  as, as},
    {"EnemyState_QuenlarIxaSpecial2",    "IAState_QuenlarIxaSpecial2",    18, 15, -10, 45, as},
    {"EnemyState_DashelSpecial1",        "IAState_DashelSpecial1",        18, 15, as,  as, 10},
    {"EnemyState_TorvikIxaSpecial2",     "IAState_TorvikIxaSpecial2",     18, 15, as,  as, as},
    {"EnemyState_OrbecSpecial1",         "IAState_OrbecSpecial1",         18, -15, as, as, as},
    {"EnemyState_OrbecSpecial2",         "IAState_OrbecSpecial2",         as, as, as,  as, 1, false},
    {"EnemyState_LucraneForm0Special1",  "IAState_LucraneForm0Special1",  18, as, as,  as, as},
    {"EnemyState_LucraneForm1Special1",  "IAState_LucraneForm1Special1",  18, 15, as,  as, as},
    {"EnemyState_LucraneForm1Special2",  "IAState_LucraneForm1Special2",  18, as, as,  as, as, false},
};
// clang-format on

}  // namespace

std::span<const shared::ProjectileRow> projectileRows() {
  // The vector lives until the program ends and is not touched after this first build, so spans
  // handed out earlier stay good.
  static const std::vector<shared::ProjectileRow> rows = [] {
    std::vector<shared::ProjectileRow> out;
    for (const ProjectileChange& c : kChanges) {
      shared::ProjectileRow row = *os::projectileRow(c.twin);
      row.state = c.state;
      // For QuenlarIxaSpecial2 these tests give sx 18, sy 15, dy -10 and across 45, while release
      // stays the twin's. OrbecSpecial2 passes over the first four and sets release to 1.
      if (c.sx) row.shot.sx = *c.sx;
      if (c.sy) row.shot.sy = *c.sy;
      if (c.dy) row.shot.dy = *c.dy;
      if (c.step) row.placement.across = *c.step;
      if (c.release) row.release = *c.release;
      // Written without a test: false for OrbecSpecial2 and LucraneForm1Special2, true for the
      // other rows, whatever the twin has.
      row.spends = c.spends;
      row.rules = &rules();
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

namespace detail {
// Matches the whole player-two name, so a twin's own IAState_ name finds nothing.
std::string_view projectileTwinOf(std::string_view state) {
  for (const ProjectileChange& c : kChanges)
    if (c.state == state) return c.twin;
  return {};
}
}  // namespace detail

}  // namespace duel::player_two::specials
