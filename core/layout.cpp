#include "core/layout.h"

#include "core/game_state.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

void clear_centre_column() {
  fill_box(75, 10, 253, 190, 0);
  draw_box(75, 10, 253, 190, 22);
}

void show_message(const std::string& text, std::int16_t box_colour, std::int16_t text_colour) {
  draw_button({.x = 89,
               .y = 176,
               .width = 148,
               .label = text,
               .style = box_colour,
               .text_colour = text_colour});
}

Button credits_line() {
  return {.x = 95, .y = 175, .width = 80, .label = "credits" + num_text(game.credits)};
}

Button exit_button(const std::string& label) {
  return {.x = 186, .y = 175, .width = 55, .label = label, .style = 4, .clickable = true};
}

}  // namespace dh
