/*
 * Builds the text of one JSON object piece by piece in body_, which holds the members without the
 * outer braces; str() puts those on. The add overloads and their relatives share one pattern:
 * key() writes the separator, the quoted name and the colon, then exactly one value must follow.
 * Nested objects are copied in as text, so changing one after it was added does not reach its
 * parent. Names are not checked for duplicates; adding one twice writes it twice.
 */
#include "platform/json.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string JsonObject::quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonObject::number(double v) {
  if (!std::isfinite(v)) return "null";
  // Without this branch 1234567 would come out as 1.23457e+06, because %.6g keeps six significant
  // digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Seventeen significant digits are enough to tell any two doubles apart, so 0.1 is written as
// 0.10000000000000001. JSON has no literal for NaN or infinity, hence the quoted strings.
std::string JsonObject::exactNumber(double v) {
  if (std::isnan(v)) return "\"nan\"";
  if (std::isinf(v)) return v > 0 ? "\"inf\"" : "\"-inf\"";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

void JsonObject::key(std::string_view k) {
  if (!body_.empty()) body_ += ',';
  body_ += quote(k);
  body_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, double value) {
  key(k);
  body_ += full_ ? exactNumber(value) : number(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, long long value) {
  key(k);
  body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool value) {
  key(k);
  body_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, std::string_view value) {
  key(k);
  body_ += quote(value);
  return *this;
}

JsonObject& JsonObject::addNull(std::string_view k) {
  key(k);
  body_ += "null";
  return *this;
}

// The nested text was formed under the child's own detail setting, not this object's.
JsonObject& JsonObject::add(std::string_view k, const JsonObject& value) {
  key(k);
  body_ += value.str();
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, const std::vector<JsonObject>& values) {
  key(k);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += values[i].str();
  }
  body_ += ']';
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, const std::vector<std::string>& values) {
  key(k);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += quote(values[i]);
  }
  body_ += ']';
  return *this;
}

// Goes in unescaped and unchecked, so it must be one complete JSON value.
JsonObject& JsonObject::addRaw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

}  // namespace eng
