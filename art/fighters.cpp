/*
 * Builds the fighters' sprites and lists the names they go by. installFighterArt walks the form
 * tags and gives each sprite a name, size, hit mask and drawing function; for a pose, that
 * function joins a look with the joint angles from poseAt. requiredPoseNames decides which poses a
 * tag has, and the installer and fighterSpriteNames both read it through posesOf, so they agree on
 * poses. The hitbox and shared names are listed apart from the code that installs them, so the two
 * must be changed together.
 */
#include "art/fighters.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "art/canvas.h"
#include "art/fighter_figure.h"
#include "art/fighter_looks.h"
#include "art/fighter_poses.h"
#include "art/image_counts.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How each special pose is acted, by what the move does: held beams push
// with both hands, projectiles are thrown, drop-ins are thrown from the air,
// rushes dash in and strike. Specials not named here are thrown.
PoseStyle specialStyle(const std::string& sprite) {
  // The sets hold whole sprite names, tag plus pose, so one form can have a beam and a rush, as
  // TorvikIxa2 does. No name is in two sets, so the order of the tests below doesn't matter.
  static const std::set<std::string> beams = {
      "Fighter1Form0Special1", "Fighter1Form1Special1", "QuenlarIxaSpecial1", "TorvikIxaSpecial1",
      "TorvikIxa2Special1",    "SelwykSpecial1",        "LucraneSpecial2",    "RamselOrn4Special1",
      "NerithSpecial1",        "NerithUlmSpecial1"};
  static const std::set<std::string> dropIns = {"Fighter1Form0Special2", "Fighter2Form0Special2", "DashelSpecial1",
                                                "TorvikIxaSpecial2",     "GLucraneSpecial1",      "KarthulSpecial2"};
  static const std::set<std::string> rushes = {
      "Fighter1Form1Special2", "Fighter2Form1Special2", "SelwykSpecial2",     "RamselTezSpecial1",
      "RamselWixSpecial1",     "RamselWixSpecial2",     "DashelSpecial2",     "NerithUlmSpecial2",
      "TorvikIxa2Special2",    "QuenlarIxaSpecial2",    "ImvaraSpecial2"};
  if (beams.count(sprite)) return PoseStyle::Beam;
  if (dropIns.count(sprite)) return PoseStyle::DropIn;
  if (rushes.count(sprite)) return PoseStyle::Rush;
  if (sprite == "RamselTezSpecial2") return PoseStyle::AirBeam;
  return PoseStyle::Projectile;
}

// How far the shapes reach in front of their origin, and over which rows.
constexpr double kShapeTop = 25, kShapeBottom = 70, kShapeReach = 45, kRushReach = 42;
constexpr double kBodyTop = 9, kBodyBottom = 89;

// An unknown tag gives an entry with character -1, which callers must check before using the
// number. The entry is static so that the returned reference stays valid.
const FormTag& tagInfo(const std::string& tag) {
  for (const FormTag& t : formTagTable())
    if (t.tag == tag) return t;
  static const FormTag none{"", -1, 0};
  return none;
}

// Measured from the sprite's origin, not the canvas corner. Only the width varies with the look;
// the rows are the same for every fighter.
eng::MaskRect bodyMask(const Look& look) {
  double h = look.maskHalfWidth;
  return {-h, kBodyTop, h, kBodyBottom};
}

// Takes the larger count, so a sprite has at least the images asked for by minimumImageCount and
// never fewer than the pose's default.
int imageCountFor(const std::string& sprite, const std::string& pose) {
  return std::max(minimumImageCount(sprite), defaultImageCount(pose));
}

