#pragma once
// A digest of the game state at one moment: the room, the view, every live
// instance (type, id, position, speeds, scale, sprite, image, timers and its own
// trace fields in full) and the game's globals. Two runs that agree on every
// frame's sum agree on everything a frame leaves behind.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Engine;

// FNV-1a over a canonical byte form; doubles by their bit pattern.
std::uint64_t stateSum(Engine& engine);
// The sum as 16 hex digits, as the trace writes it.
std::string stateSumText(std::uint64_t sum);

// The same walk with a name on every value, to say where two runs part.
struct StateField {
  std::string name;   // such as "i3 objPlayer1 .x" or "globals .hp"
  std::string value;  // exact: a double round-trips
  bool operator==(const StateField&) const = default;
};
std::vector<StateField> stateFields(Engine& engine);
// The first field in which the two lists differ ("name: a / b"), empty when equal.
std::string firstStateDifference(const std::vector<StateField>& a, const std::vector<StateField>& b);

}  // namespace eng
