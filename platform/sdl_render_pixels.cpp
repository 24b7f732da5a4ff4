/*
 * Integer drawing loops for 32-bit pixels with alpha in the top byte: an image blended over a
 * target, one colour laid over it, a tinted texture row, and a texel row stretched. Small setup
 * functions turn a colour or a column map into ready weights once, and the row functions apply
 * them along the pixels. Most entry points ask wide() whether to take the 256-bit path, and pixels
 * left over at the end of a row go to narrower loops. The paths for one operation round alike, so
 * where a row is split does not show; change the arithmetic in one and its twins must follow.
 */
#include "platform/sdl_render_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// 256-bit code is built alongside and chosen when the processor runs it.
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// The functions that use AVX2 carry their own target attribute, so the build needs no global flag
// for it and the remaining code still runs on processors without it.
#define DUEL_PIXELS_AVX2 1
#else
#define DUEL_PIXELS_AVX2 0
#endif

namespace eng::sdl::pixels {

namespace {

// Shared by all calls and read by wide() each time. It is a plain bool, so set it through
// limitWidth while no other thread is drawing.
bool narrowOnly = false;

constexpr std::ptrdiff_t kLine = 64;  // bytes the cache holds together

// Each line of [p, p + n), to read (0) or to write (1).
template <int ToWrite>
void askFor(const void* p, std::ptrdiff_t n) {
  if (n <= 0) return;
  const char* at = static_cast<const char*>(p);
  // The builtin takes its read-or-write argument only as a compile-time constant, which is why
  // ToWrite is a template parameter. The 3 asks for the data to stay in every cache level.
  for (std::ptrdiff_t k = 0; k < n; k += kLine) __builtin_prefetch(at + k, ToWrite, 3);
  // p need not start on a line, so the steps can miss the last one. With p 60 bytes into a line
  // and n = 70, the loop touches bytes 0 and 64, in the first two lines, while byte 69 lies in a
  // third.
  __builtin_prefetch(at + n - 1, ToWrite, 3);
}

#if DUEL_PIXELS_AVX2
bool wide() {
  // The processor is asked once, on the first call; narrowOnly is looked at on every call, so
  // limitWidth takes effect from the next row or call on. Each function built for AVX2 must be
  // reached through this test.
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !narrowOnly;
}
#endif

// pitch counts bytes, not pixels. The product is taken in ptrdiff_t so that a large surface cannot
// overflow int.
std::uint32_t* rowAt(std::uint8_t* to, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * pitch);
}

// ---------------------------------------------------------------- blendOver

std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  // The sum below would turn a full channel into 254, as 255 * 255 >> 8 is 254, so opaque pixels
  // are copied instead. The target's alpha byte stays in every case.
  if (a == 255) return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
  std::uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
    // Each product is rounded down by itself, and the vector versions do the same. For sc = 200,
    // dc = 100 and a = 128 this is (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149. The weights add
    // up to 255, so the sum stays below 256 and never carries into the next channel.
    out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

// From pixel x of the row on, four at a time, then one by one.
inline void blendRowNarrow(const std::uint32_t* src, std::uint32_t* dst, int x, int w) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // The arguments run from the highest lane down, so the 0 falls on the alpha lane. With a zero
  // weight there the source adds nothing to the target's alpha.
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  // 255 less the opacity in the colour lanes; 256 in the alpha lane keeps it.
  const __m128i rest = _mm_set_epi16(256, 255, 255, 255, 256, 255, 255, 255);
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i full = _mm_set1_epi32(0xFF);
  // Blends two pixels widened to 16 bits a channel. The shuffles copy each pixel's opacity from
  // lane 3 to all four of its lanes. The largest product, 255 * 256 = 65280 in the alpha lane,
  // still fits in 16 bits.
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_and_si128(a, colourLanes);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(rest, a)), 8));
  };
  for (; x + 4 <= w; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i sa = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    // Nothing to blend where all four are clear.
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    // A fully opaque texel replaces what is under it.
    const __m128i opaque = _mm_cmpeq_epi32(sa, full);
    const __m128i asIs = _mm_or_si128(_mm_and_si128(s, colour), _mm_and_si128(d, alpha));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), asIs);
      continue;
    }
    __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                   half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // The weighted sum is off by one at both ends: it makes 254 of an opaque 255, and 254 of a
    // target's 255 under a clear texel. Both kinds are therefore put back by mask, in step with
    // the early returns of blendPixel.
    out = _mm_or_si128(_mm_and_si128(opaque, asIs), _mm_andnot_si128(opaque, out));
    // And a clear one leaves it as it is.
    out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
  }
