#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/sdl_render_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
constexpr int kMaxPointSize = 512;
// Enough for the menu, a stage and two fighters' frames seen close up; the
// whole catalogue as textures would be several times this.
constexpr std::size_t kDefaultSpriteBudget = std::size_t{40} << 20;

Uint8 alpha8(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

int roundi(double v) { return static_cast<int>(std::lround(v)); }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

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

}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, const Sprites& sprites, const Fonts& fonts, int width,
                                   int height, SDL_Surface* ownedTarget)
    : renderer_(renderer),
      target_(ownedTarget),
      sprites_(sprites),
      fonts_(fonts),
      width_(width),
      height_(height),
      spriteBudget_(kDefaultSpriteBudget) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_) {
    Uint32 format = target_ ? target_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (!target_)
      if (SDL_Window* w = SDL_RenderGetWindow(renderer_))
        if (SDL_Surface* ws = SDL_GetWindowSurface(w)) format = ws->format->format;
    // Only layouts our pixels can be copied into as they are.
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) opaqueFormat_ = format;
  }
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    std::fprintf(stderr, "duel: text disabled: %s\n", TTF_GetError());
  }
}

SdlFrameRenderer::~SdlFrameRenderer() {
  dropTextures();
  for (auto& [key, entry] : fontCache_) TTF_CloseFont(entry.font);
  fontCache_.clear();
  if (ttfReady_) TTF_Quit();
  if (target_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
}

void SdlFrameRenderer::dropTextures() {
  for (auto& [key, t] : spriteTextures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  spriteTextures_.clear();
  for (auto& [rgb, t] : tiles_) SDL_DestroyTexture(t);
  tiles_.clear();
  spriteBytes_ = 0;
  for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
  textCache_.clear();
}

void SdlFrameRenderer::render(const DisplayList& list) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Not where the first picture drawn hides every pixel anyway (a stage or a
  // backdrop): over the whole target that is a pass worth skipping.
  if (!hidesTarget(list.room)) {
    SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawLayer(list.room);
  drawLayer(list.gui);
  drawLayer(list.screen);
  SDL_RenderSetClipRect(renderer_, nullptr);
  trimCaches();
}

SdlFrameRenderer::Mapping SdlFrameRenderer::mappingOf(const DisplayLayer& layer, SDL_Rect& clip) const {
  const double kx = static_cast<double>(width_) / kWindowWidth;
  const double ky = static_cast<double>(height_) / kWindowHeight;
  const double sx = layer.dest.width() / layer.source.width();
  const double sy = layer.dest.height() / layer.source.height();
  Mapping m;
  m.sx = sx * kx;
  m.sy = sy * ky;
  m.ox = (layer.dest.left - layer.source.left * sx) * kx;
  m.oy = (layer.dest.top - layer.source.top * sy) * ky;
  // A layer shows only inside its destination, like a view port.
  int l = roundi(std::min(layer.dest.left, layer.dest.right) * kx);
  int r = roundi(std::max(layer.dest.left, layer.dest.right) * kx);
  int t = roundi(std::min(layer.dest.top, layer.dest.bottom) * ky);
  int b = roundi(std::max(layer.dest.top, layer.dest.bottom) * ky);
  clip = SDL_Rect{l, t, std::max(0, r - l), std::max(0, b - t)};
  return m;
}

bool SdlFrameRenderer::hidesTarget(const DisplayLayer& layer) {
  if (!software_ || layer.cmds.empty() || layer.source.width() <= 0 || layer.source.height() <= 0) return false;
  SDL_Rect clip{};
  const Mapping m = mappingOf(layer, clip);
  const SDL_Rect whole{0, 0, width_, height_};
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&clip, &whole, &seen) || !SDL_RectEquals(&seen, &whole)) return false;
  const SpriteCmd* c = std::get_if<SpriteCmd>(&layer.cmds.front());
  if (!c || !c->sprite.valid() || c->sprite.index() >= sprites_.count() || alpha8(c->alpha) != 255 ||
      !(c->tint == kWhite) || std::fmod(c->angle, 360.0) != 0)
    return false;
  const SpriteDef& def = sprites_.get(c->sprite);
  SDL_Rect dst{};
  if (!uprightBox(m, *c, def, dst)) return false;
  SDL_Rect covered{};
  if (!SDL_IntersectRect(&dst, &whole, &covered) || !SDL_RectEquals(&covered, &whole)) return false;
  const int count = std::max(1, def.imageCount);
  const Facts& f = factsOf(c->sprite, ((c->image % count) + count) % count);
  return f.opaque && !f.empty;
}

void SdlFrameRenderer::drawLayer(const DisplayLayer& layer) {
  if (layer.cmds.empty() || layer.source.width() <= 0 || layer.source.height() <= 0) return;
  SDL_Rect clip{};
  const Mapping m = mappingOf(layer, clip);
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Rect whole{0, 0, width_, height_};
  if (!SDL_IntersectRect(&clip, &whole, &clip_)) return;

  const std::size_t n = layer.cmds.size();
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCmd& cmd = layer.cmds[i];
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, SpriteCmd>) {
            // The same picture drawn again and again in the same place (veils
            // stacked up while specials overlap): one copy with their
            // combined opacity, where the picture is of one colour.
            std::size_t j = i + 1;
            stacked_.clear();
            if (software_ && c.angle == 0) {
              while (j < n) {
                const SpriteCmd* next = std::get_if<SpriteCmd>(&layer.cmds[j]);
                if (!next || next->sprite != c.sprite || next->image != c.image || next->x != c.x || next->y != c.y ||
                    next->xscale != c.xscale || next->yscale != c.yscale || next->angle != 0 || !(next->tint == c.tint))
                  break;
                stacked_.push_back(next->alpha);
                ++j;
              }
            }
            if (j > i + 1 && uniformPicture(c)) {
              stacked_.push_back(c.alpha);
              drawSprite(m, c);
              i = j - 1;
            } else {
              stacked_.clear();
              drawSprite(m, c);
            }
            stacked_.clear();
          } else if constexpr (std::is_same_v<T, RectCmd>) {
            drawRect(m, c);
          } else if constexpr (std::is_same_v<T, CircleCmd>) {
            drawCircle(m, c);
          } else {
            drawText(m, c);
          }
        },
        cmd);
  }
}

