#pragma once
// The stage walls and floor: what the fighters stand on and meet and the
// blasts burst on. The fight rooms lay the pieces out.
#include "platform/engine.h"

namespace duel {

// Stage walls and floor: solid shapes, no events.
class objPared : public eng::Object<objPared> {
 public:
  static constexpr const char* kTypeName = "objPared";
  void onCreate() override;
};

// Makes sure the walls' sprite exists (the art registers the real one).
void ensureWallSprite(eng::Engine& engine);

}  // namespace duel
