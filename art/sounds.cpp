/*
 * Synthesises the game's sounds and the looping fight theme from oscillators and filtered noise.
 * Small helpers add layers into a float buffer, one function for each effect or family of effects
 * combines them, and a static table pairs that recipe with a name, a length and a loop flag. A
 * lookup by name or a lazy callback leads to synthesise(), which runs the recipe, fades the end of
 * one-shots and scales the result to 16-bit samples. The theme takes its own path: three parts are
 * rendered in parallel on a grid of whole samples, then filtered, mixed and softly clipped. The
 * table is the shared state, built once and then only read, and its order ties the registered
 * names to their samples.
 */
#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <string>

#include "art/synth.h"

namespace art {

using namespace synth;

namespace {

// Equal temperament around MIDI 69 = 440 Hz: twelve steps down halve the frequency, so 57 gives
// 220. Fractional and shifted note numbers work too.
double hz(double midi) { return 440.0 * std::exp2((midi - 69) / 12); }

// Starts silent because the helpers below add to what is already there; layers may overlap in any
// order.
Buffer buffer(double seconds) { return Buffer(static_cast<std::size_t>(samplesFor(seconds)), 0.0f); }
int at(double seconds) { return samplesFor(seconds); }

// Start and length are in seconds. The pitch glides from f0 to f1, so a steady note passes the
// same value twice; the vibrato depth is in semitones.
void tone(Buffer& b, double start, double len, Wave w, double f0, double f1, double attack, double decay,
          double gain, double vibHz = 0, double vibDepth = 0, bool wrap = false) {
  Tone t;
  t.wave = w;
  t.f0 = f0;
  t.f1 = f1;
  t.attack = attack;
  t.decay = decay;
  t.gain = gain;
  t.vibratoHz = vibHz;
  t.vibratoDepth = vibDepth;
  addTone(b, at(start), len, t, wrap);
}

// The low-pass corner sweeps from highCut to highCutEnd; passing -1 keeps it still. The fixed seed
// makes the burst the same on every run.
void noise(Buffer& b, double start, double len, double lowCut, double highCut, double highCutEnd, double attack,
           double decay, double gain, std::uint32_t seed, bool wrap = false) {
  NoiseBurst n;
  n.lowCut = lowCut;
  n.highCut = highCut;
  n.highCutEnd = highCutEnd;
  n.attack = attack;
  n.decay = decay;
  n.gain = gain;
  n.seed = seed;
  addNoise(b, at(start), len, n, wrap);
}

// A chord stab of detuned saws and a square, as the announcer-like stingers use.
void stab(Buffer& b, double start, double len, std::initializer_list<double> notes, double gain, double decay) {
  // The two saws sit 0.3% below and above the note, so at 440 Hz they beat about 2.6 times a
  // second, which thickens the sound. The square an octave lower adds weight at half a saw's gain.
  for (double m : notes) {
    tone(b, start, len, Wave::Saw, hz(m) * 0.997, hz(m) * 0.997, 0.01, decay, gain * 0.5);
    tone(b, start, len, Wave::Saw, hz(m) * 1.003, hz(m) * 1.003, 0.01, decay, gain * 0.5);
    tone(b, start, len, Wave::Square, hz(m - 12), hz(m - 12), 0.01, decay, gain * 0.25);
  }
}

// Softens a buffer with a one-pole low-pass (the saws are bright).
void soften(Buffer& b, double cutoff) {
  // The filter starts from zero and works in place on everything added so far. Recipes therefore
  // call this last: a layer added afterwards would keep its full brightness.
  LowPass lp;
  lp.setCutoff(cutoff);
  for (float& v : b) v = lp.run(v);
}

// A voice-like burst: a buzzing source through two vowel resonances.
void vowel(Buffer& b, double start, double len, double pitch0, double pitch1, double f1, double f2, double gain) {
  // The source gets a buffer of its own, so the resonances shape only this voice and not the
  // layers already in b.
  Buffer src = buffer(len);
  tone(src, 0, len, Wave::Saw, pitch0, pitch1, 0.02, len * 0.6, 1.0, 6, 0.3);
  noise(src, 0, len, 200, 6000, -1, 0.005, len * 0.3, 0.25, 77);
  // Two resonant band-passes (state-variable), one per formant.
  auto band = [&](double fc, double q) {
    Buffer out(src.size());
    // Tuning coefficient of the filter: at 44100 samples a second, a 700 Hz centre gives about
    // 0.1. This filter form needs centres well below the sample rate, or it can become unstable.
    const double f = 2 * std::sin(3.141592653589793 * fc / kRate);
    double low = 0, bandv = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
      // The order matters: low takes the band value of the previous sample, high is what remains
      // of the input, and band then integrates high. A smaller q damps less, so the resonance is
      // narrower and rings longer.
      low += f * bandv;
      const double high = src[i] - low - q * bandv;
      bandv += f * high;
      out[i] = static_cast<float>(bandv);
    }
    return out;
  };
  Buffer a = band(f1, 0.25), c = band(f2, 0.3);
  const int s = at(start);
  // The second formant is mixed at 0.6 of the first. The bound on b drops whatever would run past
  // its end.
  for (std::size_t i = 0; i < src.size() && s + i < b.size(); ++i) b[s + i] += static_cast<float>(gain * (a[i] + 0.6 * c[i]));
}

// Makes a buffer loop without a seam: the last `fade` seconds are blended
// into the start, then cut off, so sample n-1 flows into sample 0.
Buffer makeLoop(const Buffer& raw, double loopSeconds, double fade) {
  // raw must hold at least n + f samples, and the fade must not be longer than the loop, since the
  // blend reads raw up to n + f - 1 and writes the first f samples of out.
  const int n = samplesFor(loopSeconds);
  const int f = samplesFor(fade);
  Buffer out(raw.begin(), raw.begin() + n);
  for (int i = 0; i < f; ++i) {
    // At i = 0 the weight is 0, so out[0] is raw[n], the sample that followed raw[n - 1] at the
    // end of the loop. By i = f the signal is the plain start of raw again. The two weights add up
    // to 1 throughout.
    const float w = static_cast<float>(i) / f;
    out[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(i)] * w + raw[static_cast<std::size_t>(n + i)] * (1 - w);
  }
  return out;
}

// --- the sounds -------------------------------------------------------------

Buffer select(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.05, Wave::Square, 1320, 1320, 0.001, 0.018, 0.5);
  // Starts before the first blip has ended and stops at 0.09 s, the length the table gives this
  // sound.
  tone(b, 0.03, 0.06, Wave::Square, 1980, 1980, 0.001, 0.02, 0.4);
  soften(b, 6000);
  return b;
}

