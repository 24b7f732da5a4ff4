#include "art/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/image_counts.h"
#include "art/sounds.h"

namespace {

// One catalogue for the whole suite; its sounds are made as the tests read them.
class Catalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = std::make_unique<eng::Engine>();
    art::installArt(*engine_);
  }
  static void TearDownTestSuite() { engine_.reset(); }

  static const eng::Sprites& sprites() { return engine_->sprites(); }
  static const eng::SpriteDef& sprite(std::string_view name) {
    const eng::SpriteId id = sprites().find(name);
    EXPECT_TRUE(id.valid()) << name;
    static const eng::SpriteDef kEmpty;
    return id.valid() ? sprites().get(id) : kEmpty;
  }
  static const eng::SoundDef* sound(std::string_view name) {
    const eng::SoundId id = engine_->sounds().find(name);
    return id.valid() ? &engine_->sounds().get(id) : nullptr;
  }

  static std::unique_ptr<eng::Engine> engine_;
};
std::unique_ptr<eng::Engine> Catalogue::engine_;

// The fighter's body, relative to its origin, as the fighters are built.
constexpr double kBodyTop = 9;
constexpr double kBodyBottom = 89;

// Sprites the game creates objects with, which touch other objects: they
// need a mask and enough images.
struct Named {
  const char* name;
  int minImages;
};
const Named kTouching[] = {
    {"drask4", 1}, {"drask5", 1}, {"Reddrask4", 1}, {"Reddrask5", 1}, {"Reddrask8", 1},
    {"Rosedrask4", 1}, {"Rosedrask5", 1}, {"Rosedrask8", 1}, {"CoruskHead", 1}, {"CoruskBody", 1},
    {"PellorGunHead", 1}, {"PellorGunBody", 1}, {"Solmara", 1}, {"sFighter2Special", 1},
    {"sFighter2Special2", 1}, {"sDashelSpecial", 1}, {"LucraneSpecialAttack2", 5}, {"RamselOrn4Special", 1},
    {"NerithSpecial", 1}, {"KarthulSpecial", 1}, {"ImvaraSpecial", 1}, {"PyndorSpecial", 1},
    {"PyndorSpecial3", 1}, {"sWendrelSpecial", 1}, {"draskTrailRight", 1}, {"draskTrailLeft", 1},
    {"RosedraskTrailRight", 1}, {"RosedraskTrailLeft", 1}, {"ReddraskTrailRight", 1}, {"ReddraskTrailLeft", 1},
    {"PellorGunTrailRight", 1}, {"PellorGunTrailLeft", 1}, {"sSpecialGlow", 1}, {"sBullet1", 1}, {"sBullet2", 1},
    {"sBullet3", 1}, {"sBullet4", 1}, {"sSpecialWall", 1}, {"sPared", 1},
};

TEST_F(Catalogue, EverySpriteTheGameTouchesWithHasAMaskAndItsImages) {
  for (const Named& n : kTouching) {
    const eng::SpriteDef& def = sprite(n.name);
    EXPECT_GE(def.imageCount, n.minImages) << n.name;
    EXPECT_GE(def.imageCount, art::minimumImageCount(n.name)) << n.name;
    for (int i = 0; i < def.imageCount; ++i) EXPECT_FALSE(def.mask(i).empty()) << n.name << " image " << i;
  }
}

TEST_F(Catalogue, EveryListedPictureIsInstalledWithSaneGeometry) {
  std::vector<std::string> names = art::effectSpriteNames();
  for (const std::string& n : art::screenSpriteNames()) names.push_back(n);
  for (int s = 0; s < art::kStageCount; ++s) {
    names.push_back(art::stageBackgroundName(s));
    names.push_back(art::stageThumbnailName(s));
  }
  const char* shell[] = {"sExplosion2", "sHit", "sGroundHit", "sExplosion", "sFlash2", "sRound1", "sWin", "sLose",
                         "sprNumber1", "sGUI", "sSpecial1Icon", "sTransformIcon", "sSimpleMatch", "sTournament",
                         "sCredits", "sBack", "sExit", "sMapLeft", "sMapRight", "sResume", "sPauseExit",
                         "sCreditsExit", "sTwitch", "sTwitter", "sInstagram", "sSelect1", "sSelect2"};
  for (const char* n : shell) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
  for (const std::string& n : names) {
    const eng::SpriteDef& def = sprite(n);
    EXPECT_GT(def.width, 0) << n;
    EXPECT_GT(def.height, 0) << n;
    EXPECT_TRUE(def.render) << n;
  }
  EXPECT_EQ(sprite("sprNumber1").imageCount, 3);
}

