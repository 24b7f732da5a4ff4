#pragma once
// The touch overlay of the fight rooms: objGUI's picture and its twelve
// on-screen keys, each a rectangle of the over-screen layer that acts as one
// of player one's keyboard keys, and the two icons that show when player one
// can afford a special move or a transformation.
#include <array>
#include <string_view>

#include "platform/engine.h"

namespace duel {

struct OverlayKey {
  eng::Key key;
  double left, top, width, height;
  std::string_view label;  // written on the stand-in drawing
};
inline constexpr std::array<OverlayKey, 12> kOverlayKeys = {{
    {eng::Key::Z, 85, 147, 25.6, 25.6, "S1"},
    {eng::Key::X, 115, 147, 25.6, 25.6, "S2"},
    {eng::Key::H, 145, 147, 25.6, 25.6, "TR"},
    {eng::Key::Escape, 144, 0, 32, 32, "II"},
    {eng::Key::Y, 227, 127, 25.6, 25.6, "CH"},
    {eng::Key::R, 287, 127, 25.6, 25.6, "AT"},
    {eng::Key::F, 258, 107, 25.6, 25.6, "KI"},
    {eng::Key::T, 258, 147, 25.6, 25.6, "BL"},
    {eng::Key::W, 8, 120, 64, 27.2, "UP"},
    {eng::Key::A, 0, 142, 32, 32, "<"},
    {eng::Key::D, 46, 142, 32, 32, ">"},
    {eng::Key::S, 8, 165, 64, 27.2, "DN"},
}};

inline constexpr double kOverlayAlpha = 0.5;

class objGUI : public eng::Object<objGUI> {
 public:
  static constexpr const char* kTypeName = "objGUI";
  // Puts the twelve keys in force for the room it stands in.
  void onCreate() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
};

// Shown while player one's ki is at least 100.
class objSpecial1 : public eng::Object<objSpecial1> {
 public:
  static constexpr const char* kTypeName = "objSpecial1";
  void onCreate() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
};

// Shown while player one's ki is at least 100 and its form is below its formMax.
class objTransform : public eng::Object<objTransform> {
 public:
  static constexpr const char* kTypeName = "objTransform";
  void onCreate() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
};

bool specialIconShown(double ki);
bool transformIconShown(double ki, int form, int formMax);

// Adds objGUI and the two icons to a fight room.
void placeFightOverlay(eng::RoomDef& room);

}  // namespace duel