Buffer roundOne(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.25, Wave::Sine, 60, 40, 0.002, 0.12, 1.2);
  stab(b, 0.0, 0.2, {57, 64}, 0.5, 0.12);
  stab(b, 0.22, 0.2, {60, 67}, 0.5, 0.12);
  // The third chord is held about five times as long as the first two and ends at 1.49 s, just
  // inside the 1.5 s buffer. Moving it later means lengthening the table entry too.
  stab(b, 0.44, 1.05, {62, 69, 74}, 0.55, 0.45);
  noise(b, 0.44, 0.5, 3000, 12000, -1, 0.005, 0.2, 0.25, 3);
  soften(b, 5000);
  return b;
}

Buffer fight(double len) {
  Buffer b = buffer(len);
  // Gains above 1 do not clip here: the buffer is float and the peak is scaled at the end, so only
  // the balance between layers counts.
  tone(b, 0, 0.4, Wave::Sine, 120, 38, 0.001, 0.15, 1.5);
  noise(b, 0, 0.3, 100, 9000, 1500, 0.001, 0.08, 0.9, 5);
  stab(b, 0.02, 0.9, {62, 65, 69, 74}, 0.55, 0.25);
  soften(b, 6000);
  return b;
}

Buffer player1Wins(double len) {
  Buffer b = buffer(len);
  const double notes[] = {60, 64, 67, 72};
  // Four single notes climb 0.16 s apart, the last starting at 0.48 s, and lead into the full
  // chord at 0.66 s.
  for (int i = 0; i < 4; ++i) stab(b, i * 0.16, 0.22, {notes[i]}, 0.5, 0.12);
  stab(b, 0.66, 1.5, {60, 64, 67, 72, 76}, 0.5, 0.55);
  tone(b, 0.66, 0.4, Wave::Sine, 80, 45, 0.002, 0.15, 1.0);
  soften(b, 5500);
  return b;
}

Buffer player2Wins(double len) {
  Buffer b = buffer(len);
  // The notes fall where the player-one fanfare rises, and the closing chord is minor, which sets
  // the two results apart by ear.
  const double notes[] = {69, 65, 62, 58};
  for (int i = 0; i < 4; ++i) stab(b, i * 0.18, 0.25, {notes[i]}, 0.5, 0.14);
  stab(b, 0.74, 1.4, {50, 57, 62, 65}, 0.55, 0.5);
  tone(b, 0.74, 0.5, Wave::Sine, 70, 35, 0.002, 0.2, 1.0);
  soften(b, 4500);
  return b;
}

Buffer flawless(double len) {
  Buffer b = buffer(len);
  const double notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    // Each note rings for 1.3 s while the next starts after 0.07 s, so the run piles up into a
    // chord. The last note ends at 1.65 s, within the 1.8 s buffer.
    tone(b, i * 0.07, 1.3, Wave::Triangle, hz(notes[i]), hz(notes[i]), 0.003, 0.35, 0.35);
    tone(b, i * 0.07, 1.3, Wave::Sine, hz(notes[i] + 12), hz(notes[i] + 12), 0.003, 0.25, 0.15);
  }
  stab(b, 0.45, 1.3, {72, 76, 79}, 0.3, 0.5);
  soften(b, 7000);
  return b;
}

