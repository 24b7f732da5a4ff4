// The drawing of a display list: layers, their mapping onto the drawing area,
// and each kind of command. Pictures come from the cache
// (sdl_render_cache.cpp); software drawing puts many of them straight into the
// target's pixels (sdl_render_software.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl_render_impl.h"

namespace eng {

namespace sdl {

namespace {

// Upper limit for rasterising glyphs; larger text is stretched from this size. Text shown at 1024
// is made at 512 and drawn with toArea 2.
constexpr int kMaxPointSize = 512;
// Enough for the menu, a stage and two fighters' frames seen close up; the
// whole catalogue as textures would be several times this.
constexpr std::size_t kDefaultSpriteBudget = std::size_t{40} << 20;

// Empty lines are kept because they take up height in the layout: "a\n\nb" gives three lines, and
// a newline at the end gives an empty last one.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

}  // namespace

// ownedTarget is null when the renderer draws to something the caller keeps, such as a window;
// otherwise this object takes over both the surface and the renderer.
SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, const Sprites& sprites, const Fonts& fonts, int width,
                                   int height, SDL_Surface* ownedTarget)
    : renderer_(renderer),
      target_(ownedTarget),
      sprites_(sprites),
      fonts_(fonts),
      width_(width),
      height_(height),
      spriteBudget_(kDefaultSpriteBudget) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_) {
    // The pixel layout comes from the owned surface or, failing that, from the window's surface.
    // With any other layout than the two accepted below, opaqueFormat_ keeps its initial value.
    Uint32 format = target_ ? target_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (!target_)
      if (SDL_Window* w = SDL_RenderGetWindow(renderer_))
        if (SDL_Surface* ws = SDL_GetWindowSurface(w)) format = ws->format->format;
    // Only layouts our pixels can be copied into as they are.
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) opaqueFormat_ = format;
  }
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    std::fprintf(stderr, "duel: text disabled: %s\n", TTF_GetError());
  }
}

