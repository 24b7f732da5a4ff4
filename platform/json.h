#pragma once
// A tiny JSON writer for traces: one object, keys in insertion order.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonObject {
 public:
  // Plain: the readable trace, numbers to six figures. Full: every bit of every
  // number and the fields a plain trace leaves out, for the per-frame state sum.
  enum class Detail { Plain, Full };
  JsonObject() = default;
  explicit JsonObject(Detail detail) : full_(detail == Detail::Full) {}
  bool full() const { return full_; }

  JsonObject& add(std::string_view key, double value);
  JsonObject& add(std::string_view key, int value) { return add(key, static_cast<long long>(value)); }
  JsonObject& add(std::string_view key, long long value);
  JsonObject& add(std::string_view key, unsigned long long value) { return add(key, static_cast<long long>(value)); }
  JsonObject& add(std::string_view key, bool value);
  JsonObject& add(std::string_view key, std::string_view value);
  JsonObject& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
  JsonObject& addNull(std::string_view key);
  JsonObject& add(std::string_view key, const JsonObject& value);
  JsonObject& add(std::string_view key, const std::vector<JsonObject>& values);
  JsonObject& add(std::string_view key, const std::vector<std::string>& values);
  JsonObject& addRaw(std::string_view key, std::string_view json);
  std::string str() const { return "{" + body_ + "}"; }
  bool empty() const { return body_.empty(); }

  static std::string quote(std::string_view s);
  static std::string number(double v);
  // Round-trips: the same double always gives the same text and back.
  static std::string exactNumber(double v);

 private:
  void key(std::string_view k);
  std::string body_;
  bool full_ = false;
};

}  // namespace eng
