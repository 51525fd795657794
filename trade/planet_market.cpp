// The planet market's menu of four equipment shops, and the shops themselves.
#include "trade/planet_market.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "trade/item_table.h"

namespace dh {

namespace {

using Slot = EquipmentSlot GameState::*;

// What a purchase changes besides the shop's own slot; fit_item applies it once for each item
// bought.
enum class Extra { none, double_crew, armor_capacity };

struct Shop {
  const char* label;
  const char* icon;
  Slot slot;
  int first_item;  // six items from here, in index order
  double price_factor;
  Extra extra;
  std::int16_t menu_y;  // the shop's button in the planet market
};

// The four ranges start at 1, 7, 13 and 19 and take six items each, so together they cover items 1
// to 24 with no overlap. Menu order follows menu_y, not item order. A label is both the text on
// the button and the key find_shop compares, so labels must stay distinct.
constexpr std::array<Shop, 4> kShops{{
    {"ship hangar", "ship_t.img", &GameState::ship, 19, 1500, Extra::double_crew, 105},
    {"weapons depot", "amm_t.img", &GameState::weapon, 1, 100, Extra::none, 115},
    {"armor laboratory", "arm_t.img", &GameState::armor_kind, 7, 250, Extra::armor_capacity, 125},
    {"engine shop", "pwr_t.img", &GameState::engine, 13, 500, Extra::none, 135},
}};
constexpr int kItemsPerShop = 6;

const Shop* find_shop(const std::string& label) {
  for (const Shop& shop : kShops) {
    if (label == shop.label) return &shop;
  }
  return nullptr;
}

// A grade's value times the shop's factor; whole for whole grades.
double item_price(const Shop& shop, int item) {
  // A grade of 3 costs 3 * 100 = 300 in the weapons depot and 3 * 1500 = 4500 in the ship hangar.
  // The price stays a double here; it is rounded only when the credits and the running total are
  // updated.
  return text_to_number(item_table.item_grade[item]) * shop.price_factor;
}

void draw_planet_market() {
  empty_registry();
  clear_centre_column();
  draw_background();
  draw_button({.x = 85, .y = 15, .width = 155, .label = "planet global market"});
  for (const Shop& shop : kShops) {
    put_image(90, shop.menu_y - 2, tile_image(shop.icon), PutAction::opaque);
  }
  show_picture("planet.img");
  draw_buttons(planet_market_buttons());
  show_cursor();
}

void draw_shop_line(const std::string& text) {
  draw_button({.x = 85, .y = 130, .width = 155, .label = text});
}

void draw_current_item(const Shop& shop) {
  const EquipmentSlot& slot = game.*shop.slot;
  draw_shop_line("current:" + slot.code + "-" + num_text(slot.level) + "  " + slot.name);
}

// Six items, the transaction and credits lines and "exit market".
std::vector<Button> shop_buttons(const Shop& shop) {
  std::vector<Button> buttons;
  for (int k = 0; k < kItemsPerShop; ++k) {
    buttons.push_back({.x = 85,
                       .y = static_cast<std::int16_t>(45 + 10 * k),
                       .width = 75,
                       .label = item_table.item_name[shop.first_item + k],
                       .clickable = true});
  }
  buttons.push_back({.x = 95, .y = 160, .width = 100, .label = "Transaction" + num_text(0)});
  buttons.push_back(credits_line());
  buttons.push_back(exit_button("exit market"));
  return buttons;
}

void draw_shop(const Shop& shop) {
  empty_registry();
  clear_centre_column();
  draw_background();
  fill_box(165, 45, 248, 105, 200);
  draw_box(165, 45, 248, 105, 7);
  draw_button({.x = 85, .y = 15, .width = 155, .label = shop.label});
  put_image(80, 174, tile_image("cre_t.img"), PutAction::opaque);
  draw_text("   item          lvl  +%  cost", 85, 30, 7);
  put_image(80, 27, tile_image(shop.icon), PutAction::opaque);
  draw_current_item(shop);
  draw_buttons(shop_buttons(shop));
  // Each item's code, grade and price beside its button, clear of every box.
  for (int k = 0; k < kItemsPerShop; ++k) {
    const int i = shop.first_item + k;
    draw_text(item_table.item_code[i] + "   " + item_table.item_grade[i] + "  " +
                  num_text(item_price(shop, i)),
              170, static_cast<std::int16_t>(46 + 10 * k), 53);
  }
  show_cursor();
}

// The level must be stored before the extras, because the armor capacity is worked out from it:
// level 4 gives 4 * 15 = 60. That capacity is assigned, not added to the old one, while the crew
// doubles with each ship bought, from 10 to 20 to 40.
void fit_item(const Shop& shop, int item) {
  EquipmentSlot& slot = game.*shop.slot;
  slot.name = item_table.item_name[item];
  slot.code = item_table.item_code[item];
  slot.level = round16(text_to_number(item_table.item_grade[item]));
  if (shop.extra == Extra::double_crew) game.crew = wrap16(game.crew * 2);
  if (shop.extra == Extra::armor_capacity) game.armor_max = wrap16(slot.level * 15);
}

// Every item whose name is the label and that the credits strictly exceed is bought, in index
// order; the scan goes on after a purchase. A named item the credits do not reach is refused.
void purchase_scan(const Shop& shop, const std::string& label, std::int16_t& running_total) {
  bool named = false;
  bool bought = false;
  for (int i = 1; i <= kItemCount; ++i) {
    const double price = item_price(shop, i);
    if (item_table.item_name[i] != label) continue;
    named = true;
    if (!(game.credits > price)) continue;
    bought = true;
    play_sound(SoundEvent::purchase);
    draw_shop_line("thank you for your purchase.");
    wait_seconds(2);
    game.credits = round16(game.credits - price);
    running_total = round16(running_total + price);
    fit_item(shop, i);
    draw_current_item(shop);
  }
  if (named && !bought) play_sound(SoundEvent::refused);
}

}  // namespace

std::vector<Button> planet_market_buttons() {
  std::vector<Button> buttons;
  for (const Shop& shop : kShops) {
    buttons.push_back(
        {.x = 110, .y = shop.menu_y, .width = 110, .label = shop.label, .clickable = true});
  }
  buttons.push_back(exit_button("exit planet"));
  return buttons;
}

std::vector<Button> equipment_shop_buttons(const std::string& label) {
  const Shop* shop = find_shop(label);
  return shop == nullptr ? std::vector<Button>{} : shop_buttons(*shop);
}

void planet_market_screen() {
  bool latch = false;  // kept across shop visits
  for (;;) {
    // Redrawn on every pass, because a shop empties the registry and clears the column that the
    // menu uses.
    draw_planet_market();
    const std::string label = wait_for_click(latch).label;
    if (label == "exit planet") {
      clear_centre_column();
      return;
    }
    equipment_shop(label);
  }
}

void equipment_shop(const std::string& label) {
  const Shop* shop = find_shop(label);
  if (shop == nullptr) return;  // only the four shop buttons lead here
  draw_shop(*shop);
  std::int16_t running_total = 0;
  bool latch = true;  // the press that opened the shop must be released first
  for (;;) {
    const std::string clicked = wait_for_click(latch).label;
    purchase_scan(*shop, clicked, running_total);
    if (clicked == "exit market") {
      game.score = wrap16(game.score + 10);
      clear_centre_column();
      show_status_or_end_game();
      return;
    }
    draw_shop_line("please visit us again.");
    draw_button(credits_line());
    draw_button({.x = 95,
                 .y = 160,
                 .width = 100,
                 .label = "Transaction:" + num_text(wrap16(-running_total))});
    show_cursor();
    show_status_or_end_game();
  }
}

}  // namespace dh