// The order matters: textures go before their renderer, fonts before TTF_Quit, and the renderer
// before the surface it draws on. Without a target the renderer belongs to the caller and is left
// alone.
SdlFrameRenderer::~SdlFrameRenderer() {
  dropTextures();
  for (auto& [key, entry] : fontCache_) TTF_CloseFont(entry.font);
  fontCache_.clear();
  if (ttfReady_) TTF_Quit();
  if (target_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
}

void SdlFrameRenderer::render(const DisplayList& list) {
  ++frame_;
  drewPart_ = false;
  changed_.clear();
  const SDL_Rect whole{0, 0, width_, height_};
  // Null when SDL draws by other means than software, when drawing in parts is off or when the
  // pixels cannot be reached; the frame is then drawn whole.
  SDL_Surface* direct = software_ && inParts_ ? pixelsDirectly() : nullptr;
  std::vector<SDL_Rect> parts;
  bool inParts = false;
  if (direct) {
    // Straight into pixels that stay from frame to frame: only where the
    // picture changed is drawn again.
    place(list);
    inParts = changedParts(list, direct, parts, drewPart_);
    held_ = Held{direct->pixels, direct->w, direct->h, direct->pitch, list.clear};
  } else {
    // Leaves no record of this frame's pixels or placements, as nothing vouches for the picture
    // still being there next time.
    held_ = Held{};
    placed_.clear();
  }
  if (inParts) {
    // Each part is a full pass over the layers, clipped to that part; the commands' boxes in
    // placed_ let drawLayer pass over those that do not touch it.
    for (const SDL_Rect& part : parts) drawFrame(list, &part);
    changed_ = std::move(parts);
  } else {
    if (direct) findUnderVeil(list);
    drawFrame(list, nullptr);
    // Switched off again at once, so that what was found for this whole frame cannot act on a
    // later one drawn in parts.
    underVeil_.on = false;
    changed_.push_back(whole);
  }
  // Compared with the next frame's.
  std::swap(placed_, placedWas_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Last, because lines laid out for drawing point at cached textures.
  trimCaches();
}

void SdlFrameRenderer::drawFrame(const DisplayList& list, const SDL_Rect* part) {
  const SDL_Rect whole{0, 0, width_, height_};
  SDL_RenderSetClipRect(renderer_, part);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Not where the first picture drawn hides the pixels anyway (a stage or a
  // backdrop): over the whole target that is a pass worth skipping.
  const SDL_Rect hidden = hiddenBy(list.room);
  SDL_Rect area = whole;
  if (part) SDL_IntersectRect(part, &whole, &area);
  SDL_Rect inside{};
  // Covered means the hidden part of the area is the whole area. A backdrop with a border can thus
  // leave a full frame uncovered and still cover a small part in its middle.
  const bool covered = SDL_IntersectRect(&hidden, &area, &inside) && SDL_RectEquals(&inside, &area);
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
    if (SDL_RectEmpty(&hidden)) {
      // SDL's clear takes no notice of the clip.
      if (part) {
        SDL_RenderFillRect(renderer_, &area);
      } else {
        SDL_RenderClear(renderer_);
      }
    } else {
      // Only the frame around it (a backdrop with a border of its own).
      const SDL_Rect around[4] = {
          {0, 0, width_, hidden.y},
          {0, hidden.y + hidden.h, width_, height_ - hidden.y - hidden.h},
          {0, hidden.y, hidden.x, hidden.h},
          {hidden.x + hidden.w, hidden.y, width_ - hidden.x - hidden.w, hidden.h},
      };
      // The strips above and below run the full width, those beside it just the hidden height. On
      // a 640x480 target with {20, 10, 600, 460} hidden they are two of 640x10 and two of 20x460.
      for (const SDL_Rect& r : around)
        if (!SDL_RectEmpty(&r)) SDL_RenderFillRect(renderer_, &r);
    }
  }
  // Blending is the state the layers rely on; drawRect and drawCircle turn it off for opaque
  // shapes and put it back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Placed* placed = part ? placed_.data() : nullptr;
  const DisplayLayer* layers[3] = {&list.room, &list.gui, &list.screen};
  for (const DisplayLayer* layer : layers) {
    drawLayer(*layer, placed, part, layer == &list.room);
    // placed_ is one flat list over the three layers. It advances here because drawLayer may
    // return early: after 120 room commands, the gui's first box is number 120.
    if (placed) placed += layer->cmds.size();
  }
}

// Combines source to destination with window size to target size, so a point lands at v * sx + ox.
// With source 100 to 500, destination 0 to 800 and kx 2, sx is 4 and ox is -400: 100 lands at 0
// and 500 at 1600. The source must not be empty, which callers check before coming here.
SdlFrameRenderer::Mapping SdlFrameRenderer::mappingOf(const DisplayLayer& layer, SDL_Rect& clip) const {
  const double kx = static_cast<double>(width_) / kWindowWidth;
  const double ky = static_cast<double>(height_) / kWindowHeight;
  const double sx = layer.dest.width() / layer.source.width();
  const double sy = layer.dest.height() / layer.source.height();
  Mapping m;
  m.sx = sx * kx;
  m.sy = sy * ky;
  m.ox = (layer.dest.left - layer.source.left * sx) * kx;
  m.oy = (layer.dest.top - layer.source.top * sy) * ky;
  // A layer shows only inside its destination, like a view port.
  int l = roundi(std::min(layer.dest.left, layer.dest.right) * kx);
  int r = roundi(std::max(layer.dest.left, layer.dest.right) * kx);
  int t = roundi(std::min(layer.dest.top, layer.dest.bottom) * ky);
  int b = roundi(std::max(layer.dest.top, layer.dest.bottom) * ky);
  clip = SDL_Rect{l, t, std::max(0, r - l), std::max(0, b - t)};
  return m;
}

// The area that the layer's first command is sure to fill with opaque pixels. In doubt the answer
// is empty, which costs nothing but a clear that might have been spared; a wrong yes would leave
// the last frame's pixels showing.
SDL_Rect SdlFrameRenderer::hiddenBy(const DisplayLayer& layer) {
  const SDL_Rect none{0, 0, 0, 0};
  if (!software_ || layer.cmds.empty() || layer.source.width() <= 0 || layer.source.height() <= 0) return none;
  SDL_Rect clip{};
  const Mapping m = mappingOf(layer, clip);
  const SDL_Rect whole{0, 0, width_, height_};
  SDL_Rect seen{};
  // The picture counts only where the layer itself shows inside the target.
  if (!SDL_IntersectRect(&clip, &whole, &seen)) return none;
  const SpriteCmd* c = std::get_if<SpriteCmd>(&layer.cmds.front());
  if (!c || !c->sprite.valid() || c->sprite.index() >= sprites_.count() || alpha8(c->alpha) != 255 ||
      !(c->tint == kWhite) || std::fmod(c->angle, 360.0) != 0)
    return none;
  const SpriteDef& def = sprites_.get(c->sprite);
  SDL_Rect dst{};
  if (!uprightBox(m, *c, def, dst)) return none;
  SDL_Rect covered{};
  if (!SDL_IntersectRect(&dst, &seen, &covered)) return none;
  const int count = std::max(1, def.imageCount);
  const Facts& f = factsOf(c->sprite, ((c->image % count) + count) % count);
  return f.opaque && !f.empty ? covered : none;
}

// placed and part are given together when a part of the frame is redrawn, and are null for a whole
// frame. room marks the layer to which the findings in underVeil_ apply.
void SdlFrameRenderer::drawLayer(const DisplayLayer& layer, const Placed* placed, const SDL_Rect* part, bool room) {
  if (layer.cmds.empty() || layer.source.width() <= 0 || layer.source.height() <= 0) return;
  SDL_Rect clip{};
  const Mapping m = mappingOf(layer, clip);
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_Rect whole{0, 0, width_, height_};
  if (!SDL_IntersectRect(&clip, &whole, &layerClip_)) return;
  clip_ = layerClip_;
  // layerClip_ keeps what the layer shows in a whole frame, while clip_ is narrowed to the part
  // now being drawn.
  if (part && !SDL_IntersectRect(&layerClip_, part, &clip_)) return;
  SDL_RenderSetClipRect(renderer_, part ? &clip_ : &clip);

  const std::size_t n = layer.cmds.size();
  const bool underVeil = underVeil_.on && room;
  for (std::size_t i = 0; i < n; ++i) {
    if (placed && !SDL_HasIntersection(&placed[i].box, &clip_)) continue;
    if (underVeil && i == underVeil_.first) {
      // The rest of it went in with the stage.
      for (const SDL_Rect& r : underVeil_.after) veilPixels(r, underVeil_.veil);
      // Jumps over the commands already dealt with; the loop's own increment then moves on to the
      // one after last.
      i = underVeil_.last;
      continue;
    }
    veilStage_ = underVeil && i == 0;
    const DrawCmd& cmd = layer.cmds[i];
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, SpriteCmd>) {
            // The same picture drawn again and again in the same place (veils
            // stacked up while specials overlap): one copy with their
            // combined opacity, where the picture is of one colour.
            std::size_t j = i + 1;
            stacked_.clear();
            // Gathers the run of commands that differ from this one in nothing but opacity. With
            // three equal copies at i, j ends at i + 3 and stacked_ holds the two later alphas;
            // the first is added below once the picture proves to be of one colour.
            if (software_ && c.angle == 0) {
              while (j < n) {
                const SpriteCmd* next = std::get_if<SpriteCmd>(&layer.cmds[j]);
                if (!next || next->sprite != c.sprite || next->image != c.image || next->x != c.x || next->y != c.y ||
                    next->xscale != c.xscale || next->yscale != c.yscale || next->angle != 0 || !(next->tint == c.tint))
                  break;
                stacked_.push_back(next->alpha);
                ++j;
              }
            }
            if (j > i + 1 && uniformPicture(c)) {
              stacked_.push_back(c.alpha);
              drawSprite(m, c);
              i = j - 1;
            } else {
              // The copies are drawn one by one after all, so their gathered opacities must not
              // reach drawSprite.
              stacked_.clear();
              // Offers the next command, if it is a see-through rectangle, to the sprite's drawing
              // so that both can be done in one pass. When taken, the rectangle is skipped; the
              // offer is withdrawn either way.
              veilAfter_ = veilAfterOf(m, i + 1 < n ? &layer.cmds[i + 1] : nullptr);
              drawSprite(m, c);
              if (veilAfter_.taken) ++i;
              veilAfter_ = VeilAfter{};
            }
            stacked_.clear();
          } else if constexpr (std::is_same_v<T, RectCmd>) {
            drawRect(m, c);
          } else if constexpr (std::is_same_v<T, CircleCmd>) {
            drawCircle(m, c);
          } else {
            drawText(m, c);
          }
        },
        cmd);
  }
  veilStage_ = false;
}