Buffer ki(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.35, Wave::Square, 1400, 180, 0.002, 0.12, 0.35);
  tone(b, 0, 0.3, Wave::Sine, 900, 120, 0.002, 0.1, 0.6);
  noise(b, 0, 0.25, 800, 7000, 1500, 0.002, 0.06, 0.5, 11);
  soften(b, 7000);
  return b;
}

Buffer kiExplosion(double len) {
  Buffer b = buffer(len);
  noise(b, 0, 0.9, 30, 5000, 300, 0.002, 0.25, 1.0, 13);
  tone(b, 0, 0.5, Wave::Sine, 90, 30, 0.002, 0.2, 0.9);
  return b;
}

// Heavier and longer as the kind grows.
double hitSeconds(int kind) { return 0.16 + 0.05 * kind; }

Buffer hit(int kind, double len) {
  Buffer b = buffer(len);
  // A higher kind starts lower and decays more slowly: kind 1 falls from 160 Hz, kind 4 from 100
  // Hz, both to 50. The noise below darkens in the same way, from a 5300 Hz corner to 3200.
  tone(b, 0, len, Wave::Sine, 180 - 20 * kind, 50, 0.001, 0.05 + 0.02 * kind, 1.0);
  noise(b, 0, len * 0.7, 150, 6000 - 700 * kind, 800, 0.001, 0.03 + 0.01 * kind, 0.8, 20 + static_cast<std::uint32_t>(kind));
  // Kinds 3 and 4 get an extra low layer, so the step from kind 2 to 3 is larger than the others.
  if (kind >= 3) tone(b, 0.0, len, Wave::Triangle, 95, 40, 0.002, 0.12, 0.5);
  return b;
}

Buffer block(double len) {
  Buffer b = buffer(len);
  // The three pitches, near 620, 1870 and 2950 Hz, are not exact multiples of one another, which
  // gives a metallic clang instead of a musical note.
  tone(b, 0, 0.25, Wave::Square, 620, 600, 0.001, 0.05, 0.35);
  tone(b, 0, 0.25, Wave::Sine, 1870, 1850, 0.001, 0.07, 0.35);
  tone(b, 0, 0.25, Wave::Sine, 2950, 2900, 0.001, 0.04, 0.2);
  noise(b, 0, 0.06, 1500, 9000, -1, 0.001, 0.015, 0.6, 31);
  soften(b, 8000);
  return b;
}

Buffer combo(double len) {
  Buffer b = buffer(len);
  const double notes[] = {76, 81, 88};
  for (int i = 0; i < 3; ++i) tone(b, i * 0.06, 0.33, Wave::Triangle, hz(notes[i]), hz(notes[i]), 0.002, 0.09, 0.5);
  return b;
}

double missSeconds(int kind) { return 0.18 + 0.06 * kind; }

Buffer miss(int kind, double len) {
  Buffer b = buffer(len);
  // The slow attack, 35% of the length, makes this a swish instead of a hit. The corner opens from
  // 1200 Hz to 4200 for kind 1 but only to 2600 for kind 3, so higher kinds sound duller.
  noise(b, 0, len, 400 + 150 * kind, 1200, 5000 - 800 * kind, len * 0.35, len * 0.25, 1.0, 40 + static_cast<std::uint32_t>(kind));
  return b;
}

Buffer jump(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.2, Wave::Triangle, 220, 660, 0.003, 0.08, 0.6);
  noise(b, 0, 0.12, 600, 3000, 6000, 0.02, 0.04, 0.35, 51);
  return b;
}

Buffer grounded(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.16, Wave::Sine, 110, 45, 0.001, 0.05, 1.0);
  noise(b, 0, 0.08, 60, 1500, -1, 0.001, 0.02, 0.5, 53);
  return b;
}

Buffer teleport(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.2, Wave::Sine, 400, 2400, 0.003, 0.2, 0.5);
  // Begins 0.05 s before the upward sweep ends, so the turn from rising to falling has no gap.
  tone(b, 0.15, 0.25, Wave::Sine, 2400, 500, 0.003, 0.1, 0.4);
  noise(b, 0, 0.35, 3000, 9000, -1, 0.01, 0.08, 0.2, 57);
  for (int i = 0; i < 5; ++i) tone(b, 0.04 * i, 0.12, Wave::Sine, hz(84 + 3 * i), hz(84 + 3 * i), 0.002, 0.04, 0.15);
  return b;
}

Buffer hitToGround(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 0.6, Wave::Sine, 95, 28, 0.001, 0.18, 1.2);
  noise(b, 0, 0.6, 30, 2500, 200, 0.001, 0.15, 0.9, 61);
  noise(b, 0, 0.1, 1000, 8000, -1, 0.001, 0.02, 0.4, 62);
  return b;
}

Buffer dead(double len) {
  Buffer b = buffer(len);
  tone(b, 0, 1.1, Wave::Saw, 220, 70, 0.01, 0.4, 0.4, 5, 0.4);
  tone(b, 0, 1.1, Wave::Sine, 110, 36, 0.01, 0.45, 0.6);
  soften(b, 1800);
  return b;
}

