/*
 * Reduces the engine's state to a 64-bit sum, or lists it as named values, so that two runs can be
 * compared. One template, walk, visits the state in a fixed order and feeds a sink: Hasher folds
 * the values into the sum, Lister keeps them as text under scoped names. Sharing the walk means a
 * field added there reaches both results. firstStateDifference then pairs two lists by position,
 * which works because both come from that same order.
 */
#include "platform/state_sum.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string_view>

#include "platform/engine.h"
#include "platform/json.h"

namespace eng {

namespace {

// Sink that ignores every name: renaming a field in walk leaves the sum alone, while reordering
// fields changes it.
class Hasher {
 public:
  // The callable is never invoked, so summing doesn't pay for building scope names.
  template <class Name>
  void scope(Name&&) {}
  void text(std::string_view, std::string_view v) {
    // The length goes in first to keep neighbouring texts apart; otherwise "ab" then "c" would
    // feed the same bytes as "a" then "bc".
    integer({}, static_cast<long long>(v.size()));
    bytes(v.data(), v.size());
  }
  void number(std::string_view, double v) {
    // The exact bits are summed, with no rounding or tolerance, so even 0.0 and -0.0 give
    // different sums.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    bytes(&bits, sizeof bits);
  }
  void integer(std::string_view, long long v) { bytes(&v, sizeof v); }
  void fields(const JsonObject& o) { text({}, o.str()); }
  std::uint64_t sum() const { return h_; }