namespace {

// Rows per band of the inked areas: small enough to skip the clear air around
// a figure, large enough that a picture is a handful of copies.
constexpr int kBandRows = 8;
// Scaled copies made ahead are kept to this many pixels (the window area
// twice over); larger ones are scaled as they are drawn.
constexpr long long kMaxScaledPixels = 2LL * kWindowWidth * kWindowHeight;

// Clear columns within a band narrower than this are copied rather than skipped.
constexpr int kMinGap = 16;

std::vector<SDL_Rect> inkedBands(const std::vector<std::uint32_t>& px, int w, int h) {
  std::vector<SDL_Rect> bands;
  std::vector<char> inked(static_cast<std::size_t>(w));
  for (int y0 = 0; y0 < h; y0 += kBandRows) {
    const int y1 = std::min(h, y0 + kBandRows);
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

std::uint64_t textureKey(SpriteId id, int image, int flip, int w, int h) {
  return (static_cast<std::uint64_t>(id.index() & 0xFFFF) << 48) | (static_cast<std::uint64_t>(image & 0xFFF) << 36) |
         (static_cast<std::uint64_t>(flip & 3) << 34) | (static_cast<std::uint64_t>(w & 0x1FFFF) << 17) |
         static_cast<std::uint64_t>(h & 0x1FFFF);
}

}  // namespace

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
      st.inked = st.opaque ? std::vector<SDL_Rect>{SDL_Rect{0, 0, tw, th}} : inkedBands(px, tw, th);
      if (pixelsOnly && !st.opaque) {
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

SDL_Surface* SdlFrameRenderer::pixelsDirectly() {
  // Only where the drawing area is the surface pixel for pixel (the window at
  // its own size, or an off-screen target).
  SDL_Surface* surface = target_;
  if (!surface)
    if (SDL_Window* w = SDL_RenderGetWindow(renderer_)) surface = SDL_GetWindowSurface(w);
  if (!surface || surface->w != width_ || surface->h != height_ || surface->format->BytesPerPixel != 4 ||
      surface->format->Rmask != 0x00FF0000u || surface->format->Gmask != 0x0000FF00u ||
      surface->format->Bmask != 0x000000FFu)
    return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect vp{};
  SDL_RenderGetViewport(renderer_, &vp);
  if (sx != 1 || sy != 1 || vp.x != 0 || vp.y != 0 || vp.w != width_ || vp.h != height_) return nullptr;
  return surface;
}

void SdlFrameRenderer::veil(const SDL_Rect& dst, std::uint32_t rgb, Uint8 a) {
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
  if (SDL_Surface* surface = software_ ? pixelsDirectly() : nullptr) {
    // Blended here in one pass: SDL's translucent fills and copies take
    // several times as long over a whole screen.
    SDL_RenderFlush(renderer_);
    if (SDL_LockSurface(surface) == 0) {
      if (a == 255) {
        for (int y = seen.y; y < seen.y + seen.h; ++y)
          std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                          seen.x,
                      seen.w, rgb | 0xFF000000u);
        SDL_UnlockSurface(surface);
        return;
      }
      // Byte by byte in 16-bit sums, opacity out of 256 (within one of SDL's
      // own sums): what the compiler turns into the widest vector code. The
      // two weights add up to 256 and a < 255, so no sum passes 65280.
      const std::uint16_t o = static_cast<std::uint16_t>(a + (a >> 7u));
      const std::uint16_t io = static_cast<std::uint16_t>(256u - o);
      const std::uint32_t lanes = 0x03020100u;  // which channel each byte of a pixel holds
      unsigned char channel[4];
      std::memcpy(channel, &lanes, sizeof channel);
      constexpr int kBlock = 16;  // bytes: four pixels
      std::uint16_t keep[kBlock], add[kBlock];
      for (int k = 0; k < kBlock; ++k) {
        const int c = channel[k % 4];
        // The alpha byte stays as it is.
        keep[k] = c == 3 ? 256 : io;
        add[k] = c == 3 ? 0 : static_cast<std::uint16_t>(((rgb >> (8 * c)) & 0xFFu) * o);
      }
      const int n = seen.w * 4;
      for (int y = seen.y; y < seen.y + seen.h; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                            static_cast<std::ptrdiff_t>(seen.x) * 4;
        int k = 0;
        for (; k + kBlock <= n; k += kBlock)
          for (int j = 0; j < kBlock; ++j)
            row[k + j] = static_cast<std::uint8_t>(
                static_cast<std::uint16_t>(static_cast<std::uint16_t>(row[k + j] * keep[j]) + add[j]) >> 8);
        for (; k < n; ++k)
          row[k] = static_cast<std::uint8_t>(
              static_cast<std::uint16_t>(static_cast<std::uint16_t>(row[k] * keep[k % kBlock]) + add[k % kBlock]) >> 8);
      }
      SDL_UnlockSurface(surface);
      return;
    }
  }
  // Tiles of the colour without an alpha channel, copied with the opacity:
  // SDL blends those several times faster than it fills a translucent rectangle.
  constexpr int kTile = 128;
  SDL_Texture*& tile = tiles_[rgb & 0xFFFFFF];
  if (!tile) {
    tile = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile);
    if (!tile) return;
    std::vector<std::uint32_t> fill(static_cast<std::size_t>(kTile) * kTile, rgb | 0xFF000000u);
    SDL_UpdateTexture(tile, nullptr, fill.data(), kTile * 4);
  }
  SDL_SetTextureBlendMode(tile, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tile, a);
  for (int y = seen.y; y < seen.y + seen.h; y += kTile)
    for (int x = seen.x; x < seen.x + seen.w; x += kTile) {
      SDL_Rect to{x, y, std::min(kTile, seen.x + seen.w - x), std::min(kTile, seen.y + seen.h - y)};
      SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(renderer_, tile, &from, &to);
    }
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
    f.empty = std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
    f.colour = px.front();
  }
  if (releaseUploaded_) released_.emplace_back(id, image);
  return facts_.emplace(key, f).first->second;
}

