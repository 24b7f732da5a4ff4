/*
 * Builds the start-up room and the main menu room. The first carries startUp as its creation code,
 * which resets the shared match globals, looks up the stage pictures and moves on to the next
 * room. The second places the title and three buttons, whose target() names the room that the
 * inherited click handling goes to.
 */
#include "shell/menu.h"

#include <array>

#include "arena/globals.h"
#include "arena/rooms.h"

namespace duel {

namespace {

constexpr std::array<std::string_view, kStageCount> kStageNames = {"sStage0", "sStage1", "sStage2", "sStage3",
                                                                   "sStage4", "sStage5", "sStage6"};
constexpr std::array<std::string_view, kStageCount> kThumbNames = {
    "sStageMini0", "sStageMini1", "sStageMini2", "sStageMini3", "sStageMini4", "sStageMini5", "sStageMini6"};


}  // namespace

std::string_view stageBackgroundName(int stage) {
  // A negative or too large stage gives an empty name instead of reading outside the array.
  if (stage < 0 || stage >= kStageCount) return "";
  return kStageNames[static_cast<std::size_t>(stage)];
}

std::string_view stageThumbnailName(int stage) {
  if (stage < 0 || stage >= kStageCount) return "";
  return kThumbNames[static_cast<std::size_t>(stage)];
}

void startUp(eng::Engine& engine) {
  engine.random().randomize();
  MatchGlobals& g = globals(engine);
  // Must come before the stage lists are filled, or a second run would append to the old entries.
  g = MatchGlobals{};
  g.volume = true;
  g.music = true;
  g.round1 = 1;
  g.round2 = 0;
  g.Rpersistent = false;
  g.i = 0;
  g.imapa = 0;
  g.room_behind_pause2 = eng::RoomId::none();
  g.hp = 100;
  for (int s = 0; s < kStageCount; ++s) {
    // Pushed in stage order, so both lists are indexed by stage number.
    g.mapas.push_back(engine.sprites().find(stageBackgroundName(s)));
    g.miniMapas.push_back(engine.sprites().find(stageThumbnailName(s)));
  }
  engine.gotoNextRoom();
}

eng::RoomId objSimpleMatch::target() const { return rooms::Character_Select_LocalVS; }
eng::RoomId objTournament::target() const { return rooms::Character_Select_Tournament; }
eng::RoomId objCredits::target() const { return rooms::Credits; }

eng::RoomDef startUpRoom() {
  eng::RoomDef def;
  def.name = "Global_Variables";
  def.backgroundColor = eng::Color(24, 28, 40);
  def.creationCode = startUp;
  return def;
}

void objMenuTitle::onCreate() {
  setSprite(engine().sprites().find("sTitle"));
  // Stops the animation, so the title holds one image.
  imageSpeed = 0;
}

eng::RoomDef mainMenuRoom(const eng::Engine& engine) {
  eng::RoomDef def;
  def.name = "MainMenu";
  def.backgroundColor = eng::Color(24, 28, 40);
  def.background = engine.sprites().find("sMenuBackground");
  def.placed.push_back(eng::place<objMenuTitle>(640, 150));
  def.placed.push_back(eng::place<objSimpleMatch>(640, 300));
  def.placed.push_back(eng::place<objTournament>(640, 400));
  def.placed.push_back(eng::place<objCredits>(640, 500));
  // Only round1 is set again here; the other globals keep their values.
  def.creationCode = [](eng::Engine& e) { globals(e).round1 = 1; };
  return def;
}

}  // namespace duel
