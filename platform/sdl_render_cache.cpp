// What the renderer keeps between frames: pictures as textures or pixels
// (mirrored, scaled and inked copies among them), what each picture is like,
// open fonts and rendered lines of text, and the trimming that keeps them
// within bounds.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl_render_impl.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

namespace sdl {

namespace {

// Text textures and open font sizes kept between frames; beyond these the
// least recently drawn go (an animated text scale must not grow them forever).
constexpr std::size_t kMaxTextTextures = 512;
constexpr std::size_t kMaxFonts = 24;

// Past `limit` entries, removes the least recently used (never those used
// this frame) down to three quarters of it; `release` frees one entry.
template <class Map, class Release>
void trimLru(Map& map, std::size_t limit, std::uint64_t frame, Release release) {
  if (map.size() <= limit) return;
  std::vector<std::pair<std::uint64_t, typename Map::key_type>> order;
  order.reserve(map.size());
  for (const auto& [key, entry] : map)
    if (entry.lastUsed < frame) order.emplace_back(entry.lastUsed, key);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t keep = limit * 3 / 4;
  for (const auto& [used, key] : order) {
    if (map.size() <= keep) break;
    auto it = map.find(key);
    release(it->second);
    map.erase(it);
  }
}

// Pictures from this many texels are looked at for runs of one colour, and
// kept as runs where these are on average this long.
constexpr long long kRunsFromTexels = 512 * 256;
constexpr int kShortestRuns = 8;

// Rows per band of the inked areas: small enough to skip the clear air around
// a figure, large enough that a picture is a handful of copies.
constexpr int kBandRows = 8;
// Clear columns within a band narrower than this are copied rather than skipped.
constexpr int kMinGap = 16;

std::vector<SDL_Rect> inkedBands(const std::vector<std::uint32_t>& px, int w, int h, int bandRows) {
  std::vector<SDL_Rect> bands;
  std::vector<char> inked(static_cast<std::size_t>(w));
  for (int y0 = 0; y0 < h; y0 += bandRows) {
    const int y1 = std::min(h, y0 + bandRows);
    std::fill(inked.begin(), inked.end(), 0);
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* row = px.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) inked[static_cast<std::size_t>(x)] |= (row[x] >> 24) != 0;
    }
    // Runs of inked columns, joined across narrow gaps.
    int x = 0;
    while (x < w) {
      while (x < w && !inked[static_cast<std::size_t>(x)]) ++x;
      if (x >= w) break;
      const int start = x;
      int end = x;  // one past the last inked column so far
      while (x < w) {
        if (inked[static_cast<std::size_t>(x)]) {
          end = ++x;
        } else if (x - end >= kMinGap) {
          break;
        } else {
          ++x;
        }
      }
      bands.push_back(SDL_Rect{start, y0, end - start, y1 - y0});
    }
  }
  return bands;
}

// For bands of one row each, in order: where each row's start, row y's being
// bands[from[y]] to bands[from[y + 1]].
std::vector<std::uint32_t> bandRowsOf(const std::vector<SDL_Rect>& bands, int h) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(h) + 1, 0);
  for (const SDL_Rect& band : bands) ++from[static_cast<std::size_t>(band.y) + 1];
  std::partial_sum(from.begin(), from.end(), from.begin());
  return from;
}

std::uint64_t textureKey(SpriteId id, int image, int flip, int w, int h) {
  return (static_cast<std::uint64_t>(id.index() & 0xFFFF) << 48) | (static_cast<std::uint64_t>(image & 0xFFF) << 36) |
         (static_cast<std::uint64_t>(flip & 3) << 34) | (static_cast<std::uint64_t>(w & 0x1FFFF) << 17) |
         static_cast<std::uint64_t>(h & 0x1FFFF);
}

}  // namespace