void SdlFrameRenderer::drawUprightSoftware(const SpriteCmd& c, const SpriteDef& def, int image, int flip,
                                           const SDL_Rect& dst, Uint8 alpha) {
  const bool asDrawn = dst.w == def.width && dst.h == def.height;
  const bool scaleAhead = !asDrawn && static_cast<long long>(dst.w) * dst.h <= kMaxScaledPixels;
  const Facts& base = factsOf(c.sprite, image);
  if (base.empty) return;
  if (base.uniform) {
    const std::uint32_t p = base.colour;
    Uint8 a = static_cast<Uint8>(((p >> 24) * alpha + 127) / 255);
    if (!stacked_.empty()) {
      // Each copy lets through what its own opacity leaves of what is under it.
      double through = 1;
      for (double k : stacked_) through *= 1 - (p >> 24) / 255.0 * std::clamp(k, 0.0, 1.0);
      a = alpha8(1 - through);
    }
    if (a == 0) return;
    auto mod = [](std::uint32_t v, std::uint8_t t) { return (v * t + 127) / 255; };
    const std::uint32_t rgb = 0xFF000000u | (mod((p >> 16) & 0xFF, c.tint.r) << 16) |
                              (mod((p >> 8) & 0xFF, c.tint.g) << 8) | mod(p & 0xFF, c.tint.b);
    veil(dst, rgb, a);
    return;
  }
  const bool plain = base.opaque && alpha == 255 && c.tint == kWhite;
  if (plain && !asDrawn)
    if (SDL_Surface* surface = pixelsDirectly()) {
      // Scaled straight into the target: SDL would stretch a picture cut by
      // the edge texel by texel, and one scaled ahead is held twice.
      if (const SpriteTexture* pic = opaquePixels(c.sprite, image)) stretchOpaque(surface, *pic, flip, dst);
      return;
    }
  // Opaque pictures stretch fast as they are; see-through ones blend far
  // faster copied 1:1 from a copy scaled ahead, tint and opacity worked in.
  const SpriteTexture* st = nullptr;
  bool inked = false;
  SDL_Surface* const direct = pixelsDirectly();
  if (!base.opaque && (scaleAhead || asDrawn)) {
    const std::uint32_t ink = (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(c.tint.r) << 16) |
                              (static_cast<std::uint32_t>(c.tint.g) << 8) | c.tint.b;
    st = spriteTexture(c.sprite, image, flip, asDrawn ? 0 : dst.w, asDrawn ? 0 : dst.h, ink, direct != nullptr);
    inked = true;
  } else if (base.opaque && scaleAhead) {
    // A plain copy is cheaper than a stretch; and cut by the edge, a picture
    // stretched as it is drawn would land up to a pixel off here and there.
    st = spriteTexture(c.sprite, image, flip, dst.w, dst.h);
  }
  if (!st) st = spriteTexture(c.sprite, image, flip);
  if (direct && st && inked && !st->pixels.empty() && st->w == dst.w && st->h == dst.h) {
    // Blended here: several times faster than SDL's copy with blending.
    SDL_RenderFlush(renderer_);
    if (SDL_LockSurface(direct) != 0) return;
    for (const SDL_Rect& band : st->inked) {
      SDL_Rect to{dst.x + band.x, dst.y + band.y, band.w, band.h};
      SDL_Rect seen{};
      if (!SDL_IntersectRect(&to, &clip_, &seen)) continue;
      const std::uint32_t* from = st->pixels.data() + static_cast<std::ptrdiff_t>(band.y + seen.y - to.y) * st->w +
                                  (band.x + seen.x - to.x);
      std::uint8_t* at = static_cast<std::uint8_t*>(direct->pixels) + static_cast<std::ptrdiff_t>(seen.y) * direct->pitch +
                         static_cast<std::ptrdiff_t>(seen.x) * 4;
      blendOver(from, st->w, at, direct->pitch, seen.w, seen.h);
    }
    SDL_UnlockSurface(direct);
    return;
  }
  if (!st || !st->texture) return;
  SDL_SetTextureColorMod(st->texture, inked ? 255 : c.tint.r, inked ? 255 : c.tint.g, inked ? 255 : c.tint.b);
  SDL_SetTextureAlphaMod(st->texture, inked ? 255 : alpha);
  SDL_SetTextureBlendMode(st->texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (st->w == dst.w && st->h == dst.h) {
    for (const SDL_Rect& band : st->inked) {
      SDL_Rect to{dst.x + band.x, dst.y + band.y, band.w, band.h};
      SDL_Rect seen{};
      if (!SDL_IntersectRect(&to, &clip_, &seen)) continue;
      SDL_Rect from{band.x + seen.x - to.x, band.y + seen.y - to.y, seen.w, seen.h};
      SDL_RenderCopy(renderer_, st->texture, &from, &seen);
    }
    return;
  }
  copyCut(st->texture, st->w, st->h, dst);
}

namespace {

// Part of one axis of an upright copy: texels [src, src + srcLen) shown on
// pixels [dst, dst + dstLen).
struct Piece {
  int src, srcLen, dst, dstLen;
};

// One axis of a scaled copy of `texels` texels onto pixels [d0, d0 + len),
// cut to the pixels [c0, c1) that can show. Each texel keeps the pixels it
// covers uncut (SDL samples pixel i at texel (i + 0.5) * texels / len), so the
// picture neither moves nor changes proportion; a texel cut by the edge is
// stretched alone over what shows of it.
int cutAxis(int texels, int d0, int len, int c0, int c1, Piece (&out)[3]) {
  if (d0 >= c0 && d0 + len <= c1) {
    out[0] = Piece{0, texels, d0, len};
    return 1;
  }
  const double step = static_cast<double>(len) / texels;
  auto edge = [&](int k) {
    return k >= texels ? d0 + len : d0 + static_cast<int>(std::ceil(k * step - 0.5));
  };
  // The texels whose pixels meet [c0, c1).
  int a = std::clamp(static_cast<int>(std::floor((c0 - d0) / step)) - 1, 0, texels - 1);
  while (a > 0 && edge(a) > c0) --a;
  while (a < texels - 1 && edge(a + 1) <= c0) ++a;
  int b = std::clamp(static_cast<int>(std::ceil((c1 - d0) / step)) + 1, a + 1, texels);
  while (b < texels && edge(b) < c1) ++b;
  while (b > a + 1 && edge(b - 1) >= c1) --b;
  const int lo = std::max(c0, edge(a)), hi = std::min(c1, edge(b));
  if (hi <= lo) return 0;
  if (b == a + 1) {
    out[0] = Piece{a, 1, lo, hi - lo};
    return 1;
  }
  int n = 0;
  int ma = a, mb = b;
  if (edge(a) < c0) {
    out[n++] = Piece{a, 1, lo, edge(a + 1) - lo};
    ma = a + 1;
  }
  const bool rightCut = edge(b) > c1;
  if (rightCut) mb = b - 1;
  if (mb > ma) out[n++] = Piece{ma, mb - ma, edge(ma), edge(mb) - edge(ma)};
  if (rightCut) out[n++] = Piece{b - 1, 1, edge(b - 1), hi - edge(b - 1)};
  return n;
}

}  // namespace

void SdlFrameRenderer::blendOver(const std::uint32_t* from, int pitch, std::uint8_t* to, int toPitch, int w, int h) {
  // Each channel s * a / 256 + d * (255 - a) / 256, each part rounded down:
  // SDL's own sums to the unit, and neither part passes 16 bits. The
  // target's own alpha is kept.
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src = from + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toPitch);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // 255 less the opacity in the colour lanes; 256 in the alpha lane keeps it.
    const __m128i rest = _mm_set_epi16(256, 255, 255, 255, 256, 255, 255, 255);
    for (; x + 4 <= w; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      // Nothing to blend where all four are clear.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
      auto half = [&](__m128i s16, __m128i d16) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_and_si128(a, colourLanes);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(rest, a)), 8));
      };
      const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      __m128i out = _mm_packus_epi16(lo, hi);
      // A fully opaque texel replaces what is under it.
      const __m128i opaque = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(0xFF));
      const __m128i keepAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
      const __m128i asIs = _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_and_si128(d, keepAlpha));
      out = _mm_or_si128(_mm_and_si128(opaque, asIs), _mm_andnot_si128(opaque, out));
      // And a clear one leaves it as it is.
      const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
      out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < w; ++x) {
      const std::uint32_t s = src[x], a = s >> 24;
      if (a == 0) continue;
      const std::uint32_t d = dst[x];
      if (a == 255) {
        dst[x] = (s & 0x00FFFFFFu) | (d & 0xFF000000u);
        continue;
      }
      std::uint32_t out = d & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
      }
      dst[x] = out;
    }
  }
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
      if (releaseUploaded_) released_.emplace_back(id, image);
    }
    // A failed image is remembered too, so it is not retried every frame.
    spriteBytes_ += st.bytes;
    it = spriteTextures_.emplace(key, std::move(st)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.pixels.empty() ? nullptr : &it->second;
}