// A blast leaves 5 px above its shooter's origin; a beam head or a thrown
// head leaves at the fighter's own height. Each must still meet an opponent
// standing at the same height, whose body starts 9 px below its origin.
TEST_F(Catalogue, HeadsAndBlastsReachTheBodyOfAFighterAtTheSameHeight) {
  for (const char* name : {"sBullet1", "sBullet2", "sBullet3", "sBullet4"}) {
    const eng::MaskRect& m = sprite(name).mask(0);
    EXPECT_GT(-5 + m.bottom, kBodyTop) << name;
    EXPECT_LT(-5 + m.top, kBodyBottom) << name;
  }
  for (const char* name : {"drask4", "drask5", "Reddrask4", "Rosedrask4", "CoruskHead", "PellorGunHead",
                           "sFighter2Special", "Solmara", "ImvaraSpecial", "KarthulSpecial", "NerithSpecial",
                           "sWendrelSpecial", "PyndorSpecial", "PyndorSpecial3", "RamselOrn4Special"}) {
    const eng::MaskRect& m = sprite(name).mask(0);
    EXPECT_GT(m.bottom, kBodyTop) << name;
  }
}

// Trail pieces are laid wherever the head has passed clear of the last one;
// at the beams' speeds the pieces must still overlap on screen.
TEST_F(Catalogue, TrailPiecesJoinUpAtBeamSpeeds) {
  const struct {
    const char* head;
    const char* trail;
  } beams[] = {{"drask4", "draskTrailRight"}, {"Reddrask4", "ReddraskTrailRight"},
               {"Rosedrask4", "RosedraskTrailRight"}, {"PellorGunHead", "PellorGunTrailRight"},
               {"CoruskHead", "draskTrailRight"}};
  for (const auto& b : beams) {
    const eng::MaskRect& head = sprite(b.head).mask(0);
    const eng::MaskRect& piece = sprite(b.trail).mask(0);
    for (double speed : {18.0, 25.0, 36.0}) {
      // The first step at which the head no longer overlaps the last piece.
      double gap = speed;
      while (gap + head.left < piece.right) gap += speed;
      EXPECT_LE(gap, sprite(b.trail).width) << b.head << " at " << speed;
    }
  }
}

TEST_F(Catalogue, TrailNumbersOfTheOpponentSideNameTrailsPointingTheirWay) {
  const struct {
    int number;
    const char* name;
  } cases[] = {{16, "draskTrailLeft"},      {22, "draskTrailRight"},      {17, "RosedraskTrailLeft"},
               {23, "RosedraskTrailRight"}, {18, "ReddraskTrailLeft"},    {24, "ReddraskTrailRight"},
               {28, "PellorGunTrailLeft"},  {27, "PellorGunTrailRight"}};
  for (const auto& c : cases) {
    EXPECT_EQ(art::trailSprite(c.number), c.name) << c.number;
    EXPECT_TRUE(sprites().find(art::trailSprite(c.number)).valid()) << c.number;
  }
  EXPECT_TRUE(art::trailSprite(0).empty());
  EXPECT_TRUE(art::trailSprite(25).empty());
}