void SdlFrameRenderer::dropTextures() {
  for (auto& [key, t] : spriteTextures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  spriteTextures_.clear();
  for (auto& [rgb, t] : tiles_) SDL_DestroyTexture(t);
  tiles_.clear();
  spriteBytes_ = 0;
  for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
  textCache_.clear();
  forgetShown();
}

const SdlFrameRenderer::SpriteTexture* SdlFrameRenderer::spriteTexture(SpriteId id, int image, int flip, int w,
                                                                        int h, std::uint32_t ink, bool pixelsOnly) {
  const TextureKey key{textureKey(id, image, flip, w, h), ink};
  auto it = spriteTextures_.find(key);
  if (it != spriteTextures_.end()) {
    SpriteTexture& found = it->second;
    found.lastUsed = frame_;
    if (!pixelsOnly && !found.texture && !found.pixels.empty()) {
      // Kept as pixels so far; now needed by SDL too.
      found.texture = SDL_CreateTexture(renderer_, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                        SDL_TEXTUREACCESS_STATIC, found.w, found.h);
      if (found.texture) {
        SDL_UpdateTexture(found.texture, nullptr, found.pixels.data(), found.w * 4);
        SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_BLEND);
        found.bytes += found.pixels.size() * sizeof(std::uint32_t);
        spriteBytes_ += found.pixels.size() * sizeof(std::uint32_t);
      }
    }
    return &found;
  }
  SpriteTexture st;
  st.lastUsed = frame_;
  {
    const Image& img = sprites_.image(id, image);
    if (img.width > 0 && img.height > 0) {
      const int tw = w > 0 ? w : img.width, th = h > 0 ? h : img.height;
      // Mirrored and scaled by picking, for each pixel, the texel under its centre.
      std::vector<int> xs(static_cast<std::size_t>(tw)), ys(static_cast<std::size_t>(th));
      for (int x = 0; x < tw; ++x) {
        int t = std::min(img.width - 1, static_cast<int>((x + 0.5) * img.width / tw));
        xs[static_cast<std::size_t>(x)] = (flip & SDL_FLIP_HORIZONTAL) ? img.width - 1 - t : t;
      }
      for (int y = 0; y < th; ++y) {
        int t = std::min(img.height - 1, static_cast<int>((y + 0.5) * img.height / th));
        ys[static_cast<std::size_t>(y)] = (flip & SDL_FLIP_VERTICAL) ? img.height - 1 - t : t;
      }
      const bool asIs = flip == 0 && tw == img.width && th == img.height && ink == 0xFFFFFFFFu;
      std::vector<std::uint32_t> made;
      if (!asIs) {
        made.resize(static_cast<std::size_t>(tw) * th);
        for (int y = 0; y < th; ++y)
          for (int x = 0; x < tw; ++x)
            made[static_cast<std::size_t>(y) * tw + x] =
                img.at(xs[static_cast<std::size_t>(x)], ys[static_cast<std::size_t>(y)]);
        if (ink != 0xFFFFFFFFu) {
          // The same products SDL forms for a colour and alpha change.
          auto mul = [](std::uint32_t v, std::uint32_t by) { return v * by / 255; };
          const std::uint32_t ia = ink >> 24, ir = (ink >> 16) & 0xFF, ig = (ink >> 8) & 0xFF, ib = ink & 0xFF;
          for (std::uint32_t& p : made)
            p = (mul(p >> 24, ia) << 24) | (mul((p >> 16) & 0xFF, ir) << 16) | (mul((p >> 8) & 0xFF, ig) << 8) |
                mul(p & 0xFF, ib);
        }
      }
      const std::vector<std::uint32_t>& px = asIs ? img.pixels : made;
      st.w = tw;
      st.h = th;
      st.opaque = std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
      st.uniform = std::all_of(px.begin(), px.end(), [&](std::uint32_t p) { return p == px.front(); });
      st.colour = px.front();
      // Pixels blended straight in, scaled as they go, skip the clear air row by row.
      st.inked = st.opaque ? std::vector<SDL_Rect>{SDL_Rect{0, 0, tw, th}}
                           : inkedBands(px, tw, th, pixelsOnly ? 1 : kBandRows);
      if (pixelsOnly && !st.opaque) {
        st.bandRows = bandRowsOf(st.inked, th);
        st.pixels = asIs ? img.pixels : std::move(made);
        st.bytes = st.pixels.size() * sizeof(std::uint32_t);
      } else {
        st.texture = SDL_CreateTexture(renderer_, st.opaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                     SDL_TEXTUREACCESS_STATIC, tw, th);
        if (st.texture) {
          SDL_UpdateTexture(st.texture, nullptr, px.data(), tw * 4);
          SDL_SetTextureBlendMode(st.texture, SDL_BLENDMODE_BLEND);
          st.bytes = px.size() * sizeof(std::uint32_t);
        }
      }
    }
  }
  if ((st.texture || !st.pixels.empty()) && releaseUploaded_) released_.emplace_back(id, image);
  // A failed image is remembered too, so it is not retried every frame.
  spriteBytes_ += st.bytes;
  return &spriteTextures_.emplace(key, std::move(st)).first->second;
}

