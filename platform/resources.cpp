/*
 * Keeps sprites, sounds and fonts in vectors whose positions serve as ids, with a map from name to
 * position beside each, so adding a known name replaces the entry in place and ids handed out
 * earlier stay good. Sprite pictures are drawn outside the lock and cached under cacheMutex_;
 * wishes go through a queue with its own lock, from which AheadDrawer takes them to fill that
 * cache. Sound values are made once in a block that copies of the samples share, on demand or on
 * the threads makeAhead starts. The definition vectors have no lock, so nothing may be added while
 * another thread looks entries up.
 */
#include "platform/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {
// mask() returns a reference, so the empty rectangle for a sprite without masks has to outlive the
// call.
const MaskRect kNoMask{};

[[noreturn]] void missingResource(const char* what, std::string_view name) {
  std::fprintf(stderr, "duel: the game uses the %s \"%.*s\", which does not exist\n", what,
               static_cast<int>(name.size()), name.data());
  std::exit(1);
}
}  // namespace

// A single mask serves all images, and a negative image takes the first. Otherwise the image wraps
// round the masks: with 3 masks, image 4 uses mask 1.
const MaskRect& SpriteDef::mask(int image) const {
  if (masks.empty()) return kNoMask;
  if (masks.size() == 1 || image < 0) return masks.front();
  return masks[static_cast<std::size_t>(image) % masks.size()];
}

SpriteId Sprites::add(SpriteDef def) {
  // The image lookups divide by imageCount, so it must be at least 1.
  if (def.imageCount < 1) def.imageCount = 1;
  auto it = byName_.find(def.name);
  if (it != byName_.end()) {
    defs_[static_cast<std::size_t>(it->second)] = std::move(def);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    for (int i = 0; i < defs_[static_cast<std::size_t>(it->second)].imageCount; ++i) {
      // The same key as imageKey builds: sprite index in the upper 32 bits, image in the lower.
      // Erasing from both sets has the new pictures drawn afresh, and lets warmImage draw them
      // ahead again.
      cache_.erase((static_cast<std::uint64_t>(it->second) << 32) | static_cast<std::uint32_t>(i));
      released_.erase((static_cast<std::uint64_t>(it->second) << 32) | static_cast<std::uint32_t>(i));
    }
    return SpriteId(it->second);
  }
  int index = static_cast<int>(defs_.size());
  // The name is copied into the map before def is moved away on the next line.
  byName_.emplace(def.name, index);
  defs_.push_back(std::move(def));
  return SpriteId(index);
}

SpriteId Sprites::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? SpriteId::none() : SpriteId(it->second);
}

SpriteId Sprites::require(std::string_view name) const {
  SpriteId id = find(name);
  if (!id.valid()) missingResource("sprite", name);
  return id;
}

// at() throws std::out_of_range for an index outside the vector; a negative one becomes huge in
// the cast and throws too.
const SpriteDef& Sprites::get(SpriteId id) const { return defs_.at(static_cast<std::size_t>(id.index())); }

const std::string& Sprites::name(SpriteId id) const {
  static const std::string kNone = "none";
  if (!id.valid() || id.index() >= count()) return kNone;
  return defs_[static_cast<std::size_t>(id.index())].name;
}

namespace {
std::uint64_t imageKey(SpriteId id, int index) {
  return (static_cast<std::uint64_t>(id.index()) << 32) | static_cast<std::uint32_t>(index);
}
}  // namespace

const Image& Sprites::image(SpriteId id, int index) const {
  const SpriteDef& def = get(id);
  // Wraps in both directions: of 4 images, index 5 gives 1 and index -1 gives 3.
  index = ((index % def.imageCount) + def.imageCount) % def.imageCount;
  const std::uint64_t key = imageKey(id, index);
  {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    auto it = cache_.find(key);
    // The map holds pointers, so this reference survives other images being added; it ends when
    // this image is released, forgotten or dropped.
    if (it != cache_.end()) return *it->second;
  }
  // Drawn outside the lock: a large picture being drawn ahead on another thread
  // must not hold up the frame that needs a small one.
  auto img = std::make_unique<Image>(def.render ? def.render(index) : Image(def.width, def.height, 0));
  if (img->width != def.width || img->height != def.height) {
    // A drawing routine that got the size wrong must not crash the renderer.
    Image fixed(def.width, def.height, 0);
    for (int y = 0; y < std::min(def.height, img->height); ++y)
      for (int x = 0; x < std::min(def.width, img->width); ++x) fixed.at(x, y) = img->at(x, y);
    *img = std::move(fixed);
  }
  std::lock_guard<std::mutex> lock(cacheMutex_);
  // Two threads may have drawn the same image at once. emplace keeps the first to arrive, so both
  // get the same picture and the second drawing is thrown away.
  auto [it, inserted] = cache_.emplace(key, std::move(img));
  return *it->second;
}

