#pragma once
// The SDL_Renderer drawing of a DisplayList, shared by the off-screen software
// renderer and the window. Only platform/ includes this (it pulls in SDL).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render.h"
#include "platform/sdl_render_pixels.h"

namespace eng::sdl {

// An opacity 0..1 as SDL's 0..255.
inline Uint8 alpha8(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

inline int roundi(double v) { return static_cast<int>(std::lround(v)); }

// Pixel (x, y) of a locked 32-bit surface.
inline std::uint32_t* pixelAt(SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch) +
         x;
}

// Scaled copies made ahead are kept to this many pixels (the window area
// twice over); larger ones are scaled as they are drawn.
inline constexpr long long kMaxScaledPixels = 2LL * kWindowWidth * kWindowHeight;
// The grid the pixels drawn again are gathered on.
inline constexpr int kTile = 16;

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
  // With this set, a sprite image's pixels are given back to the sprite store
  // once they are in a texture, so they are not held twice.
  void setReleaseUploadedImages(bool release) { releaseUploaded_ = release; }
  // Sprite textures past this many bytes go, least recently drawn first.
  void setSpriteTextureBudget(std::size_t bytes) { spriteBudget_ = bytes; }
  // Off: every line of text goes through SDL's own copy.
  void setOwnText(bool on) { ownText_ = on; }
  // Off: SDL draws every ring.
  void setOwnRings(bool on) { ownRings_ = on; }
  // Off: every frame is drawn whole in one go.
  void setInParts(bool on) { inParts_ = on; }
  std::size_t spriteTextureBytes() const { return spriteBytes_; }
  // Where the last render changed the target's pixels; outside them the
  // target holds what it held before (the whole target after a full drawing).
  const std::vector<SDL_Rect>& changed() const { return changed_; }
  // Whether the last render drew only where the picture changed.
  bool drewPart() const { return drewPart_; }
  double drawnShare() const override;
  // The next render draws everything (the target's pixels were lost).
  void forgetShown() { held_ = Held{}; }
  std::size_t spriteTextureCount() const { return spriteTextures_.size(); }