#endif
  for (; x < w; ++x) dst[x] = blendPixel(src[x], dst[x]);
}

#if DUEL_PIXELS_AVX2
// Lambdas do not take their function's target: the 256-bit steps are functions of their own.
#define DUEL_WIDE [[gnu::target("avx2"), gnu::always_inline]] inline

// Four pixels blended, each channel in the high byte of a 16-bit lane: the
// high half of its product with a weight of at most 256 is the product over
// 256, rounded down, in one step.
DUEL_WIDE __m256i blendHalfWide(__m256i sHigh, __m256i dHigh, __m256i a16, __m256i rest) {
  // With the channel in the high byte, 200 is held as 51200, and 51200 * 128 >> 16 = 100, the same
  // as 200 * 128 >> 8. In the alpha lane a16 is 0 and rest is 256, which returns the target's
  // alpha unchanged.
  return _mm256_add_epi16(_mm256_mulhi_epu16(sHigh, a16), _mm256_mulhi_epu16(dHigh, _mm256_sub_epi16(rest, a16)));
}

// Blends eight pixels a step and leaves the last zero to seven to blendRowNarrow, which goes on
// from x. Loads and stores are unaligned, so neither row needs a particular alignment.
[[gnu::target("avx2")]] void blendOverWide(const std::uint32_t* src, std::uint32_t* dst, int w) {
  const __m256i zero = _mm256_setzero_si256();
  // Each pixel's opacity into its colour bytes, 0 into its alpha byte.
  const __m256i spread = _mm256_setr_epi8(3, 3, 3, -1, 7, 7, 7, -1, 11, 11, 11, -1, 15, 15, 15, -1, 3, 3, 3, -1, 7, 7, 7,
                                          -1, 11, 11, 11, -1, 15, 15, 15, -1);
  const __m256i rest =
      _mm256_set_epi16(256, 255, 255, 255, 256, 255, 255, 255, 256, 255, 255, 255, 256, 255, 255, 255);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i full = _mm256_set1_epi32(0xFF);
  int x = 0;
  // No early way out for eight clear or eight opaque pixels: the rows handed
  // here mix all three kinds, and guessing wrong cost more than blending them.
  for (; x + 8 <= w; x += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    const __m256i sa = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
    const __m256i opaque = _mm256_cmpeq_epi32(sa, full);
    const __m256i asIs = _mm256_or_si256(_mm256_and_si256(s, colour), _mm256_and_si256(d, alpha));
    // Unpacking and packing keep to each 128-bit half, so the pixels come
    // back in their places.
    const __m256i a = _mm256_shuffle_epi8(s, spread);
    // Putting zero first in the unpack places each channel in the high byte, as blendHalfWide
    // expects; the opacity goes in the low byte, as a plain number from 0 to 255.
    __m256i out = _mm256_packus_epi16(
        blendHalfWide(_mm256_unpacklo_epi8(zero, s), _mm256_unpacklo_epi8(zero, d), _mm256_unpacklo_epi8(a, zero), rest),
        blendHalfWide(_mm256_unpackhi_epi8(zero, s), _mm256_unpackhi_epi8(zero, d), _mm256_unpackhi_epi8(a, zero), rest));
    // No pixel is both opaque and clear, so the order of these two selections does not matter.
    out = _mm256_blendv_epi8(out, asIs, opaque);
    out = _mm256_blendv_epi8(out, d, clear);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
  }
  blendRowNarrow(src, dst, x, w);
}
#endif

// --------------------------------------------------------------------- veil

