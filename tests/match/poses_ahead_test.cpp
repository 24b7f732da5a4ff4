// As a fight begins, both fighters wish their poses of both forms to be drawn
// ahead, so that the window's drawing thread has them before they are shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game.h"
#include "arena/rooms.h"
#include "match/direct_fight.h"
#include "platform/headless.h"

namespace duel {
namespace {

std::set<std::string> wishedAfterEntering(DirectFight fight) {
  eng::HeadlessRunner runner(setupGame, 3);
  runner.step();
  const eng::Sprites& sprites = runner.engine().sprites();
  // Nothing in the menus is wished.
  while (sprites.takeWished().valid()) {
  }
  enterFightDirectly(runner.engine(), fight);
  runner.step();
  EXPECT_TRUE(rooms::isFightRoom(runner.engine().room()));
  std::set<std::string> names;
  for (eng::SpriteId id = sprites.takeWished(); id.valid(); id = sprites.takeWished()) names.insert(sprites.name(id));
  return names;
}

TEST(PosesAhead, BothFightersWishTheirPosesOfBothForms) {
  // Lucrane (form 1 GLucrane) against the computer's Ramsel Tez (form 1 Ramsel Wix).
  const std::set<std::string> wished = wishedAfterEntering(DirectFight{FighterNumber(7), FighterNumber(36), 0, false});
  for (const char* pose : {"LucraneEntrance", "LucraneIdle", "LucraneLeft", "LucraneRight", "GLucraneIdle",
                           "RamselTezIdle", "RamselTezTransform", "RamselWixIdle", "RamselWixCharge"})
    EXPECT_EQ(wished.count(pose), 1u) << pose;
  // Only fighters' pictures (the teleport streak is every fighter's pose):
  // no stage, no HUD, no other character.
  for (const std::string& name : wished)
    EXPECT_TRUE(name.rfind("Lucrane", 0) == 0 || name.rfind("GLucrane", 0) == 0 || name.rfind("Ramsel", 0) == 0 ||
                name.rfind("Fighter1", 0) == 0 || name == "sTeleport")
        << name;
}

}  // namespace
}  // namespace duel
