#pragma once
// Player one's pose selection: per character and form, a table from action
// code to sprite, animation speed and mirroring. One common rule, two speed
// groups and each character's own differences make up the tables.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fighter/record.h"
#include "platform/engine.h"
#include "player_one/roster.h"

namespace duel::player_one {

enum class Mirror {
  OpponentFacing,  // -1 while the opponent's x is greater, else 1 (1 at equal x)
  ChargeFacing,    // 1 while the opponent's x is smaller, else -1 (-1 at equal x)
  Unchanged,
};

struct PoseEntry {
  std::string sprite;               // empty: the fighter shows no sprite
  std::string spriteOpponentRight;  // shown instead while the opponent's x is greater
  std::optional<double> speed;      // images per frame; none leaves the speed as it is
  Mirror mirror = Mirror::Unchanged;
  bool operator==(const PoseEntry&) const = default;
};

// The entry for action code `code` of `row`'s table for `form` (a one-form
// character has one table whatever `form` holds); none where the table has no
// entry (codes 24 and 32 in form 1, or a code outside 0..33).
std::optional<PoseEntry> poseEntry(const RosterRow& row, int form, int code);

// Every sprite that some entry of some form of `row` can show.
std::vector<std::string> poseSprites(const RosterRow& row);

// The entries with their sprites looked up in one engine.
struct ResolvedPose {
  bool present = false;
  eng::SpriteId sprite;
  eng::SpriteId spriteOpponentRight;
  bool hasSpeed = false;
  double speed = 0;
  Mirror mirror = Mirror::Unchanged;
};
using PoseTable = std::array<ResolvedPose, kActionCount>;
struct PoseTables {
  std::array<PoseTable, 2> byForm;
  const PoseTable& forForm(const RosterRow& row, int form) const { return byForm[form > 0 && row.twoForms() ? 1 : 0]; }
};
// Looks every sprite up; a missing one stops the game with its name.
PoseTables resolvePoses(const eng::Sprites& sprites, const RosterRow& row);

// Shows `pose` on `self` for an opponent standing at `opponentX`. Writes the
// sprite, the speed and the scale only, never the image.
void applyPose(eng::Instance& self, const ResolvedPose& pose, double opponentX);

}  // namespace duel::player_one