std::vector<SpriteId> Sprites::largerThan(int pixels) const {
  std::vector<SpriteId> out;
  for (std::size_t i = 0; i < defs_.size(); ++i)
    if (static_cast<long long>(defs_[i].width) * defs_[i].height >= pixels) out.push_back(SpriteId(static_cast<int>(i)));
  return out;
}

void Sprites::dropImages() const {
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_.clear();
  released_.clear();
}

// Unlike forgetImage this leaves a mark in released_, which keeps warmImage from drawing the
// picture again for nothing. image() ignores the mark.
void Sprites::releaseImage(SpriteId id, int index) const {
  const SpriteDef& def = get(id);
  index = ((index % def.imageCount) + def.imageCount) % def.imageCount;
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_.erase(imageKey(id, index));
  released_.insert(imageKey(id, index));
}

// The lock is given up before image() is called, since image() takes the same mutex, which is not
// recursive.
bool Sprites::warmImage(SpriteId id, int index) const {
  const SpriteDef& def = get(id);
  index = ((index % def.imageCount) + def.imageCount) % def.imageCount;
  {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    const std::uint64_t key = imageKey(id, index);
    if (cache_.count(key) || released_.count(key)) return false;
  }
  image(id, index);
  return true;
}

void Sprites::forgetImage(SpriteId id, int index) const {
  const SpriteDef& def = get(id);
  index = ((index % def.imageCount) + def.imageCount) % def.imageCount;
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_.erase(imageKey(id, index));
}

// waiting_ mirrors the queue and turns duplicates away: wishing 5, 7, 5 queues 5, 7. A sprite
// leaves it when taken, so it can be wished again later.
void Sprites::wishAhead(const std::vector<SpriteId>& ids) const {
  {
    std::lock_guard<std::mutex> lock(wishMutex_);
    for (SpriteId id : ids)
      if (id.valid() && id.index() < count() && waiting_.insert(id.index()).second) wished_.push_back(id.index());
  }
  wishCame_.notify_all();
}

// A set stop wins over waiting wishes, which then stay queued. With the default wait of zero this
// looks at the queue without blocking.
SpriteId Sprites::takeWished(std::chrono::milliseconds wait, const std::atomic<bool>* stop) const {
  std::unique_lock<std::mutex> lock(wishMutex_);
  auto stopped = [stop] { return stop && stop->load(); };
  wishCame_.wait_for(lock, wait, [&] { return !wished_.empty() || stopped(); });
  if (wished_.empty() || stopped()) return SpriteId::none();
  const int index = wished_.front();
  wished_.pop_front();
  waiting_.erase(index);
  return SpriteId(index);
}

void Sprites::wakeWaiting() const {
  // Taken, so that no waiter is between looking at its stop and waiting.
  { std::lock_guard<std::mutex> lock(wishMutex_); }
  wishCame_.notify_all();
}

// True means a sprite was taken, even if its images were all cached or released already. A stop
// between two images leaves the rest undrawn. mutex_ is held just to note an image, so trim and
// held never wait for a drawing.
bool AheadDrawer::drawNext(std::chrono::milliseconds wait, const std::atomic<bool>* stop) {
  const SpriteId id = sprites_.takeWished(wait, stop);
  if (!id.valid()) return false;
  for (int i = 0; i < sprites_.get(id).imageCount && !(stop && stop->load()); ++i)
    if (sprites_.warmImage(id, i)) {
      std::lock_guard<std::mutex> lock(mutex_);
      drawn_.emplace_back(id, i);
    }
  return true;
}

void AheadDrawer::trim() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Those shown since were released to their textures: forgetting them is nothing.
  while (drawn_.size() > kept_) {
    sprites_.forgetImage(drawn_.front().first, drawn_.front().second);
    drawn_.pop_front();
  }
}

std::size_t AheadDrawer::held() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return drawn_.size();
}

// The state behind all copies of one SoundSamples: once lets a single thread run the maker, and
// done tells the others without waiting that values may be read.
struct SoundSamples::Making {
  Maker make;
  std::size_t length = 0;
  std::once_flag once;
  std::atomic<bool> done{false};
  std::vector<std::int16_t> values;
};

