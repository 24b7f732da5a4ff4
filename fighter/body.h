#pragma once
// The step every fighter of both sides runs once per frame: controls, energy
// clamp, last speed, ground test, pause, then the moves against the stage and
// the other fighter, the state and the pose. The sides differ only in the
// controls they read, whether they pause, and which parent the other fighter has.
#include <optional>

#include "arena/pause.h"
#include "fighter/controls.h"
#include "fighter/record.h"

namespace duel {

struct StepRules {
  ControlSource controls = ControlSource::PlayerOne;
  std::optional<PauseBy> pause;            // none: this fighter has no pause
  const eng::ObjectType* other = nullptr;  // the other side's parent
};

void fighterStep(Fighter& f, const StepRules& rules);

// The pieces of the step, for the states that repeat one of them.
// Energy clamp, last speed and the ground test (10 px below against objPared).
void prepareBody(Fighter& f);
// Landing on `other`: creep down onto it, slide off near a wall, push back by
// lastSpeed (never into a wall), yspeed 0. Does nothing unless the mask test at
// (x, y + yspeed) meets `other`.
void landOnFighter(Fighter& f, const eng::Instance& other);

// Creeps toward `type` by whole pixels in direction `dir` (horizontal when
// `horizontal`) while one more `probe` pixels would not touch it, at most
// `limit` pixels. Returns the pixels moved.
int creep(Fighter& f, const eng::ObjectType& type, int dir, bool horizontal, double probe, double limit);

// Whether the fighter's own body (the shape every pose but the rush poses
// has, without their reach) overlaps a wall, the floor or the ceiling where it stands.
bool bodyInsideWalls(const Fighter& f);

inline constexpr double kGroundProbe = 10;
inline constexpr double kWallProbe = 5;
inline constexpr double kSlideProbe = 100;

}  // namespace duel
