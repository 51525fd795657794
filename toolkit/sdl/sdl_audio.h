// The window's sound: the mixer played by SDL's audio device from its own thread. Its header
// keeps SDL out of sight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "toolkit/audio/mixer.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/sound.h"

namespace dh {

struct SoundSettings {
  bool muted = false;     // --mute; F9 turns it over
  int sound_volume = 80;  // 0 to 100
  int music_volume = 50;
};

namespace sdl {

// The audio device's buffer: 256 samples at 22,050 a second, 11.6 ms, so a sound starts within
// about two of them (the one being played and the next) of its event.
inline constexpr int kAudioBufferSamples = 256;

// SDL's audio device (the default one; SDL_AUDIODRIVER names another driver) playing a mixer
// from its own thread. The tap, when given, sees each buffer as the mixer filled it.
class MixerDevice {
 public:
  using Tap = std::function<void(const std::int16_t* samples, std::size_t count)>;
  // std::runtime_error with SDL's reason when no device opens.
  explicit MixerDevice(audio::Mixer& mixer, Tap tap = {});
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;
  int buffer_samples() const { return buffer_samples_; }  // as the device took them

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  audio::Mixer& mixer_;
  Tap tap_;
  std::uint32_t id_ = 0;
  int buffer_samples_ = 0;
};

// Opens the default audio device (SDL_AUDIODRIVER names another). Without one the game plays
// silently and `notices` hears why, once. Never waits on the device: a sound is a request the
// audio thread takes at its next buffer.
class AudioSession : public SoundOutput {
 public:
  AudioSession(const SoundSettings& settings, std::ostream& notices);
  ~AudioSession() override;
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  void start_sound(const SoundCue& cue) override;
  void start_tune(const std::string& tune) override;
  void toggle_mute();  // F9
  bool muted() const { return settings_.muted; }
  bool playing() const { return device_ != nullptr; }

 private:
  SoundSettings settings_;
  const audio::SoundBank& bank_;
  audio::Mixer mixer_;
  std::unique_ptr<MixerDevice> device_;
};

}  // namespace sdl
}  // namespace dh