inline void veilRowNarrow(std::uint8_t* row, int k, int n, const Veil& v) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Lane order follows the bytes in memory, lowest last in the argument list, so keep[0] meets the
  // first byte of each pixel.
  const __m128i keep = _mm_set_epi16(static_cast<short>(v.keep[3]), static_cast<short>(v.keep[2]),
                                     static_cast<short>(v.keep[1]), static_cast<short>(v.keep[0]),
                                     static_cast<short>(v.keep[3]), static_cast<short>(v.keep[2]),
                                     static_cast<short>(v.keep[1]), static_cast<short>(v.keep[0]));
  const __m128i add = _mm_set_epi16(static_cast<short>(v.add[3]), static_cast<short>(v.add[2]),
                                    static_cast<short>(v.add[1]), static_cast<short>(v.add[0]),
                                    static_cast<short>(v.add[3]), static_cast<short>(v.add[2]),
                                    static_cast<short>(v.add[1]), static_cast<short>(v.add[0]));
  auto half = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), add), 8); };
  // k and n count bytes, not pixels. k has to start on a multiple of 4, or k % 4 in the last loop
  // would pick another channel's weights.
  for (; k + 16 <= n; k += 16) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k),
                     _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
  }
#endif
  // Both weights add up to 256 and a < 255, so no sum passes 16 bits.
  for (; k < n; ++k)
    row[k] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(row[k] * v.keep[k % 4]) + v.add[k % 4]) >> 8);
}

#if DUEL_PIXELS_AVX2
// Four 16-bit values, one per byte of a pixel, in every pixel's lanes.
DUEL_WIDE __m256i laneWide(const std::uint16_t (&q)[4]) {
  const short a = static_cast<short>(q[0]), b = static_cast<short>(q[1]), c = static_cast<short>(q[2]),
              d = static_cast<short>(q[3]);
  // The same pattern fills both 128-bit halves, because the unpacks that feed these lanes work
  // within each half.
  return _mm256_set_epi16(d, c, b, a, d, c, b, a, d, c, b, a, d, c, b, a);
}

DUEL_WIDE __m256i veilHalfWide(__m256i x, __m256i keep, __m256i add) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, keep), add), 8);
}

[[gnu::target("avx2")]] void veilWide(std::uint8_t* row, int w, const Veil& v) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keep = laneWide(v.keep), add = laneWide(v.add);
  // Four bytes to a pixel: from here on the position is in bytes, as veilRowNarrow takes it.
  const int n = w * 4;
  int k = 0;
  for (; k + 32 <= n; k += 32) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + k),
                        _mm256_packus_epi16(veilHalfWide(_mm256_unpacklo_epi8(d, zero), keep, add),
                                            veilHalfWide(_mm256_unpackhi_epi8(d, zero), keep, add)));
  }
  veilRowNarrow(row, k, n, v);
}
#endif

// --------------------------------------------------------------- blendFill

inline void fillRowNarrow(std::uint32_t* row, int x, int n, const Fill& f) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i mul = _mm_set1_epi16(static_cast<short>(f.inva));
  const __m128i unit = _mm_set1_epi16(1);
  const __m128i add = _mm_set_epi16(static_cast<short>(f.add[3]), static_cast<short>(f.add[2]),
                                    static_cast<short>(f.add[1]), static_cast<short>(f.add[0]),
                                    static_cast<short>(f.add[3]), static_cast<short>(f.add[2]),
                                    static_cast<short>(f.add[1]), static_cast<short>(f.add[0]));
  const __m128i keep = _mm_set1_epi32(static_cast<int>(f.keep));
  auto half = [&](__m128i d16) {
    const __m128i p = _mm_mullo_epi16(d16, mul);
    // Divides by 255 exactly, rounding down, without a division. For p = 127 * 100 = 12700, (12700
    // + 1 + 49) >> 8 = 49. The largest p, 255 * 255, gives 65280 before the shift, so 16 bits hold
    // every step.
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, unit), _mm_srli_epi16(p, 8)), 8), add);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, keep));
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t d = row[x];
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      const unsigned p = f.inva * ((d >> (8 * k)) & 0xFFu);
      // inva and the opacity behind add together make 255 and both parts are rounded down, so a
      // channel ends at 255 at most and cannot spill into its neighbour.
      out |= (((p + 1 + (p >> 8)) >> 8) + f.add[k]) << (8 * k);
    }
    // For a target without alpha, keep clears the top byte, even where the fill itself is fully
    // transparent.
    row[x] = out & f.keep;
  }
}

