#include "platform/sdl_render_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// The pixel loops give the same pixels at every vector width, on rows of any
// length and at any place in the row; and those pixels follow SDL's sums,
// written out here one channel at a time.

namespace {

namespace px = eng::sdl::pixels;
using Pixels = std::vector<std::uint32_t>;

std::uint32_t channel(std::uint32_t p, int k) { return (p >> (8 * k)) & 0xFFu; }

// Texels of every kind: clear, opaque and in between, in runs and alone.
Pixels randomTexels(std::mt19937& rng, std::size_t n) {
  Pixels out(n);
  for (std::uint32_t& p : out) {
    const std::uint32_t rgb = rng() & 0xFFFFFFu;
    switch (rng() % 4) {
      case 0: p = rgb; break;                // clear
      case 1: p = 0xFF000000u | rgb; break;  // opaque
      default: p = (rng() << 24) | rgb; break;
    }
  }
  return out;
}

struct AtWidth {
  px::Width width;
  const char* name;
};
constexpr AtWidth kWidths[] = {{px::Width::Narrow, "128-bit"}, {px::Width::Widest, "widest"}};

class PixelLoops : public ::testing::Test {
 protected:
  void TearDown() override { px::limitWidth(px::Width::Widest); }
  std::mt19937 rng{20261230};
};

TEST_F(PixelLoops, BlendOverFollowsSdlsSumsAndKeepsTheTargetsAlpha) {
  for (const AtWidth& at : kWidths) {
    px::limitWidth(at.width);
    for (int w = 1; w <= 37; ++w) {
      const Pixels from = randomTexels(rng, static_cast<std::size_t>(w) * 2);
      Pixels before(static_cast<std::size_t>(w) * 2);
      for (std::uint32_t& p : before) p = rng();
      // Two rows, the picture's rows w apart and the target's w + 3.
      Pixels target(static_cast<std::size_t>(w + 3) * 2, 0x12345678u);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) target[static_cast<std::size_t>(y * (w + 3) + x)] = before[static_cast<std::size_t>(y * w + x)];
      px::blendOver(from.data(), w, reinterpret_cast<std::uint8_t*>(target.data()), (w + 3) * 4, w, 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint32_t s = from[static_cast<std::size_t>(y * w + x)], d = before[static_cast<std::size_t>(y * w + x)];
          const std::uint32_t a = s >> 24;
          std::uint32_t want = d & 0xFF000000u;
          for (int k = 0; k < 3; ++k) {
            const std::uint32_t c = a == 0     ? channel(d, k)
                                    : a == 255 ? channel(s, k)
                                               : channel(s, k) * a / 256 + channel(d, k) * (255 - a) / 256;
            want |= c << (8 * k);
          }
          ASSERT_EQ(target[static_cast<std::size_t>(y * (w + 3) + x)], want)
              << at.name << ", width " << w << ", pixel " << x << " of row " << y;
        }
      // Past the end of each row nothing changes.
      for (int y = 0; y < 2; ++y)
        for (int x = w; x < w + 3; ++x) ASSERT_EQ(target[static_cast<std::size_t>(y * (w + 3) + x)], 0x12345678u);
    }
  }
}

// A one-colour loop run over rows of every length from 1 to 37 pixels, with
// a random colour and opacity each: every pixel as `want` has it from the
// pixel before, and the one past the end untouched.
template <class Run, class Want>
void checkOneColour(std::mt19937& rng, const char* what, Run run, Want want) {
  for (const AtWidth& at : kWidths) {
    px::limitWidth(at.width);
    for (int w = 1; w <= 37; ++w) {
      const std::uint8_t a = static_cast<std::uint8_t>(1 + rng() % 254);
      const std::uint32_t rgb = rng() & 0xFFFFFFu;
      Pixels row(static_cast<std::size_t>(w) + 1);
      for (std::uint32_t& p : row) p = rng();
      const Pixels before = row;
      run(row.data(), w, rgb, a);
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(row[static_cast<std::size_t>(x)], want(before[static_cast<std::size_t>(x)], rgb, a))
            << what << ", " << at.name << ", width " << w << ", pixel " << x << ", opacity " << int{a};
      ASSERT_EQ(row.back(), before.back()) << what << ", past the end, width " << w;
    }
  }
}

