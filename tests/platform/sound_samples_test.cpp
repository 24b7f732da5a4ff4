#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/resources.h"

namespace {

using Values = std::vector<std::int16_t>;

// A sound made on first need that counts how often it is made.
eng::SoundSamples counted(std::size_t length, Values values, std::atomic<int>& makings) {
  return eng::SoundSamples(length, [values, &makings] {
    ++makings;
    return values;
  });
}

TEST(SoundSamples, ALaterSoundKnowsItsLengthAtOnceAndIsMadeOnceOnFirstRead) {
  std::atomic<int> makings{0};
  const eng::SoundSamples s = counted(5, {1, 2, 3, 4, 5}, makings);
  const eng::SoundSamples copy = s;
  EXPECT_EQ(s.size(), 5u);
  EXPECT_FALSE(s.empty());
  EXPECT_FALSE(s.made());
  EXPECT_EQ(s.ifMade(), nullptr);
  EXPECT_EQ(makings, 0);

  EXPECT_EQ(s[2], 3);
  EXPECT_EQ(makings, 1);
  // A copy shares what was made.
  EXPECT_TRUE(copy.made());
  ASSERT_NE(copy.ifMade(), nullptr);
  EXPECT_EQ(*copy.ifMade(), (Values{1, 2, 3, 4, 5}));
  EXPECT_EQ(copy.back(), 5);
  EXPECT_EQ(makings, 1);
}

TEST(SoundSamples, WhatIsMadeKeepsTheLengthTheGameTimes) {
  struct Case {
    const char* what;
    std::size_t length;
    Values made, kept;
  };
  const Case cases[] = {
      {"too long: cut", 3, {7, 8, 9, 10}, {7, 8, 9}},
      {"too short: padded with silence", 4, {7, 8}, {7, 8, 0, 0}},
      {"just right", 2, {7, 8}, {7, 8}},
  };
  for (const Case& c : cases) {
    std::atomic<int> makings{0};
    const eng::SoundSamples s = counted(c.length, c.made, makings);
    EXPECT_EQ(s.values(), c.kept) << c.what;
    EXPECT_EQ(s.size(), c.length) << c.what;
  }
}

TEST(SoundSamples, ThreadsAskingAtOnceShareOneMaking) {
  std::atomic<int> makings{0};
  const eng::SoundSamples s(1000, [&makings] {
    ++makings;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Values(1000, 9);
  });
  std::vector<std::thread> readers;
  std::atomic<int> right{0};
  for (int i = 0; i < 8; ++i)
    readers.emplace_back([&] {
      if (s.values().size() == 1000 && s[999] == 9) ++right;
    });
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(right, 8);
  EXPECT_EQ(makings, 1);
}

TEST(SoundSamples, SoundsGivenWhole) {
  eng::SoundDef s;
  s.samples.assign(3, 500);
  EXPECT_TRUE(s.samples.made());
  EXPECT_EQ(s.samples.values(), (Values{500, 500, 500}));
  const eng::SoundSamples none;
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none.values().empty());
  ASSERT_NE(none.ifMade(), nullptr);
}

float loudest(std::span<const float> mix) {
  float p = 0;
  for (float v : mix) p = std::max(p, std::abs(v));
  return p;
}

// The mix never waits for a sound: one not made yet is left out, and keeps its
// place in time so that the game hears it end on the same frame either way.
TEST(SoundMix, ASoundNotMadeYetIsLeftOutButKeepsItsPlaceInTime) {
  // Three frames long, each frame at its own level.
  Values values;
  for (std::int16_t level : {1000, 20000, 3000}) values.insert(values.end(), eng::kSamplesPerFrame, level);
  std::atomic<int> makings{0};
  eng::Sounds sounds;
  const eng::SoundId id = sounds.add({"steps", counted(values.size(), values, makings)});
  eng::Audio audio(sounds);
  std::vector<float> heard;
  audio.setSink([&heard](std::span<const float> mix) { heard.push_back(loudest(mix)); });

  ASSERT_NE(audio.play(id, 0), 0u);
  audio.advanceFrame();
  EXPECT_EQ(heard.back(), 0.0f);
  EXPECT_TRUE(audio.playing(id));
  EXPECT_EQ(makings, 0);

  sounds.get(id).samples.values();  // as the thread that makes sounds ahead would
  audio.advanceFrame();
  // The second frame's level, not the first: it went on in time while unheard.
  EXPECT_NEAR(heard.back(), std::tanh(0.8f * 20000.0f / 32768.0f), 1e-4);
  EXPECT_TRUE(audio.playing(id));
  audio.advanceFrame();
  EXPECT_FALSE(audio.playing(id));
  EXPECT_EQ(makings, 1);
}

