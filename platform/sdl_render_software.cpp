// Software drawing straight into the target's pixels, where SDL's own
// software renderer would be several times slower: see-through pictures
// blended, opaque ones stretched, one-colour veils, and copies cut to the view
// so that SDL never scales a picture that reaches past the edge.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl_render_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace sdl {

namespace {

// Scaled copies made ahead are kept to this many pixels (the window area
// twice over); larger ones are scaled as they are drawn.
constexpr long long kMaxScaledPixels = 2LL * kWindowWidth * kWindowHeight;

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

void SdlFrameRenderer::blendFill(SDL_Surface* surface, const std::vector<SDL_Rect>& rects, Color colour, Uint8 a) {
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  // SDL's sums: each channel (255 - a) * d / 255 + c * a / 255, rounded down
  // part by part; the alpha channel likewise with c = 255 where the target has
  // one, and cleared where it has none. x / 255 is (x + 1 + x / 256) / 256
  // for every x up to 255 * 255.
  const bool alphaKept = surface->format->Amask != 0;
  const std::uint16_t inva = static_cast<std::uint16_t>(255 - a);
  auto part = [a](unsigned c) { return static_cast<std::uint16_t>(c * a / 255); };
  const std::uint16_t add[4] = {part(colour.b), part(colour.g), part(colour.r), alphaKept ? std::uint16_t{a} : std::uint16_t{0}};
  const std::uint32_t keep = alphaKept ? 0xFFFFFFFFu : 0x00FFFFFFu;
  auto one = [&](std::uint32_t d) {
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      const unsigned x = inva * ((d >> (8 * k)) & 0xFFu);
      out |= (((x + 1 + (x >> 8)) >> 8) + add[k]) << (8 * k);
    }
    return out & keep;
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i mul = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i unit = _mm_set1_epi16(1);
  const __m128i addv = _mm_set_epi16(static_cast<short>(add[3]), static_cast<short>(add[2]), static_cast<short>(add[1]),
                                     static_cast<short>(add[0]), static_cast<short>(add[3]), static_cast<short>(add[2]),
                                     static_cast<short>(add[1]), static_cast<short>(add[0]));
  const __m128i keepv = _mm_set1_epi32(static_cast<int>(keep));
  auto half = [&](__m128i d16) {
    const __m128i x = _mm_mullo_epi16(d16, mul);
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, unit), _mm_srli_epi16(x, 8)), 8), addv);
  };
#endif
  for (const SDL_Rect& r : rects) {
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&r, &clip_, &seen)) continue;
    for (int y = seen.y; y < seen.y + seen.h; ++y) {
      std::uint32_t* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                           seen.x;
      int x = 0;
#if defined(__SSE2__)
      for (; x + 4 <= seen.w; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, keepv));
      }
#endif
      for (; x < seen.w; ++x) row[x] = one(row[x]);
    }
  }
  SDL_UnlockSurface(surface);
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

}  // namespace sdl

}  // namespace eng