TEST_F(PixelLoops, VeilsWeighTheColourOutOf256AndKeepTheTargetsAlpha) {
  checkOneColour(
      rng, "veil",
      [](std::uint32_t* row, int w, std::uint32_t rgb, std::uint8_t a) {
        px::veil(reinterpret_cast<std::uint8_t*>(row), w * 4, w, 1, px::veilOf(rgb, a));
      },
      [](std::uint32_t d, std::uint32_t rgb, std::uint32_t a) {
        const std::uint32_t o = a + a / 128u;
        std::uint32_t want = d & 0xFF000000u;
        for (int k = 0; k < 3; ++k) want |= ((channel(d, k) * (256 - o) + channel(rgb, k) * o) / 256) << (8 * k);
        return want;
      });
}

TEST_F(PixelLoops, FillsBlendAsSdlsFillDoesWithOrWithoutATargetAlpha) {
  for (const bool hasAlpha : {true, false}) {
    checkOneColour(
        rng, hasAlpha ? "fill, target with alpha" : "fill, target without",
        [hasAlpha](std::uint32_t* row, int w, std::uint32_t rgb, std::uint8_t a) {
          px::blendFill(row, w,
                        px::fillOf(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), a, hasAlpha));
        },
        [hasAlpha](std::uint32_t d, std::uint32_t rgb, std::uint32_t a) {
          std::uint32_t want = 0;
          for (int k = 0; k < 3; ++k) want |= ((255 - a) * channel(d, k) / 255 + channel(rgb, k) * a / 255) << (8 * k);
          if (hasAlpha) want |= ((255 - a) * channel(d, 3) / 255 + a) << 24;
          return want;
        });
  }
}

// Columns as a copy scaled by texels / pixels shows them, mirrored or not:
// magnified and shrunk, the row narrower than eight texels too.
TEST_F(PixelLoops, StretchedRowsShowEachPixelsOwnTexel) {
  struct Scale {
    int texels, pixels;
    bool mirrored;
  };
  const Scale scales[] = {{10, 27, false}, {10, 27, true}, {480, 1280, false}, {160, 1280, true}, {64, 88, false},
                          {50, 20, false}, {50, 20, true}, {5, 40, false},    {8, 9, true},      {1, 13, false}};
  for (const AtWidth& at : kWidths) {
    px::limitWidth(at.width);
    for (const Scale& s : scales) {
      const Pixels texels = randomTexels(rng, static_cast<std::size_t>(s.texels));
      px::StretchPlan plan;
      for (int i = 0; i < s.pixels; ++i) {
        const int t = static_cast<int>((2LL * i + 1) * s.texels / (2LL * s.pixels));
        plan.columns.push_back(s.mirrored ? s.texels - 1 - t : t);
      }
      plan.makeGroups(s.texels);
      Pixels row(static_cast<std::size_t>(s.pixels) + 1, 0xDEADBEEFu);
      px::stretchRow(row.data(), texels.data(), plan);
      for (int i = 0; i < s.pixels; ++i)
        ASSERT_EQ(row[static_cast<std::size_t>(i)], texels[static_cast<std::size_t>(plan.columns[static_cast<std::size_t>(i)])])
            << at.name << ", " << s.texels << " texels on " << s.pixels << (s.mirrored ? " mirrored" : "") << ", pixel " << i;
      ASSERT_EQ(row.back(), 0xDEADBEEFu) << "past the end";
      // A part of the row only, from anywhere to anywhere.
      for (const auto& [a, b] : {std::pair{0, 1}, std::pair{3, s.pixels - 2}, std::pair{9, 17}, std::pair{s.pixels - 1, s.pixels}}) {
        if (a < 0 || b <= a || b > s.pixels) continue;
        Pixels part(static_cast<std::size_t>(s.pixels) + 1, 0xDEADBEEFu);
        px::stretchRow(part.data(), texels.data(), plan, a, b);
        for (int i = a; i < b; ++i)
          ASSERT_EQ(part[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)])
              << at.name << ", " << s.texels << " texels on " << s.pixels << ", pixels " << a << " to " << b << ", pixel " << i;
        ASSERT_EQ(part.back(), 0xDEADBEEFu) << "past the end";
      }
    }
  }
}

}  // namespace
