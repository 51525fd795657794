// Sound beside the program: the program names what it plays (a cue: the name the runner's log
// gives it, the sound it plays) and the platform decides what is heard. A call never waits and
// changes nothing the program reads, so rules, recordings and replays are the same with sound or
// without.
#pragma once

#include <string>

namespace dh {

struct SoundCue {
  const char* event_name;  // as the runner's sound log writes it
  const char* sound;       // the sound it plays, by the name of its source
};

// A pressed button clicks: every program's sound bank holds the sound "click".
inline constexpr SoundCue kButtonCue{"button", "click"};

// What plays the sounds: the window's mixer, the page's Web Audio, the runner's log.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void start_sound(const SoundCue& cue) = 0;
  // The tune by the name of its source; "" for none.
  virtual void start_tune(const std::string& tune) = 0;
};

// nullptr: silence. The tune in force is forgotten.
void install_sound_output(SoundOutput* output);

void play_cue(const SoundCue& cue);
// Starts the named tune's loop ("" stops it); the tune already playing goes on without a
// restart.
void play_tune_named(const std::string& tune);

}  // namespace dh
