/*
 * Parses a text script of timed input and drives an Engine with it one frame at a time, optionally
 * writing a JSON trace line per frame and PNG shots at intervals. parseScript turns the text into
 * events sorted by frame; addScript queues them, and step() hands the due ones to the engine
 * together with input given directly through the runner's methods. The state half of a trace line
 * is taken by a hook inside the frame, right after drawing, and left in Drawn, because a room
 * change may already have been applied when Engine::frame returns. step() then joins it to the
 * sound half and writes the line. Pictures are rendered from the engine's display list only when
 * asked for.
 */
#include "platform/headless.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/json.h"
#include "platform/state_sum.h"

namespace eng {

namespace {

constexpr std::size_t kQuotedMax = 40;

// Words split at spaces; a word in double quotes keeps its spaces. '#' outside
// quotes starts a comment.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& why) {
  // Each pass starts at a separator, a comment, a quoted word or a bare word, and moves i past it.
  // Both `words` and `why` belong to the caller, who clears them; on failure `words` holds what
  // was split so far.
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        why = "a quote is left open";
        return false;
      }
      // There are no escapes inside quotes, so the next quote always closes the word. A pair of
      // quotes with nothing between them gives an empty word, which still counts as an argument.
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        why = "a space must follow a closing quote";
        return false;
      }
    } else {
      // A '#' ends a bare word even without a space before it: `down#note` gives `down`, and the
      // next pass stops at the '#'.
      std::size_t end = i;
      while (end < n && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '\v' &&
             line[end] != '\f' && line[end] != '#' && line[end] != '"')
        ++end;
      if (end < n && line[end] == '"') {
        why = "a quote inside a word";
        return false;
      }
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// False for an empty text, which is also what makes a lone "-" fail in parseSigned.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole decimal number in [lo, hi]: digits only, no sign, point, exponent or base.
bool parseWhole(std::string_view s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
  // Leading zeros pass, so "007" is 7. `out` is written only on success.
  if (!allDigits(s)) return false;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Twenty or more digits can pass the digit test and still not fit in 64 bits; from_chars reports
  // that here.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A whole decimal number that may be negative, within the 64-bit range.
bool parseSigned(std::string_view s, std::int64_t& out) {
  std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
  if (!allDigits(digits)) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Keeps a mistyped number apart from one that is merely too large, so that positionProblem can
// word the two differently.
enum class Real { Fine, NotANumber, OutOfRange };

// A finite decimal number with magnitude at most `limit`.
Real parseReal(std::string_view s, double limit, double& out) {
  if (s.empty()) return Real::NotANumber;
  // from_chars by itself would also take "inf" and "nan"; this filter turns them away. '+' is let
  // through for exponents such as 1e+3, while a leading '+' still fails below because from_chars
  // does not accept it.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+')) return Real::NotANumber;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Must come before the range test: only a text consumed to its end is a number at all. With
  // trailing characters, as in "1e999-", the answer is NotANumber rather than OutOfRange.
  if (end != s.data() + s.size()) return Real::NotANumber;
  if (ec == std::errc::result_out_of_range) return Real::OutOfRange;
  if (ec != std::errc() || !std::isfinite(v)) return Real::NotANumber;
  if (std::fabs(v) > limit) return Real::OutOfRange;
  out = v;
  return Real::Fine;
}

// Window and layer positions: far beyond any screen, but finite.
constexpr double kPositionLimit = 1e6;

// Empty when `word` is a position, else why not.
std::string positionProblem(const std::string& word, double& out) {
  switch (parseReal(word, kPositionLimit, out)) {
    case Real::Fine: return {};
    case Real::NotANumber: return "is not a finite number: " + quoteForMessage(word);
    case Real::OutOfRange: {
      // Converted to a whole number first so that the message shows 1000000 and not
      // 1000000.000000.
      const std::string limit = std::to_string(static_cast<long long>(kPositionLimit));
      return "is out of range (-" + limit + " to " + limit + "): " + quoteForMessage(word);
    }
  }
  return {};
}

// Longer script lines are refused unread, so that a file without line breaks
// cannot fill the memory.
constexpr std::size_t kLineMax = 4096;

// Read also covers a blank line, which leaves `line` empty; only End means that nothing is left.
enum class Line { Read, End, TooLong };

// A last line without a line break is still returned as Read, and the call after it gives End.
// After TooLong the rest of the line stays in the stream, so the caller has to stop there, as
// parseScript does.
Line readLine(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  while (in.get(c)) {
    if (c == '\n') return Line::Read;
    // Tested after the line break and before the append, so a line of exactly 4096 bytes is
    // accepted and the 4097th byte is what refuses it.
    if (line.size() == kLineMax) return Line::TooLong;
    line += c;
  }
  return line.empty() ? Line::End : Line::Read;
}

// Names are matched exactly, in lower case; `out` is left alone when the name is unknown.
bool parseMouseButton(const std::string& s, MouseButton& out) {
  if (s == "left") out = MouseButton::Left;
  else if (s == "right") out = MouseButton::Right;
  else if (s == "middle") out = MouseButton::Middle;
  else return false;
  return true;
}

}  // namespace

namespace {
// Control characters show as '?', bytes from 0x80 as \xNN: a terminal is
// never sent a byte it could act on or choke on.
void appendShown(std::string& out, char c) {
  // Plain char may be signed, and a negative value would break both the comparisons and the table
  // lookups. For the byte 0xC3 the high half 12 picks 'C' and the low half 3 picks '3', giving
  // \xC3.
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7f) {
    out += '?';
  } else if (u >= 0x80) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 0xf];
  } else {
    out += c;
  }
}
}  // namespace

