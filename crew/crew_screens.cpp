#include "crew/crew_screens.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/crew_panel.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/images.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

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