SdlFrameRenderer::SpriteBox SdlFrameRenderer::boxOf(const Mapping& m, const SpriteCmd& c, const SpriteDef& def) {
  SpriteBox b;
  b.px = m.x(c.x);
  b.py = m.y(c.y);
  // Mirrored when just one of the sprite's scale and the layer's is negative; two mirrorings
  // cancel out.
  b.flipX = (c.xscale < 0) != (m.sx < 0);
  b.flipY = (c.yscale < 0) != (m.sy < 0);
  const double ax = std::abs(c.xscale * m.sx), ay = std::abs(c.yscale * m.sy);
  // The image's box relative to the origin, mirrored about the origin.
  b.left = b.flipX ? -(def.width - def.originX) * ax : -def.originX * ax;
  b.top = b.flipY ? -(def.height - def.originY) * ay : -def.originY * ay;
  b.w = def.width * ax;
  b.h = def.height * ay;
  return b;
}

bool SdlFrameRenderer::uprightBox(const Mapping& m, const SpriteCmd& c, const SpriteDef& def, SDL_Rect& dst) {
  if (def.width <= 0 || def.height <= 0 || c.xscale == 0 || c.yscale == 0) return false;
  const SpriteBox b = boxOf(m, c, def);
  // Whole pixels, so tiles and neighbouring sprites meet without seams.
  const int x0 = roundi(b.px + b.left), x1 = roundi(b.px + b.left + b.w);
  const int y0 = roundi(b.py + b.top), y1 = roundi(b.py + b.top + b.h);
  if (x1 <= x0 || y1 <= y0) return false;
  dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void SdlFrameRenderer::drawSprite(const Mapping& m, const SpriteCmd& c) {
  if (!c.sprite.valid() || c.sprite.index() >= sprites_.count()) return;
  const SpriteDef& def = sprites_.get(c.sprite);
  if (def.width <= 0 || def.height <= 0 || c.xscale == 0 || c.yscale == 0) return;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  const int count = std::max(1, def.imageCount);
  // Wraps a negative or too large image number into range, as Sprites::image does.
  const int image = ((c.image % count) + count) % count;

  const SpriteBox box = boxOf(m, c, def);
  const double px = box.px, py = box.py, left = box.left, top = box.top, w = box.w, h = box.h;
  const int flip = (box.flipX ? SDL_FLIP_HORIZONTAL : 0) | (box.flipY ? SDL_FLIP_VERTICAL : 0);
  // Whole turns become 0 and so take the upright path, which lands on whole pixels.
  const double angle = std::fmod(c.angle, 360.0);

  if (angle == 0) {
    SDL_Rect dst{};
    if (!uprightBox(m, c, def, dst)) return;
    if (!SDL_HasIntersection(&dst, &clip_)) return;
    if (software_) {
      drawUprightSoftware(c, def, image, flip, dst, a);
      return;
    }
    const SpriteTexture* st = spriteTexture(c.sprite, image, 0);
    if (!st || !st->texture) return;
    SDL_Texture* tex = st->texture;
    // The texture is shared by all uses of this image and keeps its modulation between draws, so
    // tint and opacity are set afresh here.
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (flip == 0) {
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }

  const SpriteTexture* st = spriteTexture(c.sprite, image, 0);
  if (!st || !st->texture) return;
  SDL_Texture* tex = st->texture;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // True when the layer scales equally across and down, whatever its mirroring, with a tiny
  // relative tolerance. Scales of 2 and -2 pass; 2 and 2.5 go on to the triangles.
  if (std::abs(std::abs(m.sx) - std::abs(m.sy)) <= 1e-9 * std::abs(m.sx)) {
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_FRect dst{static_cast<float>(px + left), static_cast<float>(py + top), static_cast<float>(w),
                  static_cast<float>(h)};
    // The turning point is measured from the top left of dst, so this is the sprite's origin: with
    // left at -20, it lies 20 pixels in.
    SDL_FPoint centre{static_cast<float>(-left), static_cast<float>(-top)};
    // The layer's mirroring of the y axis turns the sense of rotation round.
    double screenAngle = (m.sx < 0) != (m.sy < 0) ? angle : -angle;
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, screenAngle, &centre, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // Rotated in a layer scaled differently across and down: the picture is
  // rotated in layer space and then stretched, which a rotated copy cannot
  // show, so it goes out as two textured triangles.
  const double rad = angle * std::numbers::pi / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  // The corners relative to the origin in layer units. A negative scale swaps them over, so
  // mirroring needs no flag here.
  const double us[2] = {-def.originX * c.xscale, (def.width - def.originX) * c.xscale};
  const double vs[2] = {-def.originY * c.yscale, (def.height - def.originY) * c.yscale};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Corners 0 to 3 go round the picture: top left, top right, bottom right, bottom left. The two
    // triangles below share the diagonal from 0 to 2.
    int ix = (i == 1 || i == 2) ? 1 : 0;
    int iy = (i >= 2) ? 1 : 0;
    double u = us[ix], vv = vs[iy];
    // With y growing downwards a positive angle turns counter-clockwise: at 90 degrees the point
    // (1, 0) goes to (0, -1).
    double rx = u * cs + vv * sn;
    double ry = -u * sn + vv * cs;
    v[i].position = SDL_FPoint{static_cast<float>(px + rx * m.sx), static_cast<float>(py + ry * m.sy)};
    v[i].color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, a};
    v[i].tex_coord = SDL_FPoint{static_cast<float>(ix), static_cast<float>(iy)};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // Tint and opacity travel in the vertex colours, so the texture's own modulation is set to
  // neutral.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

// The corners may come in any order and the layer may be mirrored; 10 to 30 and 30 to 10 both give
// left 10 and width 20.
SDL_Rect SdlFrameRenderer::rectOf(const Mapping& m, const RectCmd& c) {
  double xa = m.x(c.x1), xb = m.x(c.x2), ya = m.y(c.y1), yb = m.y(c.y2);
  int l = roundi(std::min(xa, xb)), r = roundi(std::max(xa, xb));
  int t = roundi(std::min(ya, yb)), b = roundi(std::max(ya, yb));
  // A rectangle with both corners on one line still shows as that line.
  r = std::max(r, l + 1);
  b = std::max(b, t + 1);
  return SDL_Rect{l, t, r - l, b - t};
}

namespace {

// Packs the colour as 0x00RRGGBB with the alpha byte left zero: 255, 128, 0 becomes 0xFF8000.
std::uint32_t rgbOf(Color c) {
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

}  // namespace

// The result counts when on is set; alpha may be filled in without it. Rectangles that are
// invisible or fully opaque are not offered and take their own turn in drawRect.
SdlFrameRenderer::VeilAfter SdlFrameRenderer::veilAfterOf(const Mapping& m, const DrawCmd* next) const {
  VeilAfter v;
  const RectCmd* r = next ? std::get_if<RectCmd>(next) : nullptr;
  // Only what drawRect would draw with veil().
  if (!software_ || !r || r->outline) return v;
  v.alpha = alpha8(r->alpha);
  if (v.alpha == 0 || v.alpha == 255) return v;
  v.on = true;
  v.rect = rectOf(m, *r);
  v.rgb = rgbOf(r->color);
  return v;
}

void SdlFrameRenderer::drawRect(const Mapping& m, const RectCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  SDL_Rect rc = rectOf(m, c);
  // Opaque ones too where the pixels are at hand: SDL fills past the caches,
  // and what is drawn over the fill next reads it back from memory.
  if (software_ && !c.outline && (a < 255 || pixelsDirectly())) {
    veil(rc, rgbOf(c.color), a);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  // Fully opaque needs no blend, which SDL's software fill does pixel by pixel.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (c.outline) {
    SDL_RenderDrawRect(renderer_, &rc);
  } else {
    SDL_RenderFillRect(renderer_, &rc);
  }
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlFrameRenderer::drawCircle(const Mapping& m, const CircleCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.radius <= 0) return;
  const double cx = m.x(c.x), cy = m.y(c.y);
  const double rx = c.radius * std::abs(m.sx), ry = c.radius * std::abs(m.sy);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Puts blending back on whichever return is taken below.
  struct Restore {
    SDL_Renderer* r;
    bool on;
    ~Restore() {
      if (on) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
  } restore{renderer_, a == 255};
  if (c.outline) {
    Rim& rim = rimOf(cx, cy, rx, ry);
    if (SDL_Surface* surface = software_ && ownRings_ ? pixelsDirectly() : nullptr)
      if (blendRim(surface, rim, c.color, a)) return;
    SDL_RenderDrawLinesF(renderer_, rim.points.data(), static_cast<int>(rim.points.size()));
    return;
  }
  // One span per pixel row, tested at the row's centre: exact at small sizes
  // (the software triangle fill loses a pixel here and there) and no pixel is
  // blended twice.
  std::vector<SDL_Rect> rows;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  rows.reserve(static_cast<std::size_t>(std::max(0, y1 - y0)));
  // With centre 10 and both radii 2, the rows 8 to 11 have d of -0.75, -0.25, 0.25 and 0.75 and
  // come out 2, 4, 4 and 2 pixels wide.
  for (int y = y0; y < y1; ++y) {
    double d = (y + 0.5 - cy) / ry;
    if (d <= -1 || d >= 1) continue;
    double hw = rx * std::sqrt(1 - d * d);
    int l = roundi(cx - hw), r = roundi(cx + hw);
    if (r > l) rows.push_back(SDL_Rect{l, y, r - l, 1});
  }
  if (rows.empty()) return;
  if (SDL_Surface* surface = software_ && a < 255 ? pixelsDirectly() : nullptr) {
    blendFill(surface, rows, c.color, a);
    return;
  }
  SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
}

// Keeps the last few rings made, found again by exact centre and radii. A new one pushes out the
// oldest, which shifts the list, so the reference holds just until the next call.
SdlFrameRenderer::Rim& SdlFrameRenderer::rimOf(double cx, double cy, double rx, double ry) {
  for (Rim& r : rims_)
    if (r.cx == cx && r.cy == cy && r.rx == rx && r.ry == ry) return r;
  constexpr std::size_t kRims = 8;
  if (rims_.size() == kRims) rims_.erase(rims_.begin());
  Rim& rim = rims_.emplace_back();
  rim.cx = cx;
  rim.cy = cy;
  rim.rx = rx;
  rim.ry = ry;
  // Sides of about 3 pixels, within limits: a radius of 30 gives 63 sides, 5 gives the minimum of
  // 16 and 200 the maximum of 256. The extra last point closes the ring.
  const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * std::max(rx, ry) / 3.0)), 16, 256);
  rim.points.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    double t = 2 * std::numbers::pi * i / n;
    rim.points[static_cast<std::size_t>(i)] =
        SDL_FPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))};
  }
  return rim;
}

