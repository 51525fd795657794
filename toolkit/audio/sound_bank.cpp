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
  for (const SoundCue& cue : sound_table()) {
    if (!clips_.contains(cue.sound)) {
      throw DataError(std::string("no sound ") + cue.sound + " for the event " + cue.event_name);
    }
  }
  for (const Tune each : {Tune::title, Tune::scan}) {
    if (!clips_.contains(tune_name(each))) {
      throw DataError(std::string("no tune ") + tune_name(each));
    }
  }
}

const Clip* SoundBank::tune(Tune tune) const {
  if (tune == Tune::none) return nullptr;
  return &clips_.at(tune_name(tune));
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