// An aura hum for the charge loops: a low drone, a shimmer and a rush of air.
// Frequencies are whole cycles of the loop so it repeats without a seam.
Buffer chargeLoop(double loopSeconds, double base, double shimmer, double airCut, std::uint32_t seed) {
  const double fade = 0.3;
  // The extra fade seconds are raw material for makeLoop() and do not lengthen the result.
  Buffer raw = buffer(loopSeconds + fade);
  // Rounds to whole cycles: 62 Hz over 1.6 s is 99.2 cycles, which becomes 99 and so 61.875 Hz.
  const double cycles = std::round(base * loopSeconds);
  const double f = cycles / loopSeconds;
  // A decay constant of 1e6 s keeps the level practically flat, so the loop does not pulse. The
  // vibrato rates 2.5, 5 and 7.5 Hz make 4, 8 and 12 whole cycles in 1.6 s; another loop length
  // would need other rates.
  tone(raw, 0, loopSeconds + fade, Wave::Saw, f, f, 0.001, 1e6, 0.25, 2.5, 0.15);
  tone(raw, 0, loopSeconds + fade, Wave::Sine, f * 2, f * 2, 0.001, 1e6, 0.35, 5, 0.1);
  const double fs = std::round(shimmer * loopSeconds) / loopSeconds;
  tone(raw, 0, loopSeconds + fade, Wave::Sine, fs, fs, 0.001, 1e6, 0.12, 7.5, 0.4);
  noise(raw, 0, loopSeconds + fade, 300, airCut, -1, 0.001, 1e6, 0.55, seed);
  // Filters before the loop is cut: the filter's start-up then lies at the head of raw, where the
  // blend weight is near zero. Filtering afterwards would put that start-up on the seam.
  soften(raw, 4000);
  return makeLoop(raw, loopSeconds, fade);
}

Buffer chargeBlueFenn(double len, double shift) {
  // The burst of a completed transformation.
  Buffer b = buffer(len);
  tone(b, 0, 1.0, Wave::Saw, hz(38 + shift), hz(62 + shift), 0.01, 0.5, 0.35);
  tone(b, 0, 1.4, Wave::Sine, hz(50 + shift), hz(74 + shift), 0.02, 0.5, 0.45);
  // shift transposes the pitched layers in semitones but changes only the seed of the noise. 71 +
  // shift must not be negative, as it is converted to an unsigned seed.
  noise(b, 0, 1.4, 200, 1500, 9000, 0.05, 0.45, 0.6, static_cast<std::uint32_t>(71 + shift));
  stab(b, 0.3, 1.1, {62 + shift, 69 + shift, 74 + shift}, 0.25, 0.4);
  soften(b, 6000);
  return b;
}

Buffer drask(double len) {
  // Charge-up before a special fires: a rising whine over a swelling rumble.
  Buffer b = buffer(len);
  // The long attacks of 0.5 to 0.9 s make the swell, and the 2 s decays keep the layers from
  // sinking much before the end.
  tone(b, 0, 1.8, Wave::Saw, 110, 440, 0.6, 2.0, 0.3, 6, 0.25);
  tone(b, 0, 1.8, Wave::Sine, 600, 2400, 0.5, 2.0, 0.2, 9, 0.3);
  noise(b, 0, 1.8, 100, 800, 5000, 0.9, 2.0, 0.5, 81);
  soften(b, 6000);
  return b;
}

Buffer draskHold(double len) {
  // A beam let go: a blast and a roaring stream that fades.
  Buffer b = buffer(len);
  noise(b, 0, 2.6, 60, 7000, 1200, 0.005, 0.9, 0.9, 83);
  tone(b, 0, 2.6, Wave::Saw, 75, 60, 0.005, 1.0, 0.35, 11, 0.3);
  tone(b, 0, 0.5, Wave::Sine, 140, 40, 0.001, 0.2, 1.0);
  tone(b, 0, 2.6, Wave::Square, 150, 140, 0.005, 0.8, 0.12, 13, 0.5);
  soften(b, 5000);
  return b;
}

Buffer thalm(double len) {
  // A thrown projectile: a bright zap and a whoosh.
  Buffer b = buffer(len);
  tone(b, 0, 0.45, Wave::Square, 1800, 200, 0.002, 0.15, 0.3);
  tone(b, 0, 0.5, Wave::Sine, 500, 90, 0.002, 0.2, 0.6);
  noise(b, 0, 0.7, 400, 8000, 900, 0.004, 0.2, 0.7, 87);
  soften(b, 7000);
  return b;
}

Buffer specialStart(double len) {
  Buffer b = buffer(len);
  vowel(b, 0, 0.45, 190, 150, 700, 1150, 1.0);  // a short "hah"
  return b;
}

Buffer specialRelease(double len) {
  Buffer b = buffer(len);
  vowel(b, 0, 0.9, 150, 240, 750, 1200, 1.0);  // a rising "haa"
  tone(b, 0, 0.3, Wave::Sine, 120, 45, 0.001, 0.12, 0.5);
  return b;
}

