// The window's sound: the mixer played by SDL's audio device from its own thread. Its header
// keeps SDL out of sight.
#pragma once

#include <memory>
#include <ostream>
#include <string>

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
  void start_tune(Tune tune) override;
  void toggle_mute();  // F9
  bool muted() const { return settings_.muted; }
  bool playing() const;  // a device is open

 private:
  struct Device;
  SoundSettings settings_;
  std::unique_ptr<Device> device_;
};

}  // namespace sdl
}  // namespace dh
