#include "tools/soak/soak_referee.h"

#include <array>
#include <cstring>

#include "core/sector.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "toolkit/text.h"
#include "trade/item_table.h"

namespace dh::soak {

namespace {

bool same(const Gauges& a, const Gauges& b) {
  // Every member is an int16_t, so there is no padding to compare.
  return std::memcmp(&a, &b, sizeof(Gauges)) == 0;
}

bool is_shop(Screen s) {
  return s == Screen::ship_hangar || s == Screen::weapons_depot || s == Screen::armor_laboratory ||
         s == Screen::engine_shop;
}

const char* kind_name(std::int16_t kind) {
  static const std::array<const char*, 8> names{"blank",       "stars",  "small rocks",
                                                "moonbase",    "planet", "space station",
                                                "large rocks", "boss"};
  return kind >= 0 && kind < 8 ? names[kind] : "other";
}

}  // namespace

void require(const std::string& broken) {
  if (!broken.empty()) throw Violation{broken};
}

void Referee::start_run() {
  first_poll_ = true;
  have_previous_ = false;
  on_title_ = false;
  game_started_ = false;
}

void Referee::at_poll(const PollFacts& facts) {
  const Gauges now = Gauges::of(game);
  game_started_ = false;
  // Most polls are idle passes that change the clock and nothing else: the rules held for the
  // state before, so only the clock needs a look.
  const bool quiet = have_previous_ && !facts.fresh && facts.screen == previous_facts_.screen &&
                     click_registry.button_count == registry_count_ &&
                     now.same_apart_from_clock(previous_);
  require(quiet ? check_clock_fields(now) : check_always(game, now, click_registry));
  if (facts.fresh) require(check_texts(game, item_table));
  if (facts.screen == Screen::title) {
    on_title(now);
  } else if (on_title_) {
    leave_title(now);
  } else if (have_previous_) {
    if (!quiet) {
      require(check_step(previous_, now, sector_map));
      note_events(facts, now);
    }
    check_pace(facts, now);
  }
  previous_ = now;
  previous_facts_ = facts;
  registry_count_ = click_registry.button_count;
  have_previous_ = true;
  first_poll_ = false;
}

// Entering the title: the new-game values are set, the kept fields are what the game before
// left (at a program start: its start values). While it polls nothing changes.
void Referee::on_title(const Gauges& now) {
  if (on_title_) {
    if (!same(now, title_gauges_)) throw Violation{"the state changed on the title screen"};
    return;
  }
  require(check_new_game_values(game));
  if (first_poll_) {
    if (now.days != 0 || now.km != 0 || now.total_paid != 0 || now.trail_count != 0 ||
        game.map_file != Sector::home().file_name()) {
      throw Violation{"the first title of a run does not start from day 0 in the home sector"};
    }
  } else if (have_previous_) {
    require(check_kept_fields(previous_, now));
  }
  title_state_ = game;
  title_gauges_ = now;
  on_title_ = true;
}

// The first poll after the title: "new game" left every value as the title set it, "load
// game" put in the saved fields of the last save and nothing else.
void Referee::leave_title(const Gauges& now) {
  on_title_ = false;
  game_started_ = true;
  if (same(now, title_gauges_) && saved_fields_difference(title_state_, game).empty()) {
    event("new game");
    return;
  }
  if (!last_save_) throw Violation{"the state changed on leaving the title with no save made"};
  const std::string loaded = saved_fields_difference(*last_save_, game);
  if (!loaded.empty()) throw Violation{"load game: " + loaded};
  const std::string companion = companion_fields_difference(*last_save_, game);
  if (!companion.empty()) throw Violation{"load game: " + companion};
  require(unsaved_fields_difference(title_gauges_, now));
  event("load game");
}

// Each idle pass of a mouse-driven screen runs the clock once (a pass with the button up can
// only be idle), the title never, the scan mode twice a pass and once more per pickup.
void Referee::check_pace(const PollFacts& facts, const Gauges& now) const {
  if (facts.screen != previous_facts_.screen || facts.mouse != previous_facts_.mouse) return;
  const long long ticks = now.clock_ticks() - previous_.clock_ticks();
  const std::string where = screen_name(facts.screen);
  if (facts.screen == Screen::scan) {
    if (ticks < 2 || ticks > 22) {
      throw Violation{"a pass of the scan mode ran the clock " + std::to_string(ticks) + " times"};
    }
  } else if (previous_facts_.button_down ? (ticks != 0 && ticks != 1) : ticks != 1) {
    throw Violation{"a pass of the " + where + " ran the clock " + std::to_string(ticks) +
                    " times" + (previous_facts_.button_down ? " with the button down" : "") +
                    " (day " + std::to_string(now.days) + ", " + std::to_string(now.clock_minor) +
                    ", " + std::to_string(now.tick_counter) + ")"};
  }
}

void Referee::note_events(const PollFacts& facts, const Gauges& now) {
  const Gauges& b = previous_;
  if (now.days != b.days) event("new day");
  if (now.last_payday != b.last_payday) event("payday");
  static const char* const kTech[4] = {"ship", "weapons", "armor", "engine"};
  for (int t = 0; t < 4; ++t) {
    if (now.research[t].level != b.research[t].level)
      event(std::string("research completed: ") + kTech[t]);
    if (now.research[t].busy == 1 && b.research[t].busy == 0) {
      event(std::string("research started: ") + kTech[t]);
    }
  }
  if (now.map_column != b.map_column || now.map_row != b.map_row) event("hyperspace jump");
  if (now.km != b.km) event(std::string("move to ") + kind_name(sector_map.at(now.xcor, now.ycor)));
  const Screen was = previous_facts_.screen;
  if (is_shop(was) && now.credits < b.credits) {
    event(std::string("purchase in the ") + screen_name(was));
  }
  if ((was == Screen::station || was == Screen::moonbase) && now.credits != b.credits) {
    event(std::string(now.credits < b.credits ? "bought at the " : "sold at the ") +
          screen_name(was));
  }
  if (facts.screen == Screen::scan) {
    if (now.ammo < b.ammo) event("scan: shot fired");
    if (now.hp < b.hp || now.armor < b.armor || now.shield < b.shield) {
      event("scan: collision damage");
    }
    if (now.score != b.score) event("scan: score");
    if (now.rock > b.rock || now.credits > b.credits || now.fuel > b.fuel || now.hp > b.hp ||
        now.armor > b.armor || now.shield > b.shield) {
      event("scan: pickup collected");
    }
    if (now.scan_delay == kScanDelayFloor) event("scan: passes at the scan_delay floor");
  }
  if (now.trail_count == kTrailSlots && b.trail_count == kTrailSlots && now.km != b.km) {
    event("move with a full trail");
  }
}

}  // namespace dh::soak
