// The station and moonbase market: one unit bought or sold per click, at one fixed price.
#include "trade/commodity_market.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/virtual_clock.h"

namespace dh {

namespace {

using Field = std::int16_t GameState::*;

struct Commodity {
  const char* kind;  // the market that lists it: "s" station, "m" moonbase
  Field stock;
  Field capacity;
  std::int16_t price;
  const char* buy_prefix;  // padded to nine characters; a click is matched on its first five
  const char* sell_label;
  std::int16_t floor;  // sales stop when the stock is down to this
  const char* icon;
  std::int16_t row_y;
};

// Table order is rule order: each commodity's buy rule, then its sell rule.
constexpr std::array<Commodity, 7> kCommodities{{
    {"s", &GameState::fuel, &GameState::fuel_max, 2, "+fuel    ", "-fuel", 4, "fue_t.img", 100},
    {"s", &GameState::food, &GameState::food_max, 1, "+food    ", "-food", 4, "foo_t.img", 115},
    {"s", &GameState::rock, &GameState::rock_max, 3, "+rock    ", "-rock", 0, "rock2_t.img", 130},
    {"s", &GameState::ammo, &GameState::ammo_max, 2, "+ammo    ", "-ammo", 0, "amm_t.img", 145},
    {"m", &GameState::armor, &GameState::armor_max, 9, "+armor   ", "-armor", 0, "arm_t.img", 100},
    {"m", &GameState::power, &GameState::power_max, 7, "+power   ", "-power", 0, "pwr_t.img", 115},
    {"m", &GameState::shield, &GameState::shield_max, 4, "+sheild  ", "-sheild", 0, "shd_t.img",
     130},
}};

constexpr std::size_t kPrefixLength = 5;

// A "+" or "-" held down repeats after about 0.4 s, about eight times a second (in polls: the
// runner and replays see the same repeats).
constexpr long long kRepeatAfter = kPollsPerSecond * 2 / 5;
constexpr long long kRepeatEvery = kPollsPerSecond / 8;

struct MarketKind {
  const char* kind;
  const char* picture;
  const char* title;
};
constexpr std::array<MarketKind, 2> kMarketKinds{{
    {"s", "station.img", "space station market"},
    {"m", "moonbase.img", "moonbase market"},
}};

const MarketKind* find_kind(const std::string& kind) {
  for (const MarketKind& market : kMarketKinds) {
    if (kind == market.kind) return &market;
  }
  return nullptr;
}

std::string buy_label(const Commodity& item) {
  return item.buy_prefix + num_text(item.price);
}

// One visit's bookkeeping; all zero when the screen opens.
struct Visit {
  std::array<std::int16_t, kCommodities.size()> counters{};
  std::int16_t running_total = 0;
  bool latch = false;
  bool right_latch = false;  // the right button, for a whole load
  // The trading button held down since its press, and the polls since.
  int held_slot = 0;
  long long held_polls = 0;
};

void draw_market(const std::string& kind) {
  empty_registry();
  clear_centre_column();
  draw_background();
  draw_text("   buy     cost    qty     sell", 85, 90, 7);
  put_image(80, 175, tile_image("cre_t.img"), PutAction::opaque);
  if (const MarketKind* market = find_kind(kind)) {
    show_picture(market->picture);
    draw_button({.x = 85, .y = 15, .width = 155, .label = market->title});
    for (const Commodity& item : kCommodities) {
      if (kind == item.kind)
        put_image(80, item.row_y - 2, tile_image(item.icon), PutAction::opaque);
    }
  }
  draw_buttons(commodity_market_buttons(kind));
  show_cursor();
}

bool buy_matches(const std::string& label, const Commodity& item) {
  return label.substr(0, kPrefixLength) == std::string(item.buy_prefix).substr(0, kPrefixLength);
}

// The fourteen buy and sell rules; the first that applies is carried out. Returns the
// transaction amount: +price for a purchase, -price for a sale; nothing when no rule applied.
std::optional<std::int16_t> trade(const std::string& label, Visit& visit) {
  for (std::size_t i = 0; i < kCommodities.size(); ++i) {
    const Commodity& item = kCommodities[i];
    std::int16_t& stock = game.*item.stock;
    if (buy_matches(label, item) && item.price < game.credits && stock < game.*item.capacity) {
      game.credits = wrap16(game.credits - item.price);
      stock = wrap16(stock + 1);
      visit.counters[i] = wrap16(visit.counters[i] + 1);
      return item.price;
    }
    // A sale that would carry the credits past the largest figure is refused like one from an
    // empty hold: wrapping would turn the player's money into a debt.
    const bool credits_fit = game.credits <= INT16_MAX - item.price;
    if (label == item.sell_label && stock > item.floor && credits_fit) {
      game.credits = wrap16(game.credits + item.price);
      stock = wrap16(stock - 1);
      visit.counters[i] = wrap16(visit.counters[i] - 1);
      return wrap16(-item.price);
    }
  }
  return std::nullopt;
}

void refresh(const std::string& kind, Visit& visit, std::int16_t amount) {
  visit.running_total = wrap16(visit.running_total + amount);
  draw_button(credits_line());
  draw_button({.x = 95,
               .y = 160,
               .width = 140,
               .label = "Transaction:" + num_text(wrap16(-visit.running_total))});
  for (std::size_t i = 0; i < kCommodities.size(); ++i) {
    const Commodity& item = kCommodities[i];
    if (kind == item.kind)
      draw_button({.x = 170, .y = item.row_y, .width = 20, .label = num_text(visit.counters[i])});
  }
  show_cursor();
  show_status_or_end_game();
}

bool is_trade_label(const std::string& label) {
  for (const Commodity& item : kCommodities) {
    if (buy_matches(label, item) || label == item.sell_label) return true;
  }
  return false;
}

// A whole load: the rule of the label as many times as it applies (to the capacity or the
// credits, or down to the floor), each unit refreshed as that many single clicks would be (the
// status panel draws each figure on its way), with one sound for the load.
void trade_whole_load(const std::string& kind, const std::string& label, Visit& visit) {
  std::int16_t total = 0;
  bool traded = false;
  while (const std::optional<std::int16_t> amount = trade(label, visit)) {
    total = wrap16(total + *amount);
    traded = true;
    refresh(kind, visit, *amount);
  }
  play_sound(!traded ? SoundEvent::refused : total > 0 ? SoundEvent::purchase : SoundEvent::sale);
  if (!traded) refresh(kind, visit, 0);
}

// The pressed button, when its label trades and the left button is still held on it.
bool still_held(const Pointer& pointer, const Visit& visit) {
  return visit.held_slot != 0 && pointer.left &&
         hit_test(pointer.mx, pointer.my) == visit.held_slot &&
         is_trade_label(click_registry.slots[visit.held_slot].label);
}

// One pass of the click loop: a new left press, a repeat of the held button, or a new right
// press; the label to act on and whether it is a whole load. Nothing: an idle pass.
struct Action {
  std::string label;
  bool whole_load = false;
};
std::optional<Action> poll_market(Visit& visit) {
  const ClickPass pass = poll_click(visit.latch);
  if (pass.slot != 0) {
    visit.held_slot = pass.slot;
    visit.held_polls = 0;
    return Action{pass.label};
  }
  if (still_held(pass.pointer, visit)) {
    ++visit.held_polls;
    const long long past = visit.held_polls - kRepeatAfter;
    if (past >= 0 && past % kRepeatEvery == 0) {
      hide_cursor();
      return Action{click_registry.slots[visit.held_slot].label};
    }
  } else {
    visit.held_slot = 0;
  }
  const bool right_press = pass.pointer.right && !visit.right_latch;
  visit.right_latch = pass.pointer.right;
  if (right_press) {
    const int slot = hit_test(pass.pointer.mx, pass.pointer.my);
    if (slot != 0 && is_trade_label(click_registry.slots[slot].label)) {
      hide_cursor();
      return Action{click_registry.slots[slot].label, true};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<Button> commodity_market_buttons(const std::string& kind) {
  std::vector<Button> buttons;
  for (const Commodity& item : kCommodities) {
    if (kind != item.kind) continue;
    buttons.push_back(
        {.x = 95, .y = item.row_y, .width = 40, .label = buy_label(item), .clickable = true});
    buttons.push_back(
        {.x = 200, .y = item.row_y, .width = 40, .label = item.sell_label, .clickable = true});
  }
  buttons.push_back(credits_line());
  buttons.push_back(exit_button("exit market"));
  return buttons;
}

void commodity_market_screen(const std::string& kind) {
  draw_market(kind);
  Visit visit;
  for (;;) {
    const std::optional<Action> action = poll_market(visit);
    if (!action) {
      game_tick();
      continue;
    }
    if (action->whole_load) {
      trade_whole_load(kind, action->label, visit);
      continue;
    }
    const std::optional<std::int16_t> amount = trade(action->label, visit);
    if (amount) play_sound(*amount > 0 ? SoundEvent::purchase : SoundEvent::sale);
    if (!amount && action->label != "exit market") play_sound(SoundEvent::refused);
    if (!amount && action->label == "exit market") {
      game.score = wrap16(game.score + 50);
      clear_centre_column();
      show_status_or_end_game();
      return;
    }
    refresh(kind, visit, amount.value_or(0));
  }
}

}  // namespace dh
