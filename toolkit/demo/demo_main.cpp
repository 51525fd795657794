// A small window that shows the toolkit at work: a few buttons in the game's font; a click
// shows its label on the message line; Escape ends it.
#include <array>
#include <cstdint>
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/files.h"
#include "toolkit/font.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_backend.h"

namespace {

// The demo's buttons, one above the other, each in another style.
const std::array<dh::Button, 5> kButtons = {{
    {.x = 130, .y = 40, .width = 60, .label = "navigate", .style = 1, .clickable = true},
    {.x = 130, .y = 55, .width = 60, .label = "cargo bay", .style = 2, .clickable = true},
    {.x = 130, .y = 70, .width = 60, .label = "crew", .style = 4, .clickable = true},
    {.x = 130, .y = 85, .width = 60, .label = "research lab", .style = 126, .clickable = true},
    {.x = 130,
     .y = 100,
     .width = 60,
     .label = "text only",
     .style = dh::kStyleTextOnly,
     .clickable = true},
}};

// The demo's own frame and message line, in the toolkit's drawing alone.
void show_demo_message(const std::string& text) {
  dh::draw_button({.x = 89, .y = 176, .width = 148, .label = text});
}

void draw_demo_screen() {
  dh::clear_screen();
  dh::fill_box(75, 10, 253, 190, 0);
  dh::draw_box(75, 10, 253, 190, 22);
  dh::draw_text("toolkit demo", 120, 20, 14);
  dh::empty_registry();
  dh::draw_buttons(kButtons);
  dh::draw_text("esc ends", 140, 150, 7);
  show_demo_message("click a button");
}

void run_demo() {
  // The font is optional here: without it the boxes still show.
  if (dh::find_file("system1.fnt")) dh::load_font("system1.fnt");
  draw_demo_screen();
  bool latch = true;
  dh::show_cursor();
  for (;;) {
    const dh::ClickPass pass = dh::poll_click(latch);
    if (pass.slot != 0) {
      show_demo_message(pass.label);
      dh::show_cursor();
    }
    if (dh::read_key() == dh::kKeyEscape) dh::end_program();
  }
}

}  // namespace

int main() {
  dh::WindowOptions options;
  options.title = "Drifthaul toolkit demo";
  return dh::run_in_window(options, run_demo);
}
