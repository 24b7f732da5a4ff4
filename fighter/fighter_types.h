#pragma once
// The character types behind the fighter numbers: player one's numbers stand
// for children of objPlayer1, the others for children of objPlayer2. The
// character folders register their types here; the one factory creates a
// fighter by number and refuses a number with no type.
#include <array>
#include <optional>

#include "arena/fighter_number.h"
#include "fighter/record.h"
#include "platform/engine.h"

namespace duel {

// The registry of character types by number, one for the whole program (types
// live for the whole program too). A type is accepted for a number only when it
// is of that number's side: player one's numbers take children of objPlayer1,
// the others children of objPlayer2.
class FighterRegistry {
 public:
  // Sets the type for `n` and returns the one it replaces (nullptr if none).
  // Refuses (returns false in `accepted`) a number out of range or a type of the wrong side.
  const eng::ObjectType* set(FighterNumber n, const eng::ObjectType* type, bool* accepted = nullptr);
  const eng::ObjectType* get(FighterNumber n) const;
  bool has(FighterNumber n) const { return get(n) != nullptr; }

 private:
  std::array<const eng::ObjectType*, FighterNumber::kCount> types_{};
};
FighterRegistry& fighterRegistry();

// Registers character class T (an eng::Object child of objPlayer1 or objPlayer2) as number n.
template <class T>
bool registerFighter(FighterNumber n) {
  bool accepted = false;
  fighterRegistry().set(n, &eng::typeOf<T>(), &accepted);
  return accepted;
}

// The one fighter factory: creates the character numbered `n` at (x, y), its
// creation event run. Returns nullptr, creating nothing, for a number that
// names no registered type.
Fighter* createFighter(eng::Engine& engine, FighterNumber n, double x, double y);
Fighter* createFighter(eng::Engine& engine, std::optional<FighterNumber> n, double x, double y);

}  // namespace duel