#if DUEL_PIXELS_AVX2
// Same steps as the half lambda in fillRowNarrow, for four pixels; keep the two alike, since one
// row can pass through both.
DUEL_WIDE __m256i fillHalfWide(__m256i d16, __m256i mul, __m256i unit, __m256i add) {
  const __m256i p = _mm256_mullo_epi16(d16, mul);
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(p, unit), _mm256_srli_epi16(p, 8)), 8),
                          add);
}

[[gnu::target("avx2")]] void fillRowWide(std::uint32_t* row, int n, const Fill& f) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mul = _mm256_set1_epi16(static_cast<short>(f.inva));
  const __m256i unit = _mm256_set1_epi16(1);
  const __m256i add = laneWide(f.add);
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(f.keep));
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    const __m256i out = _mm256_packus_epi16(fillHalfWide(_mm256_unpacklo_epi8(px, zero), mul, unit, add),
                                            fillHalfWide(_mm256_unpackhi_epi8(px, zero), mul, unit, add));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_and_si256(out, keep));
  }
  fillRowNarrow(row, x, n, f);
}
#endif

// ---------------------------------------------------------- tintedBlendRow

// x / 255 rounded down, for any x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The tint scales the texel's opacity first, to o, then its colour, and the scaled colour is
// multiplied by o. Every step rounds down separately, so merging two divisions would change
// results. For colour 200, tint 128, o = 128 and target 100: 25600 / 255 = 100, then 12800 / 255 =
// 50, plus 12700 / 255 = 49, gives 99.
std::uint32_t tintedPixel(std::uint32_t s, std::uint32_t d, const Tint& t) {
  const std::uint32_t o = div255(((s >> 24) & 0xFFu) * t.mul[3]);
  // Opacity adds up: o plus the share of the target's alpha still showing through. It cannot pass
  // 255, as the second part is at most 255 - o.
  std::uint32_t out = t.targetHasAlpha ? (o + div255((255 - o) * (d >> 24))) << 24 : 0;
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t c = div255(div255(((s >> (8 * k)) & 0xFFu) * t.mul[k]) * o);
    out |= (c + div255((255 - o) * ((d >> (8 * k)) & 0xFFu))) << (8 * k);
  }
  return out;
}

inline void tintedRowNarrow(const std::uint32_t* src, std::uint32_t* dst, int x, int n, const Tint& t) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i mul = _mm_set_epi16(static_cast<short>(t.mul[3]), static_cast<short>(t.mul[2]),
                                    static_cast<short>(t.mul[1]), static_cast<short>(t.mul[0]),
                                    static_cast<short>(t.mul[3]), static_cast<short>(t.mul[2]),
                                    static_cast<short>(t.mul[1]), static_cast<short>(t.mul[0]));
  // The opacity lane takes o itself, not o times o; without a target alpha it ends at 0.
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  // All ones lets the alpha lane through; colourLanes zeroes it, as tintedPixel does when the
  // target has no alpha.
  const __m128i keepAlpha = t.targetHasAlpha ? _mm_set1_epi16(-1) : colourLanes;
  auto div = [&](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8); };
  auto half = [&](__m128i s16, __m128i d16) {
    const __m128i m = div(_mm_mullo_epi16(s16, mul));
    // m already holds the tinted channels, so its lane 3 is the tinted opacity o, which is copied
    // across the pixel's four lanes.
    const __m128i o = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i c = _mm_or_si128(_mm_and_si128(colourLanes, div(_mm_mullo_epi16(m, o))), _mm_andnot_si128(colourLanes, m));
    const __m128i out = _mm_add_epi16(c, div(_mm_mullo_epi16(_mm_sub_epi16(full, o), d16)));
    return _mm_and_si128(out, keepAlpha);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    __m128i out;
    // The shortcut gives just what the full sum would: at o = 0 the colour adds nothing, and 255 *
    // d / 255 returns d exactly.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) {
      // Clear texels leave the colour; the alpha goes as every pixel's does.
      out = t.targetHasAlpha ? d : _mm_and_si128(d, _mm_set1_epi32(0x00FFFFFF));
    } else {
      out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
  }
#endif
  for (; x < n; ++x) dst[x] = tintedPixel(src[x], dst[x], t);
}

// -------------------------------------------------------------- stretchRow

