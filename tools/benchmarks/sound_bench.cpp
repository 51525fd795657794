// The sound's costs: the mixer's share of a core with the scan's loop and four effects playing,
// rendering every sound and tune at start-up, and the size of the sound data.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/sound_events.h"
#include "toolkit/audio/mixer.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/sdl/sdl_audio.h"

namespace {

using dh::audio::kSampleRate;

// The scan's loop under four effects, each started again as it ends, in the window's buffers.
void BM_MixerScanLoopAndFourEffects(benchmark::State& state) {
  const dh::audio::SoundBank& bank = dh::audio::sound_bank();
  const std::array<dh::SoundEvent, 4> effects{dh::SoundEvent::shot, dh::SoundEvent::rock_destroyed,
                                              dh::SoundEvent::hit_shield,
                                              dh::SoundEvent::pickup_ore};
  dh::audio::Mixer mixer;
  mixer.set_levels(80, 50, false);
  mixer.play_music(bank.tune(dh::tune_name(dh::Tune::scan)));
  std::vector<std::int16_t> buffer(dh::sdl::kAudioBufferSamples);
  std::size_t next = 0;
  long long samples = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    while (mixer.voices_playing() < 1 + effects.size()) {
      mixer.play(bank.sound(dh::sound_cue(effects[next++ % effects.size()])));
      mixer.mix(buffer.data(), 0);  // takes the request
    }
    mixer.mix(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
    samples += static_cast<long long>(buffer.size());
  }
  const double spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double played = static_cast<double>(samples) / kSampleRate;
  state.counters["core_percent"] = 100.0 * spent / played;
}
BENCHMARK(BM_MixerScanLoopAndFourEffects)->MinTime(1.0);

// What the programs do once as they start: every source parsed and rendered.
void BM_RenderEverySound(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const dh::audio::SoundBank bank(dh::audio::sound_sources());
    bytes = bank.bytes();
    benchmark::DoNotOptimize(bytes);
  }
  std::size_t text = 0;
  for (const dh::audio::SoundSource& source : dh::audio::sound_sources()) {
    text += std::strlen(source.text);
  }
  // The package and the site carry only the text (built into the program); the samples are
  // made in memory at start-up.
  state.counters["source_KiB"] = static_cast<double>(text) / 1024;
  state.counters["rendered_KiB"] = static_cast<double>(bytes) / 1024;
  state.SetLabel("sources " + std::to_string(dh::audio::sound_sources().size()));
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
