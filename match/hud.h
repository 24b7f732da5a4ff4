#pragma once
// The fight's heads-up display, drawn on the over-screen layer by the
// referee: the round and result banners, both health bars and both energy
// bars with their level digits, in the layout the connected gamepads choose.
#include <optional>

#include "platform/engine.h"

namespace duel {

class objCamara;

namespace hud_colour {
inline constexpr eng::Color red{255, 68, 48};
inline constexpr eng::Color green{66, 244, 167};
inline constexpr eng::Color orange{255, 136, 0};
inline constexpr eng::Color yellow{255, 250, 0};
inline constexpr eng::Color dark{0, 0, 0};
}  // namespace hud_colour

// `low` blended linearly towards `high` by t (0..1).
eng::Color blend(eng::Color low, eng::Color high, double t);

// A bar from (x1, y1) to (x2, y2): the back colour over the whole rectangle,
// the left `amount` per cent (clamped to 0..100) in low blended towards high
// by amount / 100, and a thin black border.
void drawBar(eng::Draw& d, double x1, double y1, double x2, double y2, double amount, eng::Color back,
             eng::Color low, eng::Color high);

enum class HudSide { PlayerOne, Opponent };

// One of the three levels of an energy bar: what it fills and over what.
struct EnergyLevel {
  int level = 1;
  double amount = 0;
  eng::Color back;
  eng::Color bar;  // both the low and the high colour
};
// The level `ki` falls in for that side (the sides meet 100 and 200 from
// different sides); none above 300, before the fighter's step clamps it.
std::optional<EnergyLevel> energyLevel(HudSide side, double ki);
// The image of the level digit, or none.
std::optional<int> levelDigitImage(HudSide side, double ki);

enum class HudLayout { Small, Large };
// Large with a gamepad in slot 0, or else in slot 4.
HudLayout hudLayout(const eng::Input& in);

struct EnergyPlace {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double digitX = 0, digitY = 0, digitScale = 1;
};
// Where a side's energy bar and digit stand on the 320 by 180 layer. The large
// layout is laid out for 1280 by 720 and drawn at a quarter of its values.
EnergyPlace energyPlace(HudLayout layout, HudSide side);

inline constexpr double kBannerX = 160;
inline constexpr double kBannerY = 90;
inline constexpr double kBannerScale = 0.4;
inline constexpr double kBannerAngle = 1;

// What the display reads in a frame.
struct HudState {
  bool player1Won = false;
  bool player2Won = false;
  int round1 = 1;
  double transparence = 0;
  std::optional<double> playerOneHealth;  // none while the fighter is missing
  double playerOneKi = 0;
  std::optional<double> opponentHealth;
  double opponentKi = 0;
  HudLayout layout = HudLayout::Small;
};
// In Fight_Tournament player one's bar shows the health carried from fight to fight.
HudState readHud(eng::Engine& engine, const objCamara& referee);

// Banners, then player one's health and energy, then the opponent's.
void drawHud(eng::Engine& engine, const HudState& state, eng::Draw& d);
void drawHud(eng::Engine& engine, const objCamara& referee, eng::Draw& d);

}  // namespace duel
