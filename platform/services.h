#pragma once
// The small platform services the game asks for: the interstitial
// advertisement stand-in, opening web addresses, the on-screen stick and the
// debug output.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/draw.h"
#include "platform/input.h"

namespace eng {

// An asynchronous report with named values, delivered to every instance.
struct AsyncReport {
  std::map<std::string, std::variant<double, std::string>> values;
  std::string text(const std::string& key) const;
  double number(const std::string& key) const;
};

// A local stand-in for an interstitial advertisement service: no network.
// load() is answered by a report of type "intersitial_load" in a later frame;
// show() puts up a full-window card for two seconds or until clicked.
class Ads {
 public:
  void init(std::string unitId);
  bool initialised() const { return initialised_; }
  void load();
  bool loaded() const { return loaded_; }
  void show();  // shows only what has been loaded
  bool showing() const { return cardFrames_ > 0; }
  int shows() const { return shows_; }

  // Called by the engine once per frame: returns the reports due now.
  std::vector<AsyncReport> takeDue();
  // Counts the card down; a click closes it. Returns true while it is up.
  bool stepCard(bool clicked);
  void drawCard(Draw& d, FontId font) const;

  static constexpr int kCardFrames = 60;

 private:
  std::string unitId_;
  bool initialised_ = false;
  bool loaded_ = false;
  int pendingLoads_ = 0;
  int cardFrames_ = 0;
  int shows_ = 0;
};

// Opens an https address in the system browser, never through a shell.
class UrlOpener {
 public:
  using Handler = std::function<bool(const std::string&)>;
  void setHandler(Handler h) { handler_ = std::move(h); }
  // Refuses anything but a plain https address; returns whether it was handed on.
  bool open(std::string_view url);
  const std::vector<std::string>& opened() const { return opened_; }
  static bool acceptable(std::string_view url);

 private:
  Handler handler_;
  std::vector<std::string> opened_;
};

// An on-screen stick on the over-screen layer; it tracks a finger, nothing reads it.
struct Stick {
  int index = 0;
  double x = 0, y = 0, radius = 0;
  int mode = 0;
  double knobX = 0, knobY = 0;
  std::int64_t finger = -1;
  void step(const Input& input, double guiW, double guiH);
  void draw(Draw& d) const;
};

void debugLine(std::string_view text);

}  // namespace eng
