// From a game event to its sound leaving the window's audio device: the wait for the device's
// next buffer (measured on SDL's audio thread) plus that buffer's own length, which the device
// plays before the next. SDL_AUDIODRIVER=dummy serves without a sound card; a real device may
// add its own buffering on top (SDL_AUDIODRIVER=pulseaudio or alsa measures one).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <random>
#include <thread>

#include "toolkit/audio/mixer.h"
#include "toolkit/audio/synth.h"
#include "toolkit/sdl/sdl_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_EventToSoundOut(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a driver named by the caller is kept
  dh::audio::Mixer mixer;
  const dh::audio::Clip click{dh::audio::Samples(400, 8000), false};
  std::atomic<Clock::rep> heard_at{0};
  std::unique_ptr<dh::sdl::MixerDevice> device;
  try {
    device = std::make_unique<dh::sdl::MixerDevice>(
        mixer, [&heard_at](const std::int16_t* samples, std::size_t count) {
          for (std::size_t i = 0; i < count; ++i) {
            if (samples[i] != 0) {
              if (heard_at.load() == 0) heard_at.store(Clock::now().time_since_epoch().count());
              return;
            }
          }
        });
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  const double buffer_seconds =
      static_cast<double>(device->buffer_samples()) / dh::audio::kSampleRate;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> phase(0, 12000);
  double worst = 0;
  for (auto _ : state) {
    // Events come at any point of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
    heard_at.store(0);
    const Clock::time_point event = Clock::now();
    mixer.play(&click);
    while (heard_at.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const Clock::time_point mixed{Clock::duration(heard_at.load())};
    const double seconds = std::chrono::duration<double>(mixed - event).count() + buffer_seconds;
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
    // Let the click end before the next event, so each is heard from silence.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  state.counters["worst_ms"] = worst * 1000;
  state.counters["buffer_ms"] = buffer_seconds * 1000;
}
BENCHMARK(BM_EventToSoundOut)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
