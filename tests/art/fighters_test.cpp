/*
 * Installs the fighter art once into a catalogue that the tests share, then checks it from two
 * sides: the sprite definitions, with their image counts, masks and origins, and the pixels they
 * draw. Sprites are found by name, often a form tag followed by a pose, and the art library's own
 * lists of tags and poses drive most of the loops. Pixel checks reduce an image to the box round
 * its opaque pixels and compare boxes. Fighters face left, so a smaller x is further to the front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/fighters.h"
#include "art/image_counts.h"

namespace {

const eng::Sprites& catalogue() {
  // Built on the first call and never deleted, so the references that the helpers below hand out
  // stay usable until the process ends, whichever test runs first.
  static const eng::Sprites* sprites = [] {
    auto* s = new eng::Sprites;
    art::installFighterArt(*s);
    return s;
  }();
  return *sprites;
}

const eng::SpriteDef& def(const std::string& name) {
  eng::SpriteId id = catalogue().find(name);
  EXPECT_TRUE(id.valid()) << name;
  return catalogue().get(id);
}

bool has(const std::string& name) { return catalogue().find(name).valid(); }

// Bounding box of the opaque pixels of one image, in image pixels.
struct Box {
  // Starts inside out, so the first opaque pixel sets all four sides through min and max, and a
  // right side still at -1 means that none was found. The sides are inclusive: right - left is one
  // less than the width in pixels.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Only pixels more than about half opaque count, so faint smoothed edges do not widen the box.
Box opaqueBox(const eng::Image& img) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.at(x, y) >> 24) > 128) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

const eng::Image& imageOf(const std::string& name, int index) {
  return catalogue().image(catalogue().find(name), index);
}

TEST(FighterArt, EverySpriteOfTheCatalogueHasItsImagesAndMasks) {
  std::vector<std::string> all = art::sharedFighterSpriteNames();
  // Stops here if the list of tags is short or empty, since the loops over it would then pass
  // without having checked everything. Adding a form means changing this number.
  ASSERT_EQ(art::formTags().size(), 23u);
  for (const std::string& tag : art::formTags())
    for (const std::string& n : art::fighterSpriteNames(tag)) all.push_back(n);
  for (const std::string& name : all) {
    ASSERT_TRUE(has(name)) << name;
    const eng::SpriteDef& d = def(name);
    EXPECT_GE(d.imageCount, art::minimumImageCount(name)) << name;
    EXPECT_TRUE(d.render) << name;
    EXPECT_GT(d.width, 0) << name;
    for (int i = 0; i < d.imageCount; ++i) EXPECT_FALSE(d.mask(i).empty()) << name << " image " << i;
  }
  // The names the moves and pose tables name outside the tag pattern.
  for (const char* name : {"sTeleport", "NerithUlmEntrance", "OrbecAirBlock", "PyndorAirBlock", "PyndorIxaAirBlock",
                           "Fighter2Form0Damage5", "Fighter1Form1Special2Hitbox", "Fighter2Form1Special2Hitbox",
                           "MarvokFace", "WendrelFace", "RamselIxaFace", "MarvokPortrait", "DashelSpecial2",
                           "TorvikIxa2Special2"})
    EXPECT_TRUE(has(name)) << name;
}

TEST(FighterArt, ImageCountsCoverWhatTheMovesWaitOn) {
  struct Case {
    const char* name;
    int atLeast;
  };
  for (const Case& c : std::initializer_list<Case>{{"RamselTezTransform", 29},
                                                   {"NerithUlmEntrance", 14},
                                                   {"DashelSpecial2", 27},
                                                   {"RamselWixSpecial2", 22},
                                                   {"TorvikIxa2Special2", 14},
                                                   {"Fighter1Form1Special2Hitbox", 11},
                                                   {"Fighter2Form1Special2Hitbox", 5},
                                                   {"GullanCombo1Attack1", 5},
                                                   {"SelwykCombo2Attack3", 5},
                                                   {"OrbecCombo1Attack1", 4},
                                                   {"PyndorIxaCombo2Attack4", 4},
                                                   {"OrbecCharge", 3},
                                                   {"TorvikIxa2Charge", 6},
                                                   {"ImvaraCharge", 5},
                                                   {"GLucraneSpecial2", 10}}) {
    // Both counts are checked because the test above compares a sprite only with the minimum
    // table: lowering the table and the sprite together would pass there and fail here.
    EXPECT_GE(art::minimumImageCount(c.name), c.atLeast) << c.name;
    EXPECT_GE(def(c.name).imageCount, c.atLeast) << c.name;
  }
}

TEST(FighterArt, EachTagHasEveryPoseThePoseTablesSelect) {
  std::size_t total = 0;
  for (const std::string& tag : art::formTags()) {
    std::vector<std::string> poses = art::requiredPoseNames(tag);
    EXPECT_GE(poses.size(), 27u) << tag;
    for (const std::string& pose : poses) EXPECT_TRUE(has(art::fighterPoseSprite(tag, pose))) << tag << pose;
    total += poses.size();
  }
  // Searches the tag's required list, so the spot checks can ask for absence as well as presence.
  // A list naming every pose for every tag would fail at Karthul's AirBlock.
  auto needs = [](const std::string& tag, const std::string& pose) {
    auto p = art::requiredPoseNames(tag);
    return std::find(p.begin(), p.end(), pose) != p.end();
  };
  // Spot checks of the tables' exceptions.
  EXPECT_TRUE(needs("Fighter2Form0", "Damage5"));
  EXPECT_TRUE(needs("Orbec", "AirBlock"));      // player two's Orbec
  EXPECT_TRUE(needs("Pyndor", "AirBlock"));     // the computer's Pyndor in form 0
  EXPECT_FALSE(needs("Karthul", "AirBlock"));
  EXPECT_TRUE(needs("NerithUlm", "Entrance"));
  EXPECT_FALSE(needs("GLucrane", "Entrance"));
  EXPECT_TRUE(needs("RamselTez", "Transform"));
  EXPECT_FALSE(needs("Dashel", "Transform"));
}

TEST(FighterArt, OneSymmetricBodyMaskPerTagExceptTheShapePoses) {
  for (const std::string& tag : art::formTags()) {
    // The first idle image is the measure for the tag's other poses. A box symmetric about the
    // origin is unchanged when the fighter is mirrored, so turning round cannot push the body into
    // anything.
    const eng::MaskRect body = def(tag + "Idle").mask(0);
    EXPECT_EQ(body.left, -body.right) << tag;
    EXPECT_GE(body.right, 11) << tag;
    EXPECT_LE(body.right, 18) << tag;
    EXPECT_EQ(body.top, 9) << tag;
    EXPECT_EQ(body.bottom, 89) << tag;
    for (const std::string& name : art::fighterSpriteNames(tag)) {
      if (name.find("Hitbox") != std::string::npos) continue;
      const eng::SpriteDef& d = def(name);
      EXPECT_EQ(d.originY, 2) << name;
      EXPECT_EQ(d.originX, d.width / 2.0) << name;
      for (int i = 0; i < d.imageCount; ++i) {
        const eng::MaskRect m = d.mask(i);
        // A shape pose stretches the mask only to the front: the left side moves out to between
        // -30 and -45, while the back and the feet stay where the body has them.
        if (art::isShapePose(name)) {
          EXPECT_EQ(m.right, body.right) << name;
          EXPECT_LE(m.left, -30) << name;
          EXPECT_GE(m.left, -45) << name;
          EXPECT_EQ(m.bottom, body.bottom) << name;
        } else {
          EXPECT_EQ(m, body) << name << " image " << i;
        }
      }
    }
  }
  // A fighter created at y 679 stands with its mask bottom on the floor top at 768.
  EXPECT_EQ(679 + def("Fighter1Form0Idle").mask(0).bottom, 768);
  EXPECT_EQ(def("sTeleport").mask(0).bottom, 89);
}

TEST(FighterArt, HitboxShapesReachInFrontAtBodyHeight) {
  std::vector<std::string> shapes = {"Fighter1Form1Special2Hitbox", "Fighter2Form1Special2Hitbox"};
  for (const std::string& tag : art::formTags())
    for (int n = 1; n <= 9; ++n) shapes.push_back(tag + "Hitbox" + std::to_string(n));
  for (const std::string& name : shapes) {
    const eng::SpriteDef& d = def(name);
    for (int i = 0; i < d.imageCount; ++i) {
      const eng::MaskRect m = d.mask(i);
      // Rows 25 to 70 lie within the body's 9 to 89, so a shape and an opponent at the same height
      // overlap vertically.
      EXPECT_EQ(m.top, 25) << name;
      EXPECT_EQ(m.bottom, 70) << name;
      EXPECT_LE(m.right, 1) << name;  // nothing behind the origin
      EXPECT_LE(m.left, -30) << name;
      EXPECT_GE(m.left, -45) << name;
    }
  }
  // Created 10 px ahead of an attacker whose opponent stands 40 px in front of its body,
  // a ground hit shape still meets the opponent's body: opponent's near edge at -14-40.
  const eng::MaskRect hit = def("DashelHitbox1").mask(0);
  // The shape's left side must be below -44 for -10 + left to pass -54, while the test above
  // allows no less than -45. Dashel's first shape therefore has about one pixel to move in.
  EXPECT_LT(-10 + hit.left, -14 - 40);
}

TEST(FighterArt, PosesReadAsWhatTheyAre) {
  // Standing: about 80 px from head to feet, feet on the floor row (origin 2 + 89).
  Box idle = opaqueBox(imageOf("Fighter1Form0Idle", 0));
  ASSERT_FALSE(idle.empty());
  EXPECT_NEAR(idle.bottom, 91, 2);
  EXPECT_GE(idle.bottom - idle.top, 72);
  // A ground hit strikes toward the front (left) further than the stance.
  Box jab = opaqueBox(imageOf("Fighter1Form0Combo1Attack1", 1));
  EXPECT_LT(jab.left, idle.left - 6);
  // Dead lies on the floor: low and flat on its last image.
  const eng::SpriteDef& dead = def("KarthulDead");
  Box lying = opaqueBox(imageOf("KarthulDead", dead.imageCount - 1));
  EXPECT_NEAR(lying.bottom, 91, 3);
  EXPECT_LT(lying.bottom - lying.top, 32);
  EXPECT_GT(lying.right - lying.left, 55);
  // The win pose celebrates with a raised fist: it reaches above the standing head.
  const eng::SpriteDef& win = def("KarthulWin");
  // Rows can be compared directly because both poses have their origin at row 2; a smaller top is
  // higher up.
  Box raised = opaqueBox(imageOf("KarthulWin", win.imageCount - 1));
  EXPECT_LT(raised.top, opaqueBox(imageOf("KarthulIdle", 0)).top);
  // Faces, portraits, shapes and the teleport streak are drawn.
  for (const char* name : {"MarvokFace", "PyndorPortrait", "GullanHitbox4", "sTeleport", "NerithUlmEntrance"})
    EXPECT_FALSE(opaqueBox(imageOf(name, 0)).empty()) << name;
}

TEST(FighterArt, FormsDifferAndDrawingIsRepeatable) {
  const eng::SpriteDef& a = def("Fighter1Form0Idle");
  const eng::SpriteDef& b = def("Fighter1Form1Idle");
  EXPECT_NE(a.render(0).pixels, b.render(0).pixels);
  // Two renders of one image must match pixel for pixel, so the drawing may not depend on a clock,
  // on unseeded random numbers or on what was drawn before.
  EXPECT_EQ(a.render(2).pixels, a.render(2).pixels);
  // Sixteen different faces.
  std::set<std::vector<std::uint32_t>> faces;
  // Equal pictures collapse into one entry of the set, so a single repeated face would leave 15.
  for (int i = 0; i < 16; ++i) faces.insert(def(art::faceName(i)).render(0).pixels);
  EXPECT_EQ(faces.size(), 16u);
}

}  // namespace
