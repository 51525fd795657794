#include "toolkit/sound.h"

namespace dh {

namespace {

SoundOutput* output = nullptr;
Tune tune_in_force = Tune::none;

}  // namespace

const SoundCue& sound_cue(SoundEvent event) {
  return sound_table().at(static_cast<std::size_t>(event));
}

const char* tune_name(Tune tune) {
  switch (tune) {
    case Tune::title:
      return "title";
    case Tune::scan:
      return "scan";
    case Tune::none:
      break;
  }
  return "";
}

void install_sound_output(SoundOutput* sound_output) {
  output = sound_output;
  tune_in_force = Tune::none;
}

void play_sound(SoundEvent event) {
  if (output != nullptr) output->start_sound(sound_cue(event));
}

void play_tune(Tune tune) {
  if (tune == tune_in_force) return;
  tune_in_force = tune;
  if (output != nullptr) output->start_tune(tune);
}

}  // namespace dh
