#pragma once
// A few building blocks for the sounds made in code: oscillators, noise,
// envelopes and one-pole filters on float buffers at the game's sample rate.
#include <cstdint>
#include <vector>

#include "platform/resources.h"

namespace art::synth {

inline constexpr double kRate = eng::kSampleRate;
using Buffer = std::vector<float>;

// A small deterministic noise source, so every run makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x2545F491u) : s_(seed ? seed : 1u) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(static_cast<double>(s_) / 2147483648.0 - 1.0);
  }

 private:
  std::uint32_t s_;
};

enum class Wave { Sine, Square, Saw, Triangle, Pulse25 };

// One cycle of a waveform at phase p in [0, 1).
float wave(Wave w, double p);

int samplesFor(double seconds);

// Attack / decay envelope: linear rise over `attack` s, then exponential decay
// with time constant `decay` s, cut to zero over the last 5 ms of `length`.
float envAD(double t, double attack, double decay, double length);

// Simple one-pole filters.
struct LowPass {
  double a = 1, y = 0;
  void setCutoff(double hz);
  float run(float x) { y += a * (x - y); return static_cast<float>(y); }
};
struct HighPass {
  LowPass lp;
  void setCutoff(double hz) { lp.setCutoff(hz); }
  float run(float x) { return x - lp.run(x); }
};

// A tone whose pitch glides exponentially from f0 to f1 over its length.
struct Tone {
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 440;
  double attack = 0.005, decay = 0.2;
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  double gain = 1;
};
// Adds the tone into `out` from sample `start`, `length` seconds long. With
// `wrap`, samples past the end wrap to the beginning (for loops).
void addTone(Buffer& out, int start, double length, const Tone& tone, bool wrap = false);

// Filtered noise burst: band from a low-pass then high-pass.
struct NoiseBurst {
  double lowCut = 20, highCut = 8000;  // high-pass / low-pass corners
  double highCutEnd = -1;              // low-pass corner at the end (sweep), < 0 keeps it
  double attack = 0.002, decay = 0.1;
  double gain = 1;
  std::uint32_t seed = 1;
};
void addNoise(Buffer& out, int start, double length, const NoiseBurst& burst, bool wrap = false);

// Scales so the loudest sample is `peak` (0..1) and converts to 16-bit PCM.
std::vector<std::int16_t> toPcm(const Buffer& buffer, double peak = 0.85);

}  // namespace art::synth
