#pragma once
// What a frame shows, as a list of drawing commands per layer. The game draws
// through Draw only; the backends turn the list into pixels.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct SpriteCmd {
  SpriteId sprite;
  int image = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counter-clockwise on screen
  Color tint = kWhite;
  double alpha = 1;
  bool operator==(const SpriteCmd&) const = default;
};

struct RectCmd {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color;
  double alpha = 1;
  bool outline = false;
  bool operator==(const RectCmd&) const = default;
};

struct CircleCmd {
  double x = 0, y = 0, radius = 0;
  Color color;
  double alpha = 1;
  bool outline = false;
  bool operator==(const CircleCmd&) const = default;
};

struct TextCmd {
  FontId font;
  std::string text;  // '\n' starts a new line
  double x = 0, y = 0;
  Color color = kWhite;
  double alpha = 1;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double scale = 1;
  bool operator==(const TextCmd&) const = default;
};

using DrawCmd = std::variant<SpriteCmd, RectCmd, CircleCmd, TextCmd>;

// Commands in a layer's own coordinates; `source` of them is shown in `dest`
// of the 1280 by 720 window area.
struct DisplayLayer {
  RectF source;
  RectF dest;
  std::vector<DrawCmd> cmds;
  // Same commands shown in the same place (so the same pixels).
  bool operator==(const DisplayLayer& other) const;
};

inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 720;

struct DisplayList {
  Color clear = kBlack;
  DisplayLayer room;    // the room through the view
  DisplayLayer gui;     // the over-screen layer
  DisplayLayer screen;  // window coordinates, above everything (the advertisement card)
  void reset();
  bool operator==(const DisplayList&) const = default;
};

class Draw {
 public:
  explicit Draw(DisplayLayer* layer = nullptr) : layer_(layer) {}
  void setLayer(DisplayLayer* layer) { layer_ = layer; }
  DisplayLayer* layer() const { return layer_; }

  void sprite(SpriteId sprite, double image, double x, double y, double xscale = 1, double yscale = 1,
              double angle = 0, Color tint = kWhite, double alpha = 1);
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha = 1, bool outline = false);
  void circle(double x, double y, double radius, Color color, double alpha = 1, bool outline = false);
  void text(FontId font, double x, double y, std::string_view text, Color color = kWhite, double alpha = 1,
            HAlign halign = HAlign::Left, VAlign valign = VAlign::Top, double scale = 1);

 private:
  DisplayLayer* layer_;
};

}  // namespace eng
