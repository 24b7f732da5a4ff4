#pragma once
// Small value types shared by the whole runtime and the game.
#include <cstdint>
#include <functional>

namespace eng {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

struct RectF {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A typed index into one of the runtime's registries. "None" is its own value,
// never a magic number a caller could test as true.
template <class Tag>
class Id {
 public:
  constexpr Id() = default;
  constexpr explicit Id(int index) : index_(index) {}
  static constexpr Id none() { return Id(); }
  constexpr bool valid() const { return index_ >= 0; }
  constexpr int index() const { return index_; }
  constexpr bool operator==(const Id&) const = default;

 private:
  int index_ = -1;
};

using SpriteId = Id<struct SpriteTag>;
using SoundId = Id<struct SoundTag>;
using FontId = Id<struct FontTag>;
using RoomId = Id<struct RoomTag>;

// Instances are named by a number that is never reused within a run.
class InstanceId {
 public:
  constexpr InstanceId() = default;
  constexpr explicit InstanceId(std::uint64_t v) : v_(v) {}
  static constexpr InstanceId none() { return InstanceId(); }
  constexpr bool valid() const { return v_ != 0; }
  constexpr std::uint64_t value() const { return v_; }
  constexpr bool operator==(const InstanceId&) const = default;

 private:
  std::uint64_t v_ = 0;
};

}  // namespace eng

template <class Tag>
struct std::hash<eng::Id<Tag>> {
  std::size_t operator()(const eng::Id<Tag>& id) const noexcept { return std::hash<int>()(id.index()); }
};
