#pragma once
// The game's whole catalogue of pictures, sounds and fonts, made in code.
#include <string>
#include <string_view>
#include <vector>

#include "art/sounds.h"
#include "platform/engine.h"

namespace art {

// Registers every sprite (fighters included), every sound and the fonts.
// Only metadata and sounds are built here; images are drawn on first use.
void installArt(eng::Engine& engine);

// The parts installArt() is made of.
void installEffectArt(eng::Sprites& sprites);  // heads, glows, trails, projectiles, blasts, effects
void installScreenArt(eng::Sprites& sprites);  // HUD, touch overlay, icons, buttons, cursors
void installStageArt(eng::Sprites& sprites);   // stage backgrounds, thumbnails, the wall tile
void installFonts(eng::Fonts& fonts);

// The names each part installs, for the contact sheets and the tests.
const std::vector<std::string>& effectSpriteNames();
const std::vector<std::string>& screenSpriteNames();

inline constexpr int kStageCount = 7;
std::string stageBackgroundName(int stage);  // "sStage0".."sStage6"
std::string stageThumbnailName(int stage);   // "sStageMini0".."sStageMini6"
// Stage backgrounds are drawn at the fight room's size (1800 x 840), so they
// show at scale 1; the floor line (room y 768) is image row kStageFloorY.
inline constexpr int kStageWidth = 1800;
inline constexpr int kStageHeight = 840;
inline constexpr int kStageFloorY = 768;
inline constexpr int kThumbWidth = 160;
inline constexpr int kThumbHeight = 90;

// The trail sprite behind the opponent side's trail numbers (16/22 the plain
// beam, 17/23 the rose beam, 18/24 the red beam, 28/27 the gun beam; the
// first of each pair points left). Empty for any other number.
std::string_view trailSprite(int number);

// A blast's picture hangs this far below its origin, never turned: made where
// a fighter's step says, it shows at the fighter's chest height.
inline constexpr double kBlastBelowOrigin = 40;

// Sprites the catalogue names for objects of the game.
namespace names {
inline constexpr std::string_view kHandGlow = "sSpecialGlow";  // objPlayer1Special / objPlayer2Special's own
inline constexpr std::string_view kBullet[4] = {"sBullet1", "sBullet2", "sBullet3", "sBullet4"};  // objBullet1..4
inline constexpr std::string_view kHitSpark = "sHit";
inline constexpr std::string_view kProjectileHit = "sExplosion2";
inline constexpr std::string_view kGroundHit = "sGroundHit";
inline constexpr std::string_view kClash = "sExplosion";
inline constexpr std::string_view kFlash = "sFlash2";
inline constexpr std::string_view kSpecialWall = "sSpecialWall";
inline constexpr std::string_view kWall = "sPared";
inline constexpr std::string_view kGui = "sGUI";
inline constexpr std::string_view kSpecialIcon = "sSpecial1Icon";
inline constexpr std::string_view kTransformIcon = "sTransformIcon";
inline constexpr std::string_view kCursor1 = "sSelect1";
inline constexpr std::string_view kCursor2 = "sSelect2";
}  // namespace names

// Fonts: "font0" for menus and credits, "font0Small" for small print.
inline constexpr std::string_view kFont = "font0";
inline constexpr std::string_view kFontSmall = "font0Small";
inline constexpr int kFontSize = 16;
inline constexpr int kFontSmallSize = 11;

}  // namespace art
