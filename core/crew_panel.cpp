#include "core/crew_panel.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

struct PanelRow {
  const char* label;
  std::int16_t label_y;
  std::string value;
  std::int16_t value_y;
};

}  // namespace

// With a last payday of 5 and an interval of 14, day 12 gives 7.
std::int16_t days_to_payday() {
  return wrap16(game.last_payday + game.pay_interval - game.days);
}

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
    draw_button(
        {.x = 255, .y = row.label_y, .width = 55, .label = row.label, .style = kStyleTextOnly});
    draw_text(row.value, 283, row.value_y, 53);
  }
}

}  // namespace dh
