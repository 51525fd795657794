#include "tools/playtest/playtest_player.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <queue>

#include "core/game_state.h"
#include "core/sector.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "toolkit/text.h"
#include "toolkit/virtual_clock.h"
#include "tools/soak/soak_rules.h"
#include "trade/item_table.h"

namespace dh::playtest {

namespace {

using soak::Screen;

// A person's pace: a new choice in about half a second, the same button again about six
// times a second, thirty keys a second with a key held down.
constexpr long long kChoiceGap = 60000;
constexpr long long kRepeatGap = 20000;
constexpr long long kKeyGap = 4000;
// Credits the player never spends on research: fuel, food and ammunition for the next trip.
constexpr int kReserve = 40;
// Credits a research leaves: ammunition and repairs for the next few trips.
constexpr int kResearchReserve = 100;
// Credits kept whatever happens: fuel and food to reach a station.
constexpr int kMinimum = 10;
constexpr int kShipX = 165;
// A field judged after some 80 frames: fewer rocks than this and the scan is left.
constexpr int kJudgeAfterKeys = 40;
constexpr int kPoorField = 3;
constexpr int kShopFactors[4] = {100, 250, 500, 1500};
constexpr int kShopFirstItem[4] = {1, 7, 13, 19};

// How much a route through a cell costs: time above all (a scan takes days).
int passage_cost(int kind) {
  switch (kind) {
    case kStars:
      return 1;
    case kSpaceStation:
    case kMoonbase:
    case kPlanet:
      return 2;
    case kSmallRocks:
      return 8;
    case kLargeRocks:
      return 16;
    case kBoss:
      return 200;
    default:
      return INT_MAX;
  }
}

struct Tech {
  int level, busy, start, days;
};
Tech tech_of(Technology which) {
  const Research& r = game.research[which];
  return {r.level, r.busy, r.start, r.days};
}
// The technologies the player researches, in its order: the ship first (more ore a pickup,
// more hold), then armour (more shield and armour).
std::array<Tech, 2> techs() {
  return {{tech_of(kShipTech), tech_of(kArmorTech)}};
}
constexpr int kTechCredits[2] = {130, 60}, kTechRock[2] = {25, 7}, kTechFood[2] = {20, 4};
const char* const kTechLabels[2] = {"ship technology", "armor technology"};

bool can_start(int t, const Tech& tech) {
  // The player saves for equipment: one ship research at the start, which pays for itself
  // (a pickup brings crew + ship technology ore), and no more.
  if (t == 1 || tech.level >= 2) return false;  // the same limit in rock_to_keep
  return tech.days == 0 && game.credits > kTechCredits[t] * tech.level + kResearchReserve &&
         game.rock > kTechRock[t] * tech.level && game.food > kTechFood[t] * tech.level + 2;
}

// The price of the fitted item with this code, by the shop that sells it (index 0 to 3).
double item_price(const EquipmentSlot& slot, int shop) {
  for (int i = kShopFirstItem[shop]; i < kShopFirstItem[shop] + 6; ++i) {
    if (item_table.item_code[i] == slot.code) {
      return text_to_number(item_table.item_grade[i]) * kShopFactors[shop];
    }
  }
  return kShopFactors[shop];
}

}  // namespace

int worth(const GameState& state) {
  const double items = item_price(state.weapon, 0) + item_price(state.armor_kind, 1) +
                       item_price(state.engine, 2) + item_price(state.ship, 3);
  return state.credits + static_cast<int>(items);
}

PlayTester::PlayTester(std::uint64_t seed, Limit limit, Strategy strategy, bool trace_scans)
    : SoakPlayer(seed, LLONG_MAX / 4),
      limit_(limit),
      strategy_(strategy),
      trace_scans_(trace_scans) {
  mouse_.raw_x = 320;
  mouse_.raw_y = 100;
}

void PlayTester::program_ended() {
  report_.alive = false;
  report_.end_day = game.days;
  report_.end = soak::death_cause(game);
}

void PlayTester::wait_seconds(int n) {
  if (key_queue().empty()) clock_.wait(n);
}

// Every poll: the day's credits and what they would buy.
void PlayTester::observe() {
  count_poll();
  const int day = game.days;
  while (static_cast<int>(report_.credits_at_day.size()) <= day) {
    report_.credits_at_day.push_back(game.credits);
  }
  report_.days_played = day;
  for (int shop = 0; shop < 4; ++shop) {
    if (report_.first_affordable[shop] < 0 && upgrade_price_[shop] > 0 &&
        game.credits > upgrade_price_[shop]) {
      report_.first_affordable[shop] = day;
    }
  }
  const long long minute = 60 * kPollsPerSecond;
  if (limit_.minutes > 0 ? clock_.ticks() >= limit_.minutes * minute : day >= limit_.days) {
    throw Finished{};
  }
}

// The cheapest item of each shop that is a level above the new ship's, as the shop sells it.
void PlayTester::learn_prices() {
  for (int shop = 0; shop < 4; ++shop) {
    double cheapest = 0;
    for (int i = kShopFirstItem[shop]; i < kShopFirstItem[shop] + 6; ++i) {
      const double grade = text_to_number(item_table.item_grade[i]);
      if (round_half_even(grade) <= 1) continue;
      const double price = grade * kShopFactors[shop];
      if (cheapest == 0 || price < cheapest) {
        cheapest = price;
        report_.first_upgrade[shop] = item_table.item_name[i] + " " + num_text(price);
      }
    }
    upgrade_price_[shop] = cheapest;
  }
}

namespace {
int defence() {
  return game.shield + game.armor + game.hp;
}
}  // namespace

// Credits changed since the last click are put down to what that click was for.
void PlayTester::count_spending(int category) {
  report_.spent[last_click_purpose_] += game.credits - last_credits_;
  last_credits_ = game.credits;
  last_click_purpose_ = category;
}

void PlayTester::end_scan() {
  in_scan_ = false;
  if (trace_scans_) {
    std::fprintf(stderr, "scan in %s at %d,%d day %d-%d: ore %+d, lost %d, ammo %d, credits %d\n",
                 game.map_file.c_str(), game.xcor, game.ycor, scan_start_day_,
                 static_cast<int>(game.days), game.rock - scan_start_rock_,
                 scan_start_defence_ - defence(), static_cast<int>(game.ammo),
                 static_cast<int>(game.credits));
  }
  report_.ore_collected += std::max(0, game.rock - scan_start_rock_);
  report_.damage_taken += std::max(0, scan_start_defence_ - defence());
}

MouseReading PlayTester::read_mouse() {
  observe();
  if (in_scan_) end_scan();
  if (hold_polls_ > 0) {
    if (--hold_polls_ == 0) mouse_.left = false;
  } else if (release_next_) {
    mouse_.left = false;
    mouse_.right = false;
    release_next_ = false;
  } else if (polls_before_choice_ > 0) {
    --polls_before_choice_;
  } else {
    if (upgrade_price_[0] == 0) learn_prices();
    const std::string before = last_label_;
    decide(soak::screen_of_registry());
    const long long gap = last_label_ == before ? kRepeatGap : kChoiceGap;
    polls_before_choice_ = hold_polls_ + gap + between(-gap / 5, gap / 5);
  }
  return mouse_;
}

namespace {
int spending_of(const std::string& label) {
  if (label == "-rock") return 0;
  if (label.rfind("+fuel", 0) == 0 || label.rfind("+food", 0) == 0) return 1;
  if (label.rfind("+ammo", 0) == 0) return 2;
  if (label.rfind("+shei", 0) == 0 || label.rfind("+armo", 0) == 0) return 3;
  if (label.find("technology") != std::string::npos) return 4;
  return 5;
}
}  // namespace

bool PlayTester::click_label(const std::string& label, bool prefix) {
  count_spending(spending_of(label));
  last_label_ = label;
  ++trip_clicks_;
  for (int i = 1; i <= click_registry.button_count; ++i) {
    const ClickRegion& region = click_registry.slots[i];
    if (prefix ? region.label.rfind(label, 0) == 0 : region.label == label) {
      press_at(region.x + region.width / 2, region.y + 5);
      return true;
    }
  }
  return false;
}

// A market's button for a number of units: one click, or held down until the repeats (after
// 0.4 s, eight a second) have made up the rest; `whole` right-clicks it for a whole load.
bool PlayTester::trade_units(const std::string& label, int units, bool whole) {
  if (!whole && units <= 1) return click_label(label, true);
  count_spending(spending_of(label));
  last_label_ = label;
  ++trip_clicks_;
  for (int i = 1; i <= click_registry.button_count; ++i) {
    const ClickRegion& region = click_registry.slots[i];
    if (region.label.rfind(label, 0) != 0) continue;
    const int mx = region.x + region.width / 2, my = region.y + 5;
    mouse_.raw_x = 2 * (mx + 1);
    mouse_.raw_y = my + 1;
    if (whole) {
      mouse_.right = true;
      release_next_ = true;
    } else {
      mouse_.left = true;
      hold_polls_ =
          kPollsPerSecond * 2 / 5 + (units - 2) * (kPollsPerSecond / 8) + kPollsPerSecond / 16 + 1;
    }
    return true;
  }
  return false;
}

void PlayTester::decide(Screen screen) {
  switch (screen) {
    case Screen::title:
      click_label("new game");
      break;
    case Screen::command:
      command_screen();
      break;
    case Screen::navigation:
      navigation_screen();
      break;
    case Screen::starmap:
      starmap_screen();
      break;
    case Screen::station:
      station();
      break;
    case Screen::moonbase:
      moonbase();
      break;
    case Screen::planet:
      click_label("exit planet");
      break;
    case Screen::research_lab:
      research_lab();
      break;
    default:
      // A shop, the cargo bay or the crew: the player has nothing to do there.
      if (!click_label("exit market") && !click_label("exit cargo")) click_label("exit crew");
      break;
  }
}

bool PlayTester::research_wanted() const {
  const auto all = techs();
  for (int t = 0; t < 2; ++t) {
    if (can_start(t, all[t])) return true;
  }
  return false;
}

bool PlayTester::research_due() const {
  for (const Tech& tech : techs()) {
    if (tech.busy == 1 && tech.start + tech.days < game.days) return true;
  }
  return false;
}

// Ore kept back from a sale for the next ship research.
int PlayTester::rock_to_keep() const {
  const Tech ship = techs()[0];
  if (ship.days != 0 || ship.level >= 2) return 0;
  if (game.credits <= kTechCredits[0] * ship.level + kResearchReserve) return 0;
  return std::min<int>(kTechRock[0] * ship.level + 1, game.rock_max - 2);
}

void PlayTester::command_screen() {
  if (research_due() || research_wanted()) {
    click_label("research");
    return;
  }
  const bool hold_full = game.rock + 12 >= game.rock_max;
  const bool supplies_low = game.fuel < 20 || game.food < 20 || game.ammo < 12;
  // The moonbase is worth the trip when it can mend a good part of the shield; with hardly any
  // shield and armour left the hull is next, so then the ore is sold first to pay for it.
  const bool exposed = game.shield + game.armor < 10;
  const bool shields_low = game.shield < game.shield_max / 2 && game.credits > kReserve + 4 * 8;
  const int here = sector_map.at(game.xcor, game.ycor);
  const bool travelling = wants_to_jump();
  int goal = kSmallRocks;
  if (exposed && game.credits > kMinimum + 4 * 3 && here != kMoonbase) {
    goal = kMoonbase;
  } else if ((hold_full || supplies_low || (exposed && game.rock > 0)) && here != kSpaceStation) {
    goal = kSpaceStation;
  } else if (shields_low && here != kMoonbase) {
    goal = kMoonbase;
  } else if (travelling && game.power > 4) {
    click_label("hyperspace");
    return;
  } else if (travelling && here != kMoonbase) {
    goal = kMoonbase;  // power for the jump
  }
  if (plan_route(goal) || plan_route(kSpaceStation)) click_label("navigate");
}

namespace {

Sector current_sector() {
  return Sector::from_file_name(game.map_file).value_or(Sector::home());
}

// What a sector's fields give a trip: a round trip runs from a station to a field a move away
// and back, and a field that turns out poor is left for another beside the same station, so
// the best station is the one with the most small-rock fields around it. A large-rocks field
// holds 20 rocks at once, but they hit as often as they are shot: the shield it costs to mend
// eats what its ore brings, so the player leaves those alone.
double sector_value(const SectorMap& map) {
  int best = 0;
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) {
      if (map.at(x, y) != kSpaceStation) continue;
      int fields = 0;
      for (int yy = std::max(1, y - 1); yy <= std::min(10, y + 1); ++yy) {
        for (int xx = std::max(1, x - 1); xx <= std::min(10, x + 1); ++xx) {
          fields += map.at(xx, yy) == kSmallRocks;
        }
      }
      best = std::max(best, fields);
    }
  }
  return best;
}

}  // namespace