std::string textForMessage(std::string_view text) {
  std::string out;
  for (char c : text) appendShown(out, c);
  return out;
}

// The limit counts bytes of the word, not of the result: 40 bytes from 0x80 up show as 160
// characters. A word of exactly 40 bytes is shown whole; the dots appear only when a 41st follows.
std::string quoteForMessage(std::string_view word) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (char c : word) {
    if (shown == kQuotedMax) {
      out += "...";
      break;
    }
    appendShown(out, c);
    ++shown;
  }
  out += '"';
  return out;
}

// Appends to `out` and sets `error` only on failure. It stops at the first bad line, so the events
// of the lines before it are then already in `out`, not yet sorted.
bool parseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error) {
  std::string line;
  std::uint64_t lineNo = 0;
  std::vector<std::string> w;
  for (Line got = readLine(in, line); got != Line::End; got = readLine(in, line)) {
    ++lineNo;
    // Returns false each time, so that a check can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (got == Line::TooLong) return fail("longer than " + std::to_string(kLineMax) + " bytes");
    w.clear();
    std::string why;
    if (!splitWords(line, w, why)) return fail(why);
    // Blank lines and lines with only a comment end here. Below this point w[0] exists, and after
    // the size test w[1] and w[2] do too; later words need their own count check before use.
    if (w.empty()) continue;
    auto word = [&](std::size_t k) { return quoteForMessage(w[k]); };
    std::uint64_t frameNum = 0;
    if (!parseWhole(w[0], 1, kMaxFrames, frameNum))
      return fail("a frame number (a whole number from 1 to " + std::to_string(kMaxFrames) + ") first, not " +
                  word(0));
    if (w.size() < 3) return fail("a device and an action after the frame number");
    ScriptEvent se;
    se.frame = frameNum;
    InputEvent& e = se.event;
    using T = InputEvent::Type;
    const std::string& dev = w[1];
    const std::string& act = w[2];
    if (dev == "key") {
      if (act != "down" && act != "up") return fail("key down|up <KEY>, not key " + word(2));
      if (w.size() != 4) return fail("key down|up <KEY> (a key name with spaces in double quotes)");
      e.type = act == "down" ? T::KeyDown : T::KeyUp;
      e.key = keyFromName(w[3]);
      if (e.key == Key::None) return fail("unknown key " + word(3));
    } else if (dev == "mouse") {
      if (act == "move") {
        if (w.size() != 5) return fail("mouse move <x> <y>");
        if (std::string p = positionProblem(w[3], e.x); !p.empty()) return fail("mouse move: x " + p);
        if (std::string p = positionProblem(w[4], e.y); !p.empty()) return fail("mouse move: y " + p);
        e.type = T::MouseMove;
      } else if (act == "down" || act == "up") {
        if (w.size() != 4) return fail("mouse down|up left|right|middle");
        if (!parseMouseButton(w[3], e.mouse)) return fail("mouse button left|right|middle, not " + word(3));
        e.type = act == "down" ? T::MouseDown : T::MouseUp;
        e.x = -1;  // keep the pointer where it is
      } else {
        return fail("mouse move|down|up, not mouse " + word(2));
      }
    } else if (dev == "pad") {
      if (act != "connect" && act != "disconnect" && act != "down" && act != "up" && act != "axis")
        return fail("pad connect|disconnect|down|up|axis, not pad " + word(2));
      std::uint64_t slot = 0;
      // The slot is checked for every pad action before the word counts of the single actions, so
      // the message for a missing slot must not quote w[3], which does not exist then.
      if (w.size() < 4 || !parseWhole(w[3], 0, kPadSlots - 1, slot))
        return fail("pad slot 0.." + std::to_string(kPadSlots - 1) + (w.size() < 4 ? std::string() : ", not " + word(3)));
      e.slot = static_cast<int>(slot);
      if (act == "connect" || act == "disconnect") {
        if (w.size() != 4) return fail("pad connect|disconnect <slot>");
        e.type = act == "connect" ? T::PadConnect : T::PadDisconnect;
      } else if (act == "down" || act == "up") {
        if (w.size() != 5) return fail("pad down|up <slot> <button>");
        if (!padButtonFromName(w[4], e.button)) return fail("unknown pad button " + word(4));
        e.type = act == "down" ? T::PadDown : T::PadUp;
      } else {
        if (w.size() != 6) return fail("pad axis <slot> <axis> <value>");
        if (!padAxisFromName(w[4], e.axis)) return fail("unknown pad axis " + word(4));
        // Here a malformed value and one beyond the range get the same message, which quotes the
        // word.
        if (parseReal(w[5], 1.0, e.value) != Real::Fine) return fail("pad axis value from -1 to 1, not " + word(5));
        e.type = T::PadAxisMove;
      }
    } else if (dev == "touch") {
      if (act == "down") e.type = T::TouchDown;
      else if (act == "up") e.type = T::TouchUp;
      else if (act == "move") e.type = T::TouchMove;
      else return fail("touch down|up|move, not touch " + word(2));
      if (w.size() != 6) return fail("touch down|up|move <finger> <x> <y>");
      if (!parseSigned(w[3], e.finger)) return fail("touch finger is not a whole number: " + word(3));
      if (std::string p = positionProblem(w[4], e.x); !p.empty()) return fail("touch x " + p);
      if (std::string p = positionProblem(w[5], e.y); !p.empty()) return fail("touch y " + p);
      // The position stays in layer units for now. step() converts it just before the frame, when
      // the layer size in force is known.
      se.touchOnLayer = true;
    } else {
      return fail("unknown device " + word(1) + " (key, mouse, pad or touch)");
    }
    out.push_back(se);
  }
  // Reaching the end of the input sets the eof and fail bits but not the bad bit, so only a real
  // read error is caught here.
  if (in.bad()) {
    error = "read error after line " + std::to_string(lineNo);
    return false;
  }
  // Lines may come in any order of frames. The stable sort keeps events of the same frame in
  // script order, so a key down written before its key up stays before it.
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

namespace {

std::vector<std::string> fieldTexts(Engine& e);

// The state half of a trace line: room, globals, the state sum (with every value
// it covers, when asked) and the instances last.
void describe(Engine& e, JsonObject& o, std::uint64_t sum, bool fields) {
  o.add("room", e.roomName());
  JsonObject globals;
  e.traceGame(globals);
  if (!globals.empty()) o.add("globals", globals);
  o.add("sum", stateSumText(sum));
  if (fields) o.add("fields", fieldTexts(e));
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
}

std::vector<std::string> fieldTexts(Engine& e) {
  std::vector<std::string> out;
  for (StateField& f : stateFields(e)) out.push_back(f.name + "=" + f.value);
  return out;
}

}  // namespace

// Shared between the runner, which sets the three switches, and the drawn hook, which fills `sum`
// and `state`. It lives on the heap so that the pointer held by the hook stays valid wherever the
// runner itself is.
struct HeadlessRunner::Drawn {
  bool sums = false;
  bool trace = false;
  bool fields = false;
  std::uint64_t sum = 0;
  JsonObject state;  // the state half of the trace line, as drawn
};

HeadlessRunner::HeadlessRunner(const Setup& setup, std::uint64_t seed)
    : drawn_(std::make_unique<Drawn>()), engine_(std::make_unique<Engine>()) {
  // The order matters: the seed comes first so that random numbers drawn during setup or in the
  // first room's creation events repeat too, and start() comes last because it enters the first
  // room, which has to exist by then.
  engine_->random().setDeterministic(seed);
  if (setup) setup(*engine_);
  Drawn* d = drawn_.get();
  engine_->setDrawnHook([d](Engine& e) {
    // With both switches off a frame costs nothing extra here. Sums alone need only stateSum; the
    // instance list is built just for a trace.
    if (!d->sums && !d->trace) return;
    d->sum = stateSum(e);
    if (!d->trace) return;
    d->state = JsonObject();
    describe(e, d->state, d->sum, d->fields);
  });
  engine_->start();
}

// Defined here, where Drawn is a complete type, as the unique_ptr needs in order to delete it.
HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::addScript(const std::vector<ScriptEvent>& events) {
  script_.insert(script_.end(), events.begin(), events.end());
  // Only the part not yet played is sorted. Moving an event across scriptPos_ would play one twice
  // or skip another. For equal frames, events queued earlier stay ahead of the new ones.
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
  // As in scripted button events, -1 leaves the pointer where it is.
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

// Divides layer coordinates by the layer's size, falling back to the window's size when the room
// has set none. On a layer 640 wide, x = 160 becomes 0.25.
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

// trace_ and drawn_->trace have to change together: step() writes when the first is set and relies
// on the hook having filled the state because of the second. Null turns tracing off. The stream is
// not owned and must outlive its use here.
void HeadlessRunner::setTraceOutput(std::ostream* out, bool fields) {
  trace_ = out;
  drawn_->trace = out != nullptr;
  drawn_->fields = fields;
}

void HeadlessRunner::setStateSums(bool on) { drawn_->sums = on; }

// The sum of the last frame drawn while sums or the trace were on. With both off it gives 0 rather
// than a stale value.
std::uint64_t HeadlessRunner::drawnSum() const { return drawn_->sums || drawn_->trace ? drawn_->sum : 0; }

// Runs one frame and returns its number. Scripted events go in ahead of those waiting in
// immediate_, whichever were queued first.
std::uint64_t HeadlessRunner::step() {
  const std::uint64_t next = engine_->frameNumber() + 1;
  std::vector<InputEvent> events;
  // With frameNumber() at 0 the next frame is 1, so events marked 1 go in now. The test is <= and
  // not ==, so an event added for a frame already past is delivered at the next step instead of
  // blocking those behind it.
  while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= next) {
    ScriptEvent se = script_[scriptPos_++];
    if (se.touchOnLayer) toWindowFraction(se.event);
    events.push_back(se.event);
  }
  events.insert(events.end(), immediate_.begin(), immediate_.end());
  immediate_.clear();
  engine_->frame(events);
  // Both halves are JSON objects in text form: the first ends in a comma in place of its closing
  // brace, and substr(1) drops the opening brace of the second, which makes one object per line.
  if (trace_) *trace_ << soundsLine() << drawn_->state.str().substr(1) << '\n';
  // The first test also keeps a zero interval away from the modulo. With an interval of 60, shots
  // are taken at frames 60, 120 and so on.
  if (shotEvery_ > 0 && engine_->frameNumber() % static_cast<std::uint64_t>(shotEvery_) == 0) {
    char name[32];
    // Frame 120 gives frame-000120.png, so names sort in frame order up to six digits. Even a
    // 20-digit number fits: 6 + 20 + 4 characters and the terminator make 31 of the 32 bytes.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(engine_->frameNumber()));
    const std::string path = (std::filesystem::path(shotsDir_) / name).string();
    // The shot is tried each time, but only the first path that failed is kept; the run goes on.
    if (!shot(path) && shotFailure_.empty()) shotFailure_ = path;
  }
  return engine_->frameNumber();
}

void HeadlessRunner::run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) step();
}

