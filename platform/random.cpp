/*
 * Draws numbers from four words of state, which splitmix fills from a single seed. In
 * deterministic mode randomize() takes its seeds from sequence_, kept apart from that state, so
 * the seeds do not depend on how many numbers were drawn in between.
 */
#include "platform/random.h"

#include <random>

namespace eng {

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must be 1 to 63; a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::setDeterministic(std::uint64_t base) {
  deterministic_ = true;
  sequence_ = base;
  seed(base);
}

void Random::setEntropy() { deterministic_ = false; }

void Random::seed(std::uint64_t s) {
  std::uint64_t x = s;
  for (auto& w : s_) w = splitmix(x);
}

void Random::randomize() {
  if (deterministic_) {
    seed(splitmix(sequence_));
    return;
  }
  std::random_device rd;
  std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  seed(s);
}

std::uint64_t Random::next() {
  // xoshiro256**
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::uint64_t Random::below(std::uint64_t n) {
  if (n <= 1) return 0;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
  std::uint64_t r;
  // For n = 10 limit is 18446744073709551610, so the six values from there up are redrawn.
  do {
    r = next();
  } while (r >= limit);
  return r % n;
}

// The top 53 bits times 2^-53, so the largest result is just below 1.
double Random::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace eng