// The travelling player chooses, once, the sector whose best field pays the most, weighing
// each jump (five power, a fuel, some days) against it.
void PlayTester::choose_target() {
  target_chosen_ = true;
  const Sector here = current_sector();
  double best = -1;
  for (int c = 1; c <= Sector::kColumns; ++c) {
    for (int r = 1; r <= Sector::kRows; ++r) {
      SectorMap map;
      try {
        map = read_sector_map(Sector{c, r}.file_name());
      } catch (const DataError&) {
        continue;
      }
      const int jumps = std::abs(c - here.column) + std::abs(r - here.row);
      // A jump costs five power, a fuel and about a day: a sector a jump further must offer
      // two fields more.
      const double value = sector_value(map) - 2 * jumps;
      if (value > best) {
        best = value;
        target_ = {c, r};
      }
    }
  }
}

bool PlayTester::wants_to_jump() {
  if (strategy_ != Strategy::travel) return false;
  if (!target_chosen_) choose_target();
  return current_sector() != target_;
}

// One jump a step, along the column first, towards the target sector.
void PlayTester::starmap_screen() {
  const Sector here = current_sector();
  Sector next = here;
  if (here.column != target_.column) {
    next.column += target_.column > here.column ? 1 : -1;
  } else if (here.row != target_.row) {
    next.row += target_.row > here.row ? 1 : -1;
  }
  if (next == here) {
    click_label("cancle");
    return;
  }
  ++report_.jumps;
  click_label(std::to_string(next.column) + "_" + std::to_string(next.row));
}

