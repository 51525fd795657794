// The scaler's share of presenting a moving scan: the field and the message line change in
// every frame, the rest of the screen stays. Measured per frame at the default window size.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/window/frame.h"
#include "toolkit/window/scaler.h"
#include "toolkit/window/view.h"

namespace {

// Scatters moved stars over the scan field (columns 90 to 239, rows 25 to 174) and changes
// the message line, as a scan frame does.
void move_scan_field(dh::Framebuffer& frame, std::mt19937& random) {
  std::uniform_int_distribution<int> column(90, 239);
  std::uniform_int_distribution<int> row(25, 174);
  for (int i = 0; i < 700; ++i) frame.pixels[row(random) * dh::kScreenWidth + column(random)] ^= 7;
  for (int x = 89; x <= 241; x += 3) frame.pixels[180 * dh::kScreenWidth + x] ^= 15;
}

// With cold, between frames the caches are filled with other work, as the game's polls and
// other programs do in the 16 ms between two frames.
void scale_scan_frames(benchmark::State& state, bool cold) {
  const dh::ViewLayout layout =
      dh::layout_view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), {});
  dh::Scaler scaler;
  scaler.configure(layout);
  dh::PixelTable table{};
  for (int i = 0; i < 256; ++i) table[i] = 0x010203u * static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.image.w) * layout.image.h);
  std::mt19937 random(1);
  dh::Framebuffer shown;
  dh::Framebuffer frame;
  scaler.render(frame, table, pixels.data(), layout.image.w, nullptr);
  std::vector<std::uint8_t> other(cold ? 32u << 20 : 0u);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<std::uint8_t>(i);
      state.ResumeTiming();
    }
    move_scan_field(frame, random);
    dh::RowFlags changed{};
    dh::changed_rows(frame, shown, changed);
    const dh::ColumnSpan columns = dh::changed_columns(frame, shown, changed);
    benchmark::DoNotOptimize(
        scaler.render(frame, table, pixels.data(), layout.image.w, &changed, columns));
    benchmark::ClobberMemory();
    shown = frame;
  }
}
void BM_SdlScaleScanFrame(benchmark::State& state) {
  scale_scan_frames(state, false);
}
void BM_SdlScaleScanFrameCold(benchmark::State& state) {
  scale_scan_frames(state, true);
}
BENCHMARK(BM_SdlScaleScanFrameCold)->Args({1280, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlScaleScanFrame)
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
