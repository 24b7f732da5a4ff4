/*
 * Builds the two fighter selection rooms and runs them until a fight starts. placeSelectionScreen
 * puts the controller, faces, cursors and buttons into a room definition. While the room runs, the
 * cursors follow the pointer and write the chosen fighters to MatchGlobals, and the arrow buttons
 * change the stage index there. The controller polls player one's cursor for its pick flags and,
 * when the picks are complete, enters the fight room that belongs to the selection room. Faces are
 * remembered by instance id and looked up again at each use.
 */
#include "shell/selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "arena/globals.h"
#include "arena/rooms.h"
#include "arena/screen_text.h"
#include "fighter/controls.h"
#include "platform/json.h"

namespace duel {

namespace {

using namespace fighter_numbers;

// The place in the table decides the cell: entries 0 to 8 fill the upper row and the rest the
// lower one. The name is also the stem of the sprite names, so it must match the art.
constexpr std::array<FaceEntry, 17> kSimpleMatchFaces = {{
    {"Marvok", objPlayer1Fighter2, objIAFighter2},
    {"RamselIxa", objPlayer1Fighter1, objIAFighter1},
    {"QuenlarIxa", objQuenlarIxa1, objIAQuenlarIxa},
    {"Dashel", objDashel1, objIADashel},
    {"TorvikIxa", objTorvikIxa1, objIATorvikIxa},
    {"Selwyk", objSelwyk1, objIASelwyk},
    {"Orbec", objOrbec1, objIAOrbec},
    {"Lucrane", objLucrane1, objIALucrane},
    {"TorvikIxa", objTorvikIxa1, objIATorvikIxa},
    {"Nerith", objNerith1, objIANerith},
    {"Karthul", objKarthul1, objIAKarthul},
    {"Imvara", objImvara1, objIAImvara},
    {"RamselTez", objRamselTez1, objIARamselTez},
    {"Pyndor", objPyndor1, objIAPyndor},
    {"Gullan", objGullan1, objIAGullan},
    {"RamselOrn4", objRamselOrn41, objIARamselOrn4},
    {"Wendrel", objWendrel1, objIAWendrel},
}};

// Entry 8 is RamselOrn4 here, which stands at 15 in the simple match table, and no face is
// repeated. An index taken from one table therefore can't be used in the other.
constexpr std::array<FaceEntry, 16> kTournamentFaces = {{
    {"Marvok", objPlayer1Fighter2, objIAFighter2},
    {"RamselIxa", objPlayer1Fighter1, objIAFighter1},
    {"QuenlarIxa", objQuenlarIxa1, objIAQuenlarIxa},
    {"Dashel", objDashel1, objIADashel},
    {"TorvikIxa", objTorvikIxa1, objIATorvikIxa},
    {"Selwyk", objSelwyk1, objIASelwyk},
    {"Orbec", objOrbec1, objIAOrbec},
    {"Lucrane", objLucrane1, objIALucrane},
    {"RamselOrn4", objRamselOrn41, objIARamselOrn4},
    {"Nerith", objNerith1, objIANerith},
    {"Karthul", objKarthul1, objIAKarthul},
    {"Imvara", objImvara1, objIAImvara},
    {"RamselTez", objRamselTez1, objIARamselTez},
    {"Pyndor", objPyndor1, objIAPyndor},
    {"Gullan", objGullan1, objIAGullan},
    {"Wendrel", objWendrel1, objIAWendrel},
}};

// Screen layout (room pixels of the 640 by 360 screen).
constexpr double kPortraitHeight = 140;
constexpr Point kPlayerOnePortrait{150, 115};
constexpr Point kOpponentPortrait{490, 115};
constexpr Point kThumbnail{320, 150};
constexpr double kThumbW = 112, kThumbH = 63;
// The rows are 52 apart, the same as the columns, so cells of 44 pixels have 8 between them both
// ways.
constexpr double kFaceRowY[2] = {250, 302};
constexpr double kFaceSpacing = 52;
constexpr int kFirstRowFaces = 9;

constexpr eng::Color kPlayerOneColour(80, 190, 255);  // the colours of the two cursors
constexpr eng::Color kOpponentColour(255, 110, 96);

eng::RoomId fightRoomOf(SelectionKind kind) {
  return kind == SelectionKind::SimpleMatch ? rooms::Fight_LocalVS : rooms::Fight_Tournament;
}

// A room other than the tournament selection counts as a simple match. The controller asks for the
// kind this way instead of storing it, so one class serves both rooms.
SelectionKind kindOfRoom(eng::RoomId room) {
  return room == rooms::Character_Select_Tournament ? SelectionKind::Tournament : SelectionKind::SimpleMatch;
}

// Turns a stored id back into a face. The id may be unset or its instance gone, so existence, life
// and type are checked before the cast, and callers must be ready for nullptr.
objCharacters* faceById(const eng::Engine& engine, eng::InstanceId id) {
  eng::Instance* inst = engine.find(id);
  if (!inst || !inst->live() || !inst->is<objCharacters>()) return nullptr;
  return static_cast<objCharacters*>(inst);
}

// Snaps a cursor to a face and records it. With no face in the room, both the position and the
// stored id stay as they were.
void moveOntoNearestFace(eng::Instance& self, eng::InstanceId& selected) {
  if (objCharacters* f = nearestFace(self.engine(), self.x, self.y)) {
    self.x = f->x;
    self.y = f->y;
    selected = f->id();
  }
}

// A portrait at its place, fitted to the portrait height; a plain panel while the art has none.
void drawPortrait(eng::Engine& e, eng::Draw& d, const objCharacters* face, Point at, bool mirrored, eng::Color frame) {
  if (!face) return;
  if (face->spriteFace.valid()) {
    const eng::SpriteDef& def = e.sprites().get(face->spriteFace);
    // One factor for both directions keeps the proportions: art 280 high is drawn at 0.5. A height
    // of zero falls back to 1 instead of dividing by it. Mirroring negates the horizontal scale,
    // which flips the picture about its origin.
    const double s = def.height > 0 ? kPortraitHeight / def.height : 1;
    d.sprite(face->spriteFace, 0, at.x, at.y, mirrored ? -s : s, s);
  } else {
    const double h = kPortraitHeight, w = kPortraitHeight * 0.8;
    d.rect(at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2, eng::Color(30, 34, 52), 0.9);
    d.rect(at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2, frame, 1, true);
  }
  // The name starts 4 pixels under the portrait's lower edge; for a portrait centred at y 115 that
  // is 115 + 70 + 4 = 189.
  d.text(screenFont(e), at.x, at.y + kPortraitHeight / 2 + 4, face->character, frame, 1, eng::HAlign::Center,
         eng::VAlign::Top, textScale(e, 12));
}

void drawFaceFrame(eng::Draw& d, const objCharacters* face, eng::Color colour, double inset) {
  if (!face) return;
  // With no inset the outlines lie 25 and 26 pixels from the centre, just outside the 44-pixel
  // cell. An inset of 3 moves them to 22 and 23, so a second frame on the same face stays visible
  // inside the first.
  const double h = kFaceSize / 2 + 3 - inset;
  d.rect(face->x - h, face->y - h, face->x + h, face->y + h, colour, 1, true);
  d.rect(face->x - h - 1, face->y - h - 1, face->x + h + 1, face->y + h + 1, colour, 1, true);
}

// A cursor's own picture, or a ring with a cross while the art has none.
void drawCursor(eng::Draw& d, const eng::Instance& self, eng::Color colour) {
  if (self.sprite().valid()) {
    self.drawSelf(d);
    return;
  }
  d.circle(self.x, self.y, 9, colour, 1, true);
  d.rect(self.x - 1, self.y - 13, self.x + 1, self.y - 5, colour);
  d.rect(self.x - 1, self.y + 5, self.x + 1, self.y + 13, colour);
  d.rect(self.x - 13, self.y - 1, self.x - 5, self.y + 1, colour);
  d.rect(self.x + 5, self.y - 1, self.x + 13, self.y + 1, colour);
}

}  // namespace

// The span looks into a constant table that lives as long as the program, so callers may keep it.
std::span<const FaceEntry> faceTable(SelectionKind kind) {
  if (kind == SelectionKind::SimpleMatch) return kSimpleMatchFaces;
  return kTournamentFaces;
}

// Centres each row on the screen by its own number of faces. In the simple match, face 0 is at 320
// - 4 * 52 = 112, and face 9 opens a row of eight at 320 - 3.5 * 52 = 138. The tournament's lower
// row has seven, so its face 9 is at 164. The index isn't checked and must lie within the table.
Point facePosition(SelectionKind kind, int face) {
  const int total = static_cast<int>(faceTable(kind).size());
  const int row = face < kFirstRowFaces ? 0 : 1;
  const int inRow = row == 0 ? std::min(total, kFirstRowFaces) : total - kFirstRowFaces;
  const int k = row == 0 ? face : face - kFirstRowFaces;
  const double x = kSelectionRoomW / 2.0 + (k - (inRow - 1) / 2.0) * kFaceSpacing;
  return Point{x, kFaceRowY[row]};
}

// ---------------------------------------------------------------- faces

void objCharacters::setUp(const FaceEntry& entry) {
  eng::Engine& e = engine();
  // A view, not a copy: it stays valid because the table's names are string literals.
  character = entry.character;
  Character1 = entry.Character1;
  Character2 = entry.Character2;
  const std::string name(entry.character);
  setSprite(spriteNamed(e, name + "Face"));
  spriteFace = spriteNamed(e, name + "Portrait");
  imageSpeed = 0;
  if (sprite().valid()) {
    const eng::SpriteDef& def = e.sprites().get(sprite());
    // Fitting the longer side keeps the proportions and the picture inside its cell: 88 by 66 is
    // scaled by 0.5 to 44 by 33. Without a valid sprite the scale is left alone and onDraw paints
    // a panel instead.
    const double side = std::max(def.width, def.height);
    if (side > 0) xscale = yscale = kFaceSize / side;
  }
}

bool objCharacters::pointerOver() const { return pointerOverPicture(engine(), *this, kFaceSize, kFaceSize); }

void objCharacters::onDraw(eng::Draw& d) {
  const double h = kFaceSize / 2;
  d.rect(x - h - 1, y - h - 1, x + h + 1, y + h + 1, eng::Color(16, 18, 28), 0.85);
  if (sprite().valid()) {
    drawSelf(d);
  } else {
    d.rect(x - h, y - h, x + h, y + h, eng::Color(52, 58, 86));
    // The first two letters stand in for the picture, so Marvok shows "Ma"; names with the same
    // beginning, such as RamselIxa and RamselTez, look alike here.
    d.text(screenFont(engine()), x, y, std::string(character.substr(0, 2)), eng::kWhite, 1, eng::HAlign::Center,
           eng::VAlign::Middle, textScale(engine(), 12));
  }
  // Drawn last so that the border lies over the picture's edge.
  d.rect(x - h - 1, y - h - 1, x + h + 1, y + h + 1, eng::Color(120, 126, 160), 1, true);
}

objCharacters* nearestFace(const eng::Engine& engine, double x, double y) {
  // The search is limited to objCharacters, which is what makes the cast valid; a null result
  // passes through.
  return static_cast<objCharacters*>(engine.nearest(x, y, eng::typeOf<objCharacters>()));
}

objCharacters* faceUnderPointer(const eng::Engine& engine) {
  for (objCharacters* f : engine.all<objCharacters>())
    if (f->pointerOver()) return f;
  return nullptr;
}

// ---------------------------------------------------------------- player one's cursor

void objSelect1::onCreate() {
  setSprite(spriteNamed(engine(), "sSelect1"));
  // Low depths bring the cursors in front of the faces, as the controller's depth of 100 puts its
  // veil behind them. The second cursor, at -11, lies over this one.
  depth = -10;
  moveOntoNearestFace(*this, selected);
  canSelect = true;
  alreadySelect = false;
  alreadySelect2 = false;
}

void objSelect1::onTimer(int index) {
  if (index == kLockTimer) canSelect = true;
}

void objSelect1::onStep() {
  eng::Engine& e = engine();
  x = e.mouseRoomX();
  y = e.mouseRoomY();
  objCharacters* nearest = nearestFace(e, x, y);
  // The reference chooses which pick the pointer moves. Once player one has picked, selected is
  // frozen and selected2 follows; clearing alreadySelect lets the pointer move selected again.
  eng::InstanceId& follow = alreadySelect ? selected2 : selected;
  if (nearest) follow = nearest->id();

  if (!e.input().mouseReleased(eng::MouseButton::Left) || !canSelect) return;
  // The lock is set before the face test, so a release that misses the faces also costs 45 frames.
  // Releases during the lock are ignored and don't restart the timer.
  canSelect = false;
  setTimer(kLockTimer, kSelectLockFrames);
  // One release makes one pick: which one follows from the state the step began with.
  const bool playerOnePicked = alreadySelect;
  // The pointer must really be over a face, since the nearest face is known wherever the pointer
  // is. This test only permits the pick; the face taken is the one followed above.
  if (!faceUnderPointer(e)) return;
  MatchGlobals& g = globals(e);
  if (!playerOnePicked) {
    objCharacters* face = faceById(e, selected);
    if (!face) return;
    alreadySelect = true;
    playSound(e, "soundSelect", 0);
    // A table entry carries two fighter numbers: player one takes Character1 and the opponent
    // Character2, even when both picks land on the same face.
    g.player1Character = face->Character1;
  } else {
    objCharacters* face = faceById(e, selected2);
    if (!face) return;
    alreadySelect2 = true;
    playSound(e, "soundSelect", 0);
    g.player2Character = face->Character2;
  }
}

void objSelect1::onDraw(eng::Draw& d) {
  eng::Engine& e = engine();
  const objCharacters* first = faceById(e, selected);
  // The opponent's portrait and frame appear after player one's pick, because selected2 isn't
  // followed before it.
  const objCharacters* second = alreadySelect ? faceById(e, selected2) : nullptr;
  drawPortrait(e, d, first, kPlayerOnePortrait, true, kPlayerOneColour);
  if (alreadySelect) drawPortrait(e, d, second, kOpponentPortrait, false, kOpponentColour);
  drawFaceFrame(d, first, kPlayerOneColour, 0);
  // On a shared face the opponent's frame is drawn 3 pixels further in, so both colours can be
  // seen.
  if (second) drawFaceFrame(d, second, kOpponentColour, second == first ? 3 : 0);
  drawCursor(d, *this, kPlayerOneColour);
}

void objSelect1::traceFields(eng::JsonObject& out) const {
  out.add("alreadySelect", alreadySelect);
  out.add("alreadySelect2", alreadySelect2);
  out.add("canSelect", canSelect);
}

// ---------------------------------------------------------------- second cursor

void objSelect2::onCreate() {
  setSprite(spriteNamed(engine(), "sSelect2"));
  depth = -11;
  moveOntoNearestFace(*this, selected);
}

void objSelect2::onStep() {
  eng::Engine& e = engine();
  const bool fired = secondPlayerSelect(e.input());
  const objSelect1* one = e.first<objSelect1>();
  // Until player one has picked, this cursor stays on its starting face. After that it takes the
  // pointer's position, as the first cursor does.
  if (one && one->alreadySelect) {
    x = e.mouseRoomX();
    y = e.mouseRoomY();
  }
  if (objCharacters* f = nearestFace(e, x, y)) selected = f->id();
  if (!fired || !faceUnderPointer(e)) return;
  objCharacters* face = faceById(e, selected);
  if (!face) return;
  playSound(e, "soundSelect", 0);
  // Sets the opponent's fighter but not alreadySelect2, so in a simple match the controller still
  // waits for player one's cursor to make its second pick.
  globals(e).player2Character = face->Character2;
}

void objSelect2::onKeyPress(eng::Key key) {
  // Developer key: on to the next room of the room order.
  if (key == eng::Key::F1) engine().gotoNextRoom();
}

void objSelect2::onDraw(eng::Draw& d) {
  eng::Engine& e = engine();
  const eng::Input& in = e.input();
  const eng::FontId font = screenFont(e);
  if (in.padConnected(4)) d.text(font, 490, 175, "Gamepad 4", eng::kWhite, 1, eng::HAlign::Left, eng::VAlign::Top, textScale(e, 11));
  if (in.padConnected(5)) d.text(font, 490, 195, "Gamepad 5", eng::kWhite, 1, eng::HAlign::Left, eng::VAlign::Top, textScale(e, 11));
  // Shown where it matters: standing apart from player one's cursor, or,
  // before the pick, when a second player has a device of its own.
  const objSelect1* one = e.first<objSelect1>();
  if (!one) return;
  // After the pick both cursors copy the pointer in their steps, so they normally coincide and the
  // second isn't drawn over the first. Differences under one pixel count as the same place.
  const bool apart = std::abs(one->x - x) >= 1 || std::abs(one->y - y) >= 1;
  const bool ownDevice = secondPlayerDevice(in).kind != Device::Kind::RightKeys;
  if (one->alreadySelect ? apart : ownDevice) drawCursor(d, *this, kOpponentColour);
}

// ---------------------------------------------------------------- controller

void objCharacterSelect::onCreate() {
  depth = 100;
  MatchGlobals& g = globals(engine());
  // Picks left from an earlier visit are dropped, so both fighters are unset until a cursor writes
  // them.
  g.player1Character.reset();
  g.player2Character.reset();
}

// Hands the stage over in every step, so a press on an arrow shows at once behind the faces and is
// already set in the fight room when it is entered.
void objCharacterSelect::onStep() {
  eng::Engine& e = engine();
  MatchGlobals& g = globals(e);
  const SelectionKind kind = kindOfRoom(e.room());
  const eng::RoomId fight = fightRoomOf(kind);
  // A negative index turns into a very large unsigned number, so the single comparison with the
  // size rejects both ends. The two lists are checked separately because their sizes need not
  // agree.
  const auto stage = static_cast<std::size_t>(g.imapa);
  if (stage < g.miniMapas.size()) e.setRoomBackground(e.room(), g.miniMapas[stage]);
  if (stage < g.mapas.size()) e.setRoomBackground(fight, g.mapas[stage]);
  const objSelect1* one = e.first<objSelect1>();
  if (!one) return;
  // The tournament needs player one's pick alone, the simple match both.
  const bool ready = kind == SelectionKind::Tournament ? one->alreadySelect : one->alreadySelect && one->alreadySelect2;
  if (!ready) return;
  // The fight room's kept flag is cleared before the change of room, so one left on by an earlier
  // visit doesn't carry over into this match.
  e.setRoomKept(fight, false);
  e.gotoRoom(fight);
}

void objCharacterSelect::onDraw(eng::Draw& d) {
  eng::Engine& e = engine();
  const MatchGlobals& g = globals(e);
  const SelectionKind kind = kindOfRoom(e.room());
  const eng::FontId font = screenFont(e);
  // The stage fills the screen behind; a veil keeps the faces readable.
  d.rect(0, 0, kSelectionRoomW, kSelectionRoomH, eng::Color(10, 12, 24), 0.62);
  d.text(font, 320, 12, kind == SelectionKind::SimpleMatch ? "SIMPLE MATCH" : "TOURNAMENT", eng::kWhite, 1,
         eng::HAlign::Center, eng::VAlign::Top, textScale(e, 18));
  d.text(font, 320, 70, kind == SelectionKind::SimpleMatch ? "VS" : "14 FIGHTS", eng::Color(255, 220, 120), 1,
         eng::HAlign::Center, eng::VAlign::Middle, textScale(e, kind == SelectionKind::SimpleMatch ? 30 : 14));

  const double l = kThumbnail.x - kThumbW / 2, t = kThumbnail.y - kThumbH / 2;
  const auto stage = static_cast<std::size_t>(g.imapa);
  const eng::SpriteId thumb = stage < g.miniMapas.size() ? g.miniMapas[stage] : eng::SpriteId::none();
  d.rect(l - 2, t - 2, l + kThumbW + 2, t + kThumbH + 2, eng::Color(16, 18, 28));
  if (thumb.valid()) {
    const eng::SpriteDef& def = e.sprites().get(thumb);
    // Each direction has its own factor, so the picture fills the 112 by 63 frame exactly,
    // whatever its proportions.
    const double sx = def.width > 0 ? kThumbW / def.width : 1, sy = def.height > 0 ? kThumbH / def.height : 1;
    // Sprites are placed by their origin, so the scaled origin is added to bring the top left
    // corner to (l, t). Art 1280 wide with its origin at 640 is scaled by 0.0875 and drawn at 264
    // + 56 = 320.
    d.sprite(thumb, 0, l + def.originX * sx, t + def.originY * sy, sx, sy);
  } else {
    d.rect(l, t, l + kThumbW, t + kThumbH, eng::Color(60, 70, 100));
  }
  d.rect(l - 2, t - 2, l + kThumbW + 2, t + kThumbH + 2, eng::Color(200, 204, 230), 1, true);
  // The index counts from 0 and the label from 1.
  d.text(font, kThumbnail.x, t + kThumbH + 5, "STAGE " + std::to_string(g.imapa + 1), eng::kWhite, 1,
         eng::HAlign::Center, eng::VAlign::Top, textScale(e, 11));
}

// ---------------------------------------------------------------- buttons

void objBack::act() {
  // Reopens player one's pick. player1Character keeps its old value until the next pick replaces
  // it, and meanwhile the controller can't start the fight because alreadySelect is false.
  if (objSelect1* one = engine().first<objSelect1>()) one->alreadySelect = false;
}

void objExit::act() { engine().gotoRoom(rooms::MainMenu); }

// The stage index stops at its ends, 0 and kStageCount - 1, and doesn't wrap round. The controller
// reads it in its next step, so nothing else has to be told.
void objMapLeft::act() {
  MatchGlobals& g = globals(engine());
  if (g.imapa > 0) g.imapa -= 1;
}

void objMapRight::act() {
  MatchGlobals& g = globals(engine());
  if (g.imapa < kStageCount - 1) g.imapa += 1;
}

// ---------------------------------------------------------------- the room

void placeSelectionScreen(eng::RoomDef& room, SelectionKind kind) {
  // Adds to the room's list without clearing it, so a second call for the same room would double
  // its contents. setupScreens guards against that.
  sizeScreen(room, kSelectionRoomW, kSelectionRoomH);
  room.backgroundColor = eng::Color(24, 28, 40);

  room.placed.push_back(eng::place<objCharacterSelect>(0, 0));
  const std::span<const FaceEntry> faces = faceTable(kind);
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const Point at = facePosition(kind, static_cast<int>(k));
    const FaceEntry entry = faces[k];
    // The entry is captured by value because the function runs when the instance is made, long
    // after this loop has ended.
    room.placed.push_back(eng::place<objCharacters>(at.x, at.y, [entry](eng::Instance& inst) {
      static_cast<objCharacters&>(inst).setUp(entry);
    }));
  }
  // Player one's cursor steps first: the second cursor's write comes after it in a frame.
  const Point first = facePosition(kind, 0);
  // The cursors start at opposite ends of the table. For the simple match that is (112, 250) and
  // (502, 302), exactly on a face, so the snap at creation leaves them in place.
  const Point last = facePosition(kind, static_cast<int>(faces.size()) - 1);
  room.placed.push_back(eng::place<objSelect1>(first.x, first.y));
  room.placed.push_back(eng::place<objSelect2>(last.x, last.y));
  room.placed.push_back(eng::place<objBack>(52, 338));
  room.placed.push_back(eng::place<objExit>(588, 338));
  // The arrows stand 20 pixels outside the thumbnail, at x 244 and 396.
  room.placed.push_back(eng::place<objMapLeft>(kThumbnail.x - kThumbW / 2 - 20, kThumbnail.y));
  room.placed.push_back(eng::place<objMapRight>(kThumbnail.x + kThumbW / 2 + 20, kThumbnail.y));

  // The room may already have creation code, so it is kept and run first, and the values set here
  // win. The test inside is needed because calling an empty std::function throws.
  std::function<void(eng::Engine&)> earlier = room.creationCode;
  room.creationCode = [kind, earlier](eng::Engine& e) {
    if (earlier) earlier(e);
    MatchGlobals& g = globals(e);
    g.round1 = 1;
    // Set on entry to the selection room, so the pause code has the matching fight room's id
    // before the fight begins.
    g.room_behind_pause2 = fightRoomOf(kind);
    if (kind == SelectionKind::Tournament) {
      g.hp = 100;
      g.i = 0;
    }
  };
}

}  // namespace duel
