// Software drawing straight into the target's pixels, where SDL's own
// software renderer would be several times slower: see-through pictures
// blended, opaque ones stretched, one-colour veils, and copies cut to the view
// so that SDL never scales a picture that reaches past the edge.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl_render_impl.h"
#include "platform/sdl_render_pixels.h"

namespace eng {

namespace sdl {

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

// Pixel i of len shows texel floor((i + 1/2) * texels / len), counted from
// the far side when mirrored: here for pixel first, first + 1 and on, stepped
// along in whole numbers without a division for each.
class TexelSteps {
 public:
  TexelSteps(int first, int texels, int len, bool mirrored)
      : den_(2LL * len), dq_(2LL * texels / den_), dr_(2LL * texels % den_), last_(texels - 1), mirrored_(mirrored) {
    const long long num = (2LL * first + 1) * texels;
    q_ = num / den_;
    r_ = num % den_;
  }
  int next() {
    const int t = mirrored_ ? last_ - static_cast<int>(q_) : static_cast<int>(q_);
    q_ += dq_;
    r_ += dr_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
    return t;
  }

 private:
  long long den_, dq_, dr_, q_ = 0, r_ = 0;
  int last_;
  bool mirrored_;
};

// The texel column of each pixel of `seen`, a part of a picture `texels`
// wide stretched onto `dst`.
void planColumns(pixels::StretchPlan& plan, int texels, const SDL_Rect& dst, const SDL_Rect& seen, bool mirrored) {
  plan.columns.resize(static_cast<std::size_t>(seen.w));
  TexelSteps steps(seen.x - dst.x, texels, dst.w, mirrored);
  for (int& t : plan.columns) t = steps.next();
  plan.makeGroups(texels);
}

// The first of len pixels whose texel (unmirrored, as TexelSteps counts) is t
// or past it: the least i with (2i + 1) * texels >= 2 * t * len.
int firstPixelShowing(int t, int texels, int len) {
  if (t <= 0) return 0;
  const long long n = 2LL * t * len - texels, d = 2LL * texels;
  return static_cast<int>(n <= 0 ? 0 : (n + d - 1) / d);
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
          std::fill_n(pixelAt(surface, seen.x, y), seen.w, rgb | 0xFF000000u);
        SDL_UnlockSurface(surface);
        return;
      }
      pixels::veil(reinterpret_cast<std::uint8_t*>(pixelAt(surface, seen.x, seen.y)), surface->pitch, seen.w, seen.h,
                   pixels::veilOf(rgb, a));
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

void SdlFrameRenderer::veilPixels(const SDL_Rect& r, const pixels::Veil& v) {
  SDL_Surface* surface = pixelsDirectly();
  SDL_Rect seen{};
  if (!surface || !SDL_IntersectRect(&r, &clip_, &seen)) return;
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  pixels::veil(reinterpret_cast<std::uint8_t*>(pixelAt(surface, seen.x, seen.y)), surface->pitch, seen.w, seen.h, v);
  SDL_UnlockSurface(surface);
}

void SdlFrameRenderer::blendFill(SDL_Surface* surface, const std::vector<SDL_Rect>& rects, Color colour, Uint8 a) {
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  const pixels::Fill fill = pixels::fillOf(colour.r, colour.g, colour.b, a, surface->format->Amask != 0);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // A circle comes as one short row after another.
    SDL_Rect soon{};
    if (i + pixels::kRowsAhead < rects.size() && SDL_IntersectRect(&rects[i + pixels::kRowsAhead], &clip_, &soon))
      pixels::fetchAheadToWrite(pixelAt(surface, soon.x, soon.y), static_cast<std::ptrdiff_t>(soon.w) * 4);
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&rects[i], &clip_, &seen)) continue;
    for (int y = seen.y; y < seen.y + seen.h; ++y) {
      if (y + pixels::kRowsAhead < seen.y + seen.h)
        pixels::fetchAheadToWrite(pixelAt(surface, seen.x, y + pixels::kRowsAhead),
                                  static_cast<std::ptrdiff_t>(seen.w) * 4);
      pixels::blendFill(pixelAt(surface, seen.x, y), seen.w, fill);
    }
  }
  SDL_UnlockSurface(surface);
}

