#include "toolkit/sound.h"

namespace dh {

namespace {

SoundOutput* output = nullptr;
std::string tune_in_force;

}  // namespace

void install_sound_output(SoundOutput* sound_output) {
  output = sound_output;
  tune_in_force.clear();
}

void play_cue(const SoundCue& cue) {
  if (output != nullptr) output->start_sound(cue);
}

void play_tune_named(const std::string& tune) {
  if (tune == tune_in_force) return;
  tune_in_force = tune;
  if (output != nullptr) output->start_tune(tune);
}

}  // namespace dh
