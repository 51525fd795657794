#include "toolkit/audio/sound_bank.h"

#include <stdexcept>

#include "toolkit/platform.h"

namespace dh::audio {

SoundBank::SoundBank(const std::vector<SoundSource>& sources) {
  for (const SoundSource& source : sources) {
    if (clips_.contains(source.name)) {
      throw DataError(std::string("two sounds named ") + source.name);
    }
    try {
      const Piece piece = parse_piece(source.text, source.name);
      clips_[source.name] = Clip{render_piece(piece, source.tune), source.tune};
    } catch (const std::runtime_error& error) {
      throw DataError(error.what());
    }
  }
  if (!clips_.contains(kButtonCue.sound)) {
    throw DataError(std::string("no sound ") + kButtonCue.sound + " for the event " +
                    kButtonCue.event_name);
  }
}

const Clip* SoundBank::sound(const SoundCue& cue) const {
  const auto found = clips_.find(cue.sound);
  return found == clips_.end() ? nullptr : &found->second;
}

const Clip* SoundBank::tune(const std::string& name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : &found->second;
}

std::size_t SoundBank::bytes() const {
  std::size_t total = 0;
  for (const auto& [name, clip] : clips_) total += clip.samples.size() * sizeof(clip.samples[0]);
  return total;
}

const SoundBank& sound_bank() {
  static const SoundBank bank(sound_sources());
  return bank;
}

}  // namespace dh::audio
