// Polling passes of the headless game: the work every screen does while the player hesitates.
#include <benchmark/benchmark.h>

#include "core/game_clock.h"
#include "core/game_state.h"
#include "shell/command_screen.h"
#include "toolkit/buttons.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"

namespace {

// A script that never runs out during a benchmark.
dh::HeadlessBackend idle_backend() {
  return dh::HeadlessBackend(dh::parse_script("idle 4000000000000\n"), [] { return ""; });
}

void register_command_column() {
  dh::empty_registry();
  dh::draw_buttons(dh::command_column_buttons());
}

// Mouse read, the ship tile put opaquely, a hit test over the seven commands.
void BM_CommandScreenPass(benchmark::State& state) {
  auto backend = idle_backend();
  dh::install_backend(&backend);
  register_command_column();
  const dh::ImageBuffer ship = dh::make_image(15, 15, std::vector<std::uint8_t>(225, 7));
  bool latch = false;
  for (auto _ : state) {
    const dh::Pointer pointer = dh::read_and_release(latch);
    dh::put_image(150, 100, ship, dh::PutAction::opaque);
    benchmark::DoNotOptimize(dh::hit_test(pointer.mx, pointer.my));
  }
  state.SetItemsProcessed(state.iterations());
  dh::install_backend(nullptr);
}
BENCHMARK(BM_CommandScreenPass);

// A whole game day of idle passes on the command screen shape, the clock included.
void BM_GameDay(benchmark::State& state) {
  auto backend = idle_backend();
  dh::install_backend(&backend);
  register_command_column();
  const dh::ImageBuffer ship = dh::make_image(15, 15, std::vector<std::uint8_t>(225, 7));
  dh::set_new_game_values(dh::game);
  dh::game.food = 30000;  // days on end without running out
  bool latch = false;
  for (auto _ : state) {
    for (int i = 0; i < dh::kTicksPerDay; ++i) {
      const dh::Pointer pointer = dh::read_and_release(latch);
      dh::put_image(150, 100, ship, dh::PutAction::opaque);
      if (dh::take_press(pointer, latch) == 0) dh::game_tick();
    }
  }
  dh::install_backend(nullptr);
}
BENCHMARK(BM_GameDay)->Unit(benchmark::kMillisecond);

}  // namespace
