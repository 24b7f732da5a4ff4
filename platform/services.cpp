/*
 * Keeps the advertisement card, address opening and the on-screen stick as plain state that is
 * advanced by calls. An advertisement goes from init through load to takeDue, which marks it
 * loaded; only then does show raise the card that stepCard counts down. Addresses pass a strict
 * character check before reaching the handler. Refusals and calls made too early end in a line on
 * stderr rather than an exception.
 */
#include "platform/services.h"

#include <cmath>
#include <cstdio>

namespace eng {

// A missing key and a value held as a number both give an empty string, so callers can't tell the
// two apart.
std::string AsyncReport::text(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return {};
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

double AsyncReport::number(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return 0;
  if (const auto* d = std::get_if<double>(&it->second)) return *d;
  return 0;
}

void Ads::init(std::string unitId) {
  unitId_ = std::move(unitId);
  initialised_ = true;
}

void Ads::load() {
  if (!initialised_) {
    debugLine("advertisements: load asked for before the service was initialised");
    return;
  }
  // Only counted here; loaded_ stays false until takeDue runs, so show right after load does
  // nothing.
  ++pendingLoads_;
}

void Ads::show() {
  if (!loaded_) {
    debugLine("advertisements: nothing loaded to show");
    return;
  }
  loaded_ = false;
  cardFrames_ = kCardFrames;
  ++shows_;
}

// Gives one report per pending load, but they share one loaded_ flag: three loads give three
// reports and still allow one show.
std::vector<AsyncReport> Ads::takeDue() {
  std::vector<AsyncReport> out;
  for (; pendingLoads_ > 0; --pendingLoads_) {
    AsyncReport r;
    r.values["type"] = std::string("intersitial_load");
    r.values["loaded"] = 1.0;
    loaded_ = true;
    out.push_back(std::move(r));
  }
  return out;
}

// With 60 frames and no click it returns true 59 times, then false on the 60th call.
bool Ads::stepCard(bool clicked) {
  if (cardFrames_ <= 0) return false;
  if (clicked) cardFrames_ = 0;
  else --cardFrames_;
  return cardFrames_ > 0;
}

void Ads::drawCard(Draw& d, FontId font) const {
  d.rect(0, 0, kWindowWidth, kWindowHeight, Color(12, 14, 22), 0.96);
  d.rect(340, 200, 940, 520, Color(40, 46, 70), 1);
  d.rect(340, 200, 940, 520, Color(120, 130, 170), 1, true);
  if (font.valid()) {
    d.text(font, 640, 330, "Advertisement", Color(230, 232, 240), 1, HAlign::Center, VAlign::Middle, 1.6);
    d.text(font, 640, 420, "Click to continue", Color(160, 166, 190), 1, HAlign::Center, VAlign::Middle, 1);
  }
}

bool UrlOpener::acceptable(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url.size() > 2048) return false;
  for (char c : url) {
    // Compared as unsigned, since a plain char may be negative for bytes from 0x80 up. Spaces,
    // control characters and non-ASCII bytes are refused.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
    // Characters a URL never needs and a launcher might treat specially.
    if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' || c == '}' ||
        c == '|' || c == '^')
      return false;
  }
  // The host must not be empty.
  std::string_view rest = url.substr(kScheme.size());
  return !rest.empty() && rest.front() != '/';
}

bool UrlOpener::open(std::string_view url) {
  if (!acceptable(url)) {
    debugLine("refused to open an address that is not a plain https address");
    return false;
  }
  // Recorded before the handler runs, so an address stays listed even if the handler returns
  // false. Without a handler the result is true.
  opened_.emplace_back(url);
  if (handler_) return handler_(std::string(url));
  return true;
}

void Stick::step(const Input& input, double guiW, double guiH) {
  auto fingers = input.fingers();
  const Input::Finger* held = nullptr;
  for (const Input::Finger& f : fingers)
    if (f.id == finger) held = &f;
  if (!held) {
    finger = -1;
    for (const Input::Finger& f : fingers) {
      double dx = f.x * guiW - x, dy = f.y * guiH - y;
      // A touch may start up to half a radius outside the rim. Once held, the finger is followed
      // by id at whatever distance.
      if (std::sqrt(dx * dx + dy * dy) <= radius * 1.5) {
        finger = f.id;
        held = &f;
        break;
      }
    }
  }
  if (!held) {
    knobX = x;
    knobY = y;
    return;
  }
  double dx = held->x * guiW - x, dy = held->y * guiH - y;
  double d = std::sqrt(dx * dx + dy * dy);
  // Pulls the knob back to the rim, keeping its direction: radius 100 and offset (120, 160) give d
  // = 200 and a knob offset of (60, 80).
  if (d > radius && d > 0) {
    dx *= radius / d;
    dy *= radius / d;
  }
  knobX = x + dx;
  knobY = y + dy;
}

void Stick::draw(Draw& d) const {
  d.circle(x, y, radius, Color(200, 210, 230), 0.25);
  d.circle(x, y, radius, Color(230, 236, 250), 0.5, true);
  double kx = finger >= 0 ? knobX : x, ky = finger >= 0 ? knobY : y;
  d.circle(kx, ky, radius * 0.45, Color(240, 244, 255), 0.45);
}

void debugLine(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace eng