// --- the fight theme ----------------------------------------------------------
// 36 bars at 140 beats a minute in D minor: 61.7 s. Every note is added with
// wrap-around, so the tails of the last bar ring into the first and the loop
// has no seam at all.

constexpr int kBeat = 18900;  // 44100 * 60 / 140, exact
// 4725 samples, with no remainder. Each step of the grid falls on a whole sample, so the parts
// cannot drift apart over the 36 bars.
constexpr int kSixteenth = kBeat / 4;
constexpr int kBar = kBeat * 4;
constexpr int kBars = 36;
// Derived from the same constants that size the theme's buffers, so the stated length follows any
// change in the number of bars.
constexpr double kMusicSeconds = static_cast<double>(kBar * kBars) / kRate;

// The fifth is the same in both kinds of chord, so the flag only chooses a third of 3 or 4
// semitones.
struct Chord {
  int root;  // MIDI, octave 2
  bool minor;
};

// bar must be 0 to kBars - 1; there is no check. The theme's parts call this from several threads
// at once, which works because the static tables are initialised once and then only read.
Chord chordOfBar(int bar) {
  static const Chord D{38, true}, G{43, true}, Bb{46, false}, C{48, false}, A{45, false}, F{41, false},
      Gmaj{43, false};
  static const Chord prog[kBars] = {
      D, D, Bb, C, D, D, Bb, C,         // A
      G, G, D, D, Bb, C, A, A,          // B
      Bb, C, D, D, Bb, C, A, A,         // C
      F, F, Gmaj, A,                    // bridge
      D, D, Bb, C, D, Bb, C, A};        // A again, leading home
  return prog[bar];
}

// Start and length count eighths within the bar. {8, 3, 1, 69} begins at 8 * 75600 + 3 * 9450 =
// 633150 samples, about 14.4 s in, and lasts one eighth.
struct Note {
  int bar, start8, len8, midi;
};

// The lead covers bars 8 to 27, from the B section to the end of the bridge; the A sections leave
// room for the arpeggio.
const std::vector<Note>& melody() {
  static const std::vector<Note> notes = {
      {8, 0, 3, 70}, {8, 3, 1, 69}, {8, 4, 2, 67}, {8, 6, 2, 70},
      {9, 0, 2, 74}, {9, 2, 2, 72}, {9, 4, 4, 70},
      {10, 0, 3, 69}, {10, 3, 1, 67}, {10, 4, 2, 65}, {10, 6, 2, 69},
      {11, 0, 6, 74}, {11, 6, 2, 72},
      {12, 0, 3, 70}, {12, 3, 1, 72}, {12, 4, 2, 74}, {12, 6, 2, 77},
      {13, 0, 3, 76}, {13, 3, 1, 74}, {13, 4, 4, 72},
      {14, 0, 2, 73}, {14, 2, 2, 76}, {14, 4, 2, 81}, {14, 6, 2, 79},
      {15, 0, 6, 76}, {15, 6, 2, 73},
      {16, 0, 2, 77}, {16, 2, 2, 74}, {16, 4, 2, 70}, {16, 6, 2, 74},
      {17, 0, 2, 79}, {17, 2, 2, 76}, {17, 4, 2, 72}, {17, 6, 2, 76},
      {18, 0, 3, 81}, {18, 3, 1, 79}, {18, 4, 2, 77}, {18, 6, 2, 76},
      {19, 0, 4, 74}, {19, 4, 2, 77}, {19, 6, 2, 81},
      {20, 0, 3, 82}, {20, 3, 1, 81}, {20, 4, 2, 79}, {20, 6, 2, 77},
      {21, 0, 3, 79}, {21, 3, 1, 77}, {21, 4, 2, 76}, {21, 6, 2, 72},
      {22, 0, 2, 76}, {22, 2, 2, 73}, {22, 4, 2, 69}, {22, 6, 2, 73},
      {23, 0, 8, 76},
      {24, 0, 8, 72}, {25, 0, 8, 69}, {26, 0, 8, 71}, {27, 0, 4, 73}, {27, 4, 4, 76},
  };
  return notes;
}

// Drums are kept apart from the other two because they skip the low-pass that music() applies to
// the pad and tonal parts.
enum class Part { Drums, Pad, Tonal };