void SdlFrameRenderer::stretchOpaque(SDL_Surface* surface, const SpriteTexture& pic, int flip, const SDL_Rect& dst) {
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  // Pixel i of len shows texel floor((i + 1/2) * texels / len), in whole numbers.
  auto under = [](int i, int texels, int len, bool mirrored) {
    const int t = static_cast<int>((2LL * i + 1) * texels / (2LL * len));
    return mirrored ? texels - 1 - t : t;
  };
  const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
  columns_.resize(static_cast<std::size_t>(seen.w));
  for (int k = 0; k < seen.w; ++k) columns_[static_cast<std::size_t>(k)] = under(seen.x + k - dst.x, pic.w, dst.w, flipX);
  const int* cols = columns_.data();
  const std::uint32_t* prev = nullptr;
  int prevTexelRow = -1;
  for (int y = seen.y; y < seen.y + seen.h; ++y) {
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                         seen.x;
    const int ty = under(y - dst.y, pic.h, dst.h, flipY);
    if (ty == prevTexelRow) {
      // Scaled up, most rows repeat the one above.
      std::memcpy(row, prev, static_cast<std::size_t>(seen.w) * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* from = pic.pixels.data() + static_cast<std::ptrdiff_t>(ty) * pic.w;
      for (int k = 0; k < seen.w; ++k) row[k] = from[cols[k]];
    }
    prev = row;
    prevTexelRow = ty;
  }
  SDL_UnlockSurface(surface);
}

void SdlFrameRenderer::copyCut(SDL_Texture* tex, int texW, int texH, const SDL_Rect& dst) {
  Piece xs[3], ys[3];
  const int nx = cutAxis(texW, dst.x, dst.w, clip_.x, clip_.x + clip_.w, xs);
  const int ny = cutAxis(texH, dst.y, dst.h, clip_.y, clip_.y + clip_.h, ys);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (xs[i].dstLen <= 0 || ys[j].dstLen <= 0) continue;
      SDL_Rect src{xs[i].src, ys[j].src, xs[i].srcLen, ys[j].srcLen};
      SDL_Rect to{xs[i].dst, ys[j].dst, xs[i].dstLen, ys[j].dstLen};
      SDL_RenderCopy(renderer_, tex, &src, &to);
    }
}

