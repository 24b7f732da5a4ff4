#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/sdl_render_impl.h"

namespace eng {

namespace sdl {

namespace {

// Text textures and open font sizes kept between frames; beyond these the
// least recently drawn go (an animated text scale must not grow them forever).
constexpr std::size_t kMaxTextTextures = 512;
constexpr std::size_t kMaxFonts = 24;
constexpr int kMaxPointSize = 512;

Uint8 alpha8(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

int roundi(double v) { return static_cast<int>(std::lround(v)); }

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

// Past `limit` entries, removes the least recently used (never those used
// this frame) down to three quarters of it; `release` frees one entry.
template <class Map, class Release>
void trimLru(Map& map, std::size_t limit, std::uint64_t frame, Release release) {
  if (map.size() <= limit) return;
  std::vector<std::pair<std::uint64_t, typename Map::key_type>> order;
  order.reserve(map.size());
  for (const auto& [key, entry] : map)
    if (entry.lastUsed < frame) order.emplace_back(entry.lastUsed, key);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t keep = limit * 3 / 4;
  for (const auto& [used, key] : order) {
    if (map.size() <= keep) break;
    auto it = map.find(key);
    release(it->second);
    map.erase(it);
  }
}

}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, const Sprites& sprites, const Fonts& fonts, int width,
                                   int height, SDL_Surface* ownedTarget)
    : renderer_(renderer), target_(ownedTarget), sprites_(sprites), fonts_(fonts), width_(width), height_(height) {
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    std::fprintf(stderr, "duel: text disabled: %s\n", TTF_GetError());
  }
}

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

void SdlFrameRenderer::dropTextures() {
  for (auto& [key, t] : spriteTextures_) SDL_DestroyTexture(t.texture);
  spriteTextures_.clear();
  for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
  textCache_.clear();
}

void SdlFrameRenderer::render(const DisplayList& list) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawLayer(list.room);
  drawLayer(list.gui);
  drawLayer(list.screen);
  SDL_RenderSetClipRect(renderer_, nullptr);
  trimCaches();
}

void SdlFrameRenderer::drawLayer(const DisplayLayer& layer) {
  if (layer.cmds.empty() || layer.source.width() <= 0 || layer.source.height() <= 0) return;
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
  if (r <= l || b <= t) return;
  SDL_Rect clip{l, t, r - l, b - t};
  SDL_RenderSetClipRect(renderer_, &clip);

  for (const DrawCmd& cmd : layer.cmds) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, SpriteCmd>) {
            drawSprite(m, c);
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
}

SDL_Texture* SdlFrameRenderer::spriteTexture(SpriteId id, int image) {
  std::uint64_t key = (static_cast<std::uint64_t>(id.index()) << 32) | static_cast<std::uint32_t>(image);
  auto it = spriteTextures_.find(key);
  if (it != spriteTextures_.end()) return it->second.texture;
  const Image& img = sprites_.image(id, image);
  SDL_Texture* tex = nullptr;
  if (img.width > 0 && img.height > 0) {
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (tex) {
      SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
  }
  // A failed image is remembered too, so it is not retried every frame.
  spriteTextures_.emplace(key, SpriteTexture{tex});
  return tex;
}

void SdlFrameRenderer::drawSprite(const Mapping& m, const SpriteCmd& c) {
  if (!c.sprite.valid() || c.sprite.index() >= sprites_.count()) return;
  const SpriteDef& def = sprites_.get(c.sprite);
  if (def.width <= 0 || def.height <= 0 || c.xscale == 0 || c.yscale == 0) return;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  const int count = std::max(1, def.imageCount);
  SDL_Texture* tex = spriteTexture(c.sprite, ((c.image % count) + count) % count);
  if (!tex) return;

  const double px = m.x(c.x), py = m.y(c.y);
  const bool flipX = (c.xscale < 0) != (m.sx < 0);
  const bool flipY = (c.yscale < 0) != (m.sy < 0);
  const double ax = std::abs(c.xscale * m.sx), ay = std::abs(c.yscale * m.sy);
  // The image's box relative to the origin, mirrored about the origin.
  const double left = flipX ? -(def.width - def.originX) * ax : -def.originX * ax;
  const double top = flipY ? -(def.height - def.originY) * ay : -def.originY * ay;
  const double w = def.width * ax, h = def.height * ay;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  const double angle = std::fmod(c.angle, 360.0);

  if (angle == 0) {
    // Whole pixels, so tiles and neighbouring sprites meet without seams.
    int x0 = roundi(px + left), x1 = roundi(px + left + w);
    int y0 = roundi(py + top), y1 = roundi(py + top + h);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (flip == 0) {
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }

  if (std::abs(std::abs(m.sx) - std::abs(m.sy)) <= 1e-9 * std::abs(m.sx)) {
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_FRect dst{static_cast<float>(px + left), static_cast<float>(py + top), static_cast<float>(w),
                  static_cast<float>(h)};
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
  const double us[2] = {-def.originX * c.xscale, (def.width - def.originX) * c.xscale};
  const double vs[2] = {-def.originY * c.yscale, (def.height - def.originY) * c.yscale};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    int ix = (i == 1 || i == 2) ? 1 : 0;
    int iy = (i >= 2) ? 1 : 0;
    double u = us[ix], vv = vs[iy];
    double rx = u * cs + vv * sn;
    double ry = -u * sn + vv * cs;
    v[i].position = SDL_FPoint{static_cast<float>(px + rx * m.sx), static_cast<float>(py + ry * m.sy)};
    v[i].color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, a};
    v[i].tex_coord = SDL_FPoint{static_cast<float>(ix), static_cast<float>(iy)};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

void SdlFrameRenderer::drawRect(const Mapping& m, const RectCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0) return;
  double xa = m.x(c.x1), xb = m.x(c.x2), ya = m.y(c.y1), yb = m.y(c.y2);
  int l = roundi(std::min(xa, xb)), r = roundi(std::max(xa, xb));
  int t = roundi(std::min(ya, yb)), b = roundi(std::max(ya, yb));
  // A rectangle with both corners on one line still shows as that line.
  r = std::max(r, l + 1);
  b = std::max(b, t + 1);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  SDL_Rect rc{l, t, r - l, b - t};
  if (c.outline) {
    SDL_RenderDrawRect(renderer_, &rc);
  } else {
    SDL_RenderFillRect(renderer_, &rc);
  }
}

void SdlFrameRenderer::drawCircle(const Mapping& m, const CircleCmd& c) {
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.radius <= 0) return;
  const double cx = m.x(c.x), cy = m.y(c.y);
  const double rx = c.radius * std::abs(m.sx), ry = c.radius * std::abs(m.sy);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
  if (c.outline) {
    const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * std::max(rx, ry) / 3.0)), 16, 256);
    std::vector<SDL_FPoint> rim(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
      double t = 2 * std::numbers::pi * i / n;
      rim[static_cast<std::size_t>(i)] =
          SDL_FPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))};
    }
    SDL_RenderDrawLinesF(renderer_, rim.data(), n + 1);
    return;
  }
  // One span per pixel row, tested at the row's centre: exact at small sizes
  // (the software triangle fill loses a pixel here and there) and no pixel is
  // blended twice.
  std::vector<SDL_Rect> rows;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  rows.reserve(static_cast<std::size_t>(std::max(0, y1 - y0)));
  for (int y = y0; y < y1; ++y) {
    double d = (y + 0.5 - cy) / ry;
    if (d <= -1 || d >= 1) continue;
    double hw = rx * std::sqrt(1 - d * d);
    int l = roundi(cx - hw), r = roundi(cx + hw);
    if (r > l) rows.push_back(SDL_Rect{l, y, r - l, 1});
  }
  if (!rows.empty()) SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
}

