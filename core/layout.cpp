#include "core/layout.h"

#include "toolkit/buttons.h"
#include "toolkit/screen.h"

namespace dh {

void clear_centre_column() {
  fill_box(75, 10, 253, 190, 0);
  draw_box(75, 10, 253, 190, 22);
}

void show_message(const std::string& text, std::int16_t box_colour, std::int16_t text_colour) {
  draw_button(176, 89, 148, text, box_colour, text_colour, 0);
}

}  // namespace dh