SdlFrameRenderer::SpriteBox SdlFrameRenderer::boxOf(const Mapping& m, const SpriteCmd& c, const SpriteDef& def) {
  SpriteBox b;
  b.px = m.x(c.x);
  b.py = m.y(c.y);
  b.flipX = (c.xscale < 0) != (m.sx < 0);
  b.flipY = (c.yscale < 0) != (m.sy < 0);
  const double ax = std::abs(c.xscale * m.sx), ay = std::abs(c.yscale * m.sy);
  // The image's box relative to the origin, mirrored about the origin.
  b.left = b.flipX ? -(def.width - def.originX) * ax : -def.originX * ax;
  b.top = b.flipY ? -(def.height - def.originY) * ay : -def.originY * ay;
  b.w = def.width * ax;
  b.h = def.height * ay;
  return b;
}

bool SdlFrameRenderer::uprightBox(const Mapping& m, const SpriteCmd& c, const SpriteDef& def, SDL_Rect& dst) {
  if (def.width <= 0 || def.height <= 0 || c.xscale == 0 || c.yscale == 0) return false;
  const SpriteBox b = boxOf(m, c, def);
  // Whole pixels, so tiles and neighbouring sprites meet without seams.
  const int x0 = roundi(b.px + b.left), x1 = roundi(b.px + b.left + b.w);
  const int y0 = roundi(b.py + b.top), y1 = roundi(b.py + b.top + b.h);
  if (x1 <= x0 || y1 <= y0) return false;
  dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void SdlFrameRenderer::drawSprite(const Mapping& m, const SpriteCmd& c) {
  if (!c.sprite.valid() || c.sprite.index() >= sprites_.count()) return;
  const SpriteDef& def = sprites_.get(c.sprite);
  if (def.width <= 0 || def.height <= 0 || c.xscale == 0 || c.yscale == 0) return;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  const int count = std::max(1, def.imageCount);
  const int image = ((c.image % count) + count) % count;

  const SpriteBox box = boxOf(m, c, def);
  const double px = box.px, py = box.py, left = box.left, top = box.top, w = box.w, h = box.h;
  const int flip = (box.flipX ? SDL_FLIP_HORIZONTAL : 0) | (box.flipY ? SDL_FLIP_VERTICAL : 0);
  const double angle = std::fmod(c.angle, 360.0);

  if (angle == 0) {
    SDL_Rect dst{};
    if (!uprightBox(m, c, def, dst)) return;
    if (!SDL_HasIntersection(&dst, &clip_)) return;
    if (software_) {
      drawUprightSoftware(c, def, image, flip, dst, a);
      return;
    }
    const SpriteTexture* st = spriteTexture(c.sprite, image, 0);
    if (!st || !st->texture) return;
    SDL_Texture* tex = st->texture;
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (flip == 0) {
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }

  const SpriteTexture* st = spriteTexture(c.sprite, image, 0);
  if (!st || !st->texture) return;
  SDL_Texture* tex = st->texture;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (std::abs(std::abs(m.sx) - std::abs(m.sy)) <= 1e-9 * std::abs(m.sx)) {
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_FRect dst{static_cast<float>(px + left), static_cast<float>(py + top), static_cast<float>(w),
                  static_cast<float>(h)};
    SDL_FPoint centre{static_cast<float>(-left), static_cast<float>(-top)};
    // The layer's mirroring of the y axis turns the sense of rotation round.
    double screenAngle = (m.sx < 0) != (m.sy < 0) ? angle : -angle;
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, screenAngle, &centre, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // Rotated in a layer scaled differently across and down: the picture is
  // rotated in layer space and then stretched, which a rotated copy cannot
  // show, so it goes out as two textured triangles.
  const double rad = angle * std::numbers::pi / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  const double us[2] = {-def.originX * c.xscale, (def.width - def.originX) * c.xscale};
  const double vs[2] = {-def.originY * c.yscale, (def.height - def.originY) * c.yscale};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    int ix = (i == 1 || i == 2) ? 1 : 0;
    int iy = (i >= 2) ? 1 : 0;
    double u = us[ix], vv = vs[iy];
    double rx = u * cs + vv * sn;
    double ry = -u * sn + vv * cs;
    v[i].position = SDL_FPoint{static_cast<float>(px + rx * m.sx), static_cast<float>(py + ry * m.sy)};
    v[i].color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, a};
    v[i].tex_coord = SDL_FPoint{static_cast<float>(ix), static_cast<float>(iy)};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

void SdlFrameRenderer::drawRect(const Mapping& m, const RectCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  double xa = m.x(c.x1), xb = m.x(c.x2), ya = m.y(c.y1), yb = m.y(c.y2);
  int l = roundi(std::min(xa, xb)), r = roundi(std::max(xa, xb));
  int t = roundi(std::min(ya, yb)), b = roundi(std::max(ya, yb));
  // A rectangle with both corners on one line still shows as that line.
  r = std::max(r, l + 1);
  b = std::max(b, t + 1);
  SDL_Rect rc{l, t, r - l, b - t};
  if (software_ && !c.outline && a < 255) {
    veil(rc, (static_cast<std::uint32_t>(c.color.r) << 16) | (static_cast<std::uint32_t>(c.color.g) << 8) | c.color.b, a);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  // Fully opaque needs no blend, which SDL's software fill does pixel by pixel.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (c.outline) {
    SDL_RenderDrawRect(renderer_, &rc);
  } else {
    SDL_RenderFillRect(renderer_, &rc);
  }
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlFrameRenderer::drawCircle(const Mapping& m, const CircleCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.radius <= 0) return;
  const double cx = m.x(c.x), cy = m.y(c.y);
  const double rx = c.radius * std::abs(m.sx), ry = c.radius * std::abs(m.sy);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  struct Restore {
    SDL_Renderer* r;
    bool on;
    ~Restore() {
      if (on) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
  } restore{renderer_, a == 255};
  if (c.outline) {
    const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * std::max(rx, ry) / 3.0)), 16, 256);
    std::vector<SDL_FPoint> rim(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
      double t = 2 * std::numbers::pi * i / n;
      rim[static_cast<std::size_t>(i)] =
          SDL_FPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))};
    }
    SDL_RenderDrawLinesF(renderer_, rim.data(), n + 1);
    return;
  }
  // One span per pixel row, tested at the row's centre: exact at small sizes
  // (the software triangle fill loses a pixel here and there) and no pixel is
  // blended twice.
  std::vector<SDL_Rect> rows;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  rows.reserve(static_cast<std::size_t>(std::max(0, y1 - y0)));
  for (int y = y0; y < y1; ++y) {
    double d = (y + 0.5 - cy) / ry;
    if (d <= -1 || d >= 1) continue;
    double hw = rx * std::sqrt(1 - d * d);
    int l = roundi(cx - hw), r = roundi(cx + hw);
    if (r > l) rows.push_back(SDL_Rect{l, y, r - l, 1});
  }
  if (!rows.empty()) SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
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
  TextTexture entry{tex, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return &textCache_.emplace(std::move(key), entry).first->second;
}

