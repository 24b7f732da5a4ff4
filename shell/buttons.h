#pragma once
// The buttons of the selection, pause and credits screens and the link
// buttons: each reacts to the left mouse button over its own picture. Until
// the art has a picture for one, it stands as a labelled rectangle of the
// size it would have, and the pointer test uses that rectangle.
#include <string_view>

#include "platform/engine.h"

namespace duel {

// Is the pointer over the instance's picture, or, with no picture, over a
// w by h rectangle centred on it (pictures have centred origins).
bool pointerOverPicture(const eng::Engine& engine, const eng::Instance& inst, double w, double h);

// A screen room of w by h whose view shows all of it.
void sizeScreen(eng::RoomDef& room, int w, int h);

// The click every screen button plays: priority 1, whatever the volume switch.
void playClick(eng::Engine& engine);

class ScreenButton : public eng::Instance {
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;

  bool pointerOver() const;

 protected:
  enum class Trigger { Press, Release, Held };
  virtual std::string_view spriteName() const = 0;
  virtual std::string_view label() const = 0;
  virtual Trigger trigger() const = 0;
  // The size of the stand-in rectangle, in room pixels.
  virtual double standInWidth() const { return 100; }
  virtual double standInHeight() const { return 32; }
  // Whether a press plays the click (the link buttons are silent).
  virtual bool clicks() const { return true; }
  virtual void act() = 0;
};

}  // namespace duel
