#include "shell/title.h"

#include <cstdint>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/play_files.h"
#include "core/save_load.h"
#include "core/sector.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
#include "shell/command_screen.h"
#include "toolkit/buttons.h"
#include "toolkit/files.h"
#include "toolkit/font.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/version.h"
#include "trade/item_table.h"

namespace dh {

namespace {

// The font must be whole: a short file would leave glyphs blank without a word.
void load_whole_font() {
  require_whole_file(kGameFontFile, kFontBytes);
  load_font(kGameFontFile);
}

void show_credits() {
  draw_text("Drifthaul " + title_version() + " - space mining and trading", 80, 90, 15);
  draw_text("made by the Drifthaul developers", 80, 99, 15);
  wait_seconds(4);  // a key ends it early and goes with it: Escape skips, never quits
}

// Polls until a title button is chosen; returns its label. Regions left by an earlier screen
// only bring the cursor back.
std::string poll_title_choice() {
  bool mouse_latch = false;
  for (;;) {
    if (read_key() == kKeyEscape) end_program();
    const Pointer pointer = read_and_release(mouse_latch);
    const int slot = take_press(pointer, mouse_latch);
    if (slot == 0) {
      pass_quiet_passes(2);  // a key read and a mouse read
      continue;
    }
    const std::string& label = click_registry.slots[slot].label;
    for (const Button& button : title_buttons()) {
      if (label == button.label) return label;
    }
    show_cursor();
  }
}

}  // namespace

std::vector<Button> title_buttons() {
  return {{.x = 72, .y = 120, .width = 53, .label = "new game", .clickable = true},
          {.x = 130, .y = 120, .width = 60, .label = "load game", .clickable = true},
          {.x = 195, .y = 120, .width = 51, .label = "exit game", .clickable = true}};
}

void start_up() {
  fill_tile_file_names();
  clear_screen();
  game.map_file = Sector::home().file_name();
  load_tiles();
  load_whole_font();
  load_item_table();
}

void title_pass() {
  clear_screen();
  set_new_game_values(game);
  play_tune(Tune::title);
  show_credits();
  clear_screen();
  put_image(72, 28, load_image_file("driftlogo.img", kLogoUse), PutAction::opaque);
  const std::int16_t earlier_regions = click_registry.button_count;
  begin_screen_buttons();
  draw_buttons(title_buttons());
  show_cursor();
  show_cursor();

  const std::string choice = poll_title_choice();
  if (choice != "exit game") play_tune(Tune::none);
  if (choice == "new game") {
    command_screen();
  } else if (choice == "load game") {
    if (load_game()) {
      command_screen();
      show_status_or_end_game();
    } else {
      // The next pass appends its buttons again; without this each failed load would leave
      // three more entries until the registry is full.
      click_registry.button_count = earlier_regions;
    }
  } else {
    wait_seconds(1);
    end_program();
  }
}

void run_game() {
  start_up();
  for (;;) title_pass();
}

}  // namespace dh
