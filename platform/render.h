#pragma once
// Turning a DisplayList into pixels, and writing pictures out.
#include <memory>
#include <string>

#include "platform/draw.h"
#include "platform/resources.h"

namespace eng {

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Clears to the list's colour and draws its three layers in order (room, gui, screen).
  virtual void render(const DisplayList& list) = 0;
  // The pixels of the last render (software renderers only; empty otherwise).
  virtual Image readPixels() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The share of the target the last render drew: 1 when it drew the whole
  // frame, less when it drew again only what changed since the frame before.
  virtual double drawnShare() const { return 1.0; }
};

// A software renderer on an off-screen surface of the given size: needs no
// display, no window and no video driver.
std::unique_ptr<FrameRenderer> makeSoftwareRenderer(const Sprites& sprites, const Fonts& fonts,
                                                    int width = kWindowWidth, int height = kWindowHeight);

// How an off-screen software renderer draws, for tests that hold its own
// drawing up against SDL's.
struct SoftwareDrawing {
  // Off: every line of text goes through SDL's own copy rather than being
  // blended straight into the target's pixels.
  bool ownText = true;
  // A target without an alpha channel, as the window's own pixels are.
  bool opaqueTarget = false;
  // Off: every frame is drawn whole in one go, none of it kept or drawn in parts.
  bool inParts = true;
  // Off: SDL draws every ring, frame after frame.
  bool ownRings = true;
};
std::unique_ptr<FrameRenderer> makeSoftwareRenderer(const Sprites& sprites, const Fonts& fonts, int width, int height,
                                                    const SoftwareDrawing& how);

// Writes an image as a PNG file; false on failure.
bool writePng(const std::string& path, const Image& image);
// Writes mono 16-bit samples as a WAV file; false on failure.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace eng
