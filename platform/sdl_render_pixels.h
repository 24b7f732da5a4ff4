#pragma once
// The pixel loops of software drawing, over rows of 32-bit pixels 0xAARRGGBB:
// the widest vector code the processor runs, each width giving the very same
// pixels. No SDL here.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::sdl::pixels {

// `from` (rows `pitch` pixels apart) over `to` (rows `toPitch` bytes apart),
// w x h pixels, as SDL's alpha blend does: each colour channel
// s * a / 256 + d * (255 - a) / 256, each part rounded down; a texel of
// opacity 255 replaces the colour under it, one of 0 leaves it. The target's
// own alpha stays.
void blendOver(const std::uint32_t* from, int pitch, std::uint8_t* to, int toPitch, int w, int h);

// One colour laid over the target's colour channels at opacity a (1..254):
// each channel (d * (256 - o) + c * o) / 256 with o = a + a / 128, rounded
// down. The target's own alpha stays.
struct Veil {
  std::uint16_t keep[4];  // per byte of a pixel in memory: what the target keeps, out of 256
  std::uint16_t add[4];   // and what the colour adds, times 256
};
Veil veilOf(std::uint32_t rgb, std::uint8_t a);
void veil(std::uint8_t* to, int toPitch, int w, int h, const Veil& v);

// One colour blended as SDL's own blended fill does: each channel
// (255 - a) * d / 255 + c * a / 255, each part rounded down; the alpha
// channel likewise with c = 255 where the target has one, cleared where it
// has none.
struct Fill {
  std::uint16_t inva;
  std::uint16_t add[4];  // per channel, blue first
  std::uint32_t keep;    // the channels the target has
};
Fill fillOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool targetHasAlpha);
void blendFill(std::uint32_t* row, int n, const Fill& f);

// A row of texels, already picked for each pixel, blended as SDL's own scaled
// copies blend (its generated blitters for 32-bit pixels): each texel's colour
// times the tint over 255 and its opacity o times the copy's over 255; the
// colour times o over 255 where o is below 255; then that plus
// (255 - o) * d / 255 in each channel, every quotient rounded down. A target
// with an alpha channel gets o + (255 - o) * its own / 255 there; one without
// gets 0 there, on every pixel of the row, clear ones too.
struct Tint {
  std::uint16_t mul[4];  // per channel, blue first, opacity last
  bool targetHasAlpha;
};
Tint tintOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool targetHasAlpha);
void tintedBlendRow(const std::uint32_t* from, std::uint32_t* row, int n, const Tint& t);

// Which texel of a picture's row each pixel of a stretched row shows, made
// once for all the rows of a copy: the columns one by one, and groups of
// eight pixels that show texels from `base` to base + 7 (base < 0: texels
// further apart, taken one by one).
struct StretchPlan {
  struct Group {
    int base;
    int lanes[8];  // each pixel's texel less base
  };
  std::vector<int> columns;
  std::vector<Group> groups;  // for the whole groups of eight from the left
  // From the columns (each in 0..texels - 1), the groups.
  void makeGroups(int texels);
};
// A row of an opaque picture, `from`, stretched onto `row`.
void stretchRow(std::uint32_t* row, const std::uint32_t* from, const StretchPlan& plan);
// The same for pixels a to b of the row only (some either side may be written too).
void stretchRow(std::uint32_t* row, const std::uint32_t* from, const StretchPlan& plan, int a, int b);

// Asks for bytes [p, p + n) to be on their way into the cache before they
// are used. A picture blended row by row touches short pieces of rows far
// apart, which the processor does not see coming on its own: asked for
// kRowsAhead rows before they are reached, they are there in time.
inline constexpr int kRowsAhead = 2;
void fetchAhead(const void* p, std::ptrdiff_t n);
void fetchAheadToWrite(void* p, std::ptrdiff_t n);

// Tests compare the widths: the widest the processor has, or no wider than
// 128 bits.
enum class Width { Widest, Narrow };
void limitWidth(Width w);

}  // namespace eng::sdl::pixels
