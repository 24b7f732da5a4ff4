// Writes contact sheets of every picture the game draws in code, as PNG files:
// one per form tag (each pose and each of its images, with its origin and
// mask outlined), one for the effects, one for the screens, one per stage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/catalogue.h"
#include "art/fighters.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

constexpr int kDefaultSheetWidth = 2400;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 22;
// Sheets are drawn in bands of at most this height and joined afterwards, so a sheet may grow much
// taller than one render target.
constexpr int kTileHeight = 1800;
// Sprites whose longer side exceeds this are drawn smaller; none is enlarged.
constexpr double kMaxCell = 600;

const eng::Color kBack{46, 48, 58};
const eng::Color kCell{70, 74, 88};
const eng::Color kOrigin{255, 60, 60};
const eng::Color kMask{80, 255, 120};
const eng::Color kText{235, 235, 245};
const eng::Color kHeading{255, 220, 120};

// Collects draw commands in sheet coordinates while the final height is still unknown. Blocks are
// laid left to right on a shelf, and height stays at the shelf's top until newShelf adds the
// tallest block, so height alone is not the end of the content while a shelf is open.
struct Sheet {
  int width = kDefaultSheetWidth;
  std::vector<eng::DrawCmd> cmds;
  double height = kMargin;  // top of the current shelf
  double shelfX = kMargin;  // where the next small block goes on it
  double shelfH = 0;        // the tallest block on it
};

// Ends the current shelf of small blocks.
void newShelf(Sheet& s) {
  // An empty shelf adds no height, so closing twice in a row leaves no gap.
  if (s.shelfH > 0) s.height += s.shelfH;
  s.shelfX = kMargin;
  s.shelfH = 0;
}

void text(Sheet& s, eng::FontId font, double x, double y, const std::string& str, eng::Color c) {
  eng::TextCmd t;
  t.font = font;
  t.text = str;
  t.x = x;
  t.y = y;
  t.color = c;
  s.cmds.emplace_back(t);
}

void rect(Sheet& s, double x1, double y1, double x2, double y2, eng::Color c, bool outline, double alpha = 1) {
  eng::RectCmd r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.color = c;
  r.outline = outline;
  r.alpha = alpha;
  s.cmds.emplace_back(r);
}

// One sprite: a heading, then every image in a cell. Sprites that fit go
// side by side on a shelf; longer ones wrap across the whole sheet.
void addSprite(Sheet& s, const eng::Engine& engine, eng::FontId font, const std::string& name,
               double maxCell = kMaxCell) {
  const eng::Sprites& sprites = engine.sprites();
  const eng::SpriteId id = sprites.find(name);
  // A missing sprite becomes a red line on the sheet and the rest goes on. The shelf is closed
  // first, so the line gets its own row and height can be moved on directly.
  if (!id.valid()) {
    newShelf(s);
    text(s, font, kMargin, s.height, name + "  (MISSING)", eng::Color(255, 80, 80));
    s.height += kLabelHeight + 6;
    return;
  }
  const eng::SpriteDef& def = sprites.get(id);
  // A 1200 x 400 sprite with a limit of 600 gets k = 0.5 and is drawn 600 x 200. The literal 1.0
  // caps the factor, so small sprites keep their size.
  const double k = std::min(1.0, maxCell / std::max(def.width, def.height));
  char heading[256];
  // The heading is cut to fit the buffer if the name is very long.
  std::snprintf(heading, sizeof heading, "%s  %d img, %dx%d, o(%g,%g)%s", name.c_str(), def.imageCount, def.width,
                def.height, def.originX, def.originY, k < 1 ? " (smaller)" : "");
  const double cellW = def.width * k + 10, cellH = def.height * k + 10 + kLabelHeight;
  // An estimate of 6.8 pixels a character, so that a long heading over a narrow sprite does not
  // run into the next block.
  const double headingW = std::strlen(heading) * 6.8;
  const double cellsW = def.imageCount * (cellW + 6);
  const double blockW = std::max(headingW, cellsW) + 18;
  // Four images 100 wide at full size take 4 * (110 + 6) + 18 = 482 pixels and share a shelf.
  // Forty of them would need 4658, more than a 2400 sheet holds, and wrap.
  const bool small = blockW <= s.width - 2 * kMargin;
  // A long sprite always closes the open shelf, as it starts at the left margin and would
  // otherwise be drawn over the blocks there.
  if (!small || s.shelfX + blockW > s.width - kMargin) newShelf(s);
  const double x0 = small ? s.shelfX : kMargin;
  double y = s.height;
  text(s, font, x0, y, heading, kHeading);
  y += kLabelHeight;
  double x = x0;
  for (int i = 0; i < def.imageCount; ++i) {
    // The second condition keeps a cell wider than the sheet in its first place; without it the
    // row would be left empty above it.
    if (x + cellW > s.width - kMargin && x > x0) {
      x = x0;
      y += cellH + 6;
    }
    const double left = x + 5, top = y + 5;
    rect(s, x, y, x + cellW, y + cellH, kCell, false);
    eng::SpriteCmd sc;
    sc.sprite = id;
    sc.image = i;
    // The sprite is placed by its origin, so the scaled origin is added to bring the picture's
    // upper left corner to (left, top). The mask and the cross below then start from the same
    // point.
    sc.x = left + def.originX * k;
    sc.y = top + def.originY * k;
    sc.xscale = sc.yscale = k;
    s.cmds.emplace_back(sc);
    const eng::MaskRect& m = def.mask(i);
    // The mask's edges are measured from the origin and shrink with the picture. An image with an
    // empty mask gets no outline.
    if (!m.empty()) rect(s, sc.x + m.left * k, sc.y + m.top * k, sc.x + m.right * k, sc.y + m.bottom * k, kMask, true);
    rect(s, sc.x - 6, sc.y - 0.5, sc.x + 6, sc.y + 0.5, kOrigin, false);
    rect(s, sc.x - 0.5, sc.y - 6, sc.x + 0.5, sc.y + 6, kOrigin, false);
    text(s, font, left, top + def.height * k + 2, std::to_string(i), kText);
    x += cellW + 6;
  }
  // Here y is the top of the last row, so this spans from the heading to below the last cell, with
  // a gap of 14.
  const double blockH = y + cellH + 14 - s.height;
  // A small block moves only the place on the shelf, since its neighbours share the height; a long
  // one takes its height at once and leaves the shelf empty.
  if (small) {
    s.shelfX += blockW;
    s.shelfH = std::max(s.shelfH, blockH);
  } else {
    s.height += blockH;
  }
}