// One part of the theme; the parts are made side by side and summed.
Buffer musicPart(Part part) {
  const int total = kBar * kBars;
  Buffer b(static_cast<std::size_t>(total), 0.0f);
  Buffer& drums = b;
  const double sixteenth = static_cast<double>(kSixteenth) / kRate;
  // Places notes by sample number instead of seconds, so the grid stays exact, and always wraps,
  // so a tail past the last bar lands in bar 0.
  auto addAt = [&](Buffer& dst, int sample, double len, Wave w, double f0, double f1, double a, double d, double g,
                   double vh = 0, double vd = 0) {
    Tone t;
    t.wave = w;
    t.f0 = f0;
    t.f1 = f1;
    t.attack = a;
    t.decay = d;
    t.gain = g;
    t.vibratoHz = vh;
    t.vibratoDepth = vd;
    addTone(dst, sample, len, t, true);
  };
  auto noiseAt = [&](Buffer& dst, int sample, double len, double lo, double hi, double d, double g, std::uint32_t seed) {
    NoiseBurst n;
    n.lowCut = lo;
    n.highCut = hi;
    n.decay = d;
    n.gain = g;
    n.seed = seed;
    addNoise(dst, sample, len, n, true);
  };

  for (int bar = 0; bar < kBars; ++bar) {
    const int b0 = bar * kBar;
    const Chord ch = chordOfBar(bar);
    const int third = ch.minor ? 3 : 4;
    const bool bridge = bar >= 24 && bar < 28;
    const bool breakdown = bar == 24 || bar == 25;

    // Drums.
    for (int s = 0; part == Part::Drums && s < 16; ++s) {
      const int t = b0 + s * kSixteenth;
      // Steps 0, 8 and 10 form the basic pattern, odd bars add step 6, and bar 27 adds the last
      // four steps as a fill out of the bridge. Bars 24 and 25 have no kick.
      const bool kick = !breakdown && (s == 0 || s == 8 || s == 10 || (s == 6 && bar % 2 == 1) || (bar == 27 && s >= 12));
      if (kick) addAt(drums, t, 0.28, Wave::Sine, 150, 42, 0.001, 0.09, 0.9);
      if ((s == 4 || s == 12) && !(bar == 24)) {
        // The seed comes from bar and step, so each hit has its own noise. The fill, the hats and
        // the crash start at 900, 5000 and 9000, which keeps all four ranges separate.
        noiseAt(drums, t, 0.2, 900, 7500, 0.06, 0.55, static_cast<std::uint32_t>(bar * 16 + s));
        addAt(drums, t, 0.12, Wave::Triangle, 220, 160, 0.001, 0.04, 0.35);
      }
      // The fill grows louder step by step, from a gain of 0.67 at step 8 to 0.91 at step 14.
      if (bar == 27 && s >= 8 && s % 2 == 0) noiseAt(drums, t, 0.1, 900, 7000, 0.03, 0.35 + 0.04 * s, 900 + static_cast<std::uint32_t>(s));
      // Eighths up to bar 15, sixteenths from bar 16 on, and only the off-beats in the breakdown.
      // Off-beat hats also ring longer and louder.
      const bool hat = breakdown ? (s % 4 == 2) : (s % 2 == 0 || bar >= 16);
      if (hat) noiseAt(drums, t, 0.05, 7000, 16000, s % 4 == 2 ? 0.03 : 0.012, s % 4 == 2 ? 0.25 : 0.15,
                       static_cast<std::uint32_t>(5000 + bar * 16 + s));
    }
    if (part == Part::Drums && bar % 8 == 0) noiseAt(drums, b0, 1.4, 3000, 14000, 0.5, 0.3, static_cast<std::uint32_t>(9000 + bar));

    // Bass: driving eighths with an octave lift.
    if (part == Part::Tonal && !breakdown) {
      for (int e = 0; e < 8; ++e) {
        // In bar 1, with root 38, the eighths are 38 38 50 38 38 38 50 45: octaves on the third
        // and seventh, and a fifth on the last eighth of odd bars to lead onward.
        const int note = ch.root + ((e == 2 || e == 6) ? 12 : 0) + (e == 7 && bar % 2 == 1 ? 7 : 0);
        addAt(b, b0 + e * 2 * kSixteenth, sixteenth * 1.8, Wave::Saw, hz(note), hz(note), 0.003, 0.12, 0.32);
        addAt(b, b0 + e * 2 * kSixteenth, sixteenth * 1.8, Wave::Triangle, hz(note - 12), hz(note - 12), 0.003, 0.2, 0.45);
      }
    } else if (part == Part::Tonal) {
      // In the breakdown one held note an octave below the root replaces the eighths.
      addAt(b, b0, static_cast<double>(kBar) / kRate, Wave::Triangle, hz(ch.root - 12), hz(ch.root - 12), 0.05, 1.5, 0.5);
    }

    // Pad: the chord held over the bar.
    const double barLen = static_cast<double>(kBar) / kRate;
    for (int iv : {12, 12 + third, 19}) {
      if (part != Part::Pad) break;
      const double f = hz(ch.root + 12 + iv);
      // The extra 5% of length overlaps the next bar, covering the chord change while the new
      // chord is still rising through its 0.25 s attack. For D minor the three notes are 62, 65
      // and 69.
      addAt(b, b0, barLen * 1.05, Wave::Triangle, f * 0.996, f * 0.996, 0.25, 2.5, bridge ? 0.11 : 0.07);
      addAt(b, b0, barLen * 1.05, Wave::Triangle, f * 1.004, f * 1.004, 0.25, 2.5, bridge ? 0.11 : 0.07);
    }

    // Arpeggio in the A sections and under the bridge.
    const bool arp = part == Part::Tonal && (bar < 8 || bar >= 28 || bridge);
    if (arp) {
      // Semitones above the root, with the third taken from the chord. Eight steps fill half a
      // bar, so the pattern plays twice in each.
      const int pattern[8] = {0, 7, 12, 7, 12 + third, 7, 12, 7};
      for (int s = 0; s < 16; ++s) {
        const int note = ch.root + 36 + pattern[s % 8];
        addAt(b, b0 + s * kSixteenth, sixteenth * 0.9, Wave::Pulse25, hz(note), hz(note), 0.002, 0.05, bridge ? 0.07 : 0.1);
      }
    }
  }

  // The melody belongs to the tonal part alone; without this return the sum of the three parts
  // would contain it three times.
  if (part != Part::Tonal) return b;
  // Lead melody.
  for (const Note& n : melody()) {
    const int start = n.bar * kBar + n.start8 * 2 * kSixteenth;
    // Sounding for 95% of the written length leaves a small gap, so repeated notes are heard as
    // separate.
    const double len = n.len8 * 2 * sixteenth * 0.95;
    addAt(b, start, len, Wave::Square, hz(n.midi), hz(n.midi), 0.01, 0.7, 0.16, 5.5, 0.12);
    addAt(b, start, len, Wave::Sine, hz(n.midi - 12), hz(n.midi - 12), 0.01, 0.7, 0.22, 5.5, 0.12);
  }
  // The A section again carries the melody's opening an octave down, to vary it.
  for (const Note& n : melody()) {
    if (n.bar < 8 || n.bar > 11) continue;
    const int bar = n.bar + 24;  // bars 32..35
    const int start = bar * kBar + n.start8 * 2 * kSixteenth;
    const double len = n.len8 * 2 * sixteenth * 0.95;
    addAt(b, start, len, Wave::Triangle, hz(n.midi - 12 + 4), hz(n.midi - 12 + 4), 0.01, 0.6, 0.2);
  }

  return b;
}

