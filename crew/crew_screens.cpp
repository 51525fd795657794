#include "crew/crew_screens.h"

#include <array>
#include <cstdint>
#include <string>

#include "crew/game_clock.h"
#include "shell/game_state.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/images.h"
#include "toolkit/layout.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

std::int16_t days_to_payday() {
  return wrap16(game.last_payday + game.pay_interval - game.days);
}

struct PanelRow {
  const char* label;
  std::int16_t label_y;
  std::string value;
  std::int16_t value_y;
};

void draw_crew_rows() {
  empty_registry();
  draw_button(95, 85, 140, "personel statistics", kStyleTextOnly, 15, 0);
  const std::int16_t wages_due = wrap16(game.crew * game.payrate);
  const std::array<std::pair<std::int16_t, std::string>, 6> rows{{
      {105, "crew      :" + num_text(game.crew) + " /" + num_text(0)},
      {115, "status    :" + game.crew_status},
      {125, "payrate   :" + num_text(game.payrate)},
      {135, "total due :" + num_text(wages_due)},
      {145, "payday    :" + num_text(days_to_payday())},
      {155, "total paid:" + num_text(game.total_paid)},
  }};
  for (const auto& [y, text] : rows) draw_button(y, 85, 150, text, 0, 15, 0);
  draw_button(175, 186, 55, "exit crew", 4, 15, 1);
  show_cursor();
}

}  // namespace

void draw_crew_panel() {
  fill_box(281, 66, 312, 94, 126);
  fill_box(257, 66, 279, 94, 200);
  const std::array<PanelRow, 4> rows{{
      {"crew:", 65, trim(num_text(game.crew)), 66},
      {"stat:", 72, game.crew_status, 73},
      {" pay:", 79, trim(num_text(game.payrate)), 80},
      {"days:", 86, trim(num_text(days_to_payday())), 87},
  }};
  for (const PanelRow& row : rows) {
    draw_button(row.label_y, 255, 55, row.label, kStyleTextOnly, 15, 0);
    draw_text(row.value, 283, row.value_y, 53);
  }
}

void poll_daily_screen(std::int16_t& refresh_flag, void (&draw_rows)(), std::string_view exit_label,
                       void (*on_click)(const std::string& label)) {
  std::int16_t latch = 0;
  for (;;) {
    if (refresh_flag == 1) {
      refresh_flag = 0;
      hide_cursor();
      draw_rows();
      continue;
    }
    const ClickPass pass = poll_click(latch);
    if (pass.slot == 0) {
      game_tick();
    } else if (pass.label == exit_label) {
      clear_centre_column();
      return;
    } else {
      if (on_click != nullptr) on_click(pass.label);
      draw_rows();
    }
  }
}

void crew_screen() {
  clear_centre_column();
  draw_background();
  draw_button(55, 255, 55, "crew stats", 2, 15, 0);
  draw_button(10, 75, 174, "crew member data", 19, 15, 0);
  empty_registry();
  show_picture("crew.img");
  draw_crew_rows();
  poll_daily_screen(game.crew_refresh_flag, draw_crew_rows, "exit crew");
}

}  // namespace dh
