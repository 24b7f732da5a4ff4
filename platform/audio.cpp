#include "platform/audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::uint64_t Audio::play(SoundId sound, int priority, bool loop) {
  calls_.push_back(SoundCall{SoundCall::Kind::Play, sound, loop, priority});
  // Empty sounds are refused here because the looping mixer sets pos to 0 and reads at once, which
  // needs at least one sample.
  if (!sound.valid() || sound.index() >= sounds_.count() || sounds_.get(sound).samples.empty()) return 0;
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // Make room by dropping the oldest of the lowest priority, if it is not above ours.
    auto victim = std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    // An equal priority still gives way: with 32 voices at priority 5, a new 5 replaces the oldest
    // one and a new 4 returns 0.
    if (victim->priority > priority) return 0;
    voices_.erase(victim);
  }
  Voice v;
  v.handle = nextHandle_++;
  v.sound = sound;
  v.loop = loop;
  v.priority = priority;
  voices_.push_back(v);
  return v.handle;
}

void Audio::stop(SoundId sound) {
  calls_.push_back(SoundCall{SoundCall::Kind::Stop, sound, false, 0});
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == sound; }),
                voices_.end());
}

bool Audio::playing(SoundId sound) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == sound; });
}

void Audio::pause(SoundId sound) {
  calls_.push_back(SoundCall{SoundCall::Kind::Pause, sound, false, 0});
  for (Voice& v : voices_)
    if (v.sound == sound) v.paused = true;
}

void Audio::resume(SoundId sound) {
  calls_.push_back(SoundCall{SoundCall::Kind::Resume, sound, false, 0});
  for (Voice& v : voices_)
    if (v.sound == sound) v.paused = false;
}

void Audio::stopAll() {
  calls_.push_back(SoundCall{SoundCall::Kind::StopAll, SoundId::none(), false, 0});
  voices_.clear();
}

void Audio::advanceFrame() {
  finished_.clear();
  const bool mixing = static_cast<bool>(sink_);
  if (mixing) mix_.assign(kSamplesPerFrame, 0.0f);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const SoundSamples& sound = sounds_.get(v.sound).samples;
    const std::size_t len = sound.size();
    // A sound still being made is left out of the mix rather than waited for;
    // it keeps its place in time all the same.
    const std::vector<std::int16_t>* samples = mixing ? sound.ifMade() : nullptr;
    if (samples) {
      // Run by run up to the sound's end, each run a plain loop the compiler widens.
      std::size_t i = 0;
      while (i < mix_.size() && len > 0) {
        if (v.pos >= len) {
          if (!v.loop) break;
          v.pos = 0;
        }
        const std::size_t n = std::min(mix_.size() - i, len - v.pos);
        const std::int16_t* from = samples->data() + v.pos;
        float* to = mix_.data() + i;
        for (std::size_t k = 0; k < n; ++k) to[k] += from[k] * (1.0f / 32768.0f);
        i += n;
        v.pos += n;
      }
    } else {
      v.pos += kSamplesPerFrame;
      if (v.loop && len > 0) v.pos %= len;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) {
                                 bool done = !v.loop && v.pos >= sounds_.get(v.sound).samples.size();
                                 if (done) finished_.push_back(v.sound);
                                 return done;
                               }),
                voices_.end());
  if (mixing) {
    // Soft limit so that a loud moment saturates gently instead of wrapping:
    // tanh(0.8 s), by way of exp, which is several times faster than tanh
    // itself and within a few parts in ten million of it.
    for (float& s : mix_) s = 1.0f - 2.0f / (1.0f + std::exp(1.6f * s));
    sink_(mix_);
  }
}

}  // namespace eng
