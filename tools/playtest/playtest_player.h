// A play-testing player: it plays the game as a sensible person would, at a person's pace,
// through the same backend calls as a window, and notes what its credits allow day by day.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sector.h"
#include "tools/playtest/playtest_field.h"
#include "tools/soak/soak_player.h"
#include "tools/soak/soak_screens.h"

namespace dh::playtest {

// Thrown from a poll when the last day to play has begun, or the last minute has passed.
struct Finished {};

// home: mines the sector it starts in; travel: jumps to the richest sector within reach and
// mines the large rocks there, selling and mending on the way.
enum class Strategy { home, travel };

// How long to play: to a day or to a number of minutes at the player's pace.
struct Limit {
  int days = 240;
  int minutes = 0;  // 0: play by days
};

// The four equipment shops in the order of the report.
inline constexpr std::array<const char*, 4> kShopNames = {"weapons depot", "armor laboratory",
                                                          "engine shop", "ship hangar"};

struct Report {
  std::vector<int> credits_at_day;                      // credits when day d began, d from 0
  std::array<int, 4> first_affordable{-1, -1, -1, -1};  // day, or -1; by kShopNames
  std::array<std::string, 4> first_upgrade;             // the item and its price
  bool alive = true;
  int end_day = -1;  // the day the game ended, when it did
  std::string end;   // what ran out: hull, food, crew or fuel
  int scans = 0, scans_left_full = 0, research_done = 0;
  int days_played = 0;
  // Over the whole run: what the scans brought and cost, and where the credits went.
  int ore_collected = 0, shots_fired = 0, damage_taken = 0;
  std::array<int, 6> spent{};  // by kSpending
  // Cash plus the price of the ship and the equipment fitted, when the run ended.
  int worth = 0;
  // The clicks of each trip between two scans, in order.
  std::vector<int> clicks_per_trip;
  int jumps = 0;
};

// Cash plus what the fitted items cost in the shops (a new ship's items, which no shop sells,
// at grade 1).
int worth(const GameState& state);

// Where the credits went, in the order of Report::spent.
inline constexpr std::array<const char*, 6> kSpending = {
    "ore sold", "fuel and food", "ammunition", "shield and armour", "research", "other"};

class PlayTester : public soak::SoakPlayer {
 public:
  // trace_scans: a line on standard error after every scan.
  PlayTester(std::uint64_t seed, Limit limit, Strategy strategy, bool trace_scans);

  dh::MouseReading read_mouse() override;
  void poll_keys() override;
  void wait_seconds(int n) override;
  void show_fatal_error(const std::string& message) override { fatal_ = message; }

  // The run ended by the program's own end: a game over.
  void program_ended();
  const std::string& fatal_error() const { return fatal_; }
  const Report& report() const { return report_; }

 private:
  void observe();
  void learn_prices();
  void decide(soak::Screen screen);
  void command_screen();
  void navigation_screen();
  void station();
  void moonbase();
  void research_lab();
  bool click_label(const std::string& label, bool prefix = false);
  bool trade_units(const std::string& label, int units, bool whole = false);
  void scan_key();
  void end_scan();
  void count_spending(int category);

  // Where to go next in the sector; false when nowhere useful is reachable.
  bool plan_route(int kind);
  void choose_target();
  bool wants_to_jump();
  void starmap_screen();
  bool research_wanted() const;
  bool research_due() const;
  int rock_to_keep() const;
  int food_to_hold() const;

  Limit limit_;
  Strategy strategy_ = Strategy::home;
  bool trace_scans_ = false;
  int trip_clicks_ = 0;
  bool target_chosen_ = false;
  Sector target_;
  std::string fatal_;
  Report report_;
  std::array<double, 4> upgrade_price_{};

  long long polls_before_choice_ = 0;  // a person's pause before the next click
  long long hold_polls_ = 0;           // a button held down: the polls until its release
  int next_x_ = 0, next_y_ = 0;        // the cell the navigation screen is to move to
  std::string last_label_;             // the last button clicked

  FieldReader field_;
  FieldMemory memory_;
  bool in_scan_ = false;
  int ship_x_ = 165;
  std::vector<Shot> shots_;
  int scan_keys_ = 0, most_rocks_seen_ = 0;
  int scan_start_rock_ = 0, scan_start_defence_ = 0, scan_start_day_ = 0;
  // The credits at the last click, and what that click was for (by kSpending; "other" at the
  // start).
  int last_credits_ = 250, last_click_purpose_ = 5;
  long long polls_before_key_ = 0;  // a person's pause before the next key of a scan
};

}  // namespace dh::playtest
