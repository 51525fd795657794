// Hears what the game plays, for the tests: each sound started by its event name, each tune as
// "tune NAME", for as long as the recorder lives.
#pragma once

#include <string>
#include <vector>

#include "toolkit/sound.h"

namespace dh::test {

class SoundRecorder : public SoundOutput {
 public:
  SoundRecorder() { install_sound_output(this); }
  ~SoundRecorder() override { install_sound_output(nullptr); }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  void start_sound(const SoundCue& cue) override { heard.emplace_back(cue.event_name); }
  void start_tune(const std::string& tune) override {
    heard.push_back("tune " + (tune.empty() ? std::string("none") : tune));
  }

  std::vector<std::string> heard;
};

}  // namespace dh::test