// The engine comes in twice because the sprites are read through the const reference and the fonts
// through the mutable one. The sheet is finished by this call: closing the last shelf is what
// brings its tallest block into the height, and without it the bottom would be cut off.
bool writeSheet(const eng::Engine& engine, eng::Engine& mutableEngine, Sheet& s, const std::string& path) {
  newShelf(s);
  const int height = static_cast<int>(std::ceil(s.height + kMargin));
  const int sheetWidth = s.width;
  eng::Image out(sheetWidth, height, 0xFF000000u);
  // A sheet 4000 high is drawn in three bands starting at 0, 1800 and 3600, the last one 400 high.
  for (int top = 0; top < height; top += kTileHeight) {
    const int th = std::min(kTileHeight, height - top);
    auto renderer = eng::makeSoftwareRenderer(engine.sprites(), mutableEngine.fonts(), sheetWidth, th);
    eng::DisplayList list;
    list.clear = kBack;
    // The source slides down the sheet with the band while the destination stays the whole window,
    // so every band fills its picture. All commands go into each band, and a sprite across a
    // border appears in both halves.
    list.room.source = {0, static_cast<double>(top), static_cast<double>(sheetWidth), static_cast<double>(top + th)};
    list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
    list.room.cmds = s.cmds;
    renderer->render(list);
    const eng::Image tile = renderer->readPixels();
    for (int y = 0; y < std::min(th, tile.height); ++y)
      for (int x = 0; x < std::min(sheetWidth, tile.width); ++x) out.at(x, top + y) = tile.at(x, y);
  }
  const bool ok = eng::writePng(path, out);
  std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", path.c_str(), sheetWidth, height);
  return ok;
}

// One line of chosen images from several sprites, under one heading.
void addPicks(Sheet& s, const eng::Engine& engine, eng::FontId font, const std::string& heading,
              const std::vector<std::pair<std::string, int>>& picks) {
  newShelf(s);
  const eng::Sprites& sprites = engine.sprites();
  text(s, font, kMargin, s.height, heading, kHeading);
  double x = kMargin, rowH = 0;
  const double top = s.height + kLabelHeight;
  for (const auto& [name, wanted] : picks) {
    const eng::SpriteId id = sprites.find(name);
    // A missing sprite is left out and the next one closes the gap.
    if (!id.valid()) continue;
    const eng::SpriteDef& def = sprites.get(id);
    // A negative number asks for the last image, and one past the end gets the last as well: image
    // 2 of a sprite with two images becomes 1. Poses can thus be listed without knowing how long
    // each form's animation is.
    const int image = wanted < 0 ? def.imageCount - 1 : std::min(wanted, def.imageCount - 1);
    const double cellW = def.width + 10, cellH = def.height + 10;
    rect(s, x, top, x + cellW, top + cellH, kCell, false);
    eng::SpriteCmd sc;
    sc.sprite = id;
    sc.image = image;
    sc.x = x + 5 + def.originX;
    sc.y = top + 5 + def.originY;
    s.cmds.emplace_back(sc);
    x += cellW + 4;
    rowH = std::max(rowH, cellH);
  }
  // Moves straight past the row, which is neither scaled nor wrapped: the caller has to choose a
  // sheet wide enough for its picks.
  s.height = top + rowH + 10;
}