 private:
  struct Mapping {
    double ox = 0, oy = 0;  // drawing-area position of layer point (0, 0)
    double sx = 1, sy = 1;  // drawing-area pixels per layer unit
    double x(double px) const { return ox + px * sx; }
    double y(double py) const { return oy + py * sy; }
  };
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel fully covers what is under it
    bool uniform = false;  // every pixel the same: drawn as a filled rectangle
    std::uint32_t colour = 0;  // that pixel
    int w = 0, h = 0;
    // Where the picture has any ink, in bands of rows (software drawing
    // copies only these; a picture with none is not drawn at all).
    std::vector<SDL_Rect> inked;
    // With the pixels kept, the bands are one row each: row y's are
    // inked[bandRows[y]] to inked[bandRows[y + 1]], found without a search.
    std::vector<std::uint32_t> bandRows;
    // The picture as pixels, for drawing straight into the target (opaque
    // ones scaled by stretchOpaque, see-through ones blended over it);
    // such an entry may have no texture.
    std::vector<std::uint32_t> pixels;
    // A large opaque picture whose rows are long runs of one colour (a
    // stage), as those runs: stretched from them, a row reads a small share
    // of its texels. Row y's runs are from runRows[y] to runRows[y + 1], run
    // i starting at texel runFrom[i] in colour runColour[i]. Empty otherwise.
    std::vector<std::uint32_t> runRows;
    std::vector<int> runFrom;
    std::vector<std::uint32_t> runColour;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    // The line's pixels, for software drawing to scale itself.
    std::vector<std::uint32_t> pixels;
  };
  struct FontEntry {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };

  // The layer's mapping to the drawing area, and the part it shows in.
  Mapping mappingOf(const DisplayLayer& layer, SDL_Rect& clip) const;
  // The pixels of the target the layer's first picture covers opaquely, so
  // that what was there before does not matter there (empty if none).
  SDL_Rect hiddenBy(const DisplayLayer& layer);
  // Where an upright copy lands, in whole pixels; false if nowhere.
  // Where a sprite lands: its origin, mirroring, and its box relative to the origin.
  struct SpriteBox {
    double px = 0, py = 0;
    bool flipX = false, flipY = false;
    double left = 0, top = 0, w = 0, h = 0;
  };
  static SpriteBox boxOf(const Mapping& m, const SpriteCmd& c, const SpriteDef& def);
  static bool uprightBox(const Mapping& m, const SpriteCmd& c, const SpriteDef& def, SDL_Rect& dst);
  void drawSprite(const Mapping& m, const SpriteCmd& c);
  void drawRect(const Mapping& m, const RectCmd& c);
  void drawCircle(const Mapping& m, const CircleCmd& c);
  void drawText(const Mapping& m, const TextCmd& c);
  // `flip` (SDL_RendererFlip bits) asks for the picture already mirrored.
  // `w` x `h` other than the picture's own size asks for it already scaled
  // to that size (software drawing blends 1:1 copies several times faster).
  // `ink` other than white and opaque (0xAARRGGBB) is a tint and opacity
  // worked into the pixels, so the copy needs no colour or alpha change.
  // With `pixelsOnly` a see-through picture made now is kept as pixels, to be
  // blended straight into the target, and gets a texture only once another
  // caller asks for it.
  const SpriteTexture* spriteTexture(SpriteId id, int image, int flip, int w = 0, int h = 0,
                                     std::uint32_t ink = 0xFFFFFFFFu, bool pixelsOnly = false);
  // Blends a rectangle of one colour over what is drawn (software drawing).
  void veil(const SDL_Rect& dst, std::uint32_t rgb, Uint8 alpha);
  // The same straight into the target's pixels, cut to the view.
  void veilPixels(const SDL_Rect& r, const pixels::Veil& v);
  // Blends rectangles of one colour straight into `surface`, cut to the view,
  // to the very pixels SDL's own blended fill gives.
  void blendFill(SDL_Surface* surface, const std::vector<SDL_Rect>& rects, Color colour, Uint8 alpha);
  // The pixels the software renderer draws into, when they can be written
  // directly (the drawing area maps onto them one to one); else null.
  SDL_Surface* pixelsDirectly();
  bool uniformPicture(const SpriteCmd& c);
  // What a picture is like, found once from its pixels.
  struct Facts {
    bool opaque = false;
    bool uniform = false;
    bool empty = true;
    std::uint32_t colour = 0;
    SDL_Rect ink{0, 0, 0, 0};  // where its pixels are not clear
  };
  const Facts& factsOf(SpriteId id, int image);
  std::unordered_map<std::uint64_t, Facts> facts_;
  // Pictures uploaded this frame, to give back to the sprite store after it.
  std::vector<std::pair<SpriteId, int>> released_;
  // Opacities of a run of identical one-colour copies drawn as one.
  std::vector<double> stacked_;
  // The colour and opacity a picture of one colour `p` is laid over the
  // target with, drawn at `alpha` (or once for the copies whose opacities
  // are `stacked`).
  struct OneColour {
    std::uint32_t rgb = 0;
    Uint8 a = 0;
  };
  static OneColour oneColour(const SpriteCmd& c, std::uint32_t p, Uint8 alpha, const std::vector<double>& stacked);
  void drawUprightSoftware(const SpriteCmd& c, const SpriteDef& def, int image, int flip, const SDL_Rect& dst,
                           Uint8 alpha);
  void copyCut(SDL_Texture* tex, int texW, int texH, const SDL_Rect& dst);
  // An opaque picture's pixels, kept by this renderer (null if it has none).
  const SpriteTexture* opaquePixels(SpriteId id, int image);
  // Keeps a large opaque picture's rows as runs too where they are long ones.
  static void findRuns(SpriteTexture& st);
  // The same pixels under a veil of one colour, as veil() would leave them.
  const SpriteTexture* veiledPixels(SpriteId id, int image, const SpriteTexture& pic, std::uint32_t rgb, Uint8 alpha);
  // A translucent rectangle drawn right after a picture and over exactly
  // its pixels (a screen's backdrop dimmed): the picture's software drawing
  // may work it into its own pixels and take it.
  struct VeilAfter {
    bool on = false;
    bool taken = false;
    SDL_Rect rect{};
    std::uint32_t rgb = 0;
    Uint8 alpha = 0;
  };
  VeilAfter veilAfter_;
  VeilAfter veilAfterOf(const Mapping& m, const DrawCmd* next) const;
  // The pixels a rectangle covers.
  static SDL_Rect rectOf(const Mapping& m, const RectCmd& c);
  // Scales an opaque picture onto `dst` straight into `surface`, each pixel
  // showing the texel under its centre, cut to the view.
  void stretchOpaque(SDL_Surface* surface, const SpriteTexture& pic, int flip, const SDL_Rect& dst);
  // Texel row ty of an unmirrored picture kept as runs, stretched over len
  // pixels, onto the n of them from pixel `from` on (the columns planned).
  void stretchRuns(std::uint32_t* row, const SpriteTexture& pic, int ty, int len, int from, int n);
  // Blends a see-through picture's pixels onto `dst` straight into
  // `surface`, scaled and mirrored as they go, each pixel showing the texel
  // under its centre, cut to the view: the very pixels of a copy scaled ahead.
  void blendScaled(SDL_Surface* surface, const SpriteTexture& pic, int flip, const SDL_Rect& dst);
  // The points of the last rings drawn: the touch stick's rim stays put
  // frame after frame.
  struct Rim {
    double cx = 0, cy = 0, rx = 0, ry = 0;
    std::vector<SDL_FPoint> points;
    // The pixels SDL's lines through the points touch within `clip`, and how
    // often each: counted once the rim is drawn there a second time, so that
    // it is blended straight in from then on.
    struct Touch {
      int x, y, times;
    };
    SDL_Rect clip{};
    int drawnHere = 0;
    bool counted = false;
    bool ours = false;  // counted, and lying wholly within the target
    std::vector<Touch> touched;
  };
  std::vector<Rim> rims_;
  Rim& rimOf(double cx, double cy, double rx, double ry);
  // Blends the rim's pixels as SDL's lines through its points would; false
  // where SDL must draw it.
  bool blendRim(SDL_Surface* surface, Rim& rim, Color colour, Uint8 alpha);
  void countRim(Rim& rim) const;
  pixels::StretchPlan stretch_;  // scratch: the texel column of each pixel
  std::vector<std::uint32_t> magnified_;  // scratch: one texel row as shown
  std::vector<std::uint32_t> unveiled_;   // scratch: a stage row before its veil
  std::vector<std::pair<int, int>> spans_;  // scratch: the pixels of each band of ink
  // Copies a scaled line of text onto `to` (where SDL_RenderCopyF would put
  // it) straight into the target, to the very pixels SDL's copy gives; false
  // where SDL must copy it.
  bool copyText(const TextTexture& t, Color tint, Uint8 alpha, const SDL_FRect& to);
  TTF_Font* font(FontId id, int size);
  const TextTexture* textTexture(FontId id, int size, TTF_Font* f, const std::string& line);
  void trimSpriteTextures();
  void trimCaches();

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  const Sprites& sprites_;
  const Fonts& fonts_;
  int width_, height_;
  double outputScale_ = 1.0;
  bool ttfReady_ = false;
  bool releaseUploaded_ = false;
  // SDL's software renderer makes a temporary picture for every mirrored copy
  // and for every scaled copy that reaches past the target's edge; so there
  // mirrored pictures get their own textures and copies are cut to the view.
  bool software_ = false;
  bool ownText_ = true;
  bool ownRings_ = true;
  bool inParts_ = true;
  // Where the current layer shows on the target, and the part of it now
  // drawn (all of it, or one of the parts that changed).
  SDL_Rect layerClip_{};
  SDL_Rect clip_{};

  // Drawing only what changed since the frame before: each command as it
  // lands on the target, this frame's and the last one's.
  struct Placed {
    DrawCmd cmd;
    int layer = 0;
    Mapping m;
    SDL_Rect clip{};  // its layer's view on the target
    SDL_Rect box{};   // the pixels it may touch, within clip (empty: none)
    // Drawn cut to any rectangle, the very pixels of drawing it whole there.
    bool cutSafe = true;
    bool sameAs(const Placed& o) const {
      return layer == o.layer && m.ox == o.m.ox && m.oy == o.m.oy && m.sx == o.m.sx && m.sy == o.m.sy &&
             SDL_RectEquals(&clip, &o.clip) && cmd == o.cmd;
    }
  };
  std::vector<Placed> placed_, placedWas_;
  // The target as the last frame left it: its pixels and the colour cleared to.
  struct Held {
    const void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
    Color clear;
  };
  Held held_;
  std::vector<SDL_Rect> changed_;
  bool drewPart_ = false;
  std::vector<std::uint8_t> dirty_;  // a tile grid over the target
  std::vector<int> diffTrace_;       // scratch for the comparison of two frames
  std::vector<char> keptWas_, keptNow_;
  std::vector<std::size_t> runsAbove_, runsHere_;
  std::vector<SDL_Rect> wholeParts_;
  // A veil over the whole room (a screen flash) with a stage under it, in a
  // frame drawn whole: where nothing lies between them, the veil is worked
  // into the stage's rows as they are stretched, and laid after only where
  // something does.
  struct UnderVeil {
    bool on = false;
    std::size_t first = 0, last = 0;  // the room's commands that make the veil
    pixels::Veil veil{};
    std::vector<std::vector<std::pair<int, int>>> along;  // per row of tiles: the pixels veiled with the stretch
    std::vector<SDL_Rect> after;  // veiled after what lies between
  };
  UnderVeil underVeil_;
  bool findUnderVeil(const DisplayList& list);
  // The pixels a placed command may change: an upright picture's clear texels
  // leave what is under them, so only about its ink.
  SDL_Rect changesOf(const Placed& p);
  // Gathers the tiles set in `mask` into rectangles.
  void partsOf(const std::vector<std::uint8_t>& mask, std::vector<SDL_Rect>& out);
  // While set, stretchOpaque veils its rows as underVeil_ says.
  bool veilStage_ = false;
  struct TextLine {
    const TextTexture* t = nullptr;
    SDL_FRect to{};
  };
  // The lines of a text as drawn: each one's picture and where it is copied;
  // false where the text draws nothing.
  bool layoutText(const Mapping& m, const TextCmd& c, std::vector<TextLine>& out);
  std::vector<TextLine> lines_;
  // This frame's commands as they land, into placed_.
  void place(const DisplayList& list);
  void placeLayer(const DisplayLayer& layer, int index);
  void placeCmd(Placed& p);
  // The parts of the target to draw this frame, given what it holds; false
  // when it is drawn whole in one go. `kept` tells whether the rest of the
  // target still shows the last frame.
  bool changedParts(const DisplayList& list, SDL_Surface* surface, std::vector<SDL_Rect>& parts, bool& kept);
  void markDirty(const SDL_Rect& box);
  bool anyDirty(const SDL_Rect& box) const;
  // Draws the frame, cut to `part` if given (then `placed` holds each
  // layer's commands as placed, so those that miss it are passed over).
  void drawFrame(const DisplayList& list, const SDL_Rect* part);
  // `room` says the layer is the room's, which a veil may lie over.
  void drawLayer(const DisplayLayer& layer, const Placed* placed, const SDL_Rect* part, bool room);
  // Pictures without transparency are kept in the target's own layout, so a
  // scaled copy of them is a plain stretch rather than a blend pixel by pixel.
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
  std::size_t spriteBudget_;
  std::size_t spriteBytes_ = 0;
  std::uint64_t frame_ = 0;
  struct TextureKey {
    std::uint64_t shape;  // sprite, image, mirroring, size
    std::uint32_t ink;
    std::uint32_t veil = 0;  // a veil's opacity and colour worked in (0xAARRGGBB), or none
    bool operator==(const TextureKey&) const = default;
  };
  struct TextureKeyHash {
    std::size_t operator()(const TextureKey& k) const {
      return std::hash<std::uint64_t>()(k.shape ^ (static_cast<std::uint64_t>(k.ink) * 0x9E3779B97F4A7C15ULL) ^
                                        (static_cast<std::uint64_t>(k.veil) << 29));
    }
  };
  std::unordered_map<TextureKey, SpriteTexture, TextureKeyHash> spriteTextures_;
  // Small opaque tiles of one colour each, for veils of one colour.
  std::unordered_map<std::uint32_t, SDL_Texture*> tiles_;
  std::unordered_map<std::uint64_t, FontEntry> fontCache_;
  std::unordered_map<std::string, TextTexture> textCache_;
  std::unordered_set<std::string> badFonts_;
};

}  // namespace eng::sdl
