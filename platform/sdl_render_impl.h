#pragma once
// The SDL_Renderer drawing of a DisplayList, shared by the off-screen software
// renderer and the window. Only platform/ includes this (it pulls in SDL).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render.h"

namespace eng::sdl {

class SdlFrameRenderer : public FrameRenderer {
 public:
  // Draws through `renderer`, whose drawing area is width x height (the
  // 1280 x 720 window area is scaled to it). With `ownedTarget` set the
  // renderer draws into that surface and both are destroyed with this object;
  // otherwise the caller keeps the renderer and must outlive this object.
  SdlFrameRenderer(SDL_Renderer* renderer, const Sprites& sprites, const Fonts& fonts, int width, int height,
                   SDL_Surface* ownedTarget);
  ~SdlFrameRenderer() override;
  SdlFrameRenderer(const SdlFrameRenderer&) = delete;
  SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

  void render(const DisplayList& list) override;
  Image readPixels() override;
  int width() const override { return width_; }
  int height() const override { return height_; }

  // Device pixels per drawing-area pixel, so text is rasterised at the size it
  // is finally shown (a window scaled up stays sharp).
  void setOutputScale(double scale) { outputScale_ = scale > 0 ? scale : 1.0; }
  // Forgets every texture (after the device lost them).
  void dropTextures();

 private:
  struct Mapping {
    double ox = 0, oy = 0;  // drawing-area position of layer point (0, 0)
    double sx = 1, sy = 1;  // drawing-area pixels per layer unit
    double x(double px) const { return ox + px * sx; }
    double y(double py) const { return oy + py * sy; }
  };
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  struct FontEntry {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };

  void drawLayer(const DisplayLayer& layer);
  void drawSprite(const Mapping& m, const SpriteCmd& c);
  void drawRect(const Mapping& m, const RectCmd& c);
  void drawCircle(const Mapping& m, const CircleCmd& c);
  void drawText(const Mapping& m, const TextCmd& c);
  SDL_Texture* spriteTexture(SpriteId id, int image);
  TTF_Font* font(FontId id, int size);
  const TextTexture* textTexture(FontId id, int size, TTF_Font* f, const std::string& line);
  void trimCaches();

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  const Sprites& sprites_;
  const Fonts& fonts_;
  int width_, height_;
  double outputScale_ = 1.0;
  bool ttfReady_ = false;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint64_t, SpriteTexture> spriteTextures_;
  std::unordered_map<std::uint64_t, FontEntry> fontCache_;
  std::unordered_map<std::string, TextTexture> textCache_;
  std::unordered_set<std::string> badFonts_;
};

}  // namespace eng::sdl