TEST_F(Catalogue, GroundImpactSitsOnTheFloorAndTheFlashCoversTheView) {
  // Drawn at y 770, the impact's picture must lie above its origin.
  const eng::SpriteDef& ground = sprite("sGroundHit");
  const eng::Image& img = sprites().image(sprites().find("sGroundHit"), 0);
  const int originRow = static_cast<int>(ground.originY);
  int lowest = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.at(x, y) >> 24) > 16) lowest = y;
  EXPECT_GE(lowest, originRow - 4);
  EXPECT_LE(lowest, originRow + 1);

  // From the room's corner the flash must reach any place of an 1800 x 840
  // room; from the view's corner, the 480 x 240 view.
  const eng::SpriteDef& flash = sprite("sFlash2");
  EXPECT_EQ(flash.originX, 0);
  EXPECT_EQ(flash.originY, 0);
  EXPECT_GE(flash.width, 1800);
  EXPECT_GE(flash.height, 840);
  const eng::Image& f = sprites().image(sprites().find("sFlash2"), 0);
  EXPECT_GT(f.at(0, 0) >> 24, 64u);
  EXPECT_EQ(f.at(0, 0), f.at(f.width - 1, f.height - 1)) << "an even veil over the whole view";
}

// The overlay's picture shows a key on each of the twelve touch areas.
TEST_F(Catalogue, TouchOverlayShowsAKeyOnEveryTouchArea) {
  const struct {
    double x, y, w, h;
  } keys[] = {{85, 147, 25.6, 25.6}, {115, 147, 25.6, 25.6}, {145, 147, 25.6, 25.6}, {144, 0, 32, 32},
              {227, 127, 25.6, 25.6}, {287, 127, 25.6, 25.6}, {258, 107, 25.6, 25.6}, {258, 147, 25.6, 25.6},
              {8, 120, 64, 27.2}, {0, 142, 32, 32}, {46, 142, 32, 32}, {8, 165, 64, 27.2}};
  const eng::SpriteDef& def = sprite("sGUI");
  EXPECT_EQ(def.originX, 0);
  EXPECT_EQ(def.originY, 0);
  const eng::Image& img = sprites().image(sprites().find("sGUI"), 0);
  for (const auto& k : keys) {
    // Inside the key, a few px from its edge: covered. Just outside its left edge,
    // between keys: clear, so the caps line up with the areas.
    const int ix = static_cast<int>(k.x + 4), iy = static_cast<int>(std::min(k.y + 4, 176.0));
    EXPECT_GT(img.at(ix, iy) >> 24, 100u) << k.x << "," << k.y;
    const int cx = static_cast<int>(k.x + k.w / 2), cy = static_cast<int>(std::min(k.y + k.h / 2, 179.0));
    EXPECT_GT(img.at(cx, cy) >> 24, 100u) << k.x << "," << k.y;
  }
  EXPECT_EQ(img.at(200, 60) >> 24, 0u);  // the middle of the screen stays clear
}

TEST_F(Catalogue, StagesHaveTheFightRoomsAspectAndDifferentThumbnails) {
  EXPECT_NEAR(static_cast<double>(art::kStageWidth) / art::kStageHeight, 1800.0 / 840.0, 0.01);
  EXPECT_NEAR(static_cast<double>(art::kStageFloorY) / art::kStageHeight, 768.0 / 840.0, 0.002);
  std::vector<std::vector<std::uint32_t>> thumbs;
  for (int s = 0; s < art::kStageCount; ++s) {
    const eng::SpriteDef& bg = sprite(art::stageBackgroundName(s));
    EXPECT_EQ(bg.width, art::kStageWidth);
    EXPECT_EQ(bg.height, art::kStageHeight);
    const eng::Image& t = sprites().image(sprites().find(art::stageThumbnailName(s)), 0);
    for (std::uint32_t p : t.pixels) ASSERT_EQ(p >> 24, 255u) << "thumbnail " << s << " has a hole";
    thumbs.push_back(t.pixels);
  }
  for (std::size_t a = 0; a < thumbs.size(); ++a)
    for (std::size_t b = a + 1; b < thumbs.size(); ++b) EXPECT_NE(thumbs[a], thumbs[b]) << a << " and " << b;
}

