// The window backend's pace and cost: polls a second held over a run, and the share of one
// core it takes, with a still screen and with a screen that changes every frame. Runs without
// a display on SDL's dummy driver unless SDL_VIDEODRIVER names another (x11 under Xvfb).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_window.h"
#include "toolkit/window/scaler.h"

namespace {

using dh::kPollsPerSecond;

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Draws a different full-screen pattern for each frame number.
void draw_frame(int frame) {
  for (int y = 0; y < dh::kScreenHeight; ++y) {
    for (int x = 0; x < dh::kScreenWidth; ++x) {
      dh::screen.pixels[y * dh::kScreenWidth + x] =
          static_cast<std::uint8_t>(((x + frame) / 8 + (y / 8)) % 16 + 32);
    }
  }
}

// Polls for `seconds`; with animate, the whole screen changes every 2000 polls (60 times a
// second at the paced rate) under a visible cursor. The cost includes drawing the pattern.
void run_polls(benchmark::State& state, bool animate) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const double seconds = static_cast<double>(state.range(0));
  dh::sdl::VideoSession video;
  dh::sdl::WindowBackend window(dh::WindowOptions{});
  window.set_cursor_visible(animate);
  draw_frame(0);
  for (int i = 0; i < 24000; ++i) window.read_mouse();  // settle: first frames presented

  for (auto _ : state) {
    const long long polls_before = window.polls();
    const long long frames_before = window.frames_presented();
    const double cpu_before = cpu_seconds();
    const double start = steady_seconds();
    double now = start;
    int frame = 0;
    for (long long i = 1; now - start < seconds; ++i) {
      benchmark::DoNotOptimize(window.read_mouse());
      if (animate && i % 2000 == 0) draw_frame(++frame);
      if (i % 1024 == 0) now = steady_seconds();
    }
    const double elapsed = now - start;
    const double rate = static_cast<double>(window.polls() - polls_before) / elapsed;
    state.counters["polls_per_s"] = rate;
    state.counters["rate_error_pct"] = (rate / kPollsPerSecond - 1.0) * 100.0;
    state.counters["cpu_pct"] = (cpu_seconds() - cpu_before) / elapsed * 100.0;
    state.counters["frames_per_s"] =
        static_cast<double>(window.frames_presented() - frames_before) / elapsed;
    const dh::ViewRect image = window.image();
    state.counters["image_w"] = image.w;
    state.counters["image_h"] = image.h;
  }
}

void BM_SdlPollsStillScreen(benchmark::State& state) {
  run_polls(state, false);
}
void BM_SdlPollsChangingScreen(benchmark::State& state) {
  run_polls(state, true);
}

BENCHMARK(BM_SdlPollsStillScreen)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SdlPollsChangingScreen)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One full frame through the scaler at 1280x960 (the 4:3 shape at 4x), without a window.
void BM_SdlScaleFullFrame(benchmark::State& state) {
  dh::Scaler scaler;
  const dh::ViewLayout layout =
      dh::layout_view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), {});
  scaler.configure(layout);
  dh::PixelTable table{};
  for (int i = 0; i < 256; ++i) table[i] = 0x010203u * static_cast<std::uint32_t>(i);
  draw_frame(1);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.image.w) * layout.image.h);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scaler.render(dh::screen, table, pixels.data(), layout.image.w, nullptr));
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_SdlScaleFullFrame)
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