bool SdlFrameRenderer::uniformPicture(const SpriteCmd& c) {
  if (!c.sprite.valid() || c.sprite.index() >= sprites_.count()) return false;
  const SpriteDef& def = sprites_.get(c.sprite);
  if (def.width <= 0 || def.height <= 0) return false;
  const int count = std::max(1, def.imageCount);
  const Facts& f = factsOf(c.sprite, ((c.image % count) + count) % count);
  return f.uniform && !f.empty;
}

const SdlFrameRenderer::Facts& SdlFrameRenderer::factsOf(SpriteId id, int image) {
  const std::uint64_t key = (static_cast<std::uint64_t>(id.index()) << 32) | static_cast<std::uint32_t>(image);
  auto it = facts_.find(key);
  if (it != facts_.end()) return it->second;
  const Image& img = sprites_.image(id, image);
  Facts f;
  const std::vector<std::uint32_t>& px = img.pixels;
  if (!px.empty()) {
    f.opaque = std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    f.uniform = std::all_of(px.begin(), px.end(), [&](std::uint32_t p) { return p == px.front(); });
    f.colour = px.front();
    const int w = std::max(1, img.width);
    int x0 = w, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t i = 0; i < px.size(); ++i)
      if ((px[i] >> 24) != 0) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(w)), y = static_cast<int>(i / static_cast<std::size_t>(w));
        if (x1 == 0) y0 = y;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y1 = y + 1;
      }
    if (x1 > x0) f.ink = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    f.empty = SDL_RectEmpty(&f.ink);
  }
  if (releaseUploaded_) released_.emplace_back(id, image);
  return facts_.emplace(key, f).first->second;
}

void SdlFrameRenderer::findRuns(SpriteTexture& st) {
  st.runRows.clear();
  st.runFrom.clear();
  st.runColour.clear();
  if (static_cast<long long>(st.w) * st.h < kRunsFromTexels) return;
  st.runRows.reserve(static_cast<std::size_t>(st.h) + 1);
  const std::size_t most = st.pixels.size() / kShortestRuns;
  for (int y = 0; y < st.h; ++y) {
    st.runRows.push_back(static_cast<std::uint32_t>(st.runFrom.size()));
    const std::uint32_t* row = st.pixels.data() + static_cast<std::ptrdiff_t>(y) * st.w;
    for (int x = 0; x < st.w; ++x)
      if (x == 0 || row[x] != row[x - 1]) {
        st.runFrom.push_back(x);
        st.runColour.push_back(row[x]);
      }
    if (st.runFrom.size() > most) {
      // Short runs: stretched from the texels as they are.
      st.runRows = {};
      st.runFrom = {};
      st.runColour = {};
      return;
    }
  }
  st.runRows.push_back(static_cast<std::uint32_t>(st.runFrom.size()));
  st.bytes += st.runFrom.size() * (sizeof(int) + sizeof(std::uint32_t)) + st.runRows.size() * sizeof(std::uint32_t);
}

