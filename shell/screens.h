#pragma once
// The pause and credits screens, the link buttons, the advertisement
// requester, and the one call that places them (with the selection screens and
// the fight rooms' overlay) into the rooms set-up has added.
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "shell/buttons.h"

namespace duel {

// ---------------------------------------------------------------- pause

class PauseButton : public ScreenButton {
 protected:
  double standInWidth() const override { return 360; }
  double standInHeight() const override { return 80; }
  Trigger trigger() const override { return Trigger::Press; }
};

class objResume : public PauseButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objResume";

 protected:
  std::string_view spriteName() const override { return "sResume"; }
  std::string_view label() const override { return "RESUME"; }
  void act() override;
};

class objPauseExit : public PauseButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objPauseExit";

 protected:
  std::string_view spriteName() const override { return "sPauseExit"; }
  std::string_view label() const override { return "EXIT"; }
  void act() override;
};

// The pause screen's title; it has no state.
class objPauseTitle : public eng::Object<objPauseTitle> {
 public:
  static constexpr const char* kTypeName = "objPauseTitle";
  void onDraw(eng::Draw& d) override;
};

inline constexpr int kPauseRoomW = 1280;
inline constexpr int kPauseRoomH = 720;

// ---------------------------------------------------------------- credits

// The heading, an empty line, 28 credit lines and a final line break.
const std::string& creditsText();

inline constexpr double kCreditsX = 220;
inline constexpr double kCreditsStartY = 510;
inline constexpr double kCreditsTopmostY = -60;
inline constexpr double kCreditsSpeed = 0.5;
inline constexpr double kCreditsTextHeight = 13;
inline constexpr int kCreditsRoomW = 854;
inline constexpr int kCreditsRoomH = 480;
// The exit button's picture is menu-sized; the credits screen is smaller.
inline constexpr double kCreditsExitScale = 0.5;

class objCreditsScrolling : public eng::Object<objCreditsScrolling> {
 public:
  static constexpr const char* kTypeName = "objCreditsScrolling";
  void onStep() override;
  void onDraw(eng::Draw& d) override;
};

class objCreditsExit : public ScreenButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objCreditsExit";

 protected:
  std::string_view spriteName() const override { return "sCreditsExit"; }
  std::string_view label() const override { return "EXIT"; }
  Trigger trigger() const override { return Trigger::Press; }
  double standInWidth() const override { return 360 * kCreditsExitScale; }
  double standInHeight() const override { return 80 * kCreditsExitScale; }
  void onCreate() override;
  void act() override;
};

// ---------------------------------------------------------------- links

class LinkButton : public ScreenButton {
 protected:
  Trigger trigger() const override { return Trigger::Press; }
  bool clicks() const override { return false; }
  double standInWidth() const override { return 64; }
  double standInHeight() const override { return 64; }
  void act() override;
  virtual std::string_view address() const = 0;
};

class objTwitch : public LinkButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objTwitch";

 protected:
  std::string_view spriteName() const override { return "sTwitch"; }
  std::string_view label() const override { return "LIVE"; }
  std::string_view address() const override;
};

class objTwitter : public LinkButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objTwitter";

 protected:
  std::string_view spriteName() const override { return "sTwitter"; }
  std::string_view label() const override { return "NEWS"; }
  std::string_view address() const override;
};

class objInstagram : public LinkButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objInstagram";

 protected:
  std::string_view spriteName() const override { return "sInstagram"; }
  std::string_view label() const override { return "PICS"; }
  std::string_view address() const override;
};

// ---------------------------------------------------------------- advertisements

// Initialises the service with the unit identifier and asks for an interstitial;
// the service's load report clears interCargado.
class obj_inter : public eng::Object<obj_inter> {
 public:
  static constexpr const char* kTypeName = "obj_inter";
  void onCreate() override;
  void onAsync(const eng::AsyncReport& report) override;
  void onDraw(eng::Draw&) override {}
};

// ---------------------------------------------------------------- rooms

void placePauseScreen(eng::RoomDef& room);
void placeCreditsScreen(eng::RoomDef& room);
// The link buttons and an advertisement requester, so the service is ready before the first show.
void placeMainMenuExtras(eng::RoomDef& room);

// Places every screen of this file, the selection screens and the fight rooms'
// overlay into the rooms that set-up has added (the room order of arena/rooms.h).
void setupScreens(eng::Engine& engine);

}  // namespace duel
