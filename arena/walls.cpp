/*
 * Gives the wall objects their sprite, and supplies a plain 32 by 32 one when none is registered
 * under that name.
 */
#include "arena/walls.h"

namespace duel {

namespace {

constexpr const char* kWallSprite = "sPared";

}  // namespace

void objPared::onCreate() { setSprite(engine().sprites().find(kWallSprite)); }

void ensureWallSprite(eng::Engine& engine) {
  // A sprite already present is kept, so a repeated call changes nothing.
  if (engine.sprites().find(kWallSprite).valid()) return;
  eng::SpriteDef def;
  def.name = kWallSprite;
  def.width = 32;
  def.height = 32;
  def.originX = 0;
  def.originY = 0;
  def.imageCount = 1;
  def.masks = {eng::MaskRect{0, 0, 32, 32}};
  def.speed = 0;
  def.render = [](int) { return eng::Image(32, 32, 0xff5a4a3au); };
  engine.sprites().add(std::move(def));
}

}  // namespace duel