const SdlFrameRenderer::SpriteTexture* SdlFrameRenderer::opaquePixels(SpriteId id, int image) {
  // Ink of no opacity is never drawn, so it marks these entries apart.
  const TextureKey key{textureKey(id, image, 0, 0, 0), 0u};
  auto it = spriteTextures_.find(key);
  if (it == spriteTextures_.end()) {
    SpriteTexture st;
    const Image& img = sprites_.image(id, image);
    if (img.width > 0 && img.height > 0 && img.pixels.size() == static_cast<std::size_t>(img.width) * img.height) {
      st.pixels = img.pixels;
      st.w = img.width;
      st.h = img.height;
      st.opaque = true;
      st.bytes = st.pixels.size() * sizeof(std::uint32_t);
      findRuns(st);
      if (releaseUploaded_) released_.emplace_back(id, image);
    }
    // A failed image is remembered too, so it is not retried every frame.
    spriteBytes_ += st.bytes;
    it = spriteTextures_.emplace(key, std::move(st)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.pixels.empty() ? nullptr : &it->second;
}

const SdlFrameRenderer::SpriteTexture* SdlFrameRenderer::veiledPixels(SpriteId id, int image, const SpriteTexture& pic,
                                                                       std::uint32_t rgb, Uint8 a) {
  const TextureKey key{textureKey(id, image, 0, 0, 0), 0u, (static_cast<std::uint32_t>(a) << 24) | rgb};
  auto it = spriteTextures_.find(key);
  if (it == spriteTextures_.end()) {
    SpriteTexture st;
    st.pixels = pic.pixels;
    st.w = pic.w;
    st.h = pic.h;
    st.opaque = true;
    pixels::veil(reinterpret_cast<std::uint8_t*>(st.pixels.data()), st.w * 4, st.w, st.h, pixels::veilOf(rgb, a));
    st.bytes = st.pixels.size() * sizeof(std::uint32_t);
    findRuns(st);
    spriteBytes_ += st.bytes;
    it = spriteTextures_.emplace(key, std::move(st)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

TTF_Font* SdlFrameRenderer::font(FontId id, int size) {
  std::uint64_t key = (static_cast<std::uint64_t>(id.index()) << 32) | static_cast<std::uint32_t>(size);
  auto it = fontCache_.find(key);
  if (it != fontCache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  const FontDef& def = fonts_.get(id);
  if (badFonts_.count(def.path)) return nullptr;
  TTF_Font* f = TTF_OpenFont(def.path.c_str(), size);
  if (!f) {
    std::fprintf(stderr, "duel: cannot open font %s: %s\n", def.path.c_str(), TTF_GetError());
    badFonts_.insert(def.path);
    return nullptr;
  }
  fontCache_.emplace(key, FontEntry{f, frame_});
  return f;
}

const SdlFrameRenderer::TextTexture* SdlFrameRenderer::textTexture(FontId id, int size, TTF_Font* f,
                                                                   const std::string& line) {
  std::string key = std::to_string(id.index()) + '/' + std::to_string(size) + '/' + line;
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // Drawn white and tinted at copy time, so one texture serves every colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  TextTexture entry;
  entry.texture = tex;
  entry.w = s->w;
  entry.h = s->h;
  entry.lastUsed = frame_;
  if (software_ && s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
    entry.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(entry.pixels.data() + static_cast<std::size_t>(y) * s->w, pixelAt(s, 0, y),
                  static_cast<std::size_t>(s->w) * sizeof(std::uint32_t));
    SDL_UnlockSurface(s);
  }
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return &textCache_.emplace(std::move(key), entry).first->second;
}

void SdlFrameRenderer::trimSpriteTextures() {
  if (spriteBytes_ <= spriteBudget_) return;
  std::vector<std::pair<std::uint64_t, TextureKey>> order;  // last used, key
  order.reserve(spriteTextures_.size());
  for (const auto& [key, t] : spriteTextures_)
    if (t.lastUsed < frame_ && t.bytes > 0) order.emplace_back(t.lastUsed, key);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Down to three quarters, so a budget just exceeded is not trimmed every frame.
  const std::size_t keep = spriteBudget_ / 4 * 3;
  for (const auto& [used, key] : order) {
    if (spriteBytes_ <= keep) break;
    auto it = spriteTextures_.find(key);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    spriteBytes_ -= it->second.bytes;
    spriteTextures_.erase(it);
  }
#ifdef __GLIBC__
  // Freed pictures otherwise stay with the process as scattered free space.
  malloc_trim(0);
#endif
}

void SdlFrameRenderer::trimCaches() {
  // Given back at the end of the frame, so the copies made of one picture in
  // a frame are made from one drawing of it.
  for (const auto& [id, image] : released_) sprites_.releaseImage(id, image);
  released_.clear();
  trimSpriteTextures();
  trimLru(textCache_, kMaxTextTextures, frame_, [](TextTexture& t) { SDL_DestroyTexture(t.texture); });
  trimLru(fontCache_, kMaxFonts, frame_, [](FontEntry& e) { TTF_CloseFont(e.font); });
}

}  // namespace sdl

}  // namespace eng