// Voices add up sample by sample: one that loops starts over within the
// frame, one that ends leaves silence after it, and the next frame goes on
// where this one stopped.
TEST(SoundMix, VoicesAddUpLoopAndEndWithinAFrame) {
  constexpr int kLoop = 1000, kShort = 500;
  Values ramp(kLoop), blip(kShort, 3000);
  for (int k = 0; k < kLoop; ++k) ramp[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(10 * k);
  eng::Sounds sounds;
  const eng::SoundId hum = sounds.add({"hum", eng::SoundSamples(ramp)});
  const eng::SoundId tick = sounds.add({"tick", eng::SoundSamples(blip)});
  eng::Audio audio(sounds);
  std::vector<float> mix;
  audio.setSink([&mix](std::span<const float> m) { mix.assign(m.begin(), m.end()); });
  ASSERT_NE(audio.play(hum, 0, true), 0u);
  ASSERT_NE(audio.play(tick, 0), 0u);
  for (int frame = 0; frame < 2; ++frame) {
    audio.advanceFrame();
    ASSERT_EQ(mix.size(), static_cast<std::size_t>(eng::kSamplesPerFrame));
    for (int i = 0; i < eng::kSamplesPerFrame; ++i) {
      const int t = frame * eng::kSamplesPerFrame + i;  // samples since both began
      const double sum = 10.0 * (t % kLoop) + (t < kShort ? 3000.0 : 0.0);
      ASSERT_NEAR(mix[static_cast<std::size_t>(i)], std::tanh(0.8 * sum / 32768.0), 1e-6)
          << "frame " << frame << ", sample " << i;
    }
  }
  EXPECT_TRUE(audio.playing(hum));
  EXPECT_FALSE(audio.playing(tick));
}

// Loud moments saturate gently: the mix heard is tanh(0.8 x) of the voices'
// sum x, quiet or past full scale, either way up.
TEST(SoundMix, TheMixIsSoftlyLimited) {
  struct Case {
    const char* what;
    std::int16_t level;
    int voices;
  };
  const Case cases[] = {
      {"a whisper", 30, 1},
      {"one voice at half scale", 16384, 1},
      {"one voice at full scale", 32767, 1},
      {"three loud voices", 30000, 3},
      {"every voice at full scale", 32767, eng::Audio::kMaxVoices},
      {"two loud voices below zero", -25000, 2},
  };
  for (const Case& c : cases) {
    eng::Sounds sounds;
    const eng::SoundId id = sounds.add({"hum", eng::SoundSamples(Values(eng::kSamplesPerFrame, c.level))});
    eng::Audio audio(sounds);
    std::vector<float> mix;
    audio.setSink([&mix](std::span<const float> m) { mix.assign(m.begin(), m.end()); });
    for (int v = 0; v < c.voices; ++v) ASSERT_NE(audio.play(id, 0), 0u) << c.what;
    audio.advanceFrame();
    ASSERT_EQ(mix.size(), static_cast<std::size_t>(eng::kSamplesPerFrame)) << c.what;
    const double want = std::tanh(0.8 * c.voices * c.level / 32768.0);
    for (float heard : mix) {
      ASSERT_NEAR(heard, want, 1e-6) << c.what;
      ASSERT_LE(std::abs(heard), 1.0f) << c.what;
    }
  }
}

TEST(SoundMix, MakingAheadMakesEverySoundNotMadeYetOnce) {
  std::atomic<int> makings{0};
  eng::Sounds sounds;
  for (int i = 1; i <= 5; ++i) {
    const auto n = static_cast<std::size_t>(100 * i);
    sounds.add({"sound" + std::to_string(i), counted(n, Values(n, 1), makings)});
  }
  sounds.add({"given", eng::SoundSamples(Values(10, 2))});
  sounds.makeAhead();
  sounds.makeAhead();  // once under way, asking again starts nothing more

  auto allMade = [&sounds] {
    for (int i = 0; i < sounds.count(); ++i)
      if (!sounds.get(eng::SoundId(i)).samples.made()) return false;
    return true;
  };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!allMade() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(allMade());
  EXPECT_EQ(makings, 5);
}

}  // namespace