eng::SpriteDef poseSprite(const std::string& sprite, const std::string& pose, int character, int form) {
  Look look = lookOf(character, form);
  // In a shape pose the body sprite itself reaches out to strike, so its mask extends 42 to the
  // left of the origin. The canvas is 128 wide then, which puts the origin at 64 and leaves room
  // for that reach.
  bool shape = isShapePose(sprite);
  int width = shape ? 128 : kPoseWidth;
  double ox = width / 2.0;
  int count = imageCountFor(sprite, pose);
  eng::MaskRect mask = bodyMask(look);
  if (shape) mask.left = -kRushReach;
  // The transformation turns form 0 into form 1 in its later images;
  // NerithUlm's entrance is that change for Nerith.
  bool morph = (pose == "Transform" && form == 0 && hasSecondForm(character)) || sprite == "NerithUlmEntrance";
  // Without a morph both ends are the form's own look, so a Transform of a character with no
  // second form plays the motion with no change of look.
  Look from = morph ? lookOf(character, 0) : look;
  Look to = morph ? lookOf(character, 1) : look;
  // Only the drawn recipe is swapped here. The sprite keeps its name, and its image count still
  // comes from pose, so NerithUlmEntrance plays Transform over at least the 8 images of an
  // Entrance.
  std::string poseName = sprite == "NerithUlmEntrance" ? std::string("Transform") : pose;
  if (pose == "Win" && look.flourish == 1) poseName = "WinCrossed";
  if (pose == "Win" && look.flourish == 2) poseName = "WinBothArms";
  PoseStyle style = (pose == "Special1" || pose == "Special2") ? specialStyle(sprite) : PoseStyle::Normal;
  // The drawing function captures copies, so it doesn't depend on this function's locals whenever
  // it is run.
  return makeSprite(sprite, width, kPoseHeight, ox, kPoseOriginY, count, {mask}, 1.0,
                    [=](Canvas& c, int image) {
                      c.translate(ox, kPoseOriginY);
                      // Counts progress the way poseAt does for one-shot poses, which keeps the
                      // change of look in step with the motion. The blend runs from t = 0.45 to
                      // 0.85: with 12 images, image 4 is still all form 0, image 7 (0.64) is about
                      // 0.47 changed and image 10 is all form 1.
                      double t = count > 1 ? static_cast<double>(image) / (count - 1) : 1.0;
                      Look l = morph ? blendLook(from, to, std::clamp((t - 0.45) / 0.4, 0.0, 1.0)) : look;
                      drawFigure(c, l, poseAt(poseName, image, count, style), image);
                    });
}

// A faint slash for the contact sheets; the game may not draw shapes at all.
void drawSlash(Canvas& c, Argb colour, int variant, double progress, double reach) {
  // For a reach of 45 the circle has its centre at (-22.5, 47.5) and a radius of 20.25, which
  // keeps its line inside the mask of shapeSprite.
  double cx = -reach * 0.5, cy = (kShapeTop + kShapeBottom) / 2;
  double from = 0, to = 0;
  switch (variant % 3) {
    case 0: from = 120; to = 240; break;  // sweep across the front
    case 1: from = 200; to = 300; break;  // rising
    default: from = 60; to = 160; break;  // falling
  }
  // The arc grows with progress, and the lower limit keeps a visible piece at the start. For
  // variant 0 with 4 images it ends at 150, 180, 210 and 240 degrees.
  double end = from + (to - from) * std::clamp(progress, 0.15, 1.0);
  double r = reach * 0.45;
  Argb glow = fade(lighten(colour, 0.5), 0.75);
  // Three strokes on the same arc, each narrower and stronger, build up a soft edge around a
  // bright core.
  c.arc({cx, cy}, r, from, end, 9, Paint::solid(fade(colour, 0.25)));
  c.arc({cx, cy}, r, from, end, 5, Paint::solid(fade(colour, 0.45)));
  c.arc({cx, cy}, r, from, end, 2, Paint::solid(glow));
  double a = end * kPi / 180.0;
  Pt tip{cx + r * std::cos(a), cy + r * std::sin(a)};
  c.fillCircle(tip, 4, Paint::radial(tip, 4, fade(rgb(255, 255, 255), 0.8), fade(colour, 0)));
}

// The origin sits at column 60 of 72, so a reach of 45 still starts at column 15. The mask stays
// the same on all images while the slash grows.
eng::SpriteDef shapeSprite(const std::string& name, const Look& look, int variant, int count, double reach) {
  const int w = 72, h = 80;
  const double ox = 60, oy = 0;
  eng::MaskRect mask{-reach, kShapeTop, 0, kShapeBottom};
  Argb colour = look.aura;
  return makeSprite(name, w, h, ox, oy, count, {mask}, 1.0, [=](Canvas& c, int image) {
    c.translate(ox, oy);
    // Counts from image + 1, so the first image already shows part of the slash and the last one
    // all of it.
    double progress = count > 1 ? static_cast<double>(image + 1) / count : 1.0;
    drawSlash(c, colour, variant, progress, reach);
  });
}

