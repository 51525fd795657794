#include "core/game_clock.h"

#include <algorithm>
#include <cstdint>

#include "core/crew_panel.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

namespace dh {

namespace {

void pay_crew() {
  game.last_payday = game.days;
  const std::int16_t wage = wrap16(game.payrate * game.crew);
  game.credits = wrap16(game.credits - wage);
  game.pay_interval = 14;
  game.total_paid = wrap16(game.total_paid + wage);
  play_sound(SoundEvent::payday);
}

// Kept out of line: game_tick runs on every idle poll and must stay a few instructions.
[[gnu::noinline]] void begin_new_day() {
  game.days = wrap16(game.days + 1);
  game.food = wrap16(game.food - game.crew);
  game.clock_minor = 0;
  game.lab_refresh_flag = 1;
  game.cargo_refresh_flag = 1;
  game.crew_refresh_flag = 1;
  draw_crew_panel();
  // May end the game (food gone); then nothing below runs.
  show_status_or_end_game();
  // After the panels, so they still show the credits before the wage.
  if (wrap16(game.last_payday + game.pay_interval) <= game.days) pay_crew();
}

constexpr std::int16_t kTickLimit = 30000;
constexpr std::int16_t kMinorsPerDay = 50;

bool next_tick_begins_day() {
  const bool minor_ends = wrap16(game.tick_counter + 1) > kTickLimit;
  return (minor_ends ? wrap16(game.clock_minor + 1) : game.clock_minor) > kMinorsPerDay;
}

}  // namespace

void game_tick() {
  game.tick_limit = kTickLimit;
  game.tick_counter = wrap16(game.tick_counter + 1);
  if (game.tick_counter > game.tick_limit) {
    game.clock_minor = wrap16(game.clock_minor + 1);
    game.tick_counter = 0;
  }
  if (game.clock_minor > kMinorsPerDay) begin_new_day();
}

namespace {

// Counts up to `ahead` quiet ticks, stopping before the tick that begins a new day; returns
// how many.
long long count_quiet_ticks(long long ahead) {
  long long passed = 0;
  while (passed < ahead && !next_tick_begins_day()) {
    // Ticks that take the counter no further than the limit only count: taken together.
    if (game.tick_counter >= 0 && game.tick_counter < kTickLimit) {
      const long long run = std::min<long long>(ahead - passed, kTickLimit - game.tick_counter);
      game.tick_counter = static_cast<std::int16_t>(game.tick_counter + run);
      passed += run;
    } else {
      game_tick();
      ++passed;
    }
  }
  return passed;
}

}  // namespace

void tick_idle_pass() {
  const bool new_day = next_tick_begins_day();
  game_tick();
  if (new_day) return;
  // How many may pass before the new day, found on a copy of the clock; then the ticks of
  // those the backend let pass.
  const std::int16_t counter = game.tick_counter;
  const std::int16_t minor = game.clock_minor;
  const long long limit = count_quiet_ticks(quiet_polls_ahead());
  game.tick_counter = counter;
  game.clock_minor = minor;
  count_quiet_ticks(rest_quiet_polls(limit));
}

}  // namespace dh
