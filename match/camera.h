#pragma once
// The referee camera placed in both fight rooms: it keeps the camera mode,
// places the view, runs the round intro, watches for the knock-out, plays the
// result sounds and, when its timer 0 runs out, ends the fight.
#include <vector>

#include "arena/camera_mode.h"
#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "platform/engine.h"

namespace duel {

inline constexpr int kIntroFrames = 100;
inline constexpr int kFightViewW = 480;
inline constexpr int kFightViewH = 240;
inline constexpr int kLastTournamentPosition = 13;
inline constexpr double kTournamentHealthBack = 14;

// Its camera mode (`special`) comes from RefereeBase, where the fighters reach it.
class objCamara : public RefereeBase {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = kRefereeTypeName;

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

}  // namespace duel
