// The page's sound: every sound and tune rendered once and handed to the page's script
// (web/page/drifthaul-sound.js), which plays them through Web Audio.
#pragma once

#include "toolkit/sound.h"

namespace dh::web {

class PageSound : public SoundOutput {
 public:
  PageSound();  // renders the sound bank and hands it over
  void start_sound(const SoundCue& cue) override;
  void start_tune(const std::string& tune) override;
};

// F9: the page's sound off and on, as its Sound button does.
void toggle_page_sound();

}  // namespace dh::web
