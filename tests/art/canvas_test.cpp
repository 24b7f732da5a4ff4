/*
 * Draws small shapes on canvases at most 40 pixels a side and reads the finished pixels back, so
 * the checks concern the picture and not the calls that made it. Areas are judged by summed alpha
 * with a tolerance; blends, transforms, copies and colours by single pixels or exact values. Each
 * test builds its own canvases, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/canvas.h"

namespace {

using art::Canvas;
using art::Paint;

// A half-covered edge pixel counts as a half, so the sum comes close to the area in pixels. That
// holds only for opaque paint laid once on a clear canvas.
double coverage(const Canvas& c) {
  double sum = 0;
  for (std::uint32_t p : c.image().pixels) sum += (p >> 24) / 255.0;
  return sum;
}

TEST(Canvas, ShapesCoverTheirArea) {
  struct Case {
    const char* what;
    double area;
    std::function<void(Canvas&)> draw;
  };
  const Paint white = Paint::solid(art::rgb(255, 255, 255));
  // The capsule's area is a 20 x 6 bar plus two half discs of radius 3, 120 + 28.3 = 148.3, so
  // that case also requires round line ends.
  std::vector<Case> cases = {
      {"rect with fractional edges", 10.5 * 4.25, [&](Canvas& c) { c.fillRect(3.25, 5.5, 13.75, 9.75, white); }},
      {"circle", M_PI * 9 * 9, [&](Canvas& c) { c.fillCircle({20, 20}, 9, white); }},
      {"ellipse turned", M_PI * 12 * 5, [&](Canvas& c) { c.fillEllipse({20, 20}, 12, 5, white, 30); }},
      {"triangle", 0.5 * 20 * 16, [&](Canvas& c) { c.fillPolygon({{5, 30}, {25, 30}, {5, 14}}, white); }},
      {"capsule", 20 * 6 + M_PI * 9, [&](Canvas& c) { c.line({10, 20}, {30, 20}, 6, white); }},
  };
  for (const Case& k : cases) {
    Canvas c(40, 40);
    k.draw(c);
    EXPECT_NEAR(coverage(c), k.area, k.area * 0.03 + 1) << k.what;
  }
}

TEST(Canvas, EvenOddLeavesTheHoleOfAStarNonZeroFillsIt) {
  // A pentagram: its centre is wound twice.
  std::vector<art::Pt> star;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees skip every other point, and five of them make 720 degrees, two full
    // turns. Two is even, so EvenOdd leaves the centre clear.
    double a = (-90 + i * 144) * M_PI / 180;
    star.push_back({20 + 15 * std::cos(a), 20 + 15 * std::sin(a)});
  }
  Canvas evenOdd(40, 40), nonZero(40, 40);
  evenOdd.fillPolygon(star, Paint::solid(art::rgb(0, 0, 0)), art::FillRule::EvenOdd);
  nonZero.fillPolygon(star, Paint::solid(art::rgb(0, 0, 0)), art::FillRule::NonZero);
  EXPECT_EQ(evenOdd.image().at(20, 20) >> 24, 0u);
  EXPECT_EQ(nonZero.image().at(20, 20) >> 24, 255u);
}

TEST(Canvas, BlendsOverAndFollowsTheTransform) {
  Canvas c(20, 20, art::rgb(0, 0, 255));
  c.fillRect(0, 0, 20, 20, Paint::solid(art::argb(128, 255, 0, 0)));
  std::uint32_t p = c.image().at(5, 5);
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_NEAR(art::redOf(p), 128, 1);
  EXPECT_NEAR(art::blueOf(p), 127, 1);
  // Translate then mirror: x = 2 lands two pixels left of the new origin.
  Canvas t(20, 20);
  t.translate(10, 0);
  t.flipX();
  t.scale(2);
  // Local x 1 to 2 becomes 10 - 2 to 10 - 4, so the square covers x 6 to 8. Without the flip it
  // would cover 12 to 14, which the second pixel catches.
  t.fillRect(1, 1, 2, 2, Paint::solid(art::rgb(255, 255, 255)));
  EXPECT_EQ(t.image().at(7, 3) >> 24, 255u);
  EXPECT_EQ(t.image().at(12, 3) >> 24, 0u);
  // Gradients are in the shape's own coordinates.
  Canvas g(10, 1);
  g.translate(10, 0);
  g.flipX();
  g.fillRect(0, 0, 10, 1, Paint::linear({0, 0}, art::rgb(255, 0, 0), {10, 0}, art::rgb(0, 0, 255)));
  EXPECT_GT(art::redOf(g.image().at(9, 0)), 200);
  EXPECT_GT(art::blueOf(g.image().at(0, 0)), 200);
}

TEST(Canvas, BlitFlipsAndClipsAndMirroredMatches) {
  eng::Image src(3, 2, 0);
  src.at(0, 0) = art::rgb(255, 0, 0);
  Canvas c(4, 4);
  c.blit(src, 2, 3, true, false);  // partly outside: clipped, no crash
  EXPECT_EQ(c.image().at(3, 3), 0u);  // src (2,0) is transparent
  c.blit(src, 1, 0, true, false);
  EXPECT_EQ(c.image().at(3, 0), art::rgb(255, 0, 0));
  EXPECT_EQ(art::mirrored(src).at(2, 0), art::rgb(255, 0, 0));
}

TEST(Canvas, MakeSpriteDrawsLazilyAtItsSize) {
  int calls = 0;
  eng::SpriteDef d = art::makeSprite("x", 8, 6, 4, 3, 3, {eng::MaskRect{-4, -3, 4, 3}}, 0.5,
                                     [&calls](Canvas& c, int image) {
                                       ++calls;
                                       c.fillRect(0, 0, image + 1, 1, Paint::solid(art::rgb(1, 2, 3)));
                                     });
  EXPECT_EQ(calls, 0);
  eng::Image img = d.render(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(img.width, 8);
  EXPECT_EQ(img.height, 6);
  // Image 2 paints a bar 2 + 1 = 3 pixels wide, so column 2 is covered and column 3 clear: the
  // index reached the drawing function.
  EXPECT_EQ(img.at(2, 0), art::rgb(1, 2, 3));
  EXPECT_EQ(img.at(3, 0), 0u);
}

TEST(Canvas, ColourHelpers) {
  EXPECT_EQ(art::darken(art::rgb(200, 100, 50), 1.0), art::rgb(0, 0, 0));
  EXPECT_EQ(art::lighten(art::argb(10, 0, 0, 0), 1.0), art::argb(10, 255, 255, 255));
  EXPECT_EQ(art::hueShift(art::rgb(255, 0, 0), 120), art::rgb(0, 255, 0));
  EXPECT_EQ(art::over(art::rgb(1, 2, 3), 0u), art::rgb(1, 2, 3));
}

}  // namespace
