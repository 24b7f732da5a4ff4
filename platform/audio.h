#pragma once
// Sound playback, mixed in our own code. Voices advance in game time (one
// frame's worth of samples per logic frame), so whether a sound is playing is
// the same in the window, in headless runs and with no sound device at all.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/resources.h"

namespace eng {

inline constexpr int kFramesPerSecond = 30;
inline constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;  // 1470

struct SoundCall {
  enum class Kind : std::uint8_t { Play, Stop, Pause, Resume, StopAll };
  Kind kind = Kind::Play;
  SoundId sound;
  bool loop = false;
  int priority = 0;
};

// Receives one frame's mix (kSamplesPerFrame mono samples) after every frame.
using AudioSink = std::function<void(std::span<const float>)>;

class Audio {
 public:
  explicit Audio(const Sounds& sounds) : sounds_(sounds) {}

  // Returns the voice's handle; 0 when no voice was free for this priority.
  std::uint64_t play(SoundId sound, int priority, bool loop = false);
  void stop(SoundId sound);  // every copy of it
  bool playing(SoundId sound) const;  // paused copies count as playing
  void pause(SoundId sound);
  void resume(SoundId sound);
  void stopAll();

  // Advances every voice by one frame and hands the mix to the sink, if any.
  void advanceFrame();
  void setSink(AudioSink sink) { sink_ = std::move(sink); }

  // The calls made since the last clearCalls(), for traces and tests.
  const std::vector<SoundCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Sounds that ended on their own during the last advanceFrame().
  const std::vector<SoundId>& finished() const { return finished_; }

  static constexpr int kMaxVoices = 32;

 private:
  struct Voice {
    std::uint64_t handle = 0;
    SoundId sound;
    std::size_t pos = 0;
    bool loop = false;
    bool paused = false;
    int priority = 0;
  };
  const Sounds& sounds_;
  std::vector<Voice> voices_;
  std::vector<SoundCall> calls_;
  std::vector<SoundId> finished_;
  std::vector<float> mix_;
  AudioSink sink_;
  std::uint64_t nextHandle_ = 1;
};

}  // namespace eng