 private:
  void bytes(const void* p, std::size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      // Xor before multiply makes each byte's effect depend on all bytes before it, so order
      // counts. The unsigned product wraps by definition.
      h_ ^= c[i];
      h_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Sink that keeps each value as text. The prefix set by scope applies to every later field until
// the next scope call.
class Lister {
 public:
  template <class Name>
  void scope(Name&& name) { prefix_ = name(); }
  void text(std::string_view name, std::string_view v) { add(name, std::string(v)); }
  void number(std::string_view name, double v) { add(name, JsonObject::exactNumber(v)); }
  void integer(std::string_view name, long long v) { add(name, std::to_string(v)); }
  // One entry per top-level member of the object.
  void fields(const JsonObject& o) {
    const std::string s = o.str();  // {...}
    // An empty object is just "{}" and adds no fields.
    if (s.size() <= 2) return;
    std::size_t start = 1;
    int depth = 0;
    bool quoted = false;
    // Splits at commas outside strings and nested values, stopping before the closing brace. For
    // {"a":1,"b":[2,3]} the comma at index 6 ends "a":1, while the one inside the brackets is at
    // depth 1 and is passed over.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
      const char c = s[i];
      if (quoted) {
        // Steps over the escaped character, so \" inside a string doesn't end it.
        if (c == '\\') ++i;
        else if (c == '"') quoted = false;
        continue;
      }
      if (c == '"') quoted = true;
      else if (c == '{' || c == '[') ++depth;
      else if (c == '}' || c == ']') --depth;
      else if (c == ',' && depth == 0) {
        member(s.substr(start, i - start));
        start = i + 1;
      }
    }
    // No comma follows the last member, so it is taken here.
    member(s.substr(start, s.size() - 1 - start));
  }
  std::vector<StateField> take() { return std::move(out_); }

 private:
  void member(const std::string& m) {
    if (m.empty()) return;
    // "key":value, the key quoted by the writer.
    std::size_t close = m.find("\":");
    if (m.front() != '"' || close == std::string::npos) {
      add("", m);
      return;
    }
    // For "a":1 the closing quote is at 2, giving the name a and the value 1. String values keep
    // their quotes.
    add(m.substr(1, close - 1), m.substr(close + 2));
  }
  void add(std::string_view name, std::string value) {
    StateField f;
    f.name.reserve(prefix_.size() + 2 + name.size());
    f.name.append(prefix_).append(" .").append(name);
    f.value = std::move(value);
    out_.push_back(std::move(f));
  }
  std::string prefix_;
  std::vector<StateField> out_;
};

// Sinks need scope, text, number, integer and fields. The order of calls is part of the result for
// both sinks.
template <class Sink>
void walk(Engine& e, Sink& s) {
  s.scope([] { return std::string("frame"); });
  s.integer("number", static_cast<long long>(e.frameNumber()));
  s.text("room", e.roomName());
  const View& v = e.view();
  s.number("view.x", v.x);
  s.number("view.y", v.y);
  s.number("view.w", v.w);
  s.number("view.h", v.h);
  const auto& explosions = e.explosions();
  // Counts come before their items, so a differing number of items shows up as a count rather than
  // as shifted fields further on.
  s.integer("explosions", static_cast<long long>(explosions.size()));
  for (const Explosion& x : explosions) {
    s.number("explosion.x", x.x);
    s.number("explosion.y", x.y);
    s.number("explosion.size", x.size);
    s.integer("explosion.age", x.age);
  }

  const std::vector<Instance*> list = e.instances();
  s.integer("instances", static_cast<long long>(list.size()));
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Instance& i = *list[k];
    s.scope([&] {
      std::string name = "i";
      // Named by place in the list and type, such as "i0" and the type name; the id is a field of
      // its own.
      name.append(std::to_string(k)).append(" ").append(i.type().name());
      return name;
    });
    s.text("type", i.type().name());
    s.integer("id", static_cast<long long>(i.id().value()));
    s.number("x", i.x);
    s.number("y", i.y);
    s.number("hspeed", i.hspeed);
    s.number("vspeed", i.vspeed);
    s.number("xscale", i.xscale);
    s.number("yscale", i.yscale);
    s.number("angle", i.angle);
    s.number("alpha", i.alpha);
    // Packs the three channels into one integer: r 1, g 2, b 3 becomes 0x010203.
    s.integer("tint", (i.tint.r << 16) | (i.tint.g << 8) | i.tint.b);
    s.integer("visible", i.visible ? 1 : 0);
    s.integer("depth", i.depth);
    s.number("imageSpeed", i.imageSpeed);
    s.text("sprite", i.sprite().valid() ? std::string_view(e.sprites().name(i.sprite())) : std::string_view("none"));
    s.number("image", i.image());
    // Needs one name per timer: if kTimers grew past this list, the remaining entries would be
    // null and unusable as names.
    static constexpr const char* kTimerNames[Instance::kTimers] = {
        "timer0", "timer1", "timer2", "timer3", "timer4",  "timer5",
        "timer6", "timer7", "timer8", "timer9", "timer10", "timer11"};
    for (int t = 0; t < Instance::kTimers; ++t) s.integer(kTimerNames[t], i.timer(t));
    JsonObject own(JsonObject::Detail::Full);
    i.traceFields(own);
    s.fields(own);
  }

  s.scope([] { return std::string("globals"); });
  JsonObject globals(JsonObject::Detail::Full);
  e.traceGame(globals);
  s.fields(globals);
}

}  // namespace

std::uint64_t stateSum(Engine& engine) {
  Hasher h;
  walk(engine, h);
  return h.sum();
}

std::string stateSumText(std::uint64_t sum) {
  // Sixteen digits and the terminator take 17 of the 20 bytes; leading zeros are kept, so the text
  // has a fixed width.
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(sum));
  return buf;
}

std::vector<StateField> stateFields(Engine& engine) {
  Lister l;
  walk(engine, l);
  return l.take();
}

std::string firstStateDifference(const std::vector<StateField>& a, const std::vector<StateField>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    // Names are checked first, since values are comparable only when both lists hold the same
    // field at this position.
    if (a[k].name != b[k].name) return "field " + a[k].name + " / " + b[k].name;
    if (a[k].value != b[k].value) return a[k].name + ": " + a[k].value + " / " + b[k].value;
  }
  // Reached only when the shared part is equal, so one list is the start of the other. Equal lists
  // give an empty string.
  if (a.size() != b.size())
    return "field count: " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  return {};
}

}  // namespace eng
