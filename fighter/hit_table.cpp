#include "fighter/record.h"

namespace duel {

void objPlayer1::declare(eng::ObjectType&) {}
void objPlayer2::declare(eng::ObjectType&) {}

}  // namespace duel
