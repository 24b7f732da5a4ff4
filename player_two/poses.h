#pragma once
// The player-two pose tables: the twin's tables with faster poses and one
// other sprite, written as the changes alone.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "opponents/poses.h"
#include "player_two/roster.h"

namespace duel {

// A set of action codes, as a bit per code.
using CodeSet = std::uint64_t;
constexpr bool hasCode(CodeSet set, int code) { return (set >> code) & 1u; }

// `rate` images per second in place of `from` (none: the state's own speed)
// on `codes` of one form's table (form -1: the one table of a one-form character).
struct PoseSpeedChange {
  std::string_view object;
  int form;
  double rate;
  std::optional<double> from;
  CodeSet codes;
};
std::span<const PoseSpeedChange> poseSpeedChanges();

std::optional<PoseSpecTable> poseSpecs(const PlayerTwoRow& row, int form);
std::vector<std::string> poseSpriteNames(const PlayerTwoRow& row);

}  // namespace duel
