#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/resources.h"

namespace eng {
namespace {

// A store of small sprites that counts how often each image is drawn.
struct CountedSprites {
  explicit CountedSprites(int sprites, int images = 3) {
    for (int s = 0; s < sprites; ++s) {
      SpriteDef def;
      def.name = "pose" + std::to_string(s);
      def.width = 4;
      def.height = 4;
      def.imageCount = images;
      def.render = [this, s](int i) {
        ++drawn[{s, i}];
        return Image(4, 4, 0xFF000000u | static_cast<std::uint32_t>(s * 16 + i));
      };
      ids.push_back(sprites_.add(def));
    }
  }
  int timesDrawn(int sprite, int image) const {
    auto it = drawn.find({sprite, image});
    return it == drawn.end() ? 0 : it->second;
  }
  int drawnInAll() const {
    int n = 0;
    for (const auto& [key, times] : drawn) n += times;
    return n;
  }
  Sprites sprites_;
  std::vector<SpriteId> ids;
  std::map<std::pair<int, int>, int> drawn;
};

TEST(SpritesWishedAhead, ComeOutOnceEachInTheOrderFirstWished) {
  CountedSprites s(4);
  const Sprites& sprites = s.sprites_;
  sprites.wishAhead({s.ids[2], s.ids[0], s.ids[2]});
  sprites.wishAhead({s.ids[0], s.ids[3], SpriteId::none(), SpriteId(99)});
  EXPECT_EQ(sprites.takeWished(), s.ids[2]);
  EXPECT_EQ(sprites.takeWished(), s.ids[0]);
  EXPECT_EQ(sprites.takeWished(), s.ids[3]);
  EXPECT_EQ(sprites.takeWished(), SpriteId::none());
  // Taken, a sprite may be wished again.
  sprites.wishAhead({s.ids[2]});
  EXPECT_EQ(sprites.takeWished(), s.ids[2]);
  EXPECT_EQ(s.drawnInAll(), 0) << "wishing draws nothing by itself";
}

// Were a wake lost, these would wait for an hour.
TEST(SpritesWishedAhead, AWaitEndsWhenAWishComesOrWhenStoppedAndWoken) {
  CountedSprites s(2);
  const Sprites& sprites = s.sprites_;
  std::atomic<bool> stop{false};
  std::atomic<int> got{-2};
  std::thread first([&] { got = sprites.takeWished(std::chrono::hours(1), &stop).index(); });
  sprites.wishAhead({s.ids[1]});
  first.join();
  EXPECT_EQ(got, s.ids[1].index());

  std::thread second([&] { got = sprites.takeWished(std::chrono::hours(1), &stop).index(); });
  stop = true;
  sprites.wakeWaiting();
  second.join();
  EXPECT_EQ(got, -1);
  // Stopped, a wish waiting is left for later.
  sprites.wishAhead({s.ids[0]});
  EXPECT_EQ(sprites.takeWished({}, &stop), SpriteId::none());
  EXPECT_EQ(sprites.takeWished(), s.ids[0]);
}

TEST(AheadDrawer, DrawsEveryImageOfEachWishedSpriteOnceAndNotWhatIsCached) {
  CountedSprites s(3);
  const Sprites& sprites = s.sprites_;
  sprites.image(s.ids[1], 2);  // shown already
  AheadDrawer ahead(sprites, 100);
  sprites.wishAhead({s.ids[0], s.ids[1]});
  EXPECT_TRUE(ahead.drawNext());
  EXPECT_TRUE(ahead.drawNext());
  EXPECT_FALSE(ahead.drawNext());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.timesDrawn(0, i), 1) << "image " << i;
    EXPECT_EQ(s.timesDrawn(1, i), 1) << "image " << i;
    EXPECT_EQ(s.timesDrawn(2, i), 0) << "image " << i;
  }
  EXPECT_EQ(ahead.held(), 5u);
  // Asked for now, they come from the cache.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sprites.image(s.ids[0], i).pixels[0], 0xFF000000u + static_cast<std::uint32_t>(i));
  EXPECT_EQ(s.drawnInAll(), 6);
  // Wished again, nothing is drawn twice.
  sprites.wishAhead({s.ids[0]});
  EXPECT_TRUE(ahead.drawNext());
  EXPECT_EQ(s.drawnInAll(), 6);
}

TEST(AheadDrawer, TrimForgetsTheOldestBeyondWhatItKeepsButNotWhatWasShown) {
  CountedSprites s(4, 2);
  const Sprites& sprites = s.sprites_;
  AheadDrawer ahead(sprites, 4);
  sprites.wishAhead({s.ids[0], s.ids[1], s.ids[2]});
  while (ahead.drawNext()) {
  }
  ASSERT_EQ(s.drawnInAll(), 6);
  // Sprite 0's first image went to a texture since.
  sprites.releaseImage(s.ids[0], 0);
  ahead.trim();
  EXPECT_EQ(ahead.held(), 4u);
  // Sprite 0's second image was forgotten and is drawn again when asked for;
  // the four newest stay.
  sprites.image(s.ids[0], 1);
  EXPECT_EQ(s.timesDrawn(0, 1), 2);
  for (int sprite : {1, 2})
    for (int i = 0; i < 2; ++i) {
      sprites.image(s.ids[static_cast<std::size_t>(sprite)], i);
      EXPECT_EQ(s.timesDrawn(sprite, i), 1) << "sprite " << sprite << " image " << i;
    }
  // A sprite forgotten can be drawn ahead again.
  sprites.wishAhead({s.ids[0]});
  ahead.drawNext();
  EXPECT_EQ(s.timesDrawn(0, 0), 1) << "released: its pixels live in a texture";
}

}  // namespace
}  // namespace eng