#if DUEL_PIXELS_AVX2
// Eight neighbouring texels loaded at once and put in place by one permute.
[[gnu::target("avx2")]] void stretchRowWide(std::uint32_t* row, const std::uint32_t* from, const StretchPlan& plan,
                                            int a, int b) {
  // Rounds b up to whole groups but stops at those the plan has. For a = 10, b = 20 and 21 columns
  // there are two groups, so n is 2: group 1 fills pixels 8 to 15 and the last loop fills 16 to
  // 19. Groups are written whole, so pixels beside [a, b) within a touched group also get their
  // planned texel.
  const int n = std::min(static_cast<int>(plan.groups.size()), (b + 7) / 8);
  for (int g = a / 8; g < n; ++g) {
    const StretchPlan::Group& group = plan.groups[static_cast<std::size_t>(g)];
    std::uint32_t* at = row + 8 * g;
    // A negative base marks eight columns spread too widely for one load; they are looked up one
    // by one.
    if (group.base < 0) {
      for (int i = 0; i < 8; ++i) at[i] = from[plan.columns[static_cast<std::size_t>(8 * g + i)]];
      continue;
    }
    // Reads eight texels from base on. makeGroups keeps this inside the row only if it was given
    // the length of the row that from points to.
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + group.base));
    const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.lanes));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_permutevar8x32_epi32(texels, lanes));
  }
  for (int k = std::max(8 * n, a); k < b; ++k) row[k] = from[plan.columns[static_cast<std::size_t>(k)]];
}
#endif

}  // namespace

// A hint to the processor that changes no data; a length of zero or less does nothing.
void fetchAhead(const void* p, std::ptrdiff_t n) { askFor<0>(p, n); }

void fetchAheadToWrite(void* p, std::ptrdiff_t n) { askFor<1>(p, n); }

// The two pitches differ in unit: pitch counts pixels of from, toPitch counts bytes of to. A width
// or height of zero or less draws nothing.
void blendOver(const std::uint32_t* from, int pitch, std::uint8_t* to, int toPitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src = from + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* dst = rowAt(to, toPitch, y);
    // Asks for rows that will be needed kRowsAhead turns later, and stops in time so that no
    // address beyond the last row is formed.
    if (y + kRowsAhead < h) {
      fetchAhead(src + static_cast<std::ptrdiff_t>(kRowsAhead) * pitch, static_cast<std::ptrdiff_t>(w) * 4);
      fetchAheadToWrite(rowAt(to, toPitch, y + kRowsAhead), static_cast<std::ptrdiff_t>(w) * 4);
    }
#if DUEL_PIXELS_AVX2
    if (wide()) {
      blendOverWide(src, dst, w);
      continue;
    }
#endif
    blendRowNarrow(src, dst, 0, w);
  }
}

// Works out the weights for veil(): the target's share in keep and the colour times its opacity in
// add. For a = 128, o is 129, so a channel of 200 over 100 gives (100 * 127 + 200 * 129) >> 8 =
// 150. At a = 255, o is 256 and the colour covers fully; at 0 the target is unchanged.
Veil veilOf(std::uint32_t rgb, std::uint8_t a) {
  // Opacity out of 256, within one of SDL's own sums.
  const std::uint16_t o = static_cast<std::uint16_t>(a + (a >> 7u));
  // Copying this number out byte by byte shows the machine's own byte order, so the weights match
  // pixels that veil() reads as bytes. On a little-endian machine channel becomes 0, 1, 2, 3.
  const std::uint32_t lanes = 0x03020100u;  // which channel each byte of a pixel holds
  unsigned char channel[4];
  std::memcpy(channel, &lanes, sizeof channel);
  Veil v{};
  for (int k = 0; k < 4; ++k) {
    const int c = channel[k];
    // Channel 3 is alpha: a weight of 256 with nothing added gives back the same byte after the
    // shift by 8.
    v.keep[k] = c == 3 ? 256 : static_cast<std::uint16_t>(256u - o);
    v.add[k] = c == 3 ? 0 : static_cast<std::uint16_t>(((rgb >> (8 * c)) & 0xFFu) * o);
  }
  return v;
}

