/*
 * Rasterises shapes in software as a coverage per pixel times a paint. Most shape methods map
 * their points through the transform to device space, then hand shade() a bounding box and a
 * function giving the coverage at a pixel centre; blendPixel() composites the result with over().
 * Polygons instead gather their coverage row by row in fillPolygon(). Paints stay in the caller's
 * coordinates, so paintAt() undoes the transform before asking for a colour. The transform is
 * state shared by later shape calls and has to be set before drawing.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamps, then rounds to nearest, so 12.5 becomes 13 and an overshoot saturates instead of
// wrapping under the 8-bit mask in argb().
int clampByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Signed distance to a segment-based capsule with radii ra..rb (negative inside).
double unevenCapsule(double px, double py, Pt a, Pt b, double ra, double rb) {
  double bx = b.x - a.x, by = b.y - a.y;
  double len = std::sqrt(bx * bx + by * by);
  double qx = px - a.x, qy = py - a.y;
  // A segment without length has no direction to divide by, so it becomes a circle of the larger
  // radius.
  if (len < 1e-9) return std::sqrt(qx * qx + qy * qy) - std::max(ra, rb);
  // Frame where the segment runs along +y.
  double ux = bx / len, uy = by / len;
  double along = qx * ux + qy * uy;
  double across = std::fabs(-qx * uy + qy * ux);
  double r1 = ra, r2 = rb, h = len;
  // Sine of the angle by which the straight sides lean towards the thinner end: radii 5 and 2 over
  // a length of 6 give 0.5, or 30 degrees. At 1 or more, one end circle lies within the other and
  // there is no straight side.
  double sn = (r1 - r2) / h;
  if (std::fabs(sn) >= 1.0) {
    // One end swallows the other.
    double d1 = std::sqrt(qx * qx + qy * qy) - r1;
    double d2 = std::hypot(px - b.x, py - b.y) - r2;
    return std::min(d1, d2);
  }
  double cs = std::sqrt(1 - sn * sn);
  // Position measured along the slanted side, which picks the nearest part of the outline: below 0
  // the round end at a, above cs * h the round end at b, in between the straight side.
  double k = across * -sn + along * cs;  // dot((x, y), (-b, a)) with a = cs, b = sn
  if (k < 0) return std::sqrt(across * across + along * along) - r1;
  if (k > cs * h) return std::sqrt(across * across + (along - h) * (along - h)) - r2;
  return across * cs + along * sn - r1;
}

}  // namespace

Argb withAlpha(Argb c, int alpha) { return (c & 0x00FFFFFFu) | (static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24); }

Argb fade(Argb c, double f) { return withAlpha(c, clampByte(alphaOf(c) * f)); }

Argb mix(Argb a, Argb b, double t) {
  // Paint::at() passes t unclamped, so this clamp is what makes gradients hold their end colours.
  t = clamp01(t);
  auto ch = [t](int x, int y) { return clampByte(x + (y - x) * t); };
  return argb(ch(alphaOf(a), alphaOf(b)), ch(redOf(a), redOf(b)), ch(greenOf(a), greenOf(b)), ch(blueOf(a), blueOf(b)));
}

// The target is opaque and mix() also blends alpha, so the alpha of c is put back afterwards.
Argb darken(Argb c, double f) { return withAlpha(mix(c | 0xFF000000u, rgb(0, 0, 0), f), alphaOf(c)); }
Argb lighten(Argb c, double f) { return withAlpha(mix(c | 0xFF000000u, rgb(255, 255, 255), f), alphaOf(c)); }

Argb hueShift(Argb c, double degrees, double saturation) {
  // Works through hue, saturation and lightness, leaving lightness alone. Pure red shifted by 120
  // degrees goes from h = 0 to 120 with s = 1 and l = 0.5; that gives q = 1 and p = 0, hence pure
  // green.
  double r = redOf(c) / 255.0, g = greenOf(c) / 255.0, b = blueOf(c) / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double l = (mx + mn) / 2, s = 0, h = 0;
  double d = mx - mn;
  // A grey has no hue: s stays 0, p and q both equal l, and the colour comes back unchanged.
  if (d > 1e-9) {
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r)
      h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h *= 60;
  }
  // fmod keeps the sign of its argument; adding 720 brings shifts down to -720 degrees into 0 to
  // 360.
  h = std::fmod(h + degrees + 720.0, 360.0);
  s = clamp01(s * saturation);
  // Gives one channel for a hue in turns. Red is sampled a third of a turn ahead of green and blue
  // a third behind, hence the wrap at both ends.
  auto hue2 = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  double hh = h / 360.0;
  return argb(alphaOf(c), clampByte(hue2(p, q, hh + 1.0 / 3) * 255), clampByte(hue2(p, q, hh) * 255),
              clampByte(hue2(p, q, hh - 1.0 / 3) * 255));
}

Argb over(Argb dst, Argb src) {
  int sa = alphaOf(src);
  if (sa == 255) return src;
  if (sa == 0) return dst;
  int da = alphaOf(dst);
  double as = sa / 255.0, ad = da / 255.0;
  double ao = as + ad * (1 - as);
  if (ao <= 0) return 0;
  // Dividing by the combined alpha keeps the result non-premultiplied. Over a fully transparent
  // dst, ad is 0 and ao equals as, so src keeps its colour instead of being darkened by its own
  // alpha.
  auto ch = [&](int s, int d) { return clampByte((s * as + d * ad * (1 - as)) / ao); };
  return argb(clampByte(ao * 255), ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)),
              ch(blueOf(src), blueOf(dst)));
}

Paint Paint::solid(Argb c) {
  Paint p;
  p.c0 = p.c1 = c;
  return p;
}

Paint Paint::linear(Pt from, Argb fromColour, Pt to, Argb toColour) {
  Paint p;
  p.kind = Kind::Linear;
  p.p0 = from;
  p.p1 = to;
  p.c0 = fromColour;
  p.c1 = toColour;
  return p;
}

Paint Paint::radial(Pt centre, double radius, Argb inner, Argb outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.p0 = centre;
  // at() divides by the radius, and zero would give not-a-number at the centre.
  p.radius = std::max(radius, 1e-6);
  p.c0 = inner;
  p.c1 = outer;
  return p;
}

Argb Paint::at(double x, double y) const {
  switch (kind) {
    case Kind::Solid:
      return c0;
    case Kind::Linear: {
      double dx = p1.x - p0.x, dy = p1.y - p0.y;
      double len2 = dx * dx + dy * dy;
      // Projects the point onto the gradient line: from (0, 0) to (10, 0), x = 2.5 gives t = 0.25
      // whatever y is. When both ends coincide, c0 is used everywhere.
      double t = len2 < 1e-12 ? 0 : ((x - p0.x) * dx + (y - p0.y) * dy) / len2;
      return mix(c0, c1, t);
    }
    case Kind::Radial:
      return mix(c0, c1, std::hypot(x - p0.x, y - p0.y) / radius);
  }
  return c0;
}

Canvas::Canvas(int width, int height, Argb fill) : img_(width, height, fill) {}
Canvas::Canvas(eng::Image image) : img_(std::move(image)) {}

void Canvas::translate(double dx, double dy) {
  // The offset passes through the current flip and zoom: after flipX() and scale(2), translate(5,
  // 0) moves the origin 10 device pixels left.
  tx_ += sx_ * k_ * dx;
  ty_ += k_ * dy;
}
void Canvas::flipX() { sx_ = -sx_; }
void Canvas::scale(double f) {
  // Zero and negative factors are ignored: paintAt() divides by k_, and mirroring is kept in sx_
  // alone.
  if (f > 0) k_ *= f;
}
void Canvas::resetTransform() {
  tx_ = ty_ = 0;
  sx_ = 1;
  k_ = 1;
}

Pt Canvas::map(Pt p) const { return {sx_ * k_ * p.x + tx_, k_ * p.y + ty_}; }

std::vector<Pt> Canvas::mapAll(const std::vector<Pt>& points, double& minX, double& minY, double& maxX,
                               double& maxY) const {
  std::vector<Pt> out;
  out.reserve(points.size());
  minX = minY = 1e18;
  maxX = maxY = -1e18;
  for (const Pt& p : points) {
    Pt m = map(p);
    out.push_back(m);
    minX = std::min(minX, m.x);
    maxX = std::max(maxX, m.x);
    minY = std::min(minY, m.y);
    maxY = std::max(maxY, m.y);
  }
  return out;
}

Argb Canvas::paintAt(const Paint& paint, double devX, double devY) const {
  if (paint.kind == Paint::Kind::Solid) return paint.c0;
  // The inverse of map(). Multiplying by sx_ undoes the flip because it is either +1 or -1.
  return paint.at((devX - tx_) * sx_ / k_, (devY - ty_) / k_);
}

void Canvas::blendPixel(int x, int y, Argb c, double coverage) {
  if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
  if (coverage <= 0) return;
  if (coverage < 1) c = fade(c, coverage);
  std::uint32_t& d = img_.at(x, y);
  d = over(d, c);
}

void Canvas::clear(Argb c) { std::fill(img_.pixels.begin(), img_.pixels.end(), c); }

template <class F>
void Canvas::shade(double x0, double y0, double x1, double y1, const Paint& paint, F coverage) {
  // Widened by a pixel on each side for the soft edge, then clipped to the image, so a shape
  // wholly outside runs no iterations.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(img_.width - 1, static_cast<int>(std::ceil(x1)) + 1);
  int iy1 = std::min(img_.height - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      double cov = coverage(x + 0.5, y + 0.5);
      if (!aa_) cov = cov >= 0.5 ? 1 : 0;
      if (cov > 0) blendPixel(x, y, paintAt(paint, x + 0.5, y + 0.5), cov);
    }
}

void Canvas::fillRect(double x0, double y0, double x1, double y1, const Paint& paint) {
  Pt a = map({x0, y0}), b = map({x1, y1});
  // The corners may come in any order and a flip swaps left and right, so they are sorted after
  // mapping.
  double l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), bo = std::max(a.y, b.y);
  shade(l, t, r, bo, paint, [&](double px, double py) {
    // Overlap of the pixel square with the rectangle on one axis: a left edge at 2.25 covers 0.75
    // of pixel 2.
    double cx = clamp01(std::min(px + 0.5, r) - std::max(px - 0.5, l));
    double cy = clamp01(std::min(py + 0.5, bo) - std::max(py - 0.5, t));
    return cx * cy;
  });
}

void Canvas::fillCircle(Pt centre, double radius, const Paint& paint) {
  fillEllipse(centre, radius, radius, paint, 0);
}

void Canvas::strokeCircle(Pt centre, double radius, double lineWidth, const Paint& paint) {
  strokeEllipse(centre, radius, radius, lineWidth, paint, 0);
}

namespace {
// Approximate signed distance to an axis-aligned ellipse.
double ellipseDistance(double x, double y, double rx, double ry) {
  rx = std::max(rx, 1e-6);
  ry = std::max(ry, 1e-6);
  if (std::fabs(rx - ry) < 1e-9) return std::hypot(x, y) - rx;
  // k0 is 1 on the outline and smaller inside; dividing by k1 turns that into roughly a distance
  // in pixels. At the centre k1 vanishes, so the distance to the nearest edge is returned instead.
  double k0 = std::hypot(x / rx, y / ry);
  double k1 = std::hypot(x / (rx * rx), y / (ry * ry));
  if (k1 < 1e-12) return -std::min(rx, ry);
  return k0 * (k0 - 1.0) / k1;
}
}  // namespace

void Canvas::fillEllipse(Pt centre, double rx, double ry, const Paint& paint, double angle) {
  if (rx <= 0 || ry <= 0) return;
  rx *= k_;
  ry *= k_;
  Pt c = map(centre);
  // A flip reverses the sense of rotation, so the angle takes the sign of sx_.
  double a = angle * kPi / 180.0 * sx_;
  double cs = std::cos(a), sn = std::sin(a);
  double ext = std::max(rx, ry);
  shade(c.x - ext, c.y - ext, c.x + ext, c.y + ext, paint, [&](double px, double py) {
    double dx = px - c.x, dy = py - c.y;
    double lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
    // Makes an edge ramp one pixel wide: full coverage half a pixel inside, one half on the
    // outline, none half a pixel outside.
    return clamp01(0.5 - ellipseDistance(lx, ly, rx, ry));
  });
}

void Canvas::strokeEllipse(Pt centre, double rx, double ry, double lineWidth, const Paint& paint, double angle) {
  rx *= k_;
  ry *= k_;
  lineWidth *= k_;
  Pt c = map(centre);
  double a = angle * kPi / 180.0 * sx_;
  double cs = std::cos(a), sn = std::sin(a);
  double ext = std::max(rx, ry) + lineWidth;
  double hw = lineWidth / 2;
  shade(c.x - ext, c.y - ext, c.x + ext, c.y + ext, paint, [&](double px, double py) {
    double dx = px - c.x, dy = py - c.y;
    double lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
    // The absolute distance turns the filled shape into a band reaching hw to either side of the
    // outline.
    return clamp01(0.5 - (std::fabs(ellipseDistance(lx, ly, rx, ry)) - hw));
  });
}

void Canvas::fillPolygon(const std::vector<Pt>& points, const Paint& paint, FillRule rule) {
  if (points.size() < 3) return;
  double minX, minY, maxX, maxY;
  std::vector<Pt> pts = mapAll(points, minX, minY, maxX, maxY);
  int iy0 = std::max(0, static_cast<int>(std::floor(minY)));
  int iy1 = std::min(img_.height - 1, static_cast<int>(std::ceil(maxY)));
  int ix0 = std::max(0, static_cast<int>(std::floor(minX)));
  int ix1 = std::min(img_.width - 1, static_cast<int>(std::ceil(maxX)));
  // Has to come before the row buffer is sized: a polygon off the canvas could give a negative
  // width, which becomes a huge size_t.
  if (iy0 > iy1 || ix0 > ix1) return;
  const int sub = aa_ ? 4 : 1;
  std::vector<double> cov(static_cast<std::size_t>(ix1 - ix0 + 2), 0.0);
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> xs;
  for (int y = iy0; y <= iy1; ++y) {
    std::fill(cov.begin(), cov.end(), 0.0);
    bool any = false;
    for (int s = 0; s < sub; ++s) {
      // With anti-aliasing the row is sampled at y + 0.125, 0.375, 0.625 and 0.875, each worth a
      // quarter; without it, once at y + 0.5.
      double sy = y + (s + 0.5) / sub;
      xs.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        // One end is inclusive and the other exclusive, so an outline passing through a vertex on
        // the sample line is counted once there. Horizontal edges never match, which keeps the
        // division below from being by zero.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
          double t = (sy - a.y) / (b.y - a.y);
          xs.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
        }
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      int winding = 0;
      for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        // Running sum of edge directions for the span between crossings i and i + 1. NonZero fills
        // wherever it is not 0; EvenOdd ignores it and fills alternate spans.
        winding += xs[i].dir;
        bool inside = rule == FillRule::NonZero ? winding != 0 : (i % 2 == 0);
        if (!inside) continue;
        double l = std::max(xs[i].x, static_cast<double>(ix0));
        double r = std::min(xs[i + 1].x, static_cast<double>(ix1 + 1));
        if (r <= l) continue;
        any = true;
        double w = 1.0 / sub;
        if (!aa_) {
          // Pixel centres inside the span.
          int a0 = static_cast<int>(std::ceil(l - 0.5)), a1 = static_cast<int>(std::floor(r - 0.5));
          for (int x = std::max(a0, ix0); x <= std::min(a1, ix1); ++x) cov[static_cast<std::size_t>(x - ix0)] += w;
          continue;
        }
        int xl = static_cast<int>(std::floor(l)), xr = static_cast<int>(std::floor(r));
        if (xl == xr) {
          cov[static_cast<std::size_t>(xl - ix0)] += (r - l) * w;
          continue;
        }
        // The end pixels get the fraction covered and those between get all of it: a span from
        // 2.25 to 5.5 adds 0.75 to pixel 2, 1 to pixels 3 and 4, and 0.5 to pixel 5, each times w.
        cov[static_cast<std::size_t>(xl - ix0)] += (xl + 1 - l) * w;
        for (int x = xl + 1; x < xr; ++x) cov[static_cast<std::size_t>(x - ix0)] += w;
        if (xr <= ix1) cov[static_cast<std::size_t>(xr - ix0)] += (r - xr) * w;
      }
    }
    if (!any) continue;
    for (int x = ix0; x <= ix1; ++x) {
      double c = clamp01(cov[static_cast<std::size_t>(x - ix0)]);
      if (c > 0) blendPixel(x, y, paintAt(paint, x + 0.5, y + 0.5), c);
    }
  }
}

void Canvas::line(Pt a, Pt b, double lineWidth, const Paint& paint) {
  capsule(a, b, lineWidth / 2, lineWidth / 2, paint);
}

void Canvas::capsule(Pt a, Pt b, double ra, double rb, const Paint& paint) {
  ra *= k_;
  rb *= k_;
  Pt ma = map(a), mb = map(b);
  double r = std::max(ra, rb);
  shade(std::min(ma.x, mb.x) - r, std::min(ma.y, mb.y) - r, std::max(ma.x, mb.x) + r, std::max(ma.y, mb.y) + r, paint,
        [&](double px, double py) { return clamp01(0.5 - unevenCapsule(px, py, ma, mb, ra, rb)); });
}

void Canvas::polyline(const std::vector<Pt>& points, double lineWidth, const Paint& paint) {
  if (points.empty()) return;
  if (points.size() == 1) {
    fillCircle(points[0], lineWidth / 2, paint);
    return;
  }
  // One coverage pass over all segments, so joins are not blended twice.
  double minX, minY, maxX, maxY;
  std::vector<Pt> m = mapAll(points, minX, minY, maxX, maxY);
  double hw = lineWidth * k_ / 2;
  shade(minX - hw, minY - hw, maxX + hw, maxY + hw, paint, [&](double px, double py) {
    double d = 1e18;
    for (std::size_t i = 0; i + 1 < m.size(); ++i) d = std::min(d, unevenCapsule(px, py, m[i], m[i + 1], hw, hw));
    return clamp01(0.5 - d);
  });
}

void Canvas::arc(Pt centre, double radius, double fromDeg, double toDeg, double lineWidth, const Paint& paint) {
  // Keeps each straight piece under 8 degrees: a 90 degree arc gets 11 + 2 = 13 pieces of about
  // 6.9 degrees. Even a tiny arc gets two.
  int steps = std::max(2, static_cast<int>(std::fabs(toDeg - fromDeg) / 8) + 2);
  std::vector<Pt> pts;
  for (int i = 0; i <= steps; ++i) {
    double a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0;
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  polyline(pts, lineWidth, paint);
}

void Canvas::blit(const eng::Image& src, int dx, int dy, bool flipH, bool flipV, double opacity) {
  for (int y = 0; y < src.height; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= img_.height) continue;
    int sy = flipV ? src.height - 1 - y : y;
    for (int x = 0; x < src.width; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= img_.width) continue;
      int sxp = flipH ? src.width - 1 - x : x;
      Argb c = src.at(sxp, sy);
      if (alphaOf(c) == 0) continue;
      blendPixel(tx, ty, c, opacity);
    }
  }
}

eng::Image mirrored(const eng::Image& image) {
  eng::Image out(image.width, image.height, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) out.at(image.width - 1 - x, y) = image.at(x, y);
  return out;
}

eng::SpriteDef makeSprite(std::string name, int width, int height, double originX, double originY, int imageCount,
                          std::vector<eng::MaskRect> masks, double speed,
                          std::function<void(Canvas&, int image)> draw) {
  eng::SpriteDef def;
  def.name = std::move(name);
  def.width = width;
  def.height = height;
  def.originX = originX;
  def.originY = originY;
  def.imageCount = std::max(1, imageCount);
  def.masks = std::move(masks);
  def.speed = speed;
  // Holds its own copies of the size and of `draw`, so it can run long after makeSprite() has
  // returned. Each call starts from a new canvas, so nothing drawn for one index carries over to
  // another; an empty `draw` yields a transparent image.
  def.render = [width, height, draw = std::move(draw)](int index) {
    Canvas canvas(width, height);
    if (draw) draw(canvas, index);
    return canvas.take();
  };
  return def;
}

}  // namespace art