// Cheapest way (by passage_cost) to the nearest cell of the kind, other than this one.
bool PlayTester::plan_route(int kind) {
  const int range = std::max<int>(1, game.engine.level);
  std::array<int, 100> best;
  std::array<int, 100> first;
  best.fill(INT_MAX);
  first.fill(-1);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int start = (game.ycor - 1) * 10 + (game.xcor - 1);
  if (start < 0 || start >= 100) return false;
  best[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [cost, at] = open.top();
    open.pop();
    if (cost > best[at]) continue;
    if (at != start && sector_map.cells[at] == kind) {
      int step = at;
      while (first[step] != step) step = first[step];
      next_x_ = step % 10 + 1;
      next_y_ = step / 10 + 1;
      return true;
    }
    for (int dy = -range; dy <= range; ++dy) {
      for (int dx = -range; dx <= range; ++dx) {
        const int x = at % 10 + dx, y = at / 10 + dy;
        if ((dx == 0 && dy == 0) || x < 0 || x > 9 || y < 0 || y > 9) continue;
        const int to = y * 10 + x;
        const int kind_there = sector_map.cells[to];
        // Only the goal may be a cell that would open a scan or a market on the way.
        const int price = kind_there == kind ? 1 : passage_cost(kind_there);
        if (price == INT_MAX || cost + price >= best[to]) continue;
        best[to] = cost + price;
        first[to] = at == start ? to : at;
        open.push({best[to], to});
      }
    }
  }
  return false;
}

