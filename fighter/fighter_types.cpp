/*
 * Maps fighter numbers to object types and creates fighters through that table, so a number needs
 * a type set before createFighter returns anything but nullptr.
 */
#include "fighter/fighter_types.h"

namespace duel {

const eng::ObjectType* FighterRegistry::set(FighterNumber n, const eng::ObjectType* type, bool* accepted) {
  if (accepted) *accepted = false;
  if (!n.inRange()) return nullptr;
  // A null type skips the side check, so it clears the entry.
  if (type) {
    const eng::ObjectType& side = n.playerOneSide() ? eng::typeOf<objPlayer1>() : eng::typeOf<objPlayer2>();
    // The side's base type itself is refused too; a refusal returns the entry that stays in place.
    if (!type->isA(side) || type == &side) return get(n);
  }
  const eng::ObjectType* before = types_[static_cast<std::size_t>(n.value())];
  types_[static_cast<std::size_t>(n.value())] = type;
  if (accepted) *accepted = true;
  return before;
}

const eng::ObjectType* FighterRegistry::get(FighterNumber n) const {
  if (!n.inRange()) return nullptr;
  return types_[static_cast<std::size_t>(n.value())];
}

FighterRegistry& fighterRegistry() {
  // Built on the first call, so registrations made during static initialisation find it ready.
  static FighterRegistry registry;
  return registry;
}

Fighter* createFighter(eng::Engine& engine, FighterNumber n, double x, double y) {
  const eng::ObjectType* type = fighterRegistry().get(n);
  if (!type) return nullptr;
  return static_cast<Fighter*>(&engine.create(*type, x, y));
}

Fighter* createFighter(eng::Engine& engine, std::optional<FighterNumber> n, double x, double y) {
  if (!n) return nullptr;
  return createFighter(engine, *n, x, y);
}

}  // namespace duel
