#pragma once
// What both sides' special moves share: which fighter is the other one, which
// pair member flies which way, and heads and glows placed by the chest.
#include <string_view>

#include "fighter/record.h"
#include "fighter/state.h"
#include "match/camera.h"
#include "match/hitting.h"

namespace duel::specials {

// The rules that tell the two sides' specials apart.
struct SideRules {
  Side side;
  CameraMode closeUp;         // the camera while a special winds up
  StateRef hold1, hold2;      // the holds of pair 1 and pair 2
  bool firstMemberFliesRight; // player one's pair starts with the right-hand head, the opponent's with the left
};
const SideRules& playerOneRules();
const SideRules& opponentRules();

const StateRef& holdOf(const SideRules& rules, int pair);
// The fighter the side's specials aim at, or nullptr.
Fighter* otherFighter(const Fighter& f, const SideRules& rules);
// 1 to 4: the head of `pair` (1 or 2) that flies right or left.
int headMember(const SideRules& rules, int pair, bool right);

// A head of the pair at (x, y) by the fighter's origin; it is placed by the chest.
SpecialHead& createHead(eng::Engine& e, const SideRules& rules, int pair, bool right, double x, double y);
// The hand glow at (x, y) by the origin; an empty sprite keeps its own.
SpecialGlow& createGlow(eng::Engine& e, Side side, double x, double y, std::string_view sprite, double angle);

// Whether `f` placed at (x, y) would overlap a stage wall.
bool blockedAt(const Fighter& f, double x, double y);
// The nearest x from `x` toward the room's inside at which `f` overlaps no wall
// (x itself when it is clear).
double clearOfWalls(const Fighter& f, double x, double y);

}  // namespace duel::specials