// The sound half of a trace line, deliberately not valid JSON by itself: whoever calls it must
// append the state half without its opening brace.
std::string HeadlessRunner::soundsLine() const {
  Engine& e = *engine_;
  JsonObject o;
  o.add("frame", static_cast<unsigned long long>(e.frameNumber()));
  std::vector<std::string> started, stopped;
  for (const SoundCall& c : e.audio().calls()) {
    // Stopping everything names no single sound, so it is listed as "*" among the stopped ones.
    std::string name = c.kind == SoundCall::Kind::StopAll ? "*" : e.sounds().name(c.sound);
    if (c.kind == SoundCall::Kind::Play) started.push_back(name);
    else if (c.kind == SoundCall::Kind::Stop || c.kind == SoundCall::Kind::StopAll) stopped.push_back(name);
  }
  o.add("started", started);
  o.add("stopped", stopped);
  // Left open: the state half follows.
  std::string line = o.str();
  line.back() = ',';
  return line;
}

// Describes the engine as it stands now, not as drawn. After a frame that ended in a room change
// this shows the new room, while the line written by step() shows the old one. It works without a
// trace output and never includes the fields.
std::string HeadlessRunner::traceLine() const {
  JsonObject state;
  describe(*engine_, state, stateSum(*engine_), false);
  return soundsLine() + state.str().substr(1);
}

// The directory and interval are stored even when this returns false. An interval of 0 or less
// turns the periodic shots off.
bool HeadlessRunner::setShots(std::string dir, int every) {
  shotsDir_ = std::move(dir);
  shotEvery_ = every;
  std::error_code ec;
  std::filesystem::create_directories(shotsDir_, ec);
  // Checks the result as well, since the path may name something that exists but is not a
  // directory.
  return !ec && std::filesystem::is_directory(shotsDir_, ec);
}

// Draws the display list left by the last frame. The renderer is made on the first call and
// reused; if none can be made, the image returned is a default one.
Image HeadlessRunner::render() {
  if (!renderer_) renderer_ = makeSoftwareRenderer(engine_->sprites(), engine_->fonts());
  if (!renderer_) return Image();
  renderer_->render(engine_->display());
  return renderer_->readPixels();
}

bool HeadlessRunner::shot(const std::string& path) {
  Image image = render();
  // An image without width counts as a failure and no file is written for it.
  return image.width > 0 && writePng(path, image);
}

}  // namespace eng