// Streaks shimmer over the body's rows while a ring widens. The offsets come from the image and
// streak numbers, so the drawing is repeatable.
eng::SpriteDef teleportSprite() {
  const int count = 4;
  return makeSprite("sTeleport", kPoseWidth, kPoseHeight, kPoseOriginX, kPoseOriginY, count,
                    {eng::MaskRect{-14, kBodyTop, 14, kBodyBottom}}, 1.0, [](Canvas& c, int image) {
                      c.translate(kPoseOriginX, kPoseOriginY);
                      for (int k = 0; k < 9; ++k) {
                        double x = -16 + k * 4 + std::sin(image * 1.7 + k) * 2;
                        // The remainders keep each top between 9 and 39 and each bottom between 65
                        // and 89, so a streak can't turn upside down.
                        double top = kBodyTop + std::fmod(k * 13.0 + image * 17.0, 30.0);
                        double bottom = kBodyBottom - std::fmod(k * 7.0 + image * 11.0, 24.0);
                        Argb col = (k + image) % 2 ? rgb(160, 230, 255) : rgb(255, 255, 255);
                        c.line({x, top}, {x, bottom}, 1.6,
                               Paint::linear({x, top}, fade(col, 0), {x, (top + bottom) / 2}, fade(col, 0.85)));
                      }
                      Pt mid{0, 49};
                      double r = 10 + image * 6;
                      // The ring grows from 10 to 28 while its opacity falls from 0.7 to 0.25.
                      // With more than five images the opacity would go below zero.
                      c.strokeEllipse(mid, r, r * 1.8, 1.5, Paint::solid(fade(rgb(200, 240, 255), 0.7 - image * 0.15)));
                    });
}

// A bust of the character, scale times life size, with the head at (hx, hy).
void drawBust(Canvas& c, int character, double zoom, double hx, double hy, double focusY) {
  Look look = lookOf(character, 0);
  c.translate(hx, hy);
  c.scale(zoom);
  c.translate(2, -focusY);
  Pose p = poseAt("Idle", 0, 4);
  drawFigure(c, look, p, 0);
}

eng::SpriteDef faceSprite(int character) {
  const int s = kFaceSize;
  return makeSprite(faceName(character), s, s, s / 2.0, s / 2.0, 1, {eng::MaskRect{-s / 2.0, -s / 2.0, s / 2.0, s / 2.0}},
                    1.0, [character, s](Canvas& c, int) {
                      Look look = lookOf(character, 0);
                      Argb dark = darken(look.aura, 0.75), mid = darken(look.aura, 0.45);
                      // fillRect takes two corners, not a width and height. The background goes
                      // first, and the frame comes after the bust so that hair or shoulders can't
                      // cover it.
                      c.fillRect(0, 0, s, s, Paint::solid(rgb(16, 14, 24)));
                      c.fillRect(2, 2, s - 2, s - 2, Paint::linear({0, 0}, mid, {0, static_cast<double>(s)}, dark));
                      drawBust(c, character, 2.15, s * 0.53, s * 0.5, 19);
                      c.resetTransform();
                      c.fillRect(0, 0, s, 2, Paint::solid(lighten(look.aura, 0.2)));
                      c.fillRect(0, s - 2, s, s, Paint::solid(lighten(look.aura, 0.2)));
                      c.fillRect(0, 0, 2, s, Paint::solid(lighten(look.aura, 0.2)));
                      c.fillRect(s - 2, 0, s, s, Paint::solid(lighten(look.aura, 0.2)));
                    });
}

eng::SpriteDef portraitSprite(int character) {
  const int s = kPortraitSize;
  return makeSprite(portraitName(character), s, s, s / 2.0, s / 2.0, 1,
                    {eng::MaskRect{-s / 2.0, -s / 2.0, s / 2.0, s / 2.0}}, 1.0, [character, s](Canvas& c, int) {
                      Look look = lookOf(character, 0);
                      Pt centre{s * 0.5, s * 0.42};
                      c.fillCircle(centre, s * 0.48,
                                   Paint::radial(centre, s * 0.48, fade(look.aura, 0.75), fade(darken(look.aura, 0.6), 0)));
                      drawBust(c, character, 2.9, s * 0.5, s * 0.3, 20);
                    });
}

// The required poses of a tag in contact-sheet order; only these are drawn.
std::vector<std::string> posesOf(const std::string& tag) {
  std::vector<std::string> required = requiredPoseNames(tag), out;
  for (const std::string& pose : poseNames())
    if (std::find(required.begin(), required.end(), pose) != required.end()) out.push_back(pose);
  return out;
}

}  // namespace

bool isShapePose(const std::string& spriteName) {
  return spriteName == "DashelSpecial2" || spriteName == "TorvikIxa2Special2";
}

