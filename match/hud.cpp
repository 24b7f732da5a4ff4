/*
 * Turns the state of the match into bars, digits and banners in two steps: readHud copies what a
 * frame needs into a HudState, and drawHud draws from that copy. A fighter that does not exist
 * leaves its health empty, which drops its health bar, energy bar and digit together. Energy is
 * split into three levels of 100, each drawn over the colour of the level before it. Pictures fall
 * back to text when the sprite is not found.
 */
#include "match/hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/globals.h"
#include "arena/rooms.h"
#include "arena/screen_text.h"
#include "fighter/record.h"
#include "match/camera.h"

namespace duel {

namespace {

// Rounds to the nearest step, so halfway from 0 to 255 gives 128. The cast would wrap a result
// outside 0 to 255; blend clamps t first, which keeps it in range.
std::uint8_t channel(int low, int high, double t) {
  return static_cast<std::uint8_t>(std::lround(low + (high - low) * t));
}

// The level digit's picture, or its number written while the art has none.
void drawDigit(eng::Engine& e, eng::Draw& d, int image, double x, double y, double scale) {
  const eng::SpriteId number = spriteNamed(e, "sprNumber1");
  if (number.valid()) {
    d.sprite(number, image, x, y, scale, scale);
    return;
  }
  // The image number counts from 0 and the digit from 1, so image 0 is written as "1".
  d.text(screenFont(e), x, y, std::to_string(image + 1), hud_colour::yellow, 1, eng::HAlign::Center,
         eng::VAlign::Middle, textScale(e, 8));
}

void drawBanner(eng::Engine& e, eng::Draw& d, std::string_view sprite, std::string_view standIn, double alpha) {
  const eng::SpriteId s = spriteNamed(e, sprite);
  if (s.valid()) {
    d.sprite(s, 0, kBannerX, kBannerY, kBannerScale, kBannerScale, kBannerAngle, eng::kWhite, alpha);
    return;
  }
  d.text(screenFont(e), kBannerX, kBannerY, standIn, eng::kWhite, alpha, eng::HAlign::Center, eng::VAlign::Middle,
         textScale(e, 24));
}

// Bar and digit are decided separately and either can be absent. At ki 150 the bar is half orange
// over red and the digit is 1; at ki 50 there is a bar but no digit. The level's colour is passed
// as both low and high, so the fill keeps one colour as it grows.
void drawEnergy(eng::Engine& e, eng::Draw& d, HudLayout layout, HudSide side, double ki) {
  const EnergyPlace p = energyPlace(layout, side);
  if (std::optional<EnergyLevel> level = energyLevel(side, ki))
    drawBar(d, p.x1, p.y1, p.x2, p.y2, level->amount, level->back, level->bar, level->bar);
  if (std::optional<int> digit = levelDigitImage(side, ki)) drawDigit(e, d, *digit, p.digitX, p.digitY, p.digitScale);
}

}  // namespace

eng::Color blend(eng::Color low, eng::Color high, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return eng::Color(channel(low.r, high.r, t), channel(low.g, high.g, t), channel(low.b, high.b, t));
}

void drawBar(eng::Draw& d, double x1, double y1, double x2, double y2, double amount, eng::Color back,
             eng::Color low, eng::Color high) {
  // For player one's health bar, 7.5 to 132.5 wide, an amount of 50 fills up to x = 70. The colour
  // is then halfway from red to green, (161, 156, 108).
  amount = std::clamp(amount, 0.0, 100.0);
  d.rect(x1, y1, x2, y2, back);
  if (amount > 0) d.rect(x1, y1, x1 + (x2 - x1) * amount / 100, y2, blend(low, high, amount / 100));
  // The outline comes last so that neither the back nor the fill covers it.
  d.rect(x1, y1, x2, y2, hud_colour::dark, 1, true);
}

std::optional<EnergyLevel> energyLevel(HudSide side, double ki) {
  using namespace hud_colour;
  // Player one's levels begin at 100 and 200; the opponent's end there.
  const bool one = side == HudSide::PlayerOne;
  // At exactly 100 player one is in level 2 with amount 0 over red, and the opponent is in level 1
  // with a full red bar, so both show the same solid red. The same holds in orange at 200.
  const bool level1 = one ? ki < 100 : ki <= 100;
  const bool level2 = one ? ki >= 100 && ki < 200 : ki > 100 && ki <= 200;
  const bool level3 = one ? ki >= 200 && ki <= 300 : ki > 200 && ki <= 300;
  if (level1) return EnergyLevel{1, ki, dark, red};
  if (level2) return EnergyLevel{2, ki - 100, red, orange};
  if (level3) return EnergyLevel{3, ki - 200, orange, yellow};
  return std::nullopt;
}

std::optional<int> levelDigitImage(HudSide side, double ki) {
  // Unlike the bar, the digit changes at the same ki for both sides: at exactly 100 the opponent's
  // bar is still in level 1 while its digit already reads 1.
  if (ki < 100) return std::nullopt;
  if (ki < 200) return 0;
  if (ki < 300) return 1;
  if (ki == 300) return 2;
  // Above 300 (a hit raised it, the step has not clamped it yet).
  if (side == HudSide::PlayerOne) return 2;
  // energyLevel gives no bar above 300 either, so the opponent's whole energy display is absent
  // then, while player one keeps the digit 3.
  return std::nullopt;
}

HudLayout hudLayout(const eng::Input& in) {
  return in.padConnected(0) || in.padConnected(4) ? HudLayout::Large : HudLayout::Small;
}

EnergyPlace energyPlace(HudLayout layout, HudSide side) {
  const bool one = side == HudSide::PlayerOne;
  if (layout == HudLayout::Small) {
    if (one) return EnergyPlace{13.75, 21.25, 85, 25, 7.5, 25, 0.1};
    return EnergyPlace{235, 21.25, 303.75, 25, 312.5, 25, 0.1};
  }
  // Laid out for a 1280 by 720 layer; ours is 320 by 180.
  constexpr double q = 0.25;
  // Worked out, player one's bar runs from (31.25, 167.5) to (100, 175), with its digit at (15,
  // 166.25) and a scale of 0.25.
  if (one) return EnergyPlace{125 * q, 670 * q, 400 * q, 700 * q, 60 * q, 665 * q, 1 * q};
  return EnergyPlace{880 * q, 670 * q, 1155 * q, 700 * q, 1220 * q, 665 * q, 1 * q};
}

HudState readHud(eng::Engine& engine, const objCamara& referee) {
  const MatchGlobals& g = globals(engine);
  HudState s;
  s.player1Won = referee.player1Won;
  s.player2Won = referee.player2Won;
  s.round1 = g.round1;
  s.transparence = referee.transparence();
  s.layout = hudLayout(engine.input());
  if (const objPlayer1* p1 = playerOne(engine)) {
    // Even when the value comes from the globals, player one must exist for the bar to be shown.
    s.playerOneHealth = engine.room() == rooms::Fight_Tournament ? g.hp : p1->hp;
    s.playerOneKi = p1->ki;
  }
  if (const objPlayer2* p2 = opponent(engine)) {
    s.opponentHealth = p2->hp;
    s.opponentKi = p2->ki;
  }
  return s;
}

void drawHud(eng::Engine& engine, const HudState& s, eng::Draw& d) {
  using namespace hud_colour;
  if (s.player1Won) drawBanner(engine, d, "sWin", "YOU WIN", s.transparence);
  // Drawn after the win banner, so a win turned into a loss shows the loss.
  if (s.player2Won) drawBanner(engine, d, "sLose", "YOU LOSE", s.transparence);
  // This banner goes as soon as transparence reaches 1, while the result banners above are still
  // drawn at full opacity.
  if (s.round1 == 1 && s.transparence < 1) drawBanner(engine, d, "sRound1", "ROUND 1", s.transparence);

  // This tests whether a health was read, not its value: a fighter at 0 health still gets its
  // empty bar.
  if (s.playerOneHealth) {
    drawBar(d, 7.5, 7.5, 132.5, 15, *s.playerOneHealth, dark, red, green);
    drawEnergy(engine, d, s.layout, HudSide::PlayerOne, s.playerOneKi);
  }
  if (s.opponentHealth) {
    drawBar(d, 187.5, 7.5, 312.5, 15, *s.opponentHealth, dark, red, green);
    drawEnergy(engine, d, s.layout, HudSide::Opponent, s.opponentKi);
  }
}

void drawHud(eng::Engine& engine, const objCamara& referee, eng::Draw& d) {
  drawHud(engine, readHud(engine, referee), d);
}

}  // namespace duel
