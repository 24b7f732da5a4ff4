/*
 * Mixes tones and filtered noise into a float buffer, then turns the sum into 16-bit samples.
 * addTone and addNoise add to what the buffer holds, so sounds can be layered and the sum may pass
 * 1. Each call builds its own phase, filters and envelope, so nothing carries over to the next.
 * toPcm belongs last, because its scale depends on the loudest sample of the finished mix.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::synth {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
}

float wave(Wave w, double p) {
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Pulse25: return p < 0.25 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2 * p - 1);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
  return 0;
}

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

float envAD(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0;
  double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  double tail = length - t;
  if (tail < 0.005) e *= tail / 0.005;
  return static_cast<float>(e);
}

void LowPass::setCutoff(double hz) {
  // The cap at 0.45 of the sample rate keeps the corner below half the rate. Only the coefficient
  // changes, not y, so a running filter can be retuned without a jump.
  double x = std::exp(-kTau * std::min(hz, kRate * 0.45) / kRate);
  a = 1 - x;
}

namespace {
// The envelope of envAD, advanced one sample at a time without exp() per sample.
class Envelope {
 public:
  // Counts of at least one sample avoid division by zero; even a zero attack therefore starts with
  // one silent sample, unlike envAD.
  Envelope(double attack, double decay, int length)
      : attackN_(std::max(1, samplesFor(attack))), length_(length), tailN_(std::max(1, samplesFor(0.005))),
        factor_(std::exp(-1.0 / (decay * kRate))) {}
  float next() {
    double e;
    if (i_ < attackN_) {
      e = static_cast<double>(i_) / attackN_;
    } else {
      e = level_;
      level_ *= factor_;
    }
    const int left = length_ - i_;
    if (left < tailN_) e *= static_cast<double>(std::max(left, 0)) / tailN_;
    ++i_;
    return static_cast<float>(e);
  }

 private:
  int attackN_, length_, tailN_;
  double factor_;
  double level_ = 1;
  int i_ = 0;
};
}  // namespace

void addTone(Buffer& out, int start, double length, const Tone& tone, bool wrap) {
  const int n = samplesFor(length);
  const int size = static_cast<int>(out.size());
  if (size == 0) return;
  double phase = 0;
  double step = tone.f0 / kRate;
  // Per-sample ratio that multiplies up to f1 / f0 after n samples: 440 to 880 passes about 622
  // halfway.
  const double glide = tone.f1 == tone.f0 ? 1.0 : std::pow(tone.f1 / tone.f0, 1.0 / std::max(n, 1));
  const bool vibrato = tone.vibratoDepth > 0;
  const double vibStep = kTau * tone.vibratoHz / kRate;
  const float gain = static_cast<float>(tone.gain);
  Envelope env(tone.attack, tone.decay, n);
  int at = start % size;
  for (int i = 0; i < n; ++i, ++at) {
    if (at >= size) {
      if (!wrap) break;
      at = 0;
    }
    double inc = step;
    // Twelve semitones double the step. Vibrato bends only this sample's increment, so it never
    // builds up in the glide.
    if (vibrato) inc *= std::exp2(tone.vibratoDepth / 12 * std::sin(vibStep * i));
    step *= glide;
    phase += inc;
    if (phase >= 1) phase -= std::floor(phase);
    out[static_cast<std::size_t>(at)] += gain * wave(tone.wave, phase) * env.next();
  }
}

void addNoise(Buffer& out, int start, double length, const NoiseBurst& burst, bool wrap) {
  const int n = samplesFor(length);
  const int size = static_cast<int>(out.size());
  Noise noise(burst.seed * 2654435761u + 17u);
  LowPass lp;
  HighPass hp;
  lp.setCutoff(burst.highCut);
  hp.setCutoff(burst.lowCut);
  const bool sweep = burst.highCutEnd > 0;
  Envelope env(burst.attack, burst.decay, n);
  for (int i = 0; i < n; ++i) {
    int at = start + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    // Retunes every 32 samples to save pow and exp calls; a sweep from 8000 to 2000 is near 4000
    // halfway.
    if (sweep && (i & 31) == 0) {
      lp.setCutoff(burst.highCut * std::pow(burst.highCutEnd / burst.highCut, static_cast<double>(i) / n));
    }
    float v = hp.run(lp.run(noise.next()));
    out[static_cast<std::size_t>(at)] += static_cast<float>(burst.gain) * v * env.next();
  }
}

std::vector<std::int16_t> toPcm(const Buffer& buffer, double peak) {
  float top = 0;
  for (float v : buffer) top = std::max(top, std::abs(v));
  // A silent buffer gets scale 0 instead of a division by zero. With peak 0.85 and a loudest
  // sample of 2, that sample becomes 27852.
  const double scale = top > 0 ? peak * 32767.0 / top : 0;
  std::vector<std::int16_t> pcm(buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(buffer[i] * scale), -32767L, 32767L));
  }
  return pcm;
}

}  // namespace art::synth