TTF_Font* SdlFrameRenderer::font(FontId id, int size) {
  std::uint64_t key = (static_cast<std::uint64_t>(id.index()) << 32) | static_cast<std::uint32_t>(size);
  auto it = fontCache_.find(key);
  if (it != fontCache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  const FontDef& def = fonts_.get(id);
  if (badFonts_.count(def.path)) return nullptr;
  TTF_Font* f = TTF_OpenFont(def.path.c_str(), size);
  if (!f) {
    std::fprintf(stderr, "duel: cannot open font %s: %s\n", def.path.c_str(), TTF_GetError());
    badFonts_.insert(def.path);
    return nullptr;
  }
  fontCache_.emplace(key, FontEntry{f, frame_});
  return f;
}

const SdlFrameRenderer::TextTexture* SdlFrameRenderer::textTexture(FontId id, int size, TTF_Font* f,
                                                                   const std::string& line) {
  std::string key = std::to_string(id.index()) + '/' + std::to_string(size) + '/' + line;
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // Drawn white and tinted at copy time, so one texture serves every colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  TextTexture entry{tex, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return &textCache_.emplace(std::move(key), entry).first->second;
}

void SdlFrameRenderer::drawText(const Mapping& m, const TextCmd& c) {
  if (!ttfReady_ || !c.font.valid() || c.font.index() >= fonts_.count() || c.scale <= 0) return;
  const Uint8 a = alpha8(c.alpha);
  if (a == 0 || c.text.empty()) return;
  const FontDef& def = fonts_.get(c.font);
  // Rasterised at the size it is shown; a layer stretched across more than
  // down widens the glyphs rather than blurring them.
  const double shown = def.pointSize * c.scale * std::abs(m.sy);
  const int size = std::min(kMaxPointSize, roundi(shown * outputScale_));
  if (size < 1) return;
  TTF_Font* f = font(c.font, size);
  if (!f) return;
  const double toArea = shown / size;  // drawing-area pixels per texture pixel, down
  const double stretch = std::abs(m.sx) / std::abs(m.sy);
  const double lineStep = TTF_FontLineSkip(f) * toArea;

  std::vector<std::string> lines = splitLines(c.text);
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
        SDL_SetTextureColorMod(t->texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(t->texture, a);
        SDL_FRect dst{static_cast<float>(std::round(left)), static_cast<float>(std::round(y)),
                      static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
      }
    }
    y += lineStep;
  }
}

void SdlFrameRenderer::trimCaches() {
  trimLru(textCache_, kMaxTextTextures, frame_, [](TextTexture& t) { SDL_DestroyTexture(t.texture); });
  trimLru(fontCache_, kMaxFonts, frame_, [](FontEntry& e) { TTF_CloseFont(e.font); });
}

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
  if (width <= 0 || height <= 0) throw std::invalid_argument("software renderer needs a positive size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface);
    throw std::runtime_error("cannot make a software renderer: " + why);
  }
  return std::make_unique<sdl::SdlFrameRenderer>(renderer, sprites, fonts, width, height, surface);
}

}  // namespace eng
