// Drawing only where the picture changed. A frame's commands are placed on the
// target and compared, in order, with the last frame's; the pixels of the
// commands that differ are drawn again, everything under and over them
// included, and the rest of the target keeps what it holds. The parts drawn
// again do not overlap, and a command whose drawing cut by a part would come
// out otherwise is never cut.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl_render_impl.h"

namespace eng::sdl {

namespace {

// Past this many edits between two frames, or this share of the target
// changed, the whole frame is drawn: the comparison would cost more than it saves.
constexpr int kMaxEdits = 128;
constexpr int kMostChangedPercent = 55;
// Past this many parts the whole frame is drawn too: each part draws every
// command that meets it, which has a cost of its own.
constexpr std::size_t kMostParts = 96;

SDL_Rect cutTo(const SDL_Rect& r, const SDL_Rect& clip) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&r, &clip, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

// Whole pixels around [x0, x1) x [y0, y1), `margin` more on each side.
SDL_Rect around(double x0, double y0, double x1, double y1, int margin) {
  auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  const int l = whole(std::floor(x0)) - margin, t = whole(std::floor(y0)) - margin;
  return SDL_Rect{l, t, whole(std::ceil(x1)) + margin - l, whole(std::ceil(y1)) + margin - t};
}

// Marks in `inA` and `inB` the items of a longest common subsequence of a[0, n)
// and b[0, m), by Myers' walk; false if they differ by more than `maxEdits`.
template <class Same>
bool commonItems(int n, int m, Same same, int maxEdits, std::vector<int>& trace, char* inA, char* inB) {
  const int most = std::min(n + m, maxEdits);
  const int width = 2 * most + 3, off = most + 1;
  trace.assign(static_cast<std::size_t>(width), 0);
  std::vector<int> v(static_cast<std::size_t>(width), 0);
  for (int d = 0; d <= most; ++d) {
    // Row d of the trace: the furthest reach on each diagonal before edit d.
    if (d > 0) trace.insert(trace.end(), v.begin(), v.end());
    for (int k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]);
      int x = down ? v[off + k + 1] : v[off + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && same(x, y)) {
        ++x;
        ++y;
      }
      v[off + k] = x;
      if (x < n || y < m) continue;
      // Back from the end, edit by edit, marking the runs of equal items.
      for (int e = d; e > 0; --e) {
        const int* before = trace.data() + static_cast<std::ptrdiff_t>(e) * width;
        const int ke = x - y;
        const bool wasDown = ke == -e || (ke != e && before[off + ke - 1] < before[off + ke + 1]);
        const int pk = wasDown ? ke + 1 : ke - 1;
        const int px = before[off + pk], py = px - pk;
        const int sx = wasDown ? px : px + 1;  // where the run after the edit starts
        while (x > sx) {
          --x;
          --y;
          inA[x] = inB[y] = 1;
        }
        x = px;
        y = py;
      }
      while (x > 0 && y > 0) {
        --x;
        --y;
        inA[x] = inB[y] = 1;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

double SdlFrameRenderer::drawnShare() const {
  if (!drewPart_) return 1.0;
  long long pixels = 0;
  for (const SDL_Rect& part : changed_) pixels += static_cast<long long>(part.w) * part.h;
  return static_cast<double>(pixels) / (static_cast<double>(width_) * height_);
}

void SdlFrameRenderer::place(const DisplayList& list) {
  placed_.clear();
  placeLayer(list.room, 0);
  placeLayer(list.gui, 1);
  placeLayer(list.screen, 2);
}

void SdlFrameRenderer::placeLayer(const DisplayLayer& layer, int index) {
  SDL_Rect clip{0, 0, 0, 0};
  Mapping m;
  if (!layer.cmds.empty() && layer.source.width() > 0 && layer.source.height() > 0) {
    SDL_Rect view{};
    m = mappingOf(layer, view);
    const SDL_Rect whole{0, 0, width_, height_};
    clip = cutTo(view, whole);
  }
  for (const DrawCmd& cmd : layer.cmds) {
    Placed& p = placed_.emplace_back();
    p.cmd = cmd;
    p.layer = index;
    p.m = m;
    p.clip = clip;
    if (!SDL_RectEmpty(&clip)) placeCmd(p);
  }
}

void SdlFrameRenderer::placeCmd(Placed& p) {
  const Mapping& m = p.m;
  p.box = SDL_Rect{0, 0, 0, 0};
  p.cutSafe = true;
  if (const SpriteCmd* c = std::get_if<SpriteCmd>(&p.cmd)) {
    if (!c->sprite.valid() || c->sprite.index() >= sprites_.count() || alpha8(c->alpha) == 0) return;
    const SpriteDef& def = sprites_.get(c->sprite);
    if (def.width <= 0 || def.height <= 0 || c->xscale == 0 || c->yscale == 0) return;
    const SpriteBox b = boxOf(m, *c, def);
    if (std::fmod(c->angle, 360.0) != 0) {
      // Turned about its origin, and stretched after where the layer's scales
      // differ: within the circle through its furthest corner, widened by that.
      const double sx = std::abs(m.sx), sy = std::abs(m.sy);
      const double k = std::max(sx, sy) / std::max(1e-9, std::min(sx, sy));
      const double r = std::hypot(std::max(std::abs(b.left), std::abs(b.left + b.w)),
                                  std::max(std::abs(b.top), std::abs(b.top + b.h))) * k;
      p.box = cutTo(around(b.px - r, b.py - r, b.px + r, b.py + r, 2), p.clip);
      p.cutSafe = false;
      return;
    }
    SDL_Rect dst{};
    if (!uprightBox(m, *c, def, dst)) return;
    p.box = cutTo(dst, p.clip);
    // What a picture out of sight is like does not matter (and costs drawing it).
    if (SDL_RectEmpty(&p.box)) return;
    const int count = std::max(1, def.imageCount);
    const Facts& f = factsOf(c->sprite, ((c->image % count) + count) % count);
    const bool asDrawn = dst.w == def.width && dst.h == def.height;
    const bool scaleAhead = !asDrawn && static_cast<long long>(dst.w) * dst.h <= kMaxScaledPixels;
    const bool plain = f.opaque && alpha8(c->alpha) == 255 && c->tint == kWhite;
    // Only a large picture scaled by SDL as it is drawn comes out otherwise cut.
    p.cutSafe = f.empty || f.uniform || asDrawn || scaleAhead || plain;
    return;
  }
  if (const RectCmd* c = std::get_if<RectCmd>(&p.cmd)) {
    if (alpha8(c->alpha) == 0) return;
    // An outline too: SDL lays its lines out as points first, then cuts those.
    const SDL_Rect r = rectOf(m, *c);
    p.box = cutTo(c->outline ? SDL_Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2} : r, p.clip);
    return;
  }
  if (const CircleCmd* c = std::get_if<CircleCmd>(&p.cmd)) {
    if (alpha8(c->alpha) == 0 || c->radius <= 0) return;
    const double cx = m.x(c->x), cy = m.y(c->y);
    const double rx = c->radius * std::abs(m.sx), ry = c->radius * std::abs(m.sy);
    p.box = cutTo(around(cx - rx, cy - ry, cx + rx, cy + ry, c->outline ? 2 : 1), p.clip);
    // A ring's slanted lines are cut as lines, which moves their pixels.
    p.cutSafe = !c->outline;
    return;
  }
  const TextCmd& c = std::get<TextCmd>(p.cmd);
  if (!layoutText(m, c, lines_)) return;
  SDL_Rect box{0, 0, 0, 0};
  for (const TextLine& line : lines_) {
    const SDL_Rect r = around(line.to.x, line.to.y, line.to.x + line.to.w, line.to.y + line.to.h, 1);
    SDL_UnionRect(&box, &r, &box);
    // Copied 1:1, or scaled by our own copy, it comes out the same cut; SDL
    // scales a copy that reaches past the target through a picture of its own.
    const SDL_Rect dst{static_cast<int>(line.to.x), static_cast<int>(line.to.y), static_cast<int>(line.to.w),
                       static_cast<int>(line.to.h)};
    const bool oneToOne = dst.w == line.t->w && dst.h == line.t->h;
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width_ && dst.y + dst.h <= height_;
    if (!oneToOne && !(ownText_ && !line.t->pixels.empty() && inside)) p.cutSafe = false;
  }
  p.box = cutTo(box, p.clip);
}

void SdlFrameRenderer::markDirty(const SDL_Rect& box) {
  if (SDL_RectEmpty(&box)) return;
  const int cols = (width_ + kTile - 1) / kTile;
  const int c0 = std::max(0, box.x / kTile), c1 = std::min(cols - 1, (box.x + box.w - 1) / kTile);
  const int r0 = std::max(0, box.y / kTile), r1 = std::min((height_ + kTile - 1) / kTile - 1, (box.y + box.h - 1) / kTile);
  for (int r = r0; r <= r1; ++r)
    std::fill(dirty_.begin() + r * cols + c0, dirty_.begin() + r * cols + c1 + 1, std::uint8_t{1});
}

bool SdlFrameRenderer::anyDirty(const SDL_Rect& box) const {
  if (SDL_RectEmpty(&box)) return false;
  const int cols = (width_ + kTile - 1) / kTile;
  const int c0 = std::max(0, box.x / kTile), c1 = std::min(cols - 1, (box.x + box.w - 1) / kTile);
  const int r0 = std::max(0, box.y / kTile), r1 = std::min((height_ + kTile - 1) / kTile - 1, (box.y + box.h - 1) / kTile);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (dirty_[static_cast<std::size_t>(r * cols + c)]) return true;
  return false;
}

SDL_Rect SdlFrameRenderer::changesOf(const Placed& p) {
  const SpriteCmd* c = std::get_if<SpriteCmd>(&p.cmd);
  if (!c || SDL_RectEmpty(&p.box) || std::fmod(c->angle, 360.0) != 0) return p.box;
  const SpriteDef& def = sprites_.get(c->sprite);
  const int count = std::max(1, def.imageCount);
  const Facts& f = factsOf(c->sprite, ((c->image % count) + count) % count);
  if (f.empty) return SDL_Rect{0, 0, 0, 0};
  SDL_Rect dst{};
  if (!uprightBox(p.m, *c, def, dst)) return p.box;
  const SpriteBox b = boxOf(p.m, *c, def);
  // Texels t0 to t1 of len, mirrored or not, show within the same share of
  // the pixels; one more either side for the other ways of copying.
  auto span = [](int t0, int t1, int len, bool mirrored, int at, int shown, int& from, int& to) {
    if (mirrored) std::tie(t0, t1) = std::pair{len - t1, len - t0};
    from = at + static_cast<int>(std::floor(static_cast<double>(t0) * shown / len)) - 1;
    to = at + static_cast<int>(std::ceil(static_cast<double>(t1) * shown / len)) + 1;
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  span(f.ink.x, f.ink.x + f.ink.w, def.width, b.flipX, dst.x, dst.w, x0, x1);
  span(f.ink.y, f.ink.y + f.ink.h, def.height, b.flipY, dst.y, dst.h, y0, y1);
  const SDL_Rect around{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect out{};
  return SDL_IntersectRect(&around, &p.box, &out) ? out : SDL_Rect{0, 0, 0, 0};
}

bool SdlFrameRenderer::findUnderVeil(const DisplayList& list) {
  underVeil_ = UnderVeil{};
  const std::vector<DrawCmd>& cmds = list.room.cmds;
  const std::size_t n = cmds.size();
  if (n < 2 || placed_.size() < n || std::holds_alternative<RectCmd>(cmds[1])) return false;
  // The stage: stretched opaque over the room.
  const SpriteCmd* stage = std::get_if<SpriteCmd>(&cmds[0]);
  const Placed& s = placed_[0];
  if (!stage || SDL_RectEmpty(&s.box) || std::fmod(stage->angle, 360.0) != 0 || alpha8(stage->alpha) != 255 ||
      !(stage->tint == kWhite))
    return false;
  const SpriteDef& def = sprites_.get(stage->sprite);
  SDL_Rect dst{};
  if (!uprightBox(s.m, *stage, def, dst) || (dst.w == def.width && dst.h == def.height)) return false;
  const int count = std::max(1, def.imageCount);
  const Facts& sf = factsOf(stage->sprite, ((stage->image % count) + count) % count);
  if (!sf.opaque || sf.empty || sf.uniform) return false;
  // The veil: the last picture of one colour over the stage's pixels (a
  // flash left behind by a moving view covers only some of them), with the
  // copies of it right before it, which are laid as one.
  auto oneColourOver = [&](std::size_t i) -> const Facts* {
    const SpriteCmd* c = std::get_if<SpriteCmd>(&cmds[i]);
    if (!c || c->angle != 0 || SDL_RectEmpty(&placed_[i].box)) return nullptr;
    const SpriteDef& d = sprites_.get(c->sprite);
    const int k = std::max(1, d.imageCount);
    const Facts& f = factsOf(c->sprite, ((c->image % k) + k) % k);
    SDL_Rect both{};
    if (!f.uniform || f.empty || !SDL_IntersectRect(&placed_[i].box, &s.box, &both) ||
        !SDL_RectEquals(&both, &placed_[i].box))
      return nullptr;
    return &f;
  };
  std::size_t last = n - 1;
  const Facts* f = nullptr;
  for (; last >= 1 && !(f = oneColourOver(last)); --last) {
  }
  if (!f) return false;
  const SpriteCmd& v = std::get<SpriteCmd>(cmds[last]);
  auto sameCopy = [&](const DrawCmd& cmd) {
    const SpriteCmd* c = std::get_if<SpriteCmd>(&cmd);
    return c && c->sprite == v.sprite && c->image == v.image && c->x == v.x && c->y == v.y && c->xscale == v.xscale &&
           c->yscale == v.yscale && c->angle == 0 && c->tint == v.tint;
  };
  std::size_t first = last;
  while (first > 1 && sameCopy(cmds[first - 1])) --first;
  // As drawLayer lays the copies: the others' opacities, then the first's.
  std::vector<double>& stacked = stacked_;
  stacked.clear();
  const SpriteCmd& head = std::get<SpriteCmd>(cmds[first]);
  if (last > first) {
    for (std::size_t i = first + 1; i <= last; ++i) stacked.push_back(std::get<SpriteCmd>(cmds[i]).alpha);
    stacked.push_back(head.alpha);
  }
  const OneColour one = oneColour(head, f->colour, alpha8(head.alpha), stacked);
  stacked.clear();
  if (one.a == 0 || one.a == 255) return false;
  underVeil_.on = true;
  underVeil_.first = first;
  underVeil_.last = last;
  underVeil_.veil = pixels::veilOf(one.rgb, one.a);
  const SDL_Rect box = placed_[last].box;
  // The tiles something between them meets, and those the veil covers only
  // in part: there the veil is laid after.
  const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
  dirty_.assign(static_cast<std::size_t>(cols) * rows, 0);
  for (std::size_t i = 1; i < first; ++i) markDirty(changesOf(placed_[i]));
  // Tiles cut by the target's edge count as whole where the veil reaches it.
  const int c0 = (box.x + kTile - 1) / kTile, r0 = (box.y + kTile - 1) / kTile;
  const int c1 = box.x + box.w >= width_ ? cols : (box.x + box.w) / kTile;
  const int r1 = box.y + box.h >= height_ ? rows : (box.y + box.h) / kTile;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (r < r0 || r >= r1 || c < c0 || c >= c1) dirty_[static_cast<std::size_t>(r * cols + c)] = 1;
  underVeil_.after.clear();
  partsOf(dirty_, underVeil_.after);
  for (SDL_Rect& r : underVeil_.after) r = cutTo(r, box);
  // Elsewhere on the stage, row by row, the veil goes in with the stretch.
  underVeil_.along.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::vector<std::pair<int, int>>& spans = underVeil_.along[static_cast<std::size_t>(r)];
    spans.clear();
    for (int c = 0; c < cols;) {
      if (dirty_[static_cast<std::size_t>(r * cols + c)]) {
        ++c;
        continue;
      }
      const int c0 = c;
      while (c < cols && !dirty_[static_cast<std::size_t>(r * cols + c)]) ++c;
      spans.emplace_back(c0 * kTile, std::min(c * kTile, width_));
    }
  }
  return true;
}

void SdlFrameRenderer::partsOf(const std::vector<std::uint8_t>& mask, std::vector<SDL_Rect>& out) {
  const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
  const std::size_t from = out.size();
  // Runs of tiles along each row of tiles, each joined to the same run of the
  // row above.
  std::vector<std::size_t>& above = runsAbove_;
  std::vector<std::size_t>& here = runsHere_;
  above.clear();
  for (int r = 0; r < rows; ++r) {
    here.clear();
    for (int c = 0; c < cols;) {
      if (!mask[static_cast<std::size_t>(r * cols + c)]) {
        ++c;
        continue;
      }
      const int c0 = c;
      while (c < cols && mask[static_cast<std::size_t>(r * cols + c)]) ++c;
      const SDL_Rect run{c0 * kTile, r * kTile, (c - c0) * kTile, kTile};
      auto same = std::find_if(above.begin(), above.end(),
                               [&](std::size_t k) { return out[k].x == run.x && out[k].w == run.w; });
      if (same != above.end()) {
        out[*same].h += kTile;
        here.push_back(*same);
      } else {
        here.push_back(out.size());
        out.push_back(run);
      }
    }
    std::swap(above, here);
  }
  const SDL_Rect target{0, 0, width_, height_};
  for (std::size_t k = from; k < out.size(); ++k) out[k] = cutTo(out[k], target);
}

bool SdlFrameRenderer::changedParts(const DisplayList& list, SDL_Surface* surface, std::vector<SDL_Rect>& parts,
                                    bool& kept) {
  parts.clear();
  // Pixels kept from the last frame only if they are the same pixels.
  kept = held_.pixels != nullptr && held_.pixels == surface->pixels && held_.w == surface->w &&
         held_.h == surface->h && held_.pitch == surface->pitch && held_.clear == list.clear;
  if (!kept) return false;
  const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
  const long long tiles = static_cast<long long>(cols) * rows;
  dirty_.assign(static_cast<std::size_t>(tiles), 0);
  // The commands both frames have, in the same order, are left as they are.
  const int n = static_cast<int>(placedWas_.size()), m = static_cast<int>(placed_.size());
  keptWas_.assign(static_cast<std::size_t>(n), 0);
  keptNow_.assign(static_cast<std::size_t>(m), 0);
  int head = 0;
  while (head < n && head < m && placedWas_[head].sameAs(placed_[head])) keptWas_[head] = keptNow_[head] = 1, ++head;
  int tail = 0;
  while (tail < n - head && tail < m - head && placedWas_[n - 1 - tail].sameAs(placed_[m - 1 - tail])) {
    keptWas_[n - 1 - tail] = keptNow_[m - 1 - tail] = 1;
    ++tail;
  }
  const Placed* was = placedWas_.data() + head;
  const Placed* now = placed_.data() + head;
  kept = commonItems(
      n - head - tail, m - head - tail, [&](int i, int j) { return was[i].sameAs(now[j]); }, kMaxEdits, diffTrace_,
      keptWas_.data() + head, keptNow_.data() + head);
  if (!kept) return false;
  for (int i = 0; i < n; ++i)
    if (!keptWas_[i]) markDirty(placedWas_[i].box);
  for (int j = 0; j < m; ++j)
    if (!keptNow_[j]) markDirty(placed_[j].box);
  const long long changed = std::count(dirty_.begin(), dirty_.end(), std::uint8_t{1});
  kept = changed * 100 <= static_cast<long long>(kMostChangedPercent) * tiles;
  if (!kept) return false;

  // A command that comes out otherwise when cut is drawn again whole, in a
  // part of its own that holds it (and any such command that part meets).
  std::vector<SDL_Rect>& whole = wholeParts_;
  whole.clear();
  const SDL_Rect target{0, 0, width_, height_};
  for (bool grew = true; grew;) {
    grew = false;
    for (const Placed& p : placed_) {
      if (p.cutSafe || SDL_RectEmpty(&p.box)) continue;
      const bool inOne = std::any_of(whole.begin(), whole.end(), [&](const SDL_Rect& w) {
        SDL_Rect both{};
        return SDL_IntersectRect(&w, &p.box, &both) && SDL_RectEquals(&both, &p.box);
      });
      if (inOne) continue;
      const bool met = anyDirty(p.box) || std::any_of(whole.begin(), whole.end(), [&](const SDL_Rect& w) {
                         return SDL_HasIntersection(&w, &p.box);
                       });
      if (!met) continue;
      // On the grid, joined with every part of this kind it meets.
      const int x0 = p.box.x / kTile * kTile, y0 = p.box.y / kTile * kTile;
      SDL_Rect grown = cutTo(SDL_Rect{x0, y0, (p.box.x + p.box.w - x0 + kTile - 1) / kTile * kTile,
                                      (p.box.y + p.box.h - y0 + kTile - 1) / kTile * kTile},
                             target);
      for (auto it = whole.begin(); it != whole.end();) {
        if (SDL_HasIntersection(&*it, &grown)) {
          SDL_UnionRect(&*it, &grown, &grown);
          it = whole.erase(it);
        } else {
          ++it;
        }
      }
      whole.push_back(grown);
      grew = true;
    }
  }
  // Their tiles are drawn with them.
  for (const SDL_Rect& w : whole) {
    const int c0 = w.x / kTile, c1 = (w.x + w.w - 1) / kTile, r0 = w.y / kTile, r1 = (w.y + w.h - 1) / kTile;
    for (int r = r0; r <= r1; ++r)
      std::fill(dirty_.begin() + r * cols + c0, dirty_.begin() + r * cols + c1 + 1, std::uint8_t{0});
  }
  partsOf(dirty_, parts);
  parts.insert(parts.end(), whole.begin(), whole.end());
  if (parts.size() > kMostParts) {
    kept = false;
    return false;
  }
  return true;
}

}  // namespace eng::sdl
