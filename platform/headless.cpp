#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/json.h"

namespace eng {

namespace {

bool parseNumber(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool parseMouseButton(const std::string& s, MouseButton& out) {
  if (s == "left") out = MouseButton::Left;
  else if (s == "right") out = MouseButton::Right;
  else if (s == "middle") out = MouseButton::Middle;
  else return false;
  return true;
}

}  // namespace

bool parseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ws(line);
    std::vector<std::string> w;
    for (std::string t; ws >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    double frameNum;
    if (!parseNumber(w[0], frameNum) || frameNum < 0) return fail("a frame number first");
    if (w.size() < 3) return fail("too few words");
    ScriptEvent se;
    se.frame = static_cast<std::uint64_t>(frameNum);
    InputEvent& e = se.event;
    using T = InputEvent::Type;
    const std::string& dev = w[1];
    const std::string& act = w[2];
    if (dev == "key") {
      if (w.size() != 4 || (act != "down" && act != "up")) return fail("key down|up <KEY>");
      e.type = act == "down" ? T::KeyDown : T::KeyUp;
      e.key = keyFromName(w[3]);
      if (e.key == Key::None) return fail("unknown key " + w[3]);
    } else if (dev == "mouse") {
      if (act == "move") {
        if (w.size() != 5 || !parseNumber(w[3], e.x) || !parseNumber(w[4], e.y)) return fail("mouse move <x> <y>");
        e.type = T::MouseMove;
      } else if (act == "down" || act == "up") {
        if (w.size() != 4 || !parseMouseButton(w[3], e.mouse)) return fail("mouse down|up left|right|middle");
        e.type = act == "down" ? T::MouseDown : T::MouseUp;
        e.x = -1;  // keep the pointer where it is
      } else {
        return fail("mouse move|down|up");
      }
    } else if (dev == "pad") {
      double slot;
      if (w.size() < 4 || !parseNumber(w[3], slot) || slot < 0 || slot >= kPadSlots) return fail("pad slot 0..11");
      e.slot = static_cast<int>(slot);
      if (act == "connect" || act == "disconnect") {
        if (w.size() != 4) return fail("pad connect|disconnect <slot>");
        e.type = act == "connect" ? T::PadConnect : T::PadDisconnect;
      } else if (act == "down" || act == "up") {
        if (w.size() != 5 || !padButtonFromName(w[4], e.button)) return fail("pad down|up <slot> <button>");
        e.type = act == "down" ? T::PadDown : T::PadUp;
      } else if (act == "axis") {
        if (w.size() != 6 || !padAxisFromName(w[4], e.axis) || !parseNumber(w[5], e.value))
          return fail("pad axis <slot> <axis> <value>");
        e.type = T::PadAxisMove;
      } else {
        return fail("pad connect|disconnect|down|up|axis");
      }
    } else if (dev == "touch") {
      double finger;
      if (w.size() != 6 || !parseNumber(w[3], finger) || !parseNumber(w[4], e.x) || !parseNumber(w[5], e.y))
        return fail("touch down|up|move <finger> <x> <y>");
      if (act == "down") e.type = T::TouchDown;
      else if (act == "up") e.type = T::TouchUp;
      else if (act == "move") e.type = T::TouchMove;
      else return fail("touch down|up|move");
      e.finger = static_cast<std::int64_t>(finger);
      se.touchOnLayer = true;
    } else {
      return fail("unknown device " + dev);
    }
    out.push_back(se);
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

HeadlessRunner::HeadlessRunner(const Setup& setup, std::uint64_t seed) : engine_(std::make_unique<Engine>()) {
  engine_->random().setDeterministic(seed);
  if (setup) setup(*engine_);
  engine_->start();
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::addScript(const std::vector<ScriptEvent>& events) {
  script_.insert(script_.end(), events.begin(), events.end());
  std::stable_sort(script_.begin() + static_cast<std::ptrdiff_t>(scriptPos_), script_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

void HeadlessRunner::mouseMove(double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.x = x;
  e.y = y;
  push(e);
}

void HeadlessRunner::mouseButton(bool down, MouseButton b) {
  InputEvent e;
  e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
  e.mouse = b;
  e.x = -1;
  push(e);
}

void HeadlessRunner::padConnect(int slot, bool connected) {
  InputEvent e;
  e.type = connected ? InputEvent::Type::PadConnect : InputEvent::Type::PadDisconnect;
  e.slot = slot;
  push(e);
}

void HeadlessRunner::padButton(int slot, PadButton b, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
  e.slot = slot;
  e.button = b;
  push(e);
}

void HeadlessRunner::padAxis(int slot, PadAxis a, double value) {
  InputEvent e;
  e.type = InputEvent::Type::PadAxisMove;
  e.slot = slot;
  e.axis = a;
  e.value = value;
  push(e);
}

void HeadlessRunner::toWindowFraction(InputEvent& e) const {
  double w = engine_->guiWidth() > 0 ? engine_->guiWidth() : kWindowWidth;
  double h = engine_->guiHeight() > 0 ? engine_->guiHeight() : kWindowHeight;
  e.x /= w;
  e.y /= h;
}

void HeadlessRunner::touch(std::int64_t finger, double layerX, double layerY, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
  e.finger = finger;
  e.x = layerX;
  e.y = layerY;
  toWindowFraction(e);
  push(e);
}

std::uint64_t HeadlessRunner::step() {
  const std::uint64_t next = engine_->frameNumber() + 1;
  std::vector<InputEvent> events;
  while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= next) {
    ScriptEvent se = script_[scriptPos_++];
    if (se.touchOnLayer) toWindowFraction(se.event);
    events.push_back(se.event);
  }
  events.insert(events.end(), immediate_.begin(), immediate_.end());
  immediate_.clear();
  engine_->frame(events);
  if (trace_) *trace_ << traceLine() << '\n';
  if (shotEvery_ > 0 && engine_->frameNumber() % static_cast<std::uint64_t>(shotEvery_) == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(engine_->frameNumber()));
    shot((std::filesystem::path(shotsDir_) / name).string());
  }
  return engine_->frameNumber();
}

void HeadlessRunner::run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) step();
}

std::string HeadlessRunner::traceLine() const {
  Engine& e = *engine_;
  JsonObject o;
  o.add("frame", static_cast<unsigned long long>(e.frameNumber()));
  o.add("room", e.roomName());
  std::vector<std::string> started, stopped;
  for (const SoundCall& c : e.audio().calls()) {
    std::string name = c.kind == SoundCall::Kind::StopAll ? "*" : e.sounds().name(c.sound);
    if (c.kind == SoundCall::Kind::Play) started.push_back(name);
    else if (c.kind == SoundCall::Kind::Stop || c.kind == SoundCall::Kind::StopAll) stopped.push_back(name);
  }
  o.add("started", started);
  o.add("stopped", stopped);
  JsonObject globals;
  e.traceGame(globals);
  if (!globals.empty()) o.add("globals", globals);
  std::vector<JsonObject> list;
  for (Instance* i : e.instances()) {
    JsonObject io;
    io.add("type", i->type().name());
    io.add("x", i->x);
    io.add("y", i->y);
    i->traceFields(io);
    list.push_back(std::move(io));
  }
  o.add("instances", list);
  return o.str();
}

void HeadlessRunner::setShots(std::string dir, int every) {
  shotsDir_ = std::move(dir);
  shotEvery_ = every;
  std::error_code ec;
  std::filesystem::create_directories(shotsDir_, ec);
}

bool HeadlessRunner::shot(const std::string& path) {
  if (!renderer_) renderer_ = makeSoftwareRenderer(engine_->sprites(), engine_->fonts());
  if (!renderer_) return false;
  renderer_->render(engine_->display());
  return writePng(path, renderer_->readPixels());
}

}  // namespace eng
