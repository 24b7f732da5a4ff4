#pragma once
// The computer opponents' pose tables: for each action code and form, the
// sprite, its animation speed and how the mirror scale follows player one.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fighter/record.h"
#include "opponents/roster.h"
#include "platform/engine.h"

namespace duel {

enum class Mirror {
  Face,  // 1 when player one is to the left, else -1
  Walk,  // toward player one: the other walking pose, mirrored
  Keep,
};

// One row as names: the sprite ("" for none), the walk rule's other sprite,
// the speed in images per frame (none: the state sets it) and the mirror rule.
struct PoseSpec {
  std::string sprite;
  std::string walkOther;
  std::optional<double> speed;
  Mirror mirror = Mirror::Keep;
};
using PoseSpecTable = std::array<PoseSpec, kActionCount>;

// The table of a character's form; nullopt for a form it has no table for
// (one-form characters use form 0's in every form).
std::optional<PoseSpecTable> poseSpecs(const OpponentRow& row, int form);

// Every sprite name the character's tables use.
std::vector<std::string> poseSpriteNames(const OpponentRow& row);
// Every sprite the pose tables of forms 0 to formMax name, each once.
std::vector<std::string> poseSpriteNames(int formMax, const std::function<std::optional<PoseSpecTable>(int)>& specs);

// The same rows resolved in one engine.
struct PoseRow {
  eng::SpriteId sprite;
  eng::SpriteId walkOther;
  std::optional<double> speed;
  Mirror mirror = Mirror::Keep;
};
using PoseTable = std::array<PoseRow, kActionCount>;
// Stops the game with the name of a sprite that does not exist.
PoseTable resolvePoses(const eng::Engine& engine, const PoseSpecTable& specs);

// Applies `row` to `self` with player one at `otherX`.
void showPose(Fighter& self, const PoseRow& row, double otherX);

}  // namespace duel