// A still of a fight as the game frames it: the stage stretched to the room,
// the 480 x 240 view, two fighters, a beam and a blast, the HUD layer.
bool writeFightStill(eng::Engine& engine, const std::string& path) {
  const eng::Sprites& sprites = engine.sprites();
  auto id = [&](std::string_view n) { return sprites.find(n); };
  auto put = [&](std::vector<eng::DrawCmd>& cmds, std::string_view name, double x, double y, double xs = 1,
                 double alpha = 1, int image = 0, double angle = 0) {
    eng::SpriteCmd c;
    c.sprite = id(name);
    c.image = image;
    c.x = x;
    c.y = y;
    c.xscale = xs;
    // A negative xs mirrors the sprite sideways; the absolute value keeps it from being turned
    // upside down as well.
    c.yscale = std::abs(xs);
    c.alpha = alpha;
    c.angle = angle;
    if (c.sprite.valid()) cmds.emplace_back(c);
  };
  eng::DisplayList list;
  list.room.source = {640, 559, 1120, 799};
  list.room.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  const eng::SpriteDef& bg = sprites.get(id(art::stageBackgroundName(0)));
  // The stage is scaled so that its width becomes 1800 room pixels; a picture 900 wide would be
  // drawn at 2, in both directions.
  put(list.room.cmds, art::stageBackgroundName(0), 0, 0, 1800.0 / bg.width);
  const std::string p1 = art::formTags().front() + "Special1Hold";
  // Needs at least three form tags.
  const std::string p2 = art::formTags()[2] + "Idle";
  put(list.room.cmds, p1, 700, 679, -1);
  put(list.room.cmds, p2, 1000, 679, 1);
  // Four trail pieces, at 720, 770, 820 and 870, lead up to the head of the beam at 905.
  for (double x = 720; x < 900; x += 50) put(list.room.cmds, "draskTrailRight", x, 679);
  put(list.room.cmds, "drask4", 905, 679, 1, 1, 1);
  put(list.room.cmds, "sSpecialGlow", 720, 679, 1, 1, 2);
  put(list.room.cmds, "sBullet4", 930, 674, 1);
  put(list.room.cmds, "sHit", 1000, 679, 1, 1, 1);
  put(list.room.cmds, "sGroundHit", 1060, 770, 1, 1, 1);
  // The HUD has its own space of 320 x 180 stretched over the same window, so its positions do not
  // depend on the view into the room.
  list.gui.source = {0, 0, 320, 180};
  list.gui.dest = {0, 0, eng::kWindowWidth, eng::kWindowHeight};
  put(list.gui.cmds, "sGUI", 0, 0, 1, 0.5);
  put(list.gui.cmds, "sRound1", 160, 90, 0.4, 0.8);
  put(list.gui.cmds, "sSpecial1Icon", 100, 40, 1, 0.5);
  put(list.gui.cmds, "sTransformIcon", 130, 40, 1, 0.5);
  // Background, filling and outline go in that order, so the frame stays visible on top. The
  // filling is measured from the left: a bar from 7.5 to 132.5 at 0.8 ends at 107.5.
  auto bar = [&](double x1, double y1, double x2, double y2, double amount, eng::Color back, eng::Color fill) {
    eng::RectCmd r{x1, y1, x2, y2, back, 1, false};
    list.gui.cmds.emplace_back(r);
    eng::RectCmd f{x1, y1, x1 + (x2 - x1) * amount, y2, fill, 1, false};
    list.gui.cmds.emplace_back(f);
    eng::RectCmd o{x1, y1, x2, y2, eng::kBlack, 1, true};
    list.gui.cmds.emplace_back(o);
  };
  bar(7.5, 7.5, 132.5, 15, 0.8, eng::kBlack, eng::Color(120, 190, 120));
  bar(187.5, 7.5, 312.5, 15, 0.45, eng::kBlack, eng::Color(200, 130, 90));
  bar(13.75, 21.25, 85, 25, 0.5, eng::Color(255, 68, 48), eng::Color(255, 136, 0));
  put(list.gui.cmds, "sprNumber1", 7.5, 25, 0.1, 1, 0);
  auto renderer = eng::makeSoftwareRenderer(sprites, engine.fonts(), eng::kWindowWidth, eng::kWindowHeight);
  renderer->render(list);
  const bool ok = eng::writePng(path, renderer->readPixels());
  std::printf("%s %s (fight still)\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

// Returns 2 for wrong arguments, 1 if some picture could not be written and 0 otherwise, so a
// script can tell them apart.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // This form reports through ec and does not throw, and a directory that already exists is no
  // error.
  std::filesystem::create_directories(dir, ec);

  eng::Engine engine;
  art::installArt(engine);
  const eng::FontId font = engine.fonts().find(art::kFontSmall);
  int failures = 0;
  // A failed sheet is counted and the others are still written.
  auto write = [&](Sheet& s, const std::string& file) {
    if (!writeSheet(engine, engine, s, (dir / file).string())) ++failures;
  };

  for (const std::string& tag : art::formTags()) {
    Sheet s;
    for (const std::string& name : art::fighterSpriteNames(tag)) addSprite(s, engine, font, name);
    write(s, "fighter-" + tag + ".png");
  }
  {
    // Every form side by side in a few telling poses.
    Sheet s;
    s.width = 1100;
    // The second value is the image to show, with -1 for the last one, which suits poses that end
    // in their telling image.
    const std::pair<const char*, int> poses[] = {{"Idle", 0},      {"Left", 2},    {"Combo1Attack3", 2},
                                                 {"Block", 0},     {"Charge", 2},  {"Special1", -1},
                                                 {"Special1Hold", 0}, {"Damage1", 1}, {"Dead", -1}, {"Win", -1}};
    for (const std::string& tag : art::formTags()) {
      std::vector<std::pair<std::string, int>> picks;
      for (const auto& [pose, image] : poses) picks.emplace_back(tag + pose, image);
      addPicks(s, engine, font, tag + ": idle, walk, hit, block, charge, special, hold, hurt, dead, win", picks);
    }
    write(s, "fighters.png");
  }
  {
    Sheet s;
    // The rush shapes first: the sprites that reach out in front.
    for (const char* name : {"Fighter1Form1Special2Hitbox", "Fighter2Form1Special2Hitbox", "DashelSpecial2",
                             "TorvikIxa2Special2"}) {
      addSprite(s, engine, font, name);
    }
    for (const std::string& name : art::sharedFighterSpriteNames()) {
      // Faces and portraits are left to the screens sheet, which draws them by number.
      const bool face = name.ends_with("Face") || name.ends_with("Portrait");
      if (!face) addSprite(s, engine, font, name);
    }
    for (const std::string& name : art::effectSpriteNames()) addSprite(s, engine, font, name);
    write(s, "effects.png");
  }
  {
    Sheet s;
    for (const std::string& name : art::screenSpriteNames()) addSprite(s, engine, font, name);
    for (int f = 0; f < 16; ++f) addSprite(s, engine, font, art::faceName(f));
    for (int f = 0; f < 16; ++f) addSprite(s, engine, font, art::portraitName(f));
    for (int st = 0; st < art::kStageCount; ++st) addSprite(s, engine, font, art::stageThumbnailName(st));
    write(s, "screens.png");
  }
  {
    Sheet s;
    // Two backgrounds cut down to 600 fit side by side: each block takes 600 + 10 + 6 + 18 = 634,
    // and the second ends at 12 + 1268 = 1280, within the 1288 allowed.
    s.width = 1300;
    for (int st = 0; st < art::kStageCount; ++st) addSprite(s, engine, font, art::stageBackgroundName(st));
    write(s, "stages.png");
  }
  for (int st = 0; st < art::kStageCount; ++st) {
    Sheet s;
    // The extra 40 hold the margins and the cell's border: a cell for a full-width stage ends at
    // 12 + 10 = 22 beyond the stage width, and 28 is the limit. Passing the stage width as the
    // largest cell keeps the picture from being reduced to 600.
    s.width = art::kStageWidth + 40;  // shown at full size
    addSprite(s, engine, font, art::stageBackgroundName(st), art::kStageWidth);
    write(s, "stage-" + std::to_string(st) + ".png");
  }
  if (!writeFightStill(engine, (dir / "fight-still.png").string())) ++failures;
  return failures == 0 ? 0 : 1;
}
