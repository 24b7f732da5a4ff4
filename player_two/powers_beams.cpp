// The player-two held beams: the computer twins' rows with the side's changes.
#include <optional>
#include <vector>

#include "player_two/powers.h"

namespace duel::player_two::specials {

namespace {

namespace os = opponents::specials;

struct BeamChange {
  std::string_view state, twin;
  // When empty, the twin's own release stays; only Fighter1Form0Special1 replaces it, with 8.
  std::optional<double> release;
};

// Speeds and the camera come from the side's rules.
constexpr BeamChange kBeamChanges[] = {
    {"EnemyState_Fighter1Form0Special1", "IAState_Fighter1Form0Special1", 8},
    {"EnemyState_QuenlarIxaSpecial1", "IAState_QuenlarIxaSpecial1", {}},
    {"EnemyState_TorvikIxaSpecial1", "IAState_TorvikIxaSpecial1", {}},
    {"EnemyState_TorvikIxa2Special1", "IAState_TorvikIxa2Special1", {}},
    {"EnemyState_SelwykSpecial1", "IAState_SelwykSpecial1", {}},
    {"EnemyState_LucraneForm0Special2", "IAState_LucraneForm0Special2", {}},
};

}  // namespace

std::span<const shared::BeamRow> beamRows() {
  // Built once, on the first call, and not changed after, so the returned span stays valid for the
  // rest of the run.
  static const std::vector<shared::BeamRow> rows = [] {
    std::vector<shared::BeamRow> out;
    for (const BeamChange& c : kBeamChanges) {
      // A copy, so the edits below leave the twin's row as it is. Each twin name in the table must
      // have a row, as the result is dereferenced at once.
      shared::BeamRow row = *os::beamRow(c.twin);
      row.state = c.state;
      if (c.release) row.release = *c.release;
      row.rules = &rules();
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

namespace detail {
std::string_view beamTwinOf(std::string_view state) {
  for (const BeamChange& c : kBeamChanges)
    if (c.state == state) return c.twin;
  // An empty view means the state is not one of these held beams, and twinOf passes over it.
  return {};
}
}  // namespace detail

}  // namespace duel::player_two::specials