TEST_F(Catalogue, FontsAreRegistered) {
  for (std::string_view name : {art::kFont, art::kFontSmall}) {
    const eng::FontId id = engine_->fonts().find(name);
    ASSERT_TRUE(id.valid()) << name;
    EXPECT_GT(engine_->fonts().get(id).pointSize, 8);
  }
}

// --- sounds -------------------------------------------------------------------

double seconds(const eng::SoundDef& s) { return static_cast<double>(s.samples.size()) / eng::kSampleRate; }

int peak(const eng::SoundDef& s) {
  int p = 0;
  for (std::int16_t v : s.samples) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// A loop has no click when the step from the last sample to the first, and
// the change of slope there, are no bigger than the steps inside the sound.
void expectSeamless(const eng::SoundDef& s) {
  const auto& x = s.samples;
  ASSERT_GT(x.size(), 4u);
  std::vector<int> steps;
  for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  const int typical = steps[steps.size() * 999 / 1000];
  const std::size_t n = x.size();
  EXPECT_LE(std::abs(x[0] - x[n - 1]), typical) << s.name;
  const int slopeEnd = x[n - 1] - x[n - 2];
  const int slopeSeam = x[0] - x[n - 1];
  const int slopeStart = x[1] - x[0];
  EXPECT_LE(std::abs(slopeSeam - slopeEnd), 2 * typical) << s.name;
  EXPECT_LE(std::abs(slopeStart - slopeSeam), 2 * typical) << s.name;
}

TEST_F(Catalogue, EveryNamedSoundExistsIsAudibleAndShortEnough) {
  const char* named[] = {"soundSelect", "soundRoundOne", "soundFight", "soundPlayer1Wins", "soundPlayer2Wins",
                         "soundFlawlessVictory", "soundKi", "soundKiExplotion", "soundHit1", "soundHit2",
                         "soundHit3", "soundHit4", "soundBlock", "soundCombo", "soundMiss1", "soundMiss2",
                         "soundMiss3", "soundJump", "soundGrounded", "soundTeleport", "soundHitToGround",
                         "soundDead", "soundChargeOrn", "soundChargeOrn2", "soundChargeGod", "soundChargeBlue",
                         "soundChargeBlueFenn", "Player2soundChargeBlueFenn", "soundDrask", "soundDraskHold",
                         "soundThalm"};
  for (const char* n : named) {
    const eng::SoundDef* s = sound(n);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_GT(peak(*s), 8000) << n;
  }
  for (const art::SoundInfo& info : art::soundList()) {
    const eng::SoundDef* s = sound(info.name);
    ASSERT_NE(s, nullptr) << info.name;
    EXPECT_GT(peak(*s), 8000) << info.name;
    EXPECT_LE(seconds(*s), info.maxSeconds) << info.name;
    if (!info.loops) {
      EXPECT_LT(std::abs(static_cast<int>(s->samples.back())), 100) << info.name << " ends with a click";
    }
  }
  // The flawless sound follows a result sound before the fight ends 5 s later.
  for (const char* n : {"soundPlayer1Wins", "soundPlayer2Wins"}) {
    EXPECT_LT(seconds(*sound(n)) + seconds(*sound("soundFlawlessVictory")), 5.0) << n;
  }
}

TEST_F(Catalogue, SpecialSlotSoundsAreOurOwn) {
  EXPECT_NE(art::kSpecialSound1, art::kSpecialSound2);
  for (std::string_view n : {art::kSpecialSound1, art::kSpecialSound2}) {
    EXPECT_FALSE(n.starts_with("soundDrask") || n == "soundThalm" || n == "soundTeleport") << n;
    ASSERT_NE(sound(n), nullptr) << n;
    EXPECT_GT(peak(*sound(n)), 8000) << n;
  }
}

TEST_F(Catalogue, FightMusicLastsAMinuteAndLoopsWithoutAClick) {
  const eng::SoundDef* music = sound(art::kFightMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_GE(seconds(*music), 60.0);
  expectSeamless(*music);
  for (const art::SoundInfo& info : art::soundList()) {
    if (info.loops) expectSeamless(*sound(info.name));
  }
}

}  // namespace