void PlayTester::navigation_screen() {
  for (int i = 1; i <= click_registry.button_count; ++i) {
    const ClickRegion& region = click_registry.slots[i];
    if (region.x == 15 * next_x_ + 78 && region.y == 15 * next_y_ + 13) {
      press_at(region.x + region.width / 2, region.y + 5);
      last_label_ = region.label;
      ++trip_clicks_;
      return;
    }
  }
  click_label("cancle");
}

// Food for two weeks and more, and for the next ship research.
int PlayTester::food_to_hold() const {
  const int research = kTechFood[0] * techs()[0].level + 3;
  return std::min<int>(game.food_max, std::max(45, research));
}

void PlayTester::station() {
  const int credits = game.credits;
  const int keep = rock_to_keep();
  if (game.rock > keep) {
    trade_units("-rock", game.rock - keep, keep == 0);
  } else if (game.fuel < game.fuel_max && credits > 2 + 4) {
    trade_units("+fuel", std::min(game.fuel_max - game.fuel, (credits - 4) / 2));
  } else if (game.food < food_to_hold() && credits > 1 + 4) {
    trade_units("+food", std::min(food_to_hold() - game.food, credits - 5));
  } else if (game.ammo < std::min<int>(game.ammo_max, 40) && credits > 2 + kMinimum) {
    const int wanted = std::min<int>(game.ammo_max, 40) - game.ammo;
    trade_units("+ammo", std::min(wanted, (credits - kMinimum) / 2));
  } else {
    click_label("exit market");
  }
}

