#pragma once
// The game's one random generator. In play, randomize() reseeds it from the
// system's entropy; in tests and headless runs from a fixed sequence.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace eng {

class Random {
 public:
  // Deterministic: every randomize() takes the next seed of a sequence drawn from `base`.
  void setDeterministic(std::uint64_t base);
  void setEntropy();  // randomize() reads the system's entropy source
  bool deterministic() const { return deterministic_; }

  void seed(std::uint64_t s);
  void randomize();

  std::uint64_t next();
  // Uniform integer in [0, n) (n > 0).
  std::uint64_t below(std::uint64_t n);
  // Uniform real in [0, 1).
  double unit();

  template <class T>
  T choose(std::initializer_list<T> values) {
    return *(values.begin() + below(values.size()));
  }
  template <class T>
  const T& choose(std::span<const T> values) {
    return values[below(values.size())];
  }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(i)]);
  }

 private:
  std::uint64_t s_[4] = {1, 2, 3, 4};
  bool deterministic_ = true;
  std::uint64_t sequence_ = 0x5eed;
};

}  // namespace eng
