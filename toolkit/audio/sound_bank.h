// Every sound and tune of the game, rendered from the text sources built into the program.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "toolkit/audio/mixer.h"
#include "toolkit/sound.h"

namespace dh::audio {

struct SoundSource {
  const char* name;  // the file's name without ".txt"
  const char* text;
  bool tune;  // assets/music: loops
};

// Made at build time from assets/sounds/*.txt and assets/music/*.txt (cmake/embed_sounds.cmake).
const std::vector<SoundSource>& sound_sources();

class SoundBank {
 public:
  // Renders every source; DataError naming the source and line on a bad one, or when the
  // buttons' click has none. Which sounds a program's cues and tunes need is the program's to
  // check (its tests hold its table against the bank).
  explicit SoundBank(const std::vector<SoundSource>& sources);

  const Clip* sound(const SoundCue& cue) const;     // nullptr: a sound the bank lacks plays nothing
  const Clip* tune(const std::string& name) const;  // nullptr for "" (none) or one it lacks
  // The rendered samples' size in bytes.
  std::size_t bytes() const;
  const std::map<std::string, Clip>& clips() const { return clips_; }

 private:
  std::map<std::string, Clip> clips_;
};

// The program's own bank, rendered on the first call.
const SoundBank& sound_bank();

}  // namespace dh::audio
