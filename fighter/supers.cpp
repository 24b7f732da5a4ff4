/*
 * Gives both sides' special moves one set of code: a SideRules value says whose move it is, and
 * the hold state, the target and the head's number follow from it. Heads and glows are placed at
 * the chest, not the origin. The wall search finds a fighter an x where it overlaps no objPared.
 */
#include "fighter/supers.h"

#include "art/fighters.h"
#include "fighter/generic_states.h"
#include "match/fight_rooms.h"

namespace duel::specials {

const SideRules& playerOneRules() {
  static const SideRules rules{Side::PlayerOne, CameraMode::FollowPlayerOne, states::PlayerState_Special1Hold,
                               states::PlayerState_Special2Hold, true};
  return rules;
}

const SideRules& opponentRules() {
  static const SideRules rules{Side::Opponent, CameraMode::FollowOpponent, states::EnemyState_Special1Hold,
                               states::EnemyState_Special2Hold, false};
  return rules;
}

const StateRef& holdOf(const SideRules& rules, int pair) { return pair == 1 ? rules.hold1 : rules.hold2; }

Fighter* otherFighter(const Fighter& f, const SideRules& rules) {
  if (rules.side == Side::PlayerOne) return opponent(f.engine());
  return playerOne(f.engine());
}

// Members 1 and 2 form pair 1, 3 and 4 pair 2. Pair 2 flying left is 3 + 1 = 4 for player one, but
// 3 for the opponent.
int headMember(const SideRules& rules, int pair, bool right) {
  const bool first = right == rules.firstMemberFliesRight;
  return (pair == 1 ? 1 : 3) + (first ? 0 : 1);
}

SpecialHead& createHead(eng::Engine& e, const SideRules& rules, int pair, bool right, double x, double y) {
  return static_cast<SpecialHead&>(
      e.create(specialHeadType(rules.side, headMember(rules, pair, right)), x, y + art::kChestBelowOrigin));
}

SpecialGlow& createGlow(eng::Engine& e, Side side, double x, double y, std::string_view sprite, double angle) {
  auto& g = static_cast<SpecialGlow&>(e.create(specialGlowType(side), x, y + art::kChestBelowOrigin));
  if (!sprite.empty()) g.setSpriteWithRate(e.sprites().require(sprite));
  g.angle = angle;
  return g;
}

bool blockedAt(const Fighter& f, double x, double y) {
  return f.engine().placeMeeting(f, x, y, eng::typeOf<objPared>()) != nullptr;
}

double clearOfWalls(const Fighter& f, double x, double y) {
  if (!blockedAt(f, x, y)) return x;
  const double middle = f.engine().roomWidth() / 2.0;
  // A fighter exactly on the middle searches left.
  const double toward = x < middle ? 1 : -1;
  // A pixel at a time: walls are a few dozen pixels thick.
  for (int step = 1; step <= f.engine().roomWidth(); ++step) {
    const double at = x + toward * step;
    if (!blockedAt(f, at, y)) return at;
  }
  // Nothing was clear within a room's width of steps, so the blocked x comes back: the result
  // alone does not prove the place is free.
  return x;
}

}  // namespace duel::specials