// False leaves the ring to SDL. The touched pixels were counted under one clip, so another clip
// starts the counting over.
bool SdlFrameRenderer::blendRim(SDL_Surface* surface, Rim& rim, Color colour, Uint8 alpha) {
  if (!SDL_RectEquals(&rim.clip, &clip_)) {
    rim.clip = clip_;
    rim.drawnHere = 0;
    rim.counted = false;
  }
  if (!rim.counted) {
    // A ring drawn once, as the pointer's ring moving on, is left to SDL.
    if (++rim.drawnHere < 2) return false;
    countRim(rim);
  }
  if (!rim.ours) return false;
  // SDL queues its drawing; what was asked for before the ring has to reach the pixels first, or
  // it would land on top.
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface) != 0) return true;
  if (alpha == 255) {
    const std::uint32_t p = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255);
    for (const Rim::Touch& t : rim.touched) *pixelAt(surface, t.x, t.y) = p;
  } else {
    // A pixel that several sides touch is blended as many times, as SDL's lines do. Touched twice
    // at half opacity it ends about three quarters covered. An opaque ring needs one write.
    const pixels::Fill fill = pixels::fillOf(colour.r, colour.g, colour.b, alpha, surface->format->Amask != 0);
    for (const Rim::Touch& t : rim.touched)
      for (int k = 0; k < t.times; ++k) pixels::blendFill(pixelAt(surface, t.x, t.y), 1, fill);
  }
  SDL_UnlockSurface(surface);
  return true;
}