void PlayTester::moonbase() {
  const int keep = game.shield + game.armor < 10 ? kMinimum : kReserve;
  if (game.shield < game.shield_max && game.credits > 4 + keep) {
    trade_units("+shei", std::min(game.shield_max - game.shield, (game.credits - keep) / 4));
  } else if (wants_to_jump() && game.power < 10 && game.credits > 7 + kMinimum) {
    trade_units("+powe", std::min(10 - game.power, (game.credits - kMinimum) / 7));
  } else if (game.armor < game.armor_max && game.credits > 9 + keep * 2) {
    trade_units("+armo", std::min(game.armor_max - game.armor, (game.credits - keep * 2) / 9));
  } else {
    click_label("exit market");
  }
}

// Opening the laboratory completes what is due; then the first research the ship can pay.
void PlayTester::research_lab() {
  const auto all = techs();
  for (int t = 0; t < 2; ++t) {
    if (can_start(t, all[t])) {
      click_label(kTechLabels[t]);
      return;
    }
  }
  click_label("exit lab");
}

void PlayTester::poll_keys() {
  observe();
  if (soak::is_title_registry()) return;
  if (!in_scan_) {
    in_scan_ = true;
    ship_x_ = kShipX;
    shots_.clear();
    memory_.clear();
    scan_keys_ = most_rocks_seen_ = 0;
    scan_start_rock_ = game.rock;
    scan_start_day_ = game.days;
    scan_start_defence_ = defence();
    polls_before_key_ = kKeyGap;
    ++report_.scans;
    report_.clicks_per_trip.push_back(trip_clicks_);
    trip_clicks_ = 0;
    if (!field_.learned()) field_.learn();
  }
  if (!key_queue().empty() || --polls_before_key_ > 0) return;
  polls_before_key_ = kKeyGap;
  scan_key();
}

void PlayTester::scan_key() {
  // Ore fits while a pickup's random test can pass; the scan goes on for the ore the next
  // ship research needs.
  const int keep = rock_to_keep();
  const bool room =
      game.rock + 11 < game.rock_max || (game.rock < keep && game.rock + 1 < game.rock_max);
  ++scan_keys_;
  // A full hold or a spent shield: the scan has nothing more to give; nor has a field of
  // hardly any rocks, better tried again elsewhere.
  const bool poor = scan_keys_ == kJudgeAfterKeys && most_rocks_seen_ < kPoorField;
  // Out of ammunition, once the last shots have struck, only the rocks are left to meet.
  const bool spent = game.ammo == 0 && shots_.empty();
  if (!room || poor || spent || (game.shield == 0 && game.armor < 5)) {
    key_queue().push(kKeyEscape);
    if (!room) ++report_.scans_left_full;
    return;
  }
  const double frames = static_cast<double>(kKeyGap) / std::max(1, game.scan_delay + 1);
  for (Shot& shot : shots_) shot.y -= static_cast<int>(frames + 0.5);
  std::erase_if(shots_, [](const Shot& shot) { return shot.y <= 25; });
  const Cockpit cockpit{ship_x_, frames, game.ammo > 0, room, shots_};
  const std::vector<Seen> seen = memory_.update(field_.read(), frames);
  const int rocks = static_cast<int>(std::count_if(
      seen.begin(), seen.end(), [](const Seen& o) { return o.thing == Thing::rock; }));
  most_rocks_seen_ = std::max(most_rocks_seen_, rocks);
  switch (choose_move(seen, cockpit)) {
    case Move::left:
      if (ship_x_ > 90) ship_x_ -= 3;
      key_queue().push(kKeyLeft);
      break;
    case Move::right:
      if (ship_x_ < 225) ship_x_ += 3;
      key_queue().push(kKeyRight);
      break;
    case Move::fire:
      shots_.push_back({ship_x_ + 7, 155});
      ++report_.shots_fired;
      key_queue().push(" ");
      break;
    case Move::stay:
      break;
  }
}

}  // namespace dh::playtest
