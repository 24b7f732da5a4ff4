#pragma once
// The camera mode: whether the view follows the fight or holds a close-up on
// one fighter. The referee keeps it, with the timer that ends the fight; the
// fighters, their moves and the hitting objects read and set both through
// here, without knowing the referee.
#include "platform/engine.h"

namespace duel {

enum class CameraMode : int {
  Fight = 0,           // the view follows the midpoint of the two fighters
  FollowPlayerOne = 1,  // close-up on player one (its specials and transformation)
  FollowOpponent = 2,   // close-up on the opponent
  Intro = 3,            // round intro, framed as in Fight
};
constexpr int cameraModeCode(CameraMode m) { return static_cast<int>(m); }

inline constexpr int kRefereeEndTimer = 0;
// Five seconds' worth of frames: what the dead and win states arm the referee's timer 0 with.
inline constexpr int kEndOfFightFrames = 5 * eng::kFramesPerSecond;

// The referee's type; its class derives from RefereeBase.
inline constexpr const char* kRefereeTypeName = "objCamara";

// What the referee keeps for the fighters (not an object type of its own).
class RefereeBase : public eng::Instance {
 public:
  CameraMode special = CameraMode::Intro;
};

// The referee of the current room, or nullptr outside a fight.
RefereeBase* refereeBase(const eng::Engine& engine);
// The camera mode; Fight when no referee stands in the room.
CameraMode cameraMode(const eng::Engine& engine);
void setCameraMode(eng::Engine& engine, CameraMode mode);
// A move that held the close-up `own` gives the view back to the fight; a
// close-up the other side has taken since is left to that side.
void endOwnCloseUp(eng::Engine& engine, CameraMode own);
// What the dead and win states do on entry (and on landing): the fight ends
// five seconds after the last arming.
void armEndOfFight(eng::Engine& engine);

}  // namespace duel
