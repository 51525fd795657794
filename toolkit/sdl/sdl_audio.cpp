#include "toolkit/sdl/sdl_audio.h"

#include <SDL.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "toolkit/audio/mixer.h"
#include "toolkit/audio/sound_bank.h"

namespace dh::sdl {

namespace {

// ALSA writes a screenful of its own errors to the terminal where there is no sound card; the
// player is told once, in one line, instead. Runs before the game, on its only thread.
class QuietStandardError {
 public:
#ifndef _WIN32
  QuietStandardError() : saved_(dup(2)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
#endif
};

}  // namespace

struct AudioSession::Device {
  audio::Mixer mixer;
  const audio::SoundBank* bank = nullptr;
  SDL_AudioDeviceID id = 0;

  static void callback(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    static_cast<Device*>(self)->mixer.mix(out, static_cast<std::size_t>(bytes) / sizeof(*out));
  }
};

AudioSession::AudioSession(const SoundSettings& settings, std::ostream& notices)
    : settings_(settings) {
  bool started = false;
  {
    const QuietStandardError quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!started) {
    notices << "drifthaul: playing without sound: " << SDL_GetError() << "\n";
    return;
  }
  auto device = std::make_unique<Device>();
  device->bank = &audio::sound_bank();
  device->mixer.set_levels(settings_.sound_volume, settings_.music_volume, settings_.muted);
  SDL_AudioSpec wanted{};
  wanted.freq = audio::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = &Device::callback;
  wanted.userdata = device.get();
  // SDL converts to whatever the device takes, so the mixer always sees its own format.
  {
    const QuietStandardError quiet;
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  }
  if (device->id == 0) {
    notices << "drifthaul: playing without sound: no audio device (" << SDL_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = std::move(device);
  SDL_PauseAudioDevice(device_->id, 0);
}

AudioSession::~AudioSession() {
  if (device_) {
    SDL_CloseAudioDevice(device_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioSession::playing() const {
  return device_ != nullptr;
}

void AudioSession::start_sound(const SoundCue& cue) {
  if (device_) device_->mixer.play(&device_->bank->sound(cue));
}

void AudioSession::start_tune(Tune tune) {
  if (device_) device_->mixer.play_music(device_->bank->tune(tune));
}

void AudioSession::toggle_mute() {
  settings_.muted = !settings_.muted;
  if (device_) {
    device_->mixer.set_levels(settings_.sound_volume, settings_.music_volume, settings_.muted);
  }
}

}  // namespace dh::sdl