void SdlFrameRenderer::countRim(Rim& rim) const {
  // Set before anything can fail, so a failed count is not tried again each time the ring is
  // drawn; ours then stays false and SDL keeps the ring.
  rim.counted = true;
  rim.ours = false;
  rim.touched.clear();
  float x0 = rim.points.front().x, x1 = x0, y0 = rim.points.front().y, y1 = y0;
  for (const SDL_FPoint& p : rim.points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The lines drawn again on a small picture of their own, moved by whole
  // pixels towards its corner: SDL's lines and their cut come out the same
  // moved so, where no point lies below 0 (nor goes past the target's edge).
  const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
  const int right = static_cast<int>(std::ceil(x1)) + 3, bottom = static_cast<int>(std::ceil(y1)) + 3;
  if (left < 0 || top < 0 || right > width_ || bottom > height_) return;
  SDL_Surface* counts = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* counter = counts ? SDL_CreateSoftwareRenderer(counts) : nullptr;
  if (counter) {
    std::vector<SDL_FPoint> moved = rim.points;
    for (SDL_FPoint& p : moved) {
      p.x -= static_cast<float>(left);
      p.y -= static_cast<float>(top);
    }
    // The clip is moved along with the points, so the ring is cut at the same pixels as on the
    // target.
    const SDL_Rect cut{rim.clip.x - left, rim.clip.y - top, rim.clip.w, rim.clip.h};
    const SDL_Rect whole{0, 0, counts->w, counts->h};
    SDL_Rect seen{};
    // Each touch adds one to a channel.
    SDL_SetRenderDrawColor(counter, 0, 0, 0, 0);
    SDL_RenderClear(counter);
    if (SDL_IntersectRect(&cut, &whole, &seen)) {
      SDL_RenderSetClipRect(counter, &seen);
      SDL_SetRenderDrawBlendMode(counter, SDL_BLENDMODE_ADD);
      // Additive drawing of 1 on a cleared picture makes the low byte the number of touches, up to
      // 255.
      SDL_SetRenderDrawColor(counter, 1, 1, 1, 255);
      SDL_RenderDrawLinesF(counter, moved.data(), static_cast<int>(moved.size()));
      SDL_RenderFlush(counter);
    }
    if (SDL_LockSurface(counts) == 0) {
      for (int y = 0; y < counts->h; ++y) {
        const std::uint32_t* row = pixelAt(counts, 0, y);
        for (int x = 0; x < counts->w; ++x)
          if (const int times = static_cast<int>(row[x] & 0xFFu); times > 0)
            rim.touched.push_back(Rim::Touch{x + left, y + top, times});
      }
      SDL_UnlockSurface(counts);
      // Also right with no touched pixels: a ring wholly outside the clip then costs nothing to
      // draw.
      rim.ours = true;
    }
    SDL_DestroyRenderer(counter);
  }
  if (counts) SDL_FreeSurface(counts);
}

// Fills out with the lines that have something to show and returns false when there are none. The
// entries point at cached textures, so they must be used before the caches are trimmed.
bool SdlFrameRenderer::layoutText(const Mapping& m, const TextCmd& c, std::vector<TextLine>& out) {
  out.clear();
  if (!ttfReady_ || !c.font.valid() || c.font.index() >= fonts_.count() || c.scale <= 0) return false;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.text.empty()) return false;
  const FontDef& def = fonts_.get(c.font);
  // Rasterised at the size it is shown; a layer stretched across more than
  // down widens the glyphs rather than blurring them.
  const double shown = def.pointSize * c.scale * std::abs(m.sy);
  // Point size 12 at scale 2 in a layer with sy 1.5 is shown at 36; with an output scale of 2 it
  // is rasterised at 72, and toArea of 0.5 brings it back.
  const int size = std::min(kMaxPointSize, roundi(shown * outputScale_));
  if (size < 1) return false;
  TTF_Font* f = font(c.font, size);
  if (!f) return false;
  const double toArea = shown / size;  // drawing-area pixels per texture pixel, down
  const double stretch = std::abs(m.sx) / std::abs(m.sy);
  const double lineStep = TTF_FontLineSkip(f) * toArea;

  std::vector<std::string> lines = splitLines(c.text);
  // The block's height counts empty lines too, so middle and bottom alignment agree with the steps
  // taken in the loop.
  const double blockH = lineStep * static_cast<double>(lines.size());
  double y = m.y(c.y);
  if (c.valign == VAlign::Middle) y -= blockH / 2;
  if (c.valign == VAlign::Bottom) y -= blockH;
  const double x = m.x(c.x);
  for (const std::string& line : lines) {
    if (!line.empty()) {
      if (const TextTexture* t = textTexture(c.font, size, f, line)) {
        double w = t->w * toArea * stretch, h = t->h * toArea;
        double left = x;
        if (c.halign == HAlign::Center) left -= w / 2;
        if (c.halign == HAlign::Right) left -= w;
        out.push_back(TextLine{t, SDL_FRect{static_cast<float>(std::round(left)), static_cast<float>(std::round(y)),
                                            static_cast<float>(w), static_cast<float>(h)}});
      }
    }
    // Taken for empty lines and for those without a texture as well, which keeps the lines below
    // in place.
    y += lineStep;
  }
  return !out.empty();
}