Buffer music() {
  // Two parts run on their own threads while the third is made on this one. They share no buffer,
  // and get() waits for each part and passes on any exception it threw.
  auto drums = std::async(std::launch::async, musicPart, Part::Drums);
  auto pad = std::async(std::launch::async, musicPart, Part::Pad);
  Buffer b = musicPart(Part::Tonal);
  const Buffer padPart = pad.get();
  // Needs no bounds check on padPart, because each part has kBar * kBars samples.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] += padPart[i];
  // A gentle low-pass on the tonal parts, run twice round the loop so the
  // filter state at the seam is the steady one: the first pass only warms it up.
  LowPass lp;
  lp.setCutoff(5200);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < b.size(); ++i) {
      const float v = lp.run(b[i]);
      // Stores only on the second pass. Writing during the first would feed filtered samples back
      // in and filter the music twice.
      if (pass == 1) b[i] = v;
    }
  }
  const Buffer drumPart = drums.get();
  float top = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] += drumPart[i];
    // The peak is taken after the drums are added, so it is that of the full mix, which the clip
    // below relies on.
    top = std::max(top, std::abs(b[i]));
  }
  // A gentle soft clip lifts the body of the mix above the drum peaks.
  const float drive = 2.2f;
  // A silent mix would divide by zero, so it gets a factor of 0 and stays silent.
  const float norm = top > 0 ? 1.0f / top : 0.0f;
  // With the peak scaled to 1, a sample at 0.3 becomes tanh(0.66), about 0.58, while the peak
  // itself becomes about 0.98. Quiet passages nearly double against the peaks.
  for (float& v : b) v = std::tanh(drive * v * norm);
  return b;
}

// info.seconds is both the length told to the game and the argument passed to make, so the two
// agree as long as the recipe fills exactly that length.
struct Entry {
  SoundInfo info;
  std::function<Buffer(double seconds)> make;
};