const std::vector<std::string>& formTags() {
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> v;
    for (const FormTag& t : formTagTable()) v.push_back(t.tag);
    return v;
  }();
  return tags;
}

std::string fighterPoseSprite(const std::string& formTag, const std::string& pose) { return formTag + pose; }

// Starts from 27 common poses and adds the exceptions. NerithUlm gets just Entrance on top, 28 in
// all: it isn't in the transforming set and is in the one without AirBlock. An unknown tag gives
// an empty list.
std::vector<std::string> requiredPoseNames(const std::string& formTag) {
  const FormTag& info = tagInfo(formTag);
  if (info.character < 0) return {};
  std::vector<std::string> poses = {"Idle",          "Left",          "Right",         "Up",
                                    "Down",          "Shoot",         "Special1",      "Special2",
                                    "Special1Hold",  "Special2Hold",  "Combo1Attack1", "Combo1Attack2",
                                    "Combo1Attack3", "Combo1Attack4", "Combo1Attack5", "Combo2Attack1",
                                    "Combo2Attack2", "Combo2Attack3", "Combo2Attack4", "Block",
                                    "Charge",        "Dead",          "Win",           "Damage1",
                                    "Damage2",       "Damage3",       "Damage4"};
  if (formTag == "Fighter2Form0") poses.push_back("Damage5");
  if (info.form == 0 || formTag == "NerithUlm") poses.push_back("Entrance");
  static const std::set<std::string> transforming = {"Fighter1Form0", "Fighter2Form0", "TorvikIxa",
                                                     "Lucrane",       "RamselTez",     "Pyndor"};
  if (transforming.count(formTag)) poses.push_back("Transform");
  static const std::set<std::string> noAirBlock = {"Karthul",   "Imvara",    "RamselTez", "RamselWix",
                                                   "Nerith",    "NerithUlm", "Gullan",    "Wendrel"};
  if (!noAirBlock.count(formTag)) poses.push_back("AirBlock");
  return poses;
}

// These 33 names belong to no form tag: the teleport effect, then 16 faces and 16 portraits. They
// must match what installFighterArt adds after its tag loop.
const std::vector<std::string>& sharedFighterSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v = {"sTeleport"};
    for (int i = 0; i < 16; ++i) v.push_back(faceName(i));
    for (int i = 0; i < 16; ++i) v.push_back(portraitName(i));
    return v;
  }();
  return names;
}

std::string faceName(int fighterType) { return characterName(fighterType) + "Face"; }
std::string portraitName(int fighterType) { return characterName(fighterType) + "Portrait"; }

// Repeats the naming in installFighterArt: the poses, nine hitboxes, and one extra hitbox for two
// forms. An unknown tag gives an empty list.
std::vector<std::string> fighterSpriteNames(const std::string& formTag) {
  std::vector<std::string> names;
  if (tagInfo(formTag).character < 0) return names;
  for (const std::string& pose : posesOf(formTag)) names.push_back(formTag + pose);
  for (int n = 1; n <= 9; ++n) names.push_back(formTag + "Hitbox" + std::to_string(n));
  if (formTag == "Fighter1Form1" || formTag == "Fighter2Form1") names.push_back(formTag + "Special2Hitbox");
  return names;
}

// Needs the form table to be complete, since each entry supplies the character and form for its
// sprites.
void installFighterArt(eng::Sprites& sprites) {
  for (const FormTag& t : formTagTable()) {
    for (const std::string& pose : posesOf(t.tag)) sprites.add(poseSprite(t.tag + pose, pose, t.character, t.form));
    Look look = lookOf(t.character, t.form);
    for (int n = 1; n <= 9; ++n) {
      std::string name = t.tag + "Hitbox" + std::to_string(n);
      // The number picks the slash as n % 3, so hitboxes 1, 4 and 7 rise, 2, 5 and 8 fall, and 3,
      // 6 and 9 sweep. Each has at least 4 images.
      sprites.add(shapeSprite(name, look, n, std::max(4, minimumImageCount(name)), kShapeReach));
    }
    if (t.tag == "Fighter1Form1" || t.tag == "Fighter2Form1") {
      std::string name = t.tag + "Special2Hitbox";
      sprites.add(shapeSprite(name, look, 0, std::max(4, minimumImageCount(name)), kRushReach));
    }
  }
  sprites.add(teleportSprite());
  for (int i = 0; i < 16; ++i) {
    sprites.add(faceSprite(i));
    sprites.add(portraitSprite(i));
  }
}

}  // namespace art
