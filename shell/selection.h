#pragma once
// The two selection screens: the faces, player one's cursor with its lock and
// two picks, the second cursor on the second-player controls, the back, exit
// and stage buttons, and the controller that hands the stage to the fight
// room and enters it.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/fighter_types.h"
#include "platform/engine.h"
#include "shell/buttons.h"

namespace duel {

enum class SelectionKind { SimpleMatch, Tournament };

// One face of a screen, in the order the screen sets them up.
struct FaceEntry {
  std::string_view character;  // "Marvok": the face is "<character>Face", the portrait "<character>Portrait"
  FighterNumber Character1;    // what a pick gives player one
  FighterNumber Character2;    // what a pick gives the opponent
};
// Seventeen faces for the simple match (face 8 repeats face 4), sixteen for the tournament.
std::span<const FaceEntry> faceTable(SelectionKind kind);

// The selection screen's room size; its view is the whole room.
inline constexpr int kSelectionRoomW = 640;
inline constexpr int kSelectionRoomH = 360;
// The lock after every release of the mouse button: 1.5 seconds' worth of frames.
inline constexpr int kSelectLockFrames = 45;
// A face cell on the screen.
inline constexpr double kFaceSize = 44;
// Where a face stands (its centre) on the screen, by its place in the table.
struct Point {
  double x = 0, y = 0;
};
Point facePosition(SelectionKind kind, int face);

class objCharacters : public eng::Object<objCharacters> {
 public:
  static constexpr const char* kTypeName = "objCharacters";
  eng::SpriteId spriteFace;  // the large portrait the cursors show
  std::optional<FighterNumber> Character1;
  std::optional<FighterNumber> Character2;
  std::string_view character;  // the name under the portrait

  void onDraw(eng::Draw& d) override;
  bool pointerOver() const;
  // Gives the face its values from a table entry.
  void setUp(const FaceEntry& entry);
};

// The face nearest to (x, y), or nullptr.
objCharacters* nearestFace(const eng::Engine& engine, double x, double y);
// The face under the mouse pointer, or nullptr.
objCharacters* faceUnderPointer(const eng::Engine& engine);

class objSelect1 : public eng::Object<objSelect1> {
 public:
  static constexpr const char* kTypeName = "objSelect1";
  eng::InstanceId selected;   // the face followed until player one has picked
  eng::InstanceId selected2;  // the face followed after it
  bool alreadySelect = false;
  bool alreadySelect2 = false;
  bool canSelect = true;

  void onCreate() override;
  void onTimer(int index) override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  void traceFields(eng::JsonObject& out) const override;

  static constexpr int kLockTimer = 0;
};

class objSelect2 : public eng::Object<objSelect2> {
 public:
  static constexpr const char* kTypeName = "objSelect2";
  eng::InstanceId selected;

  void onCreate() override;
  void onStep() override;
  void onKeyPress(eng::Key key) override;
  void onDraw(eng::Draw& d) override;
};

class objCharacterSelect : public eng::Object<objCharacterSelect> {
 public:
  static constexpr const char* kTypeName = "objCharacterSelect";
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
};

class SelectionButton : public ScreenButton {
 protected:
  double standInWidth() const override { return 72; }
  double standInHeight() const override { return 26; }
};

class objBack : public SelectionButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objBack";

 protected:
  std::string_view spriteName() const override { return "sBack"; }
  std::string_view label() const override { return "BACK"; }
  Trigger trigger() const override { return Trigger::Held; }
  void act() override;
};

class objExit : public SelectionButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objExit";

 protected:
  std::string_view spriteName() const override { return "sExit"; }
  std::string_view label() const override { return "EXIT"; }
  Trigger trigger() const override { return Trigger::Held; }
  void act() override;
};

class objMapLeft : public SelectionButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objMapLeft";

 protected:
  std::string_view spriteName() const override { return "sMapLeft"; }
  std::string_view label() const override { return "<"; }
  double standInWidth() const override { return 24; }
  double standInHeight() const override { return 32; }
  Trigger trigger() const override { return Trigger::Press; }
  void act() override;
};

class objMapRight : public SelectionButton {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objMapRight";

 protected:
  std::string_view spriteName() const override { return "sMapRight"; }
  std::string_view label() const override { return ">"; }
  double standInWidth() const override { return 24; }
  double standInHeight() const override { return 32; }
  Trigger trigger() const override { return Trigger::Press; }
  void act() override;
};

// Fills a selection room: its size, faces, cursors, buttons, controller and creation code.
void placeSelectionScreen(eng::RoomDef& room, SelectionKind kind);

}  // namespace duel