void SdlFrameRenderer::drawText(const Mapping& m, const TextCmd& c) {
  if (!layoutText(m, c, lines_)) return;
  const Uint8 a = alpha8(c.alpha);
  // copyText gets the first try at a line; where it declines, SDL copies the texture with colour
  // and opacity as modulation.
  for (const TextLine& line : lines_)
    if (!copyText(*line.t, c.color, a, line.to)) {
      SDL_SetTextureColorMod(line.t->texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(line.t->texture, a);
      SDL_RenderCopyF(renderer_, line.t->texture, nullptr, &line.to);
    }
}

// Gives an empty image when there is no owned surface or the reading fails. The requested format
// matches Image's pixels, 4 bytes each in rows without padding.
Image SdlFrameRenderer::readPixels() {
  if (!target_) return {};
  Image img(width_, height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width_ * 4) != 0)
    return {};
  return img;
}

}  // namespace sdl

std::unique_ptr<FrameRenderer> makeSoftwareRenderer(const Sprites& sprites, const Fonts& fonts, int width,
                                                    int height) {
  return makeSoftwareRenderer(sprites, fonts, width, height, SoftwareDrawing{});
}

std::unique_ptr<FrameRenderer> makeSoftwareRenderer(const Sprites& sprites, const Fonts& fonts, int width, int height,
                                                    const SoftwareDrawing& how) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("software renderer needs a positive size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, width, height, 32, how.opaqueTarget ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // The message is copied before the surface is freed, as later SDL calls may overwrite it.
    // Nothing owns the surface yet, so it is freed by hand.
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface);
    throw std::runtime_error("cannot make a software renderer: " + why);
  }
  // From here on the drawing owns surface and renderer, and its destructor frees both.
  auto drawing = std::make_unique<sdl::SdlFrameRenderer>(renderer, sprites, fonts, width, height, surface);
  drawing->setOwnText(how.ownText);
  drawing->setOwnRings(how.ownRings);
  drawing->setInParts(how.inParts);
  return drawing;
}

}  // namespace eng
