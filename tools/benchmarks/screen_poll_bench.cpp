// Polling passes of the game's real screens under the headless backend, with the built data:
// the command screen, the scan mode at two delays, a market, and a whole game day.
// The data directory is DRIFTHAUL_DATA, or this build's data when that is unset.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "core/game_clock.h"
#include "core/game_state.h"
#include "core/sector.h"
#include "scan/scan_mode.h"
#include "shell/command_screen.h"
#include "shell/title.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"
#include "toolkit/virtual_clock.h"
#include "trade/commodity_market.h"

namespace {

namespace fs = std::filesystem;

// A temporary working directory holding a copy of the built data, the game's assets loaded
// from it; the previous directory is restored and the copy removed afterwards.
class GameDataDir {
 public:
  GameDataDir() : previous_(fs::current_path()) {
    const char* from = std::getenv("DRIFTHAUL_DATA");
    const fs::path data =
        fs::absolute(from != nullptr ? fs::path(from) : fs::path(DH_BUILT_DATA_DIR));
    if (!fs::is_directory(data)) return;
    path_ =
        fs::temp_directory_path() / ("drifthaul-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
    for (const auto& entry : fs::directory_iterator(data)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
    }
    fs::current_path(path_);
    dh::start_up();
  }
  ~GameDataDir() {
    fs::current_path(previous_);
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  GameDataDir(const GameDataDir&) = delete;
  GameDataDir& operator=(const GameDataDir&) = delete;

  bool ready() const { return !path_.empty(); }

 private:
  fs::path previous_;
  fs::path path_;
};

// A new game that idles for ever: gauges high enough that nothing runs out or ends it.
void start_sturdy_game() {
  dh::set_new_game_values(dh::game);
  dh::game.map_file = dh::Sector::home().file_name();
  dh::game.food = 30000;
  dh::game.shield = 30000;
  dh::game.fuel = 30000;
}

// Runs screen() under a script of `polls` idle polls; returns false if the program ended.
bool run_polls(long long polls, const std::function<void()>& screen) {
  dh::HeadlessBackend backend(dh::parse_script("idle " + std::to_string(polls) + "\n"),
                              [] { return std::string(); });
  dh::install_backend(&backend);
  bool ended = false;
  try {
    screen();
  } catch (const dh::ScriptFinished&) {
  } catch (const dh::ProgramEnd&) {
    ended = true;
  }
  dh::install_backend(nullptr);
  return !ended;
}

// Times screen() over batches of `polls` polls and reports polls per second.
void time_polls(benchmark::State& state, long long polls, const std::function<void()>& prepare,
                const std::function<void()>& screen) {
  GameDataDir dir;
  if (!dir.ready()) {
    state.SkipWithError("no data directory: build the data, or set DRIFTHAUL_DATA");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    if (!run_polls(polls, screen)) {
      state.SkipWithError("the game ended during the run");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * polls);
}

constexpr long long kBatch = 2000000;

// The pace and the length of a day, in the report's context, so that tools/perf/bench_table.py
// reads them from the game instead of keeping copies.
const bool kPaceInContext = [] {
  benchmark::AddCustomContext("polls_per_second", std::to_string(dh::kPollsPerSecond));
  benchmark::AddCustomContext("ticks_per_day", std::to_string(dh::kTicksPerDay));
  return true;
}();

void BM_CommandScreenPolls(benchmark::State& state) {
  time_polls(state, kBatch, start_sturdy_game, [] { dh::command_screen(); });
}
BENCHMARK(BM_CommandScreenPolls)->Unit(benchmark::kMillisecond);

void BM_MarketPolls(benchmark::State& state) {
  time_polls(state, kBatch, start_sturdy_game, [] { dh::commodity_market_screen("s"); });
}
BENCHMARK(BM_MarketPolls)->Unit(benchmark::kMillisecond);

// A scan of ten small rocks and two enemies, as at a small-rock cell; scans follow one
// another until the batch is done (one lasts 2011 frames). Collisions wear the shield down by
// one a frame per object over the ship, so each scan starts with it full again.
void BM_ScanPolls(benchmark::State& state) {
  const auto delay = static_cast<std::int16_t>(state.range(0));
  const long long polls = delay < 0 ? kBatch / 10 : kBatch;
  time_polls(
      state, polls,
      [delay] {
        start_sturdy_game();
        dh::game.scan_delay = delay;
      },
      [] {
        for (;;) {
          dh::game.shield = 30000;
          dh::scan_mode(10, 2, 1);
        }
      });
}
BENCHMARK(BM_ScanPolls)->Arg(2000)->Arg(-1)->Unit(benchmark::kMillisecond);

// One game day of idle polls on the command screen, its first drawing included.
void BM_CommandScreenGameDay(benchmark::State& state) {
  std::int16_t days = 0;
  time_polls(state, dh::kTicksPerDay, start_sturdy_game, [&days] {
    const std::int16_t first = dh::game.days;
    try {
      dh::command_screen();
    } catch (const dh::ScriptFinished&) {
      days = static_cast<std::int16_t>(dh::game.days - first);
      throw;
    }
  });
  state.counters["days_passed"] = days;
}
BENCHMARK(BM_CommandScreenGameDay)->Unit(benchmark::kMillisecond);

}  // namespace