SoundSamples::SoundSamples(std::vector<std::int16_t> values)
    : making_(std::make_shared<Making>()), length_(values.size()) {
  making_->values = std::move(values);
  making_->done = true;
}

SoundSamples::SoundSamples(std::size_t length, Maker make) : making_(std::make_shared<Making>()), length_(length) {
  making_->make = std::move(make);
  making_->length = length;
}

bool SoundSamples::made() const { return !making_ || making_->done.load(std::memory_order_acquire); }

const std::vector<std::int16_t>& SoundSamples::values() const {
  static const std::vector<std::int16_t> kNone;
  if (!making_) return kNone;
  Making& m = *making_;
  if (!m.done.load(std::memory_order_acquire)) {
    std::call_once(m.once, [&m] {
      // A missing maker gives silence of the full length. If the maker throws, call_once counts as
      // not run and the next caller tries again.
      std::vector<std::int16_t> v = m.make ? m.make() : std::vector<std::int16_t>();
      v.resize(m.length, 0);
      m.values = std::move(v);
      m.make = nullptr;
      // Stored last: the release pairs with the acquire loads, so a thread that sees done also
      // sees the finished values.
      m.done.store(true, std::memory_order_release);
    });
  }
  return m.values;
}

const std::vector<std::int16_t>* SoundSamples::ifMade() const {
  static const std::vector<std::int16_t> kNone;
  if (!making_) return &kNone;
  return making_->done.load(std::memory_order_acquire) ? &making_->values : nullptr;
}

// The threads read stop_ and must be joined before their std::thread objects go, or the program
// would be terminated.
Sounds::~Sounds() {
  // A sound half made is finished; those not begun are left.
  stop_ = true;
  for (std::thread& t : makers_) t.join();
}

void Sounds::makeAhead() {
  if (!makers_.empty()) return;
  std::vector<SoundSamples> waiting;
  for (const SoundDef& d : defs_)
    if (!d.samples.made()) waiting.push_back(d.samples);
  if (waiting.empty()) return;
  // The longest (the fight theme) takes longer than all the others together.
  const auto longest = std::max_element(waiting.begin(), waiting.end(),
                                        [](const SoundSamples& a, const SoundSamples& b) { return a.size() < b.size(); });
  // Copied before the erase makes the iterator invalid. The copy shares the block that defs_ uses,
  // so values made on the thread show up there, and the vector may grow meanwhile.
  const SoundSamples alone = *longest;
  waiting.erase(longest);
  makers_.emplace_back([alone] { alone.values(); });
  makers_.emplace_back([this, rest = std::move(waiting)] {
    for (const SoundSamples& s : rest) {
      if (stop_) return;
      s.values();
    }
  });
}

SoundId Sounds::add(SoundDef def) {
  auto it = byName_.find(def.name);
  if (it != byName_.end()) {
    defs_[static_cast<std::size_t>(it->second)] = std::move(def);
    return SoundId(it->second);
  }
  int index = static_cast<int>(defs_.size());
  byName_.emplace(def.name, index);
  defs_.push_back(std::move(def));
  return SoundId(index);
}

SoundId Sounds::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? SoundId::none() : SoundId(it->second);
}

SoundId Sounds::require(std::string_view name) const {
  SoundId id = find(name);
  if (!id.valid()) missingResource("sound", name);
  return id;
}

const SoundDef& Sounds::get(SoundId id) const { return defs_.at(static_cast<std::size_t>(id.index())); }

const std::string& Sounds::name(SoundId id) const {
  static const std::string kNone = "none";
  if (!id.valid() || id.index() >= count()) return kNone;
  return defs_[static_cast<std::size_t>(id.index())].name;
}

FontId Fonts::add(FontDef def) {
  auto it = byName_.find(def.name);
  if (it != byName_.end()) {
    defs_[static_cast<std::size_t>(it->second)] = std::move(def);
    return FontId(it->second);
  }
  int index = static_cast<int>(defs_.size());
  byName_.emplace(def.name, index);
  defs_.push_back(std::move(def));
  return FontId(index);
}

FontId Fonts::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? FontId::none() : FontId(it->second);
}

const FontDef& Fonts::get(FontId id) const { return defs_.at(static_cast<std::size_t>(id.index())); }

// The error_code form of exists does not throw on an unreadable path. When no candidate exists the
// first is returned anyway, so the result may name a file that is not there.
std::string defaultFontPath() {
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  for (const char* c : kCandidates) {
    std::error_code ec;
    if (std::filesystem::exists(c, ec)) return c;
  }
  return kCandidates[0];
}

}  // namespace eng