void veil(std::uint8_t* to, int toPitch, int w, int h, const Veil& v) {
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = to + static_cast<std::ptrdiff_t>(y) * toPitch;
    if (y + kRowsAhead < h)
      fetchAheadToWrite(row + static_cast<std::ptrdiff_t>(kRowsAhead) * toPitch, static_cast<std::ptrdiff_t>(w) * 4);
#if DUEL_PIXELS_AVX2
    if (wide()) {
      veilWide(row, w, v);
      continue;
    }
#endif
    veilRowNarrow(row, 0, w * 4, v);
  }
}

// The weights follow the pixel's bytes from the lowest up: blue, green, red, alpha. At a = 255 the
// fill replaces the colour, and at a = 0 it leaves the colour exactly as it was.
Fill fillOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool targetHasAlpha) {
  // Rounded down, for instance 200 * 128 / 255 = 100. Rounding up could push the sum in blendFill
  // past 255.
  auto part = [a](unsigned c) { return static_cast<std::uint16_t>(c * a / 255); };
  Fill f{};
  f.inva = static_cast<std::uint16_t>(255 - a);
  f.add[0] = part(b);
  f.add[1] = part(g);
  f.add[2] = part(r);
  f.add[3] = targetHasAlpha ? a : 0;
  f.keep = targetHasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  return f;
}

// Covers one row of n pixels in place; f should come from fillOf, whose add and inva belong
// together.
void blendFill(std::uint32_t* row, int n, const Fill& f) {
#if DUEL_PIXELS_AVX2
  if (wide()) return fillRowWide(row, n, f);
#endif
  fillRowNarrow(row, 0, n, f);
}

// The order is blue, green, red, alpha, so that mul[k] meets the byte at bit 8 * k of a pixel.
Tint tintOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool targetHasAlpha) {
  return Tint{{b, g, r, a}, targetHasAlpha};
}

// Goes to the narrow row whatever wide() would say, so limitWidth makes no difference here.
void tintedBlendRow(const std::uint32_t* from, std::uint32_t* row, int n, const Tint& t) {
  tintedRowNarrow(from, row, 0, n, t);
}

// Prepares columns for stretchRowWide, eight at a time; columns past the last whole eight get no
// group and are looked up singly. Call it again whenever columns or the texel row's length
// changes. Each column must lie in [0, texels).
void StretchPlan::makeGroups(int texels) {
  groups.clear();
  // A row this short cannot fill one eight-texel load, so the plan keeps no groups and stretchRow
  // uses its plain loop.
  if (texels < 8) return;
  const std::size_t whole = columns.size() / 8;
  groups.resize(whole);
  for (std::size_t g = 0; g < whole; ++g) {
    const int* c = columns.data() + 8 * g;
    const auto [lo, hi] = std::minmax_element(c, c + 8);
    // Never past the end of the texel row.
    const int base = std::min(*lo, texels - 8);
    Group& group = groups[g];
    // All eight columns must lie within the eight texels from base on. With 16 texels and columns
    // 10 to 13, base is 8 rather than 10, and the lanes are 2 to 5. Smallest and largest are
    // searched for, so columns may repeat or run backwards.
    group.base = *hi - base <= 7 ? base : -1;
    for (int i = 0; i < 8; ++i) group.lanes[i] = group.base < 0 ? 0 : c[i] - base;
  }
}

void stretchRow(std::uint32_t* row, const std::uint32_t* from, const StretchPlan& plan) {
  stretchRow(row, from, plan, 0, static_cast<int>(plan.columns.size()));
}

void stretchRow(std::uint32_t* row, const std::uint32_t* from, const StretchPlan& plan, int a, int b) {
  // The range is cut to the plan's columns, since both paths below index by it unchecked.
  a = std::max(a, 0);
  b = std::min(b, static_cast<int>(plan.columns.size()));
#if DUEL_PIXELS_AVX2
  // Groups are optional: a plan without them draws the same pixels through columns alone.
  if (wide() && !plan.groups.empty()) return stretchRowWide(row, from, plan, a, b);
#endif
  const int* cols = plan.columns.data();
  for (int k = a; k < b; ++k) row[k] = from[cols[k]];
}

// Width::Narrow turns the 256-bit paths off; any other value allows them again, though only on a
// processor that has them.
void limitWidth(Width w) { narrowOnly = w == Width::Narrow; }

}  // namespace eng::sdl::pixels
