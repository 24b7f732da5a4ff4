/*
 * Drives the pause and credits screens, the menu's link buttons and the advertisement request, and
 * fills the rooms with them. setupScreens is the entry point: it runs once set-up has added the
 * rooms, and pushes placements onto their definitions. From then on the placed objects work
 * through their own events, where buttons act on the engine and the scrolling text moves itself.
 * The advertisement object shares its unit identifier and its waiting flag through MatchGlobals.
 */
#include "shell/screens.h"

#include "arena/globals.h"
#include "arena/pause.h"
#include "arena/rooms.h"
#include "arena/screen_text.h"
#include "match/gui.h"
#include "shell/selection.h"
#include "shell/settings.h"

namespace duel {


// ---------------------------------------------------------------- pause

void objResume::act() { resumeFight(engine()); }

void objPauseExit::act() { leavePause(engine()); }

void objPauseTitle::onDraw(eng::Draw& d) {
  eng::Engine& e = engine();
  // The half-opaque veil covers the whole room, while the title stands at the object's own
  // position, (640, 200) as placed.
  d.rect(0, 0, kPauseRoomW, kPauseRoomH, eng::Color(8, 10, 20), 0.5);
  d.text(screenFont(e), x, y, "PAUSED", eng::kWhite, 1, eng::HAlign::Center, eng::VAlign::Middle, textScale(e, 96));
}

// ---------------------------------------------------------------- credits

const std::string& creditsText() {
  // Built on the first call and kept for the rest of the program, so the drawing code can take the
  // reference each frame without building the text again.
  static const std::string kText =
      "   SPRITES BY:\n"
      "\n"
      "Every fighter: drawn in code by this project\n"
      "Fighter figures: built from shapes at start-up\n"
      "Poses and moves: the fighter figure routines\n"
      "Faces and portraits: the project's portrait code\n"
      "Second forms: the same looks, changed in code\n"
      "Blasts and beams: drawn by the effects code\n"
      "Hit sparks and impacts: drawn by the effects code\n"
      "Explosions: the runtime's own effect\n"
      "Stage backgrounds: painted in code\n"
      "Stage thumbnails: the same stages, made small\n"
      "Round and result banners: the banner code\n"
      "Energy bars and level digits: drawn in code\n"
      "Touch keys and icons: drawn in code\n"
      "Buttons and cursors: drawn in code\n"
      "Menus and screens: laid out in code\n"
      "Text: the system font, as installed\n"
      "Sounds: synthesised by this project at start-up\n"
      "Announcer calls: synthesised in code\n"
      "Hits, blasts and clicks: synthesised in code\n"
      "Fight music: composed and played by code\n"
      "Mixing: the game's own mixer\n"
      "No picture or sound is loaded from a file\n"
      "No picture or sound is taken from another game\n"
      "Runtime: this project's own engine\n"
      "Window, input and sound output: SDL2\n"
      "Text drawing: SDL2_ttf with the DejaVu fonts\n"
      "Tests: GoogleTest; timings: Google Benchmark\n"
      "Thank you for playing!\n";
  return kText;
}

void objCreditsScrolling::onStep() {
  // From 510 the text needs 1140 steps of 0.5 to reach -60, which is not yet below the limit. Step
  // 1141 gives -60.5 and puts it back at 510, 30 pixels under the 480-pixel room.
  y -= kCreditsSpeed;
  // Above the screen: in again from below.
  if (y < kCreditsTopmostY) y = kCreditsStartY;
}

void objCreditsScrolling::onDraw(eng::Draw& d) {
  d.text(screenFont(engine()), x, y, creditsText(), eng::Color(255, 255, 255), 1, eng::HAlign::Left,
         eng::VAlign::Top, textScale(engine(), kCreditsTextHeight));
}

void objCreditsExit::onCreate() {
  ScreenButton::onCreate();
  xscale = yscale = kCreditsExitScale;
}

void objCreditsExit::act() { engine().gotoRoom(rooms::MainMenu); }

// ---------------------------------------------------------------- links

void LinkButton::act() { engine().urls().open(address()); }

// The three link classes differ in art, label and address; opening the address is left to
// LinkButton::act.
std::string_view objTwitch::address() const { return settings::kStreamPageAddress; }
std::string_view objTwitter::address() const { return settings::kPostsPageAddress; }
std::string_view objInstagram::address() const { return settings::kPhotosPageAddress; }

// ---------------------------------------------------------------- advertisements

void obj_inter::onCreate() {
  eng::Engine& e = engine();
  MatchGlobals& g = globals(e);
  g.interID = std::string(settings::kInterstitialUnitId);
  e.ads().init(g.interID);
  e.ads().load();
  // True here means a request is under way, not that an advertisement has arrived: onAsync sets it
  // to false when the load report comes in.
  g.interCargado = true;
}

void obj_inter::onAsync(const eng::AsyncReport& report) {
  eng::debugLine("Social async event...");
  const std::string type = report.text("type");
  if (type == "intersitial_load") globals(engine()).interCargado = false;
}

// ---------------------------------------------------------------- rooms

void placePauseScreen(eng::RoomDef& room) {
  sizeScreen(room, kPauseRoomW, kPauseRoomH);
  room.backgroundColor = eng::Color(20, 24, 40);
  room.placed.push_back(eng::place<objPauseTitle>(640, 200));
  room.placed.push_back(eng::place<objResume>(640, 350));
  room.placed.push_back(eng::place<objPauseExit>(640, 470));
}

void placeCreditsScreen(eng::RoomDef& room) {
  sizeScreen(room, kCreditsRoomW, kCreditsRoomH);
  room.backgroundColor = eng::Color(14, 16, 30);
  room.placed.push_back(eng::place<objCreditsScrolling>(kCreditsX, kCreditsStartY));
  room.placed.push_back(eng::place<objCreditsExit>(kCreditsRoomW - 110, kCreditsRoomH - 36));
}

void placeMainMenuExtras(eng::RoomDef& room) {
  room.placed.push_back(eng::place<obj_inter>(0, 0));
  const double y = room.viewH - 48;
  const double right = room.viewW - 48;
  room.placed.push_back(eng::place<objTwitch>(right - 144, y));
  room.placed.push_back(eng::place<objTwitter>(right - 72, y));
  room.placed.push_back(eng::place<objInstagram>(right, y));
}

void setupScreens(eng::Engine& engine) {
  // With too few rooms nothing is placed at all, which keeps the roomDef calls below to rooms that
  // exist.
  if (engine.roomCount() < rooms::kCount) return;
  // Once is enough: a second call finds the credits already placed.
  for (const eng::PlacedInstance& p : engine.roomDef(rooms::Credits).placed)
    if (p.type == &eng::typeOf<objCreditsScrolling>()) return;
  placeMainMenuExtras(engine.roomDef(rooms::MainMenu));
  placeSelectionScreen(engine.roomDef(rooms::Character_Select_LocalVS), SelectionKind::SimpleMatch);
  placeSelectionScreen(engine.roomDef(rooms::Character_Select_Tournament), SelectionKind::Tournament);
  placePauseScreen(engine.roomDef(rooms::PauseMenu));
  placeCreditsScreen(engine.roomDef(rooms::Credits));
  placeFightOverlay(engine.roomDef(rooms::Fight_LocalVS));
  placeFightOverlay(engine.roomDef(rooms::Fight_Tournament));
}

}  // namespace duel
