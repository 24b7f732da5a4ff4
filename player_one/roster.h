#pragma once
// Player one's sixteen characters, one row each. The pose tables, the move
// slots and the object types are all read from here.
#include <array>
#include <string_view>

#include "fighter/fighter_types.h"

namespace duel::player_one {

// Rise, fall, charge and teleport play at the group's speeds; group A are the
// heavy characters (gravity 0.4).
enum class SpeedGroup { A, B };

struct RosterRow {
  FighterNumber number;
  std::string_view object;     // the object type's name
  std::string_view face;       // the face on the selection screens
  std::string_view formTag0;   // sprite name prefix of form 0 (or the only form)
  std::string_view formTag1;   // of form 1; empty for a one-form character
  int formMax;                 // 1 for a character with a second form
  double grav;
  SpeedGroup group;
  std::string_view statePart;  // PlayerState_<part><Move>

  bool twoForms() const { return formMax > 0; }
  // The tag of `form`; a one-form character has only its first.
  std::string_view formTag(int form) const { return form > 0 && twoForms() ? formTag1 : formTag0; }
};

inline constexpr int kRosterSize = 16;

// clang-format off
inline constexpr std::array<RosterRow, kRosterSize> kRoster = {{
    //  number                         object                face              form 0           form 1          max grav  group            state part
    {fighter_numbers::objPlayer1Fighter1, "objPlayer1Fighter1", "RamselIxaFace",  "Fighter1Form0", "Fighter1Form1", 1, 0.4, SpeedGroup::A, "Fighter1"},
    {fighter_numbers::objPlayer1Fighter2, "objPlayer1Fighter2", "MarvokFace",     "Fighter2Form0", "Fighter2Form1", 1, 0.2, SpeedGroup::B, "Fighter2"},
    {fighter_numbers::objQuenlarIxa1,     "objQuenlarIxa1",     "QuenlarIxaFace", "QuenlarIxa",    "",              0, 0.2, SpeedGroup::B, "QuenlarIxa"},
    {fighter_numbers::objDashel1,         "objDashel1",         "DashelFace",     "Dashel",        "",              0, 0.2, SpeedGroup::B, "Dashel"},
    {fighter_numbers::objTorvikIxa1,      "objTorvikIxa1",      "TorvikIxaFace",  "TorvikIxa",     "TorvikIxa2",    1, 0.2, SpeedGroup::B, "TorvikIxa"},
    {fighter_numbers::objSelwyk1,         "objSelwyk1",         "SelwykFace",     "Selwyk",        "",              0, 0.2, SpeedGroup::B, "Selwyk"},
    {fighter_numbers::objOrbec1,          "objOrbec1",          "OrbecFace",      "Orbec",         "",              0, 0.2, SpeedGroup::B, "Orbec"},
    {fighter_numbers::objLucrane1,        "objLucrane1",        "LucraneFace",    "Lucrane",       "GLucrane",      1, 0.2, SpeedGroup::B, "Lucrane"},
    {fighter_numbers::objRamselOrn41,     "objRamselOrn41",     "RamselOrn4Face", "RamselOrn4",    "",              0, 0.4, SpeedGroup::A, "RamselOrn4"},
    {fighter_numbers::objKarthul1,        "objKarthul1",        "KarthulFace",    "Karthul",       "",              0, 0.4, SpeedGroup::A, "Karthul"},
    {fighter_numbers::objImvara1,         "objImvara1",         "ImvaraFace",     "Imvara",        "",              0, 0.4, SpeedGroup::A, "Imvara"},
    {fighter_numbers::objRamselTez1,      "objRamselTez1",      "RamselTezFace",  "RamselTez",     "RamselWix",     1, 0.2, SpeedGroup::B, "RamselTez"},
    {fighter_numbers::objNerith1,         "objNerith1",         "NerithFace",     "Nerith",        "NerithUlm",     1, 0.2, SpeedGroup::B, "Nerith"},
    {fighter_numbers::objGullan1,         "objGullan1",         "GullanFace",     "Gullan",        "",              0, 0.4, SpeedGroup::A, "Gullan"},
    {fighter_numbers::objWendrel1,        "objWendrel1",        "WendrelFace",    "Wendrel",       "",              0, 0.4, SpeedGroup::A, "Wendrel"},
    {fighter_numbers::objPyndor1,         "objPyndor1",         "PyndorFace",     "Pyndor",        "PyndorIxa",     1, 0.2, SpeedGroup::B, "Pyndor"},
}};
// clang-format on

// The row of a player-one number (0..15); nullptr for any other number.
const RosterRow* rosterRow(FighterNumber n);

}  // namespace duel::player_one
