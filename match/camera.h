#pragma once
// The referee camera placed in both fight rooms: it owns the camera mode,
// places the view, runs the round intro, watches for the knock-out, plays the
// result sounds and, when its timer 0 runs out, ends the fight.
#include <vector>

#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "platform/engine.h"

namespace duel {

enum class CameraMode : int {
  Fight = 0,           // the view follows the midpoint of the two fighters
  FollowPlayerOne = 1,  // close-up on player one (its specials and transformation)
  FollowOpponent = 2,   // close-up on the opponent
  Intro = 3,            // round intro, framed as in Fight
};
constexpr int cameraModeCode(CameraMode m) { return static_cast<int>(m); }

inline constexpr int kIntroFrames = 100;
inline constexpr int kFightViewW = 480;
inline constexpr int kFightViewH = 240;
inline constexpr int kRefereeEndTimer = 0;
// Five seconds' worth of frames: what the dead and win states arm the referee's timer 0 with.
inline constexpr int kEndOfFightFrames = 5 * eng::kFramesPerSecond;
inline constexpr int kLastTournamentPosition = 13;
inline constexpr double kTournamentHealthBack = 14;

class objCamara : public eng::Object<objCamara> {
 public:
  static constexpr const char* kTypeName = "objCamara";

  CameraMode special = CameraMode::Intro;
  bool player1Won = false;
  bool player2Won = false;
  // The intro's frames counted so far (0 to 100); the banner opacity follows from it.
  int introCount = 0;
  bool RoundAudio = true;
  bool RoundAudio2 = true;
  // The tournament list the room drew when it started fresh (kept with the room).
  std::vector<FighterNumber> Characters;

  // Opacity of the round and result banners: 0 rising to exactly 1 over the intro.
  double transparence() const { return static_cast<double>(introCount) / kIntroFrames; }

  void onCreate() override;
  void onBeginStep() override;
  void onStep() override;
  void onTimer(int index) override;
  void onKeyPress(eng::Key key) override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  void traceFields(eng::JsonObject& out) const override;

 private:
  void placeView();
  void runIntro();
  void watchKnockOut();
  void endFight();
};

// The referee of the current room, or nullptr outside a fight.
objCamara* referee(const eng::Engine& engine);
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
