#pragma once
// The game's rooms, in their fixed order. setupGame() adds them in exactly
// this order, so the ids are known at compile time.
#include <array>
#include <string_view>

#include "platform/types.h"

namespace duel::rooms {

inline constexpr eng::RoomId Global_Variables{0};
inline constexpr eng::RoomId MainMenu{1};
inline constexpr eng::RoomId Character_Select_LocalVS{2};
inline constexpr eng::RoomId Character_Select_Tournament{3};
inline constexpr eng::RoomId Fight_LocalVS{4};
inline constexpr eng::RoomId Fight_Tournament{5};
inline constexpr eng::RoomId PauseMenu{6};
inline constexpr eng::RoomId Credits{7};
inline constexpr int kCount = 8;

inline constexpr std::array<std::string_view, kCount> kNames = {
    "Global_Variables", "MainMenu",   "Character_Select_LocalVS", "Character_Select_Tournament",
    "Fight_LocalVS",    "Fight_Tournament", "PauseMenu",          "Credits"};

constexpr bool isFightRoom(eng::RoomId r) { return r == Fight_LocalVS || r == Fight_Tournament; }

}  // namespace duel::rooms
