#include "toolkit/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace dh::audio {

namespace {

// Moves `now` one fade step towards `target`.
float step_towards(float now, float target) {
  constexpr float kStep = 1.0f / kFadeSamples;
  if (now < target) return std::min(target, now + kStep);
  return std::max(target, now - kStep);
}

}  // namespace

void Mixer::post(const Command& command) {
  const std::size_t at = queued_.load(std::memory_order_relaxed);
  if (at - taken_.load(std::memory_order_acquire) >= kQueueSize) return;
  queue_[at % kQueueSize] = command;
  queued_.store(at + 1, std::memory_order_release);
}

void Mixer::play(const Clip* clip) {
  if (clip != nullptr) post({Request::effect, clip});
}

void Mixer::play_music(const Clip* clip) {
  post({Request::music, clip});
}

void Mixer::set_levels(int sound_percent, int music_percent, bool muted) {
  const float master = muted ? 0.0f : 1.0f;
  post({Request::levels, nullptr, master * std::clamp(sound_percent, 0, 100) / 100.0f,
        master * std::clamp(music_percent, 0, 100) / 100.0f});
}

void Mixer::take_requests() {
  const std::size_t until = queued_.load(std::memory_order_acquire);
  std::size_t at = taken_.load(std::memory_order_relaxed);
  for (; at != until; ++at) {
    const Command& command = queue_[at % kQueueSize];
    switch (command.request) {
      case Request::effect:
        start(command.clip, false);
        break;
      case Request::music:
        for (Voice& voice : voices_) {
          if (voice.clip != nullptr && voice.music) fade_out(voice, kMusicFadeSamples);
        }
        start(command.clip, true);
        break;
      case Request::levels:
        sound_target_ = command.sound_gain;
        music_target_ = command.music_gain;
        // The levels a device opens with hold from its first sample.
        if (!mixed_) {
          sound_gain_ = sound_target_;
          music_gain_ = music_target_;
        }
        break;
    }
  }
  taken_.store(at, std::memory_order_release);
}

void Mixer::fade_out(Voice& voice, int samples) {
  if (voice.fade_out >= 0 && voice.fade_out <= samples) return;
  voice.fade_out = samples;
  voice.fade_length = samples;
}

void Mixer::start(const Clip* clip, bool music) {
  if (clip == nullptr || clip->samples.empty()) return;
  const auto free = std::find_if(voices_.begin(), voices_.end(),
                                 [](const Voice& voice) { return voice.clip == nullptr; });
  if (free == voices_.end()) return;
  if (!music) {
    // Past the effects' share of the voices the oldest that is not already going gives way.
    Voice* oldest = nullptr;
    std::size_t live = 0;
    for (Voice& voice : voices_) {
      if (voice.clip == nullptr || voice.music || voice.fade_out >= 0) continue;
      ++live;
      if (oldest == nullptr || voice.started < oldest->started) oldest = &voice;
    }
    if (live >= kEffectVoices) fade_out(*oldest, kFadeSamples);
  }
  const int fade_in = music ? kMusicFadeSamples : kFadeSamples;
  *free = Voice{clip, 0, music, fade_in, -1, fade_in, ++starts_};
}

float Mixer::next_sample(Voice& voice) {
  float gain = 1.0f;
  if (voice.fade_in > 0) {
    gain = 1.0f - static_cast<float>(voice.fade_in) / voice.fade_length;
    --voice.fade_in;
  }
  if (voice.fade_out >= 0) {
    gain *= static_cast<float>(voice.fade_out) / voice.fade_length;
    if (voice.fade_out-- == 0) {
      voice.clip = nullptr;
      return 0.0f;
    }
  }
  const Samples& samples = voice.clip->samples;
  const float value = samples[voice.position] * gain;
  if (++voice.position == samples.size()) {
    if (voice.clip->loop) {
      voice.position = 0;
    } else {
      voice.clip = nullptr;
    }
  }
  return value;
}

void Mixer::mix(std::int16_t* out, std::size_t count) {
  take_requests();
  for (std::size_t i = 0; i < count; ++i) {
    sound_gain_ = step_towards(sound_gain_, sound_target_);
    music_gain_ = step_towards(music_gain_, music_target_);
    float effects = 0;
    float music = 0;
    for (Voice& voice : voices_) {
      if (voice.clip == nullptr) continue;
      (voice.music ? music : effects) += next_sample(voice);
    }
    const float value = effects * sound_gain_ + music * music_gain_;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0f, 32767.0f)));
  }
  mixed_ = mixed_ || count > 0;
}

std::size_t Mixer::voices_playing() const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.clip != nullptr; }));
}

}  // namespace dh::audio