void SdlFrameRenderer::drawText(const Mapping& m, const TextCmd& c) {
  if (!ttfReady_ || !c.font.valid() || c.font.index() >= fonts_.count() || c.scale <= 0) return;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.text.empty()) return;
  const FontDef& def = fonts_.get(c.font);
  // Rasterised at the size it is shown; a layer stretched across more than
  // down widens the glyphs rather than blurring them.
  const double shown = def.pointSize * c.scale * std::abs(m.sy);
  const int size = std::min(kMaxPointSize, roundi(shown * outputScale_));
  if (size < 1) return;
  TTF_Font* f = font(c.font, size);
  if (!f) return;
  const double toArea = shown / size;  // drawing-area pixels per texture pixel, down
  const double stretch = std::abs(m.sx) / std::abs(m.sy);
  const double lineStep = TTF_FontLineSkip(f) * toArea;

  std::vector<std::string> lines = splitLines(c.text);
  const double blockH = lineStep * static_cast<double>(lines.size());
  double y = m.y(c.y);
  if (c.valign == VAlign::Middle) y -= blockH / 2;
  if (c.valign == VAlign::Bottom) y -= blockH;
  const double x = m.x(c.x);
  for (const std::string& line : lines) {
    if (!line.empty()) {
      if (const TextTexture* t = textTexture(c.font, size, f, line)) {
        double w = t->w * toArea * stretch, h = t->h * toArea;
        double left = x;
        if (c.halign == HAlign::Center) left -= w / 2;
        if (c.halign == HAlign::Right) left -= w;
        SDL_SetTextureColorMod(t->texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(t->texture, a);
        SDL_FRect dst{static_cast<float>(std::round(left)), static_cast<float>(std::round(y)),
                      static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
      }
    }
    y += lineStep;
  }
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

Image SdlFrameRenderer::readPixels() {
  if (!target_) return {};
  Image img(width_, height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width_ * 4) != 0)
    return {};
  return img;
}

}  // namespace sdl

std::unique_ptr<FrameRenderer> makeSoftwareRenderer(const Sprites& sprites, const Fonts& fonts, int width,
                                                    int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("software renderer needs a positive size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface);
    throw std::runtime_error("cannot make a software renderer: " + why);
  }
  return std::make_unique<sdl::SdlFrameRenderer>(renderer, sprites, fonts, width, height, surface);
}

}  // namespace eng
