#include "core/game_clock.h"

#include <cstdint>

#include "core/crew_panel.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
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

}  // namespace

void game_tick() {
  game.tick_limit = 30000;
  game.tick_counter = wrap16(game.tick_counter + 1);
  if (game.tick_counter > game.tick_limit) {
    game.clock_minor = wrap16(game.clock_minor + 1);
    game.tick_counter = 0;
  }
  if (game.clock_minor > 50) begin_new_day();
}

}  // namespace dh
