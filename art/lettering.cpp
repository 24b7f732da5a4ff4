/*
 * Draws text as polylines: each character is looked up in a table of strokes on a small grid,
 * scaled to the wanted height and placed left to right from a start that centres the whole line.
 * Measuring and drawing step by the same advances, which is what keeps the text centred, so a
 * change to the spacing has to reach both. The outlined form is the plain drawing run twice, thick
 * and then thin.
 */
#include "art/lettering.h"

#include <array>
#include <vector>

namespace art {

namespace {

// Glyphs on a 4 x 6 grid, y down; each a set of polylines.
using Stroke = std::vector<Pt>;
using Glyph = std::vector<Stroke>;

// Ends on its starting point, so the outline closes; 'O', 'Q' and '0' share it.
const Stroke kRing = {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
const Stroke kBowl = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};

// Gives null for a space, a lower-case letter or anything else without strokes. Otherwise the
// pointer leads into a static table built on the first call, so it stays valid.
const Glyph* glyph(char ch) {
  static const std::array<Glyph, 128> table = [] {
    std::array<Glyph, 128> g{};
    g['A'] = {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.6}, {4, 3.6}}};
    g['B'] = {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}};
    g['C'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
    g['D'] = {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}};
    g['E'] = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    g['F'] = {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    g['G'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {2.4, 3.5}}};
    g['H'] = {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    g['I'] = {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    g['J'] = {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    g['K'] = {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6}}, {{1.4, 2.6}, {4, 6}}};
    g['L'] = {{{0, 0}, {0, 6}, {4, 6}}};
    g['M'] = {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
    g['N'] = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    g['O'] = {kRing};
    g['P'] = {kBowl};
    g['Q'] = {kRing, {{2.4, 4.4}, {4, 6.2}}};
    g['R'] = {kBowl, {{2, 3}, {4, 6}}};
    g['S'] = {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    g['T'] = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    g['U'] = {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
    g['V'] = {{{0, 0}, {2, 6}, {4, 0}}};
    g['W'] = {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}};
    g['X'] = {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    g['Y'] = {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    g['Z'] = {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    g['0'] = {kRing, {{3.6, 0.8}, {0.4, 5.2}}};
    g['1'] = {{{0.8, 1.2}, {2, 0}, {2, 6}}, {{0.8, 6}, {3.2, 6}}};
    g['2'] = {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}};
    g['3'] = {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.4, 3}},
              {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    g['4'] = {{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}};
    g['5'] = {{{4, 0}, {0, 0}, {0, 2.8}, {3, 2.8}, {4, 3.8}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    g['!'] = {{{2, 0}, {2, 4}}, {{2, 5.7}, {2, 5.75}}};
    g['-'] = {{{0.5, 3}, {3.5, 3}}};
    g['.'] = {{{2, 5.7}, {2, 5.75}}};
    return g;
  }();
  // Plain char may be signed, and a byte above 127 would then become a negative index.
  const auto index = static_cast<unsigned char>(ch);
  if (index >= 128 || table[index].empty()) return nullptr;
  return &table[index];
}

constexpr double kAdvance = 5.8;  // grid units from one letter to the next
constexpr double kSpace = 4.0;

double advanceOf(char ch) { return ch == ' ' ? kSpace : kAdvance; }

void strokeText(Canvas& c, std::string_view text, double cx, double cy, double height, double weight,
                const Paint& paint) {
  const double unit = height / 6.0;
  double x = cx - letteringWidth(text, height) / 2;
  const double top = cy - height / 2;
  for (char ch : text) {
    if (const Glyph* g = glyph(ch)) {
      for (const Stroke& s : *g) {
        std::vector<Pt> pts;
        pts.reserve(s.size());
        for (Pt p : s) pts.push_back({x + p.x * unit, top + p.y * unit});
        c.polyline(pts, weight, paint);
      }
    }
    // This stands outside the glyph test, so spaces and characters without strokes still move the
    // pen, just as letteringWidth counts them.
    x += advanceOf(ch) * unit;
  }
}

}  // namespace

// "BACK" at height 12 is 4 x 5.8 - 1.8 = 21.4 units, times 2 px: 42.8 px. The stroke weight is not
// counted, so thick strokes reach a little further. Without the early return an empty text would
// get a negative width.
double letteringWidth(std::string_view text, double height) {
  if (text.empty()) return 0;
  double units = 0;
  for (char ch : text) units += advanceOf(ch);
  units -= kAdvance - 4.0;  // no gap after the last letter
  return units * height / 6.0;
}

void drawLettering(Canvas& c, std::string_view text, double cx, double cy, double height, double weight,
                   const Paint& paint) {
  strokeText(c, text, cx, cy, height, weight, paint);
}

void drawLetteringOutlined(Canvas& c, std::string_view text, double cx, double cy, double height, double weight,
                           const Paint& paint, Argb outline, double outlineWidth) {
  // The outline grows on both sides of a stroke, hence twice its width: weight 13 with outline 5
  // is drawn 23 wide. The whole text is outlined before any letter is filled, so no outline covers
  // a neighbouring letter.
  strokeText(c, text, cx, cy, height, weight + 2 * outlineWidth, Paint::solid(outline));
  strokeText(c, text, cx, cy, height, weight, paint);
}

}  // namespace art
