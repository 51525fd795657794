#include "crew/crew_screens.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/crew_panel.h"
#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

void draw_crew_rows() {
  empty_registry();
  draw_buttons(crew_buttons());
  show_cursor();
}

}  // namespace

std::vector<Button> crew_buttons() {
  std::vector<Button> buttons{
      {.x = 85, .y = 95, .width = 140, .label = "personel statistics", .style = kStyleTextOnly}};
  const std::int16_t wages_due = wrap16(game.crew * game.payrate);
  const std::array<std::pair<std::int16_t, std::string>, 6> rows{{
      {105, "crew      :" + num_text(game.crew) + " /" + num_text(0)},
      {115, "status    :" + game.crew_status},
      {125, "payrate   :" + num_text(game.payrate)},
      {135, "total due :" + num_text(wages_due)},
      {145, "payday    :" + num_text(days_to_payday())},
      {155, "total paid:" + num_text(game.total_paid)},
  }};
  for (const auto& [y, text] : rows)
    buttons.push_back({.x = 85, .y = y, .width = 150, .label = text});
  buttons.push_back(exit_button("exit crew"));
  return buttons;
}

void crew_screen() {
  clear_centre_column();
  draw_background();
  draw_button({.x = 255, .y = 55, .width = 55, .label = "crew stats", .style = 2});
  draw_button({.x = 75, .y = 10, .width = 174, .label = "crew member data", .style = 19});
  empty_registry();
  show_picture("crew.img");
  draw_crew_rows();
  poll_daily_screen(game.crew_refresh_flag, draw_crew_rows, "exit crew");
}

}  // namespace dh