// Built on the first call and unchanged afterwards. Callers may keep references, and may pair
// entries with other lists by index.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = [] {
    std::vector<Entry> e;
    auto add = [&](std::string_view name, double seconds, double maxSeconds, bool loops,
                   std::function<Buffer(double)> make) { e.push_back({{name, seconds, maxSeconds, loops}, std::move(make)}); };
    // The returned lambdas capture by value because they stay in the table long after this builder
    // has returned.
    auto hitOf = [](int kind) { return [kind](double len) { return hit(kind, len); }; };
    auto missOf = [](int kind) { return [kind](double len) { return miss(kind, len); }; };
    auto chargeOf = [](double base, double shimmer, double airCut, std::uint32_t seed) {
      return [=](double len) { return chargeLoop(len, base, shimmer, airCut, seed); };
    };
    auto burstOf = [](double shift) { return [shift](double len) { return chargeBlueFenn(len, shift); }; };
    add("soundSelect", 0.09, 0.3, false, select);
    add("soundRoundOne", 1.5, 2.0, false, roundOne);
    add("soundFight", 0.95, 1.5, false, fight);
    add("soundPlayer1Wins", 2.2, 2.5, false, player1Wins);
    add("soundPlayer2Wins", 2.2, 2.5, false, player2Wins);
    add("soundFlawlessVictory", 1.8, 2.0, false, flawless);
    add("soundKi", 0.35, 0.5, false, ki);
    add("soundKiExplotion", 0.9, 1.2, false, kiExplosion);
    add("soundHit1", hitSeconds(1), 0.5, false, hitOf(1));
    add("soundHit2", hitSeconds(2), 0.5, false, hitOf(2));
    add("soundHit3", hitSeconds(3), 0.5, false, hitOf(3));
    add("soundHit4", hitSeconds(4), 0.5, false, hitOf(4));
    add("soundBlock", 0.25, 0.4, false, block);
    add("soundCombo", 0.45, 0.6, false, combo);
    add("soundMiss1", missSeconds(1), 0.5, false, missOf(1));
    add("soundMiss2", missSeconds(2), 0.5, false, missOf(2));
    add("soundMiss3", missSeconds(3), 0.5, false, missOf(3));
    add("soundJump", 0.2, 0.4, false, jump);
    add("soundGrounded", 0.16, 0.3, false, grounded);
    add("soundTeleport", 0.4, 0.6, false, teleport);
    add("soundHitToGround", 0.6, 0.8, false, hitToGround);
    add("soundDead", 1.1, 1.5, false, dead);
    add("soundChargeOrn", 1.6, 2.0, true, chargeOf(55, 880, 2500, 91));
    add("soundChargeOrn2", 1.6, 2.0, true, chargeOf(62, 1100, 3500, 92));
    add("soundChargeGod", 1.6, 2.0, true, chargeOf(41, 660, 1800, 93));
    add("soundChargeBlue", 1.6, 2.0, true, chargeOf(73, 1320, 5000, 94));
    add("soundChargeBlueFenn", 1.4, 1.6, false, burstOf(0));
    // The same burst as the entry above, three semitones lower.
    add("Player2soundChargeBlueFenn", 1.4, 1.6, false, burstOf(-3));
    add("soundDrask", 1.8, 2.0, false, drask);
    add("soundDraskHold", 2.6, 3.0, false, draskHold);
    add("soundThalm", 0.7, 1.0, false, thalm);
    add(kSpecialSound1, 0.45, 0.6, false, specialStart);
    add(kSpecialSound2, 0.9, 1.0, false, specialRelease);
    // Ignores the length it is given, as the theme's size is fixed by its bar constants.
    add(kFightMusic, kMusicSeconds, 90.0, true, [](double) { return music(); });
    return e;
  }();
  return list;
}

std::vector<std::int16_t> synthesise(const Entry& e) {
  Buffer b = e.make(e.info.seconds);
  // Loops are left out, since fading their end would put a dip at each repeat.
  if (!e.info.loops) {
    // Resonant filters may still ring at the end: close every one-shot softly.
    const std::size_t tail = std::min<std::size_t>(b.size(), static_cast<std::size_t>(samplesFor(0.006)));
    // Counts back from the end: the last sample is multiplied by 0, and the factor rises towards 1
    // over the 6 ms before it. The minimum above keeps this within a very short buffer, and an
    // empty one skips the loop.
    for (std::size_t i = 0; i < tail; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / tail;
  }
  // Scales the loudest sample to a fixed peak, so gains within a recipe set its balance and not
  // its final loudness. The music peaks slightly lower than the effects.
  return toPcm(b, e.info.name == kFightMusic ? 0.8 : 0.85);
}

}  // namespace

// Copies only names, lengths and flags, so asking for the list synthesises nothing.
const std::vector<SoundInfo>& soundList() {
  static const std::vector<SoundInfo> list = [] {
    std::vector<SoundInfo> l;
    for (const Entry& e : entries()) l.push_back(e.info);
    return l;
  }();
  return list;
}

// Searches the table in order and renders again on each call; nothing is kept here, unlike the
// shared samples of installSounds().
eng::SoundDef makeSound(std::string_view name) {
  for (const Entry& e : entries())
    if (e.info.name == name) return {std::string(name), synthesise(e)};
  return {std::string(name), {}};
}

void installSounds(eng::Sounds& sounds) {
  // One set for the whole process: every engine shares what one of them made.
  static const std::vector<eng::SoundSamples> made = [] {
    // Each item gets its sample count up front and a callback holding its own copy of the entry,
    // so the length is known before any sound has been rendered.
    std::vector<eng::SoundSamples> all;
    for (const Entry& e : entries())
      all.emplace_back(static_cast<std::size_t>(samplesFor(e.info.seconds)), [e] { return synthesise(e); });
    return all;
  }();
  // made was filled in table order, so index i means the same sound in both lists. Filtering or
  // sorting one of them alone would give sounds the wrong names.
  for (std::size_t i = 0; i < made.size(); ++i) sounds.add({std::string(entries()[i].info.name), made[i]});
}

}  // namespace art
