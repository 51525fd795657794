#include "toolkit/sdl/sdl_audio.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace dh::sdl {

MixerDevice::MixerDevice(audio::Mixer& mixer, Tap tap) : mixer_(mixer), tap_(std::move(tap)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_AudioSpec wanted{};
  wanted.freq = audio::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = &MixerDevice::callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts to whatever the device takes, so the mixer always sees its own format.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id_ == 0) {
    const std::string why = std::string("no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(why);
  }
  buffer_samples_ = obtained.samples;
  SDL_PauseAudioDevice(id_, 0);
}

MixerDevice::~MixerDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<MixerDevice*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(*out);
  device->mixer_.mix(out, count);
  if (device->tap_) device->tap_(out, count);
}

AudioSession::AudioSession(const SoundSettings& settings, std::ostream& notices)
    : settings_(settings), bank_(audio::sound_bank()) {
  mixer_.set_levels(settings_.sound_volume, settings_.music_volume, settings_.muted);
  try {
    device_ = std::make_unique<MixerDevice>(mixer_);
  } catch (const std::runtime_error& error) {
    notices << "drifthaul: playing without sound: " << error.what() << "\n";
  }
}

AudioSession::~AudioSession() = default;

void AudioSession::start_sound(const SoundCue& cue) {
  if (device_) mixer_.play(bank_.sound(cue));
}

void AudioSession::start_tune(const std::string& tune) {
  if (device_) mixer_.play_music(bank_.tune(tune));
}

void AudioSession::toggle_mute() {
  settings_.muted = !settings_.muted;
  mixer_.set_levels(settings_.sound_volume, settings_.music_volume, settings_.muted);
}

}  // namespace dh::sdl
