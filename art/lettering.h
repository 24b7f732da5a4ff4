#pragma once
// Capital letters and digits drawn as thick strokes, for the words painted
// into the game's own pictures (buttons, banners, keys). One geometric style
// everywhere; no font file needed.
#include <string_view>

#include "art/canvas.h"

namespace art {

// Width of `text` in pixels at letter height `height` (spaces included).
double letteringWidth(std::string_view text, double height);
// Draws `text` centred on (cx, cy) in canvas coordinates, letters `height`
// tall, strokes `weight` px wide.
void drawLettering(Canvas& c, std::string_view text, double cx, double cy, double height, double weight,
                   const Paint& paint);
// The same with a dark outline under the letters, for words on pictures.
void drawLetteringOutlined(Canvas& c, std::string_view text, double cx, double cy, double height, double weight,
                           const Paint& paint, Argb outline, double outlineWidth);

}  // namespace art
