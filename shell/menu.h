#pragma once
// Start-up and the main menu.
#include <string_view>

#include "platform/engine.h"
#include "shell/buttons.h"

namespace duel {

// Sprite names the start-up room and the menu look for (the art provides them).
std::string_view stageBackgroundName(int stage);  // "sStage0".."sStage6"
std::string_view stageThumbnailName(int stage);   // "sStageMini0".."sStageMini6"

// The start-up room's creation code: seeds the random generator, sets every
// match global to its start-up value, fills the stage lists and moves on to
// the next room, the main menu.
void startUp(eng::Engine& engine);

// A main-menu button: it leads to its screen on its own trigger.
class MenuButton : public ScreenButton {
 protected:
  double standInWidth() const override { return 260; }
  double standInHeight() const override { return 64; }
  void act() override { engine().gotoRoom(target()); }
  virtual eng::RoomId target() const = 0;
};

class objSimpleMatch : public MenuButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objSimpleMatch";

 protected:
  std::string_view spriteName() const override { return "sSimpleMatch"; }
  std::string_view label() const override { return "SIMPLE MATCH"; }
  Trigger trigger() const override { return Trigger::Release; }
  eng::RoomId target() const override;
};

class objTournament : public MenuButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objTournament";

 protected:
  std::string_view spriteName() const override { return "sTournament"; }
  std::string_view label() const override { return "TOURNAMENT"; }
  Trigger trigger() const override { return Trigger::Release; }
  eng::RoomId target() const override;
};

class objCredits : public MenuButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objCredits";

 protected:
  std::string_view spriteName() const override { return "sCredits"; }
  std::string_view label() const override { return "CREDITS"; }
  Trigger trigger() const override { return Trigger::Press; }
  eng::RoomId target() const override;
};

// The game's title over the main menu.
class objMenuTitle : public eng::Object<objMenuTitle> {
 public:
  static constexpr const char* kTypeName = "objMenuTitle";
  void onCreate() override;
};


eng::RoomDef startUpRoom();
eng::RoomDef mainMenuRoom(const eng::Engine& engine);

}  // namespace duel
