// Mixes effects over a looping tune into one stream of 16-bit mono samples.
// One thread asks for sounds (play, play_music, set_levels) and never waits; the audio thread
// mixes. Every start, stop and change of level is faded, so nothing clicks, and a new effect
// never cuts one that is playing unless kEffectVoices are already playing (the oldest then
// fades out).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "toolkit/audio/synth.h"

namespace dh::audio {

struct Clip {
  Samples samples;
  bool loop = false;  // a tune: starts again at its end
};

inline constexpr int kFadeSamples = kSampleRate / 200;      // 5 ms
inline constexpr int kMusicFadeSamples = kSampleRate / 25;  // 40 ms between two tunes
inline constexpr std::size_t kEffectVoices = 8;

class Mixer {
 public:
  // The asking thread. A request that finds the queue full is dropped.
  void play(const Clip* clip);
  void play_music(const Clip* clip);  // nullptr: no tune
  void set_levels(int sound_percent, int music_percent, bool muted);

  // The audio thread: the next `count` samples.
  void mix(std::int16_t* out, std::size_t count);
  std::size_t voices_playing() const;

 private:
  enum class Request { effect, music, levels };
  struct Command {
    Request request = Request::effect;
    const Clip* clip = nullptr;
    float sound_gain = 0, music_gain = 0;
  };
  struct Voice {
    const Clip* clip = nullptr;
    std::size_t position = 0;
    bool music = false;
    int fade_in = 0;    // samples of the fade-in still to come
    int fade_out = -1;  // samples left of the fade-out; -1: not fading out
    int fade_length = kFadeSamples;
    long long started = 0;
  };

  void post(const Command& command);
  void take_requests();
  void start(const Clip* clip, bool music);
  void fade_out(Voice& voice, int samples);
  float next_sample(Voice& voice);

  static constexpr std::size_t kQueueSize = 64;
  std::array<Command, kQueueSize> queue_{};
  std::atomic<std::size_t> queued_{0};  // written by the asking thread
  std::atomic<std::size_t> taken_{0};   // written by the audio thread

  std::array<Voice, 2 * kEffectVoices + 2> voices_{};
  long long starts_ = 0;
  float sound_gain_ = 1, music_gain_ = 1;  // as heard now, moving towards the targets
  float sound_target_ = 1, music_target_ = 1;
  bool mixed_ = false;
};

}  // namespace dh::audio
