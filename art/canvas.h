#pragma once
// A small software raster for drawing the game's pictures in code.
//
// Colours are 0xAARRGGBB, not premultiplied (as eng::Image). Every shape is
// composited "over" what is already there, with anti-aliased edges unless
// setAntialias(false). Coordinates are doubles; pixel (x, y) covers
// [x, x+1) x [y, y+1), so a circle centred on 10.5 is centred on pixel 10.
//
// A canvas has a tiny transform (translate + optional horizontal flip) so
// figure code can draw relative to a sprite origin:
//   Canvas c(96, 104);
//   c.translate(48, 2);          // (0, 0) is now the sprite origin
//   c.fillCircle({0, 20}, 6, Paint::solid(rgb(240, 200, 160)));
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace art {

using Argb = std::uint32_t;

constexpr Argb argb(int a, int r, int g, int b) {
  return (static_cast<Argb>(a & 255) << 24) | (static_cast<Argb>(r & 255) << 16) |
         (static_cast<Argb>(g & 255) << 8) | static_cast<Argb>(b & 255);
}
constexpr Argb rgb(int r, int g, int b) { return argb(255, r, g, b); }
constexpr int alphaOf(Argb c) { return static_cast<int>(c >> 24); }
constexpr int redOf(Argb c) { return static_cast<int>((c >> 16) & 255); }
constexpr int greenOf(Argb c) { return static_cast<int>((c >> 8) & 255); }
constexpr int blueOf(Argb c) { return static_cast<int>(c & 255); }

// Same colour, alpha replaced (0..255).
Argb withAlpha(Argb c, int alpha);
// Alpha multiplied by f (0..1).
Argb fade(Argb c, double f);
// Linear mix of two colours (channels and alpha), t = 0 gives a.
Argb mix(Argb a, Argb b, double t);
// Towards black / white by f (0..1); alpha kept.
Argb darken(Argb c, double f);
Argb lighten(Argb c, double f);
// Shifts the hue by `degrees` and scales saturation; alpha kept.
Argb hueShift(Argb c, double degrees, double saturation = 1.0);
// Porter-Duff "src over dst" for non-premultiplied colours.
Argb over(Argb dst, Argb src);

struct Pt {
  double x = 0, y = 0;
};

// What a shape is filled with: one colour, a linear gradient between two
// points, or a radial gradient from a centre out to a radius. Gradients clamp
// beyond their ends.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Argb c0 = 0, c1 = 0;
  Pt p0, p1;          // linear: from p0 (c0) to p1 (c1); radial: centre p0
  double radius = 1;  // radial

  static Paint solid(Argb c);
  static Paint linear(Pt from, Argb fromColour, Pt to, Argb toColour);
  static Paint radial(Pt centre, double radius, Argb inner, Argb outer);
  // Colour at a point, in the same (untransformed) coordinates the shape uses.
  Argb at(double x, double y) const;
};

enum class FillRule { NonZero, EvenOdd };

class Canvas {
 public:
  Canvas(int width, int height, Argb fill = 0);
  explicit Canvas(eng::Image image);

  int width() const { return img_.width; }
  int height() const { return img_.height; }
  eng::Image& image() { return img_; }
  const eng::Image& image() const { return img_; }
  eng::Image take() { return std::move(img_); }

  void setAntialias(bool on) { aa_ = on; }
  // Later coordinates are shifted by (dx, dy) (in the current, possibly flipped, frame).
  void translate(double dx, double dy);
  // Mirrors later drawing left-right about the current x = 0.
  void flipX();
  // Scales later drawing (positions, radii and line widths) by f about the current x = y = 0.
  void scale(double f);
  void resetTransform();
  // The current transform: device = zoom * (flip ? -x : x, y) + translation.
  Pt translation() const { return {tx_, ty_}; }
  bool flipped() const { return sx_ < 0; }
  double zoom() const { return k_; }

  // Composites colour c over pixel (x, y) (device pixels) with the given coverage.
  void blendPixel(int x, int y, Argb c, double coverage = 1.0);
  void clear(Argb c = 0);

  void fillRect(double x0, double y0, double x1, double y1, const Paint& paint);
  void fillCircle(Pt centre, double radius, const Paint& paint);
  void strokeCircle(Pt centre, double radius, double lineWidth, const Paint& paint);
  // angle in degrees, clockwise on screen (y down).
  void fillEllipse(Pt centre, double rx, double ry, const Paint& paint, double angle = 0);
  void strokeEllipse(Pt centre, double rx, double ry, double lineWidth, const Paint& paint, double angle = 0);
  void fillPolygon(const std::vector<Pt>& points, const Paint& paint, FillRule rule = FillRule::NonZero);
  // A thick line with round ends.
  void line(Pt a, Pt b, double lineWidth, const Paint& paint);
  // A round-ended limb tapering from radius ra at a to rb at b.
  void capsule(Pt a, Pt b, double ra, double rb, const Paint& paint);
  // Connected thick lines with round joins.
  void polyline(const std::vector<Pt>& points, double lineWidth, const Paint& paint);
  // An arc of a circle (angles in degrees, clockwise from +x), drawn as a thick line.
  void arc(Pt centre, double radius, double fromDeg, double toDeg, double lineWidth, const Paint& paint);

  // Draws src with its top-left at device pixel (dx, dy), optionally flipped,
  // at the given opacity. Ignores the transform.
  void blit(const eng::Image& src, int dx, int dy, bool flipX = false, bool flipY = false, double opacity = 1.0);

 private:
  Pt map(Pt p) const;
  // The points in device coordinates, with their bounds.
  std::vector<Pt> mapAll(const std::vector<Pt>& points, double& minX, double& minY, double& maxX,
                         double& maxY) const;
  // Calls coverage(x, y) (device coordinates of the pixel centre, returns 0..1)
  // over a clipped device box and blends the paint there.
  template <class F>
  void shade(double x0, double y0, double x1, double y1, const Paint& paint, F coverage);
  Argb paintAt(const Paint& paint, double devX, double devY) const;

  eng::Image img_;
  bool aa_ = true;
  double tx_ = 0, ty_ = 0;
  double sx_ = 1;  // +1 or -1
  double k_ = 1;   // uniform scale
};

// A copy mirrored left-right.
eng::Image mirrored(const eng::Image& image);

// A sprite whose images are drawn lazily: `draw` gets a fresh transparent
// canvas of w x h (untransformed) and the image index.
eng::SpriteDef makeSprite(std::string name, int width, int height, double originX, double originY, int imageCount,
                          std::vector<eng::MaskRect> masks, double speed,
                          std::function<void(Canvas&, int image)> draw);

}  // namespace art