SdlFrameRenderer::OneColour SdlFrameRenderer::oneColour(const SpriteCmd& c, std::uint32_t p, Uint8 alpha,
                                                        const std::vector<double>& stacked) {
  OneColour v;
  v.a = static_cast<Uint8>(((p >> 24) * alpha + 127) / 255);
  if (!stacked.empty()) {
    // Each copy lets through what its own opacity leaves of what is under it.
    double through = 1;
    for (double k : stacked) through *= 1 - (p >> 24) / 255.0 * std::clamp(k, 0.0, 1.0);
    v.a = alpha8(1 - through);
  }
  auto mod = [](std::uint32_t ch, std::uint8_t t) { return (ch * t + 127) / 255; };
  v.rgb = 0xFF000000u | (mod((p >> 16) & 0xFF, c.tint.r) << 16) | (mod((p >> 8) & 0xFF, c.tint.g) << 8) |
          mod(p & 0xFF, c.tint.b);
  return v;
}

void SdlFrameRenderer::drawUprightSoftware(const SpriteCmd& c, const SpriteDef& def, int image, int flip,
                                           const SDL_Rect& dst, Uint8 alpha) {
  const bool asDrawn = dst.w == def.width && dst.h == def.height;
  const bool scaleAhead = !asDrawn && static_cast<long long>(dst.w) * dst.h <= kMaxScaledPixels;
  const Facts& base = factsOf(c.sprite, image);
  if (base.empty) return;
  if (base.uniform) {
    const OneColour v = oneColour(c, base.colour, alpha, stacked_);
    if (v.a != 0) veil(dst, v.rgb, v.a);
    return;
  }
  const bool plain = base.opaque && alpha == 255 && c.tint == kWhite;
  if (plain && !asDrawn)
    if (SDL_Surface* surface = pixelsDirectly()) {
      // Scaled straight into the target: SDL would stretch a picture cut by
      // the edge texel by texel, and one scaled ahead is held twice.
      const SpriteTexture* pic = opaquePixels(c.sprite, image);
      if (pic && veilAfter_.on) {
        // The veil's pixels the same as the picture's: veiling the texels
        // first leaves every pixel as veiling them after would.
        SDL_Rect drawn{}, veiled{};
        if (SDL_IntersectRect(&dst, &clip_, &drawn) && SDL_IntersectRect(&veilAfter_.rect, &clip_, &veiled) &&
            SDL_RectEquals(&drawn, &veiled))
          if (const SpriteTexture* under = veiledPixels(c.sprite, image, *pic, veilAfter_.rgb, veilAfter_.alpha)) {
            pic = under;
            veilAfter_.taken = true;
          }
      }
      if (pic) stretchOpaque(surface, *pic, flip, dst);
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
    // Shown smaller than it is, a copy at its size is less to read.
    const bool shrunk = static_cast<long long>(dst.w) * dst.h < static_cast<long long>(def.width) * def.height;
    if (direct && !(asDrawn && flip == 0) && !shrunk) {
      // Blended straight from the picture's own pixels, scaled and mirrored
      // as they go: one copy serves every size and both ways round, and
      // little memory is read.
      const SpriteTexture* pic = spriteTexture(c.sprite, image, 0, 0, 0, ink, true);
      if (pic && !pic->pixels.empty()) {
        blendScaled(direct, *pic, flip, dst);
        return;
      }
    }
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
      auto* at = reinterpret_cast<std::uint8_t*>(pixelAt(direct, seen.x, seen.y));
      pixels::blendOver(from, st->w, at, direct->pitch, seen.w, seen.h);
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

void SdlFrameRenderer::stretchOpaque(SDL_Surface* surface, const SpriteTexture& pic, int flip, const SDL_Rect& dst) {
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
  planColumns(stretch_, pic.w, dst, seen, flipX);
  const std::uint32_t* prev = nullptr;
  int prevTexelRow = -1, prevTileRow = -1;
  TexelSteps rows(seen.y - dst.y, pic.h, dst.h, flipY);
  for (int y = seen.y; y < seen.y + seen.h; ++y) {
    std::uint32_t* row = pixelAt(surface, seen.x, y);
    const int ty = rows.next();
    // Under a veil, rows of one row of tiles are veiled alike.
    const int tileRow = veilStage_ ? y / kTile : 0;
    const std::size_t bytes = static_cast<std::size_t>(seen.w) * sizeof(std::uint32_t);
    if (ty == prevTexelRow && tileRow == prevTileRow) {
      // Scaled up, most rows repeat the one above.
      std::memcpy(row, prev, bytes);
    } else {
      if (ty == prevTexelRow) {
        // The same texels in the next row of tiles: kept from above unveiled.
        std::memcpy(row, unveiled_.data(), bytes);
      } else {
        if (!pic.runFrom.empty() && !flipX) {
          stretchRuns(row, pic, ty, dst.w, seen.x - dst.x, seen.w);
        } else {
          pixels::stretchRow(row, pic.pixels.data() + static_cast<std::ptrdiff_t>(ty) * pic.w, stretch_);
        }
        if (veilStage_) {
          // Kept where the rows showing these texels run on into the next row of tiles.
          TexelSteps peek = rows;
          int last = y;
          while (last + 1 < seen.y + seen.h && peek.next() == ty) ++last;
          if (last / kTile != tileRow) {
            unveiled_.resize(static_cast<std::size_t>(seen.w));
            std::memcpy(unveiled_.data(), row, bytes);
          }
        }
      }
      // The veil worked in while the row is at hand.
      if (veilStage_)
        for (const auto& [x0, x1] : underVeil_.along[static_cast<std::size_t>(tileRow)]) {
          const int a = std::max(x0, seen.x), b = std::min(x1, seen.x + seen.w);
          if (b > a)
            pixels::veil(reinterpret_cast<std::uint8_t*>(row + (a - seen.x)), surface->pitch, b - a, 1,
                         underVeil_.veil);
        }
    }
    prev = row;
    prevTexelRow = ty;
    prevTileRow = tileRow;
  }
  SDL_UnlockSurface(surface);
}

void SdlFrameRenderer::stretchRuns(std::uint32_t* row, const SpriteTexture& pic, int ty, int len, int from, int n) {
  // Pixels from..from + n of len, each showing the texel under its centre:
  // a run's texels show on the pixels from the first showing its first
  // texel to the first showing the next run's.
  const auto begin = pic.runFrom.begin() + pic.runRows[static_cast<std::size_t>(ty)];
  const auto end = pic.runFrom.begin() + pic.runRows[static_cast<std::size_t>(ty) + 1];
  const int first = stretch_.columns.front(), last = stretch_.columns.back();
  for (auto run = std::upper_bound(begin, end, first) - 1; run != end && *run <= last; ++run) {
    const int next = run + 1 != end ? *(run + 1) : pic.w;
    const int a = std::max(0, firstPixelShowing(*run, pic.w, len) - from);
    const int b = std::min(n, firstPixelShowing(next, pic.w, len) - from);
    if (b > a) std::fill(row + a, row + b, pic.runColour[static_cast<std::size_t>(run - pic.runFrom.begin())]);
  }
}

void SdlFrameRenderer::blendScaled(SDL_Surface* surface, const SpriteTexture& pic, int flip, const SDL_Rect& dst) {
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return;
  const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
  planColumns(stretch_, pic.w, dst, seen, flipX);
  magnified_.resize(static_cast<std::size_t>(seen.w));
  const std::vector<SDL_Rect>& bands = pic.inked;
  // The pixels showing each band's texels: one run, as columns only go one way.
  spans_.resize(bands.size());
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const SDL_Rect& band = bands[k];
    const int from = flipX ? pic.w - band.x - band.w : band.x, to = flipX ? pic.w - band.x : band.x + band.w;
    const int a = std::clamp(firstPixelShowing(from, pic.w, dst.w) - (seen.x - dst.x), 0, seen.w);
    spans_[k] = {a, std::clamp(firstPixelShowing(to, pic.w, dst.w) - (seen.x - dst.x), a, seen.w)};
  }
  int shownRow = -1;  // the texel row whose bands first to last are, stretched in magnified_
  // The bands of ink across texel row ty, left to right.
  auto bandsOf = [&bands, &pic](int ty) {
    return std::pair{bands.begin() + pic.bandRows[static_cast<std::size_t>(ty)],
                     bands.begin() + pic.bandRows[static_cast<std::size_t>(ty) + 1]};
  };
  auto first = bands.begin(), last = bands.begin();
  TexelSteps rows(seen.y - dst.y, pic.h, dst.h, flipY);
  for (int y = seen.y; y < seen.y + seen.h; ++y) {
    const int ty = rows.next();
    if (ty != shownRow) {
      // Stretched only where there is ink: a picture across the screen may have little.
      std::tie(first, last) = bandsOf(ty);
      const std::uint32_t* texels = pic.pixels.data() + static_cast<std::ptrdiff_t>(ty) * pic.w;
      for (auto band = first; band != last; ++band) {
        const auto [a, b] = spans_[static_cast<std::size_t>(band - bands.begin())];
        if (b > a) pixels::stretchRow(magnified_.data(), texels, stretch_, a, b);
      }
      if (const int next = flipY ? ty - 1 : ty + 1; next >= 0 && next < pic.h) {
        const auto [nextFirst, nextLast] = bandsOf(next);
        for (auto band = nextFirst; band != nextLast; ++band)
          pixels::fetchAhead(pic.pixels.data() + static_cast<std::ptrdiff_t>(next) * pic.w + band->x,
                             static_cast<std::ptrdiff_t>(band->w) * 4);
      }
      shownRow = ty;
    }
    if (first == last) continue;
    std::uint8_t* row = reinterpret_cast<std::uint8_t*>(pixelAt(surface, seen.x, y));
    // The pixels under this row's ink a few rows down, nearly always under the same bands.
    if (y + pixels::kRowsAhead < seen.y + seen.h)
      for (auto band = first; band != last; ++band) {
        const auto [a, b] = spans_[static_cast<std::size_t>(band - bands.begin())];
        pixels::fetchAheadToWrite(pixelAt(surface, seen.x + a, y + pixels::kRowsAhead),
                                  static_cast<std::ptrdiff_t>(b - a) * 4);
      }
    for (auto band = first; band != last; ++band) {
      const auto [a, b] = spans_[static_cast<std::size_t>(band - bands.begin())];
      if (b > a)
        pixels::blendOver(magnified_.data() + a, seen.w, row + static_cast<std::ptrdiff_t>(a) * 4, surface->pitch, b - a, 1);
    }
  }
  SDL_UnlockSurface(surface);
}

bool SdlFrameRenderer::copyText(const TextTexture& t, Color tint, Uint8 alpha, const SDL_FRect& to) {
  SDL_Surface* surface = software_ && ownText_ && !t.pixels.empty() ? pixelsDirectly() : nullptr;
  if (!surface) return false;
  // What SDL_RenderCopyF and the software renderer make of the copy: nothing
  // where it misses the drawing area, else whole pixels, each cut towards 0.
  const SDL_FRect area{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (!SDL_HasIntersectionF(&to, &area)) return true;
  const SDL_Rect dst{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
  // A 1:1 copy SDL blends with sums of its own, and fast enough: left to it.
  if (dst.w == t.w && dst.h == t.h) return false;
  // Reaching past the target, SDL scales through a picture of its own first.
  if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface->w || dst.y + dst.h > surface->h) return false;
  // The copy cut by the view, in SDL's own sums: the texels kept follow the
  // cut edges in fractions, rounded at the end. Cut by the view alone, so that
  // a part of the frame drawn again comes out as the whole frame did.
  const SDL_Rect& clip = layerClip_;
  const double kx = static_cast<double>(dst.w) / t.w, ky = static_cast<double>(dst.h) / t.h;
  double dx0 = dst.x - clip.x, dx1 = dx0 + dst.w, dy0 = dst.y - clip.y, dy1 = dy0 + dst.h;
  double sx0 = 0, sx1 = t.w, sy0 = 0, sy1 = t.h;
  // One axis: pixels [d0, d1) of the view's `size`, texels [s0, s1), k pixels a texel.
  auto cut = [](double& d0, double& d1, double& s0, double& s1, double k, int size) {
    if (d0 < 0) {
      s0 -= d0 / k;
      d0 = 0;
    }
    if (d1 > size) {
      s1 -= (d1 - size) / k;
      d1 = size;
    }
  };
  cut(dx0, dx1, sx0, sx1, kx, clip.w);
  cut(dy0, dy1, sy0, sy1, ky, clip.h);
  dx0 += clip.x;
  dx1 += clip.x;
  dy0 += clip.y;
  dy1 += clip.y;
  const SDL_Rect rs{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                    static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
  const SDL_Rect rd{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                    static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
  const SDL_Rect whole{0, 0, t.w, t.h};
  SDL_Rect from{}, onto{};
  SDL_IntersectRect(&whole, &rs, &from);
  SDL_IntersectRect(&clip, &rd, &onto);
  if (onto.w == 0 || onto.h == 0 || from.w <= 0 || from.h <= 0) return true;
  // Odd cuts (a copy wholly outside the view) stay SDL's.
  if (onto.w < 0 || onto.h < 0) return false;
  // Each pixel shows the texel its 16.16 step lands on, from half a step in.
  const std::uint32_t incX = static_cast<std::uint32_t>((from.w << 16) / onto.w);
  const std::uint32_t incY = static_cast<std::uint32_t>((from.h << 16) / onto.h);
  std::vector<int>& cols = stretch_.columns;
  cols.resize(static_cast<std::size_t>(onto.w));
  std::uint32_t pos = incX / 2;
  for (int i = 0; i < onto.w; ++i, pos += incX) cols[static_cast<std::size_t>(i)] = from.x + static_cast<int>(pos >> 16);
  stretch_.makeGroups(t.w);
  magnified_.resize(static_cast<std::size_t>(onto.w));
  const pixels::Tint ink = pixels::tintOf(tint.r, tint.g, tint.b, alpha, surface->format->Amask != 0);
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return true;
  // Only the pixels of the part now drawn.
  const int k0 = std::max(0, clip_.x - onto.x), k1 = std::min(onto.w, clip_.x + clip_.w - onto.x);
  pos = incY / 2;
  int shownRow = -1;
  for (int j = 0; j < onto.h && k1 > k0; ++j, pos += incY) {
    if (onto.y + j < clip_.y || onto.y + j >= clip_.y + clip_.h) continue;
    const int ty = from.y + static_cast<int>(pos >> 16);
    if (ty != shownRow) {
      pixels::stretchRow(magnified_.data(), t.pixels.data() + static_cast<std::ptrdiff_t>(ty) * t.w, stretch_);
      shownRow = ty;
    }
    std::uint32_t* row = pixelAt(surface, onto.x, onto.y + j);
    pixels::tintedBlendRow(magnified_.data() + k0, row + k0, k1 - k0, ink);
  }
  SDL_UnlockSurface(surface);
  return true;
}

}  // namespace sdl

}  // namespace eng
