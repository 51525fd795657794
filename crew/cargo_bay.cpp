#include "crew/cargo_bay.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

struct CargoRow {
  std::int16_t y;
  const char* label;
  std::int16_t amount;
  std::int16_t capacity;
};

struct CargoIcon {
  const char* file;
  int y;
};
// Each y is 2 less than that of its row in draw_cargo_rows, 103 against 105 for food, so both
// lists must keep the same order and spacing.
constexpr std::array<CargoIcon, 5> kIcons{{{"foo_t.img", 103},
                                           {"rock2_t.img", 113},
                                           {"cre_t.img", 123},
                                           {"amm_t.img", 133},
                                           {"fue_t.img", 143}}};

void draw_cargo_rows() {
  empty_registry();
  draw_buttons(cargo_bay_buttons());
  show_cursor();
}

}  // namespace

std::vector<Button> cargo_bay_buttons() {
  std::vector<Button> buttons{{.x = 100,
                               .y = 95,
                               .width = 140,
                               .label = "item        qty     max",
                               .style = kStyleTextOnly}};
  // Credits have no capacity: their row shows 0.
  const std::array<CargoRow, 5> rows{{{105, "food     :", game.food, game.food_max},
                                      {115, "rock     :", game.rock, game.rock_max},
                                      {125, "credits  :", game.credits, 0},
                                      {135, "ammo     :", game.ammo, game.ammo_max},
                                      {145, "fuel     :", game.fuel, game.fuel_max}}};
  for (const CargoRow& row : rows) {
    const std::string text = row.label + num_text(row.amount) + " /" + num_text(row.capacity);
    buttons.push_back({.x = 100, .y = row.y, .width = 140, .label = text});
  }
  buttons.push_back(exit_button("exit cargo"));
  return buttons;
}

void cargo_bay_screen() {
  clear_centre_column();
  draw_background();
  draw_button({.x = 255, .y = 37, .width = 55, .label = "cargo bay", .style = 2});
  draw_button({.x = 75, .y = 10, .width = 174, .label = "cargo bay inventory", .style = 19});
  empty_registry();
  for (const CargoIcon& icon : kIcons) {
    put_image(80, icon.y, tile_image(icon.file), PutAction::opaque);
  }
  show_picture("cargobay.img");
  draw_cargo_rows();
  poll_daily_screen(game.cargo_refresh_flag, draw_cargo_rows, "exit cargo");
}

}  // namespace dh
