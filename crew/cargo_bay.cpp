#include "crew/cargo_bay.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "toolkit/buttons.h"
#include "toolkit/images.h"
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
constexpr std::array<CargoIcon, 5> kIcons{{{"foo_t.img", 103},
                                           {"rock2_t.img", 113},
                                           {"cre_t.img", 123},
                                           {"amm_t.img", 133},
                                           {"fue_t.img", 143}}};

void draw_cargo_rows() {
  empty_registry();
  draw_button(95, 100, 140, "item        qty     max", kStyleTextOnly, 15, 0);
  // Credits have no capacity: their row shows 0.
  const std::array<CargoRow, 5> rows{{{105, "food     :", game.food, game.food_max},
                                      {115, "rock     :", game.rock, game.rock_max},
                                      {125, "credits  :", game.credits, 0},
                                      {135, "ammo     :", game.ammo, game.ammo_max},
                                      {145, "fuel     :", game.fuel, game.fuel_max}}};
  for (const CargoRow& row : rows) {
    const std::string text = row.label + num_text(row.amount) + " /" + num_text(row.capacity);
    draw_button(row.y, 100, 140, text, 0, 15, 0);
  }
  draw_button(175, 186, 55, "exit cargo", 4, 15, 1);
  show_cursor();
}

}  // namespace

void cargo_bay_screen() {
  clear_centre_column();
  draw_background();
  draw_button(37, 255, 55, "cargo bay", 2, 15, 0);
  draw_button(10, 75, 174, "cargo bay inventory", 19, 15, 0);
  empty_registry();
  for (const CargoIcon& icon : kIcons) {
    put_image(80, icon.y, tile_image(icon.file), PutAction::opaque);
  }
  show_picture("cargobay.img");
  draw_cargo_rows();
  poll_daily_screen(game.cargo_refresh_flag, draw_cargo_rows, "exit cargo");
}

}  // namespace dh
