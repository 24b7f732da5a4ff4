#pragma once
// Named resources: sprites (with lazily drawn images and mask rectangles),
// sounds (mono 16-bit PCM, made on first need) and fonts. Everything is made in
// code; the game loads no files but the system font.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/types.h"

namespace eng {

// Pixels are 0xAARRGGBB, row-major, not premultiplied.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A collision rectangle in sprite pixels relative to the sprite's origin
// (left/top inclusive, right/bottom exclusive).
struct MaskRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const MaskRect&) const = default;
};

struct SpriteDef {
  std::string name;
  int width = 0;
  int height = 0;
  double originX = 0;
  double originY = 0;
  int imageCount = 1;
  // One mask per image, or a single mask for every image.
  std::vector<MaskRect> masks;
  // The speed an instance gets when it is created with this sprite (images per frame).
  double speed = 1.0;
  // Draws image `index` (0 <= index < imageCount) at width x height. Called lazily
  // the first time the image is needed, so start-up only builds the metadata.
  std::function<Image(int index)> render;

  const MaskRect& mask(int image) const;
};

class Sprites {
 public:
  SpriteId add(SpriteDef def);  // a name that exists already is replaced
  SpriteId find(std::string_view name) const;
  // The sprite by name; a name the game uses but nobody made stops the game with that name.
  SpriteId require(std::string_view name) const;
  const SpriteDef& get(SpriteId id) const;
  const std::string& name(SpriteId id) const;
  int count() const { return static_cast<int>(defs_.size()); }
  // The pixels of one image, drawn on first use and kept.
  const Image& image(SpriteId id, int index) const;
  // Drops every cached image (the renderer keeps its own textures). Not while
  // another thread draws images.
  void dropImages() const;
  // Forgets one cached image once its pixels live elsewhere (a texture); asked
  // for again, it is drawn again. No reference to it may be held.
  void releaseImage(SpriteId id, int index) const;
  // Draws an image ahead into the cache, unless it is cached already or was
  // released (then its pixels already live elsewhere); true when it drew it.
  bool warmImage(SpriteId id, int index) const;
  // Forgets a cached image as if it had never been drawn: asked for again, it
  // is drawn again. No reference to it may be held.
  void forgetImage(SpriteId id, int index) const;
  // Sprites of at least this many pixels per image (worth drawing ahead).
  std::vector<SpriteId> largerThan(int pixels) const;

  // Sprites soon to be shown (a fighter's poses as it comes in), for a
  // backend with a thread to spare to draw ahead (AheadDrawer); where none
  // takes them they are drawn on first use as ever. A sprite waits once,
  // however often it is wished; none is passed over.
  void wishAhead(const std::vector<SpriteId>& ids) const;
  // The longest-waiting wished sprite, taken from the wishes; waits up to
  // `wait` for one. None when none came, or once `stop` is set and
  // wakeWaiting called.
  SpriteId takeWished(std::chrono::milliseconds wait = {}, const std::atomic<bool>* stop = nullptr) const;
  // Has every wait in takeWished look at its `stop` again (a drawing thread being stopped).
  void wakeWaiting() const;

 private:
  std::vector<SpriteDef> defs_;
  std::unordered_map<std::string, int> byName_;
  mutable std::mutex cacheMutex_;
  mutable std::unordered_map<std::uint64_t, std::unique_ptr<Image>> cache_;
  mutable std::unordered_set<std::uint64_t> released_;
  mutable std::mutex wishMutex_;
  mutable std::condition_variable wishCame_;
  mutable std::deque<int> wished_;
  mutable std::unordered_set<int> waiting_;
};

// Draws the sprites wished ahead, image by image, on the thread that calls
// drawNext; and keeps the images so drawn from piling up over a long session
// of fights: beyond `kept` of them, trim forgets the oldest that were never
// shown. trim runs on the thread that draws frames, between frames, when no
// reference to a cached image is held.
class AheadDrawer {
 public:
  AheadDrawer(const Sprites& sprites, std::size_t kept) : sprites_(sprites), kept_(kept) {}
  // Draws the images of the next wished sprite, waiting up to `wait` for
  // one, until `stop` is set; false when none came.
  bool drawNext(std::chrono::milliseconds wait = {}, const std::atomic<bool>* stop = nullptr);
  void trim();
  // Images drawn ahead and not yet forgotten (some may have been shown since).
  std::size_t held() const;

 private:
  const Sprites& sprites_;
  const std::size_t kept_;
  mutable std::mutex mutex_;
  std::deque<std::pair<SpriteId, int>> drawn_;
};

inline constexpr int kSampleRate = 44100;

// Mono 16-bit PCM, kSampleRate samples per second. The length is known at
// once, and the game times sounds by it alone; the values may be made on first
// need, once, by whichever thread asks first. Copies share the values.
class SoundSamples {
 public:
  using Maker = std::function<std::vector<std::int16_t>()>;
  SoundSamples() = default;
  SoundSamples(std::vector<std::int16_t> values);  // made already
  // `make` gives the values; they are cut or padded with silence to `length`,
  // so that what plays always matches what the game timed.
  SoundSamples(std::size_t length, Maker make);

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  bool made() const;
  // Every value, made now if need be (waiting for a making under way).
  const std::vector<std::int16_t>& values() const;
  // The values once made, else null: never waits.
  const std::vector<std::int16_t>* ifMade() const;

  void assign(std::size_t count, std::int16_t value) { *this = SoundSamples(std::vector<std::int16_t>(count, value)); }
  std::int16_t operator[](std::size_t i) const { return values()[i]; }
  std::int16_t back() const { return values().back(); }
  std::vector<std::int16_t>::const_iterator begin() const { return values().begin(); }
  std::vector<std::int16_t>::const_iterator end() const { return values().end(); }

 private:
  struct Making;
  std::shared_ptr<Making> making_;
  std::size_t length_ = 0;
};

struct SoundDef {
  std::string name;
  SoundSamples samples;
};

class Sounds {
 public:
  Sounds() = default;
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;
  ~Sounds();

  SoundId add(SoundDef def);  // a name that exists already is replaced
  SoundId find(std::string_view name) const;
  // The sound by name; a missing one stops the game with its name.
  SoundId require(std::string_view name) const;
  const SoundDef& get(SoundId id) const;
  const std::string& name(SoundId id) const;
  int count() const { return static_cast<int>(defs_.size()); }

  // Starts making, on threads of their own, every sound not made yet: the
  // longest alone, the rest in the order they were added. For a player who
  // will hear them; a run without sound never needs their values.
  void makeAhead();

 private:
  std::vector<SoundDef> defs_;
  std::unordered_map<std::string, int> byName_;
  std::vector<std::thread> makers_;
  std::atomic<bool> stop_{false};
};

struct FontDef {
  std::string name;
  std::string path;  // a TrueType file
  int pointSize = 12;
};

class Fonts {
 public:
  FontId add(FontDef def);
  FontId find(std::string_view name) const;
  const FontDef& get(FontId id) const;
  int count() const { return static_cast<int>(defs_.size()); }

 private:
  std::vector<FontDef> defs_;
  std::unordered_map<std::string, int> byName_;
};

// The system font the game draws its text with.
std::string defaultFontPath();

}  // namespace eng
