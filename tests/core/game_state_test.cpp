/*
 * Checks which fields set_new_game_values resets and which it leaves alone, using the text listing
 * from describe_game_state. The first game is compared with a complete listing written out by
 * hand. For a later game, a state with changed values is reset, and each field of the result must
 * equal either its old value or that of the first game. The last test covers the limits of the
 * trail part of the listing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_state.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

using shell_test::state_fields;

// The first new game of a run, every field by name, written out from the field tables.
const char* const kFirstNewGame =
    "credits=250\npower=25\nscore=0\nhp=50\narmor=20\nfuel=50\nfood=50\nshield=25\nammo=50\n"
    "rock=50\nhp_max=50\narmor_max=20\nfuel_max=50\nshield_max=25\nammo_max=50\nrock_max=50\n"
    "food_max=50\npower_max=25\n"
    "ship.name=mining class\nship.code=mcs\nship.level=1\n"
    "weapon.name=pulse gun\nweapon.code=pgw\nweapon.level=1\n"
    "armor_kind.name=heavy steel\narmor_kind.code=hsa\narmor_kind.level=1\n"
    "engine.name=power core\nengine.code=pce\nengine.level=1\n"
    "ship_tech=1\nweapon_tech=1\narmor_tech=1\nengine_tech=1\n"
    "ship_tech_days=0\nweapon_tech_days=0\narmor_tech_days=0\nengine_tech_days=0\n"
    "ship_tech_start=0\nweapon_tech_start=0\narmor_tech_start=0\nengine_tech_start=0\n"
    "ship_tech_busy=0\nweapon_tech_busy=0\narmor_tech_busy=0\nengine_tech_busy=0\n"
    "crew=1\ncrew_status=well\npayrate=2\npay_interval=14\nlast_payday=5\ntotal_paid=0\n"
    "days=0\ntick_counter=0\nclock_minor=0\ntick_limit=0\n"
    "map_file=DH3_3.MAP\nxcor=5\nycor=5\nkm=0\ntrail_count=0\n"
    "scan_delay=2000\nship_moved=1\npanel_drawn=0\n"
    "lab_refresh_flag=0\ncargo_refresh_flag=0\ncrew_refresh_flag=0\n";

TEST(GameState, FirstNewGameOfARun) {
  GameState state;
  // The map file has to be set beforehand because set_new_game_values leaves it as it finds it, as
  // the next test shows.
  state.map_file = "DH3_3.MAP";  // as start-up leaves it
  set_new_game_values(state);
  // The whole text is compared, so a field that is added, dropped or moved in the listing fails
  // here until the constant above is changed too.
  EXPECT_EQ(describe_game_state(state), kFirstNewGame);
}

// A game that has been played for a while: every field away from its new-game value.
GameState played_game() {
  // Starts from new-game values and then changes them. A new field needs a differing value here as
  // well; if both values were the same, the test below could not tell a reset from a kept field.
  GameState s;
  s.map_file = "DH3_3.MAP";
  set_new_game_values(s);
  s.credits = -40, s.power = 3, s.score = 900, s.hp = 7, s.armor = 2, s.fuel = 1, s.food = 4;
  s.shield = 0, s.ammo = 9, s.rock = 70, s.hp_max = 80, s.armor_max = 45, s.fuel_max = 60;
  s.shield_max = 30, s.ammo_max = 55, s.rock_max = 90, s.food_max = 66, s.power_max = 31;
  s.ship = {"ore hauler", "orh", 3};
  s.weapon = {"flak", "flk", 2};
  s.armor_kind = {"foam", "fom", 4};
  s.engine = {"ion drive", "ion", 5};
  s.research[kShipTech].level = 3, s.research[kWeaponTech].level = 2,
  s.research[kArmorTech].level = 4, s.research[kEngineTech].level = 5;
  s.research[kShipTech].days = 6, s.research[kWeaponTech].days = 7, s.research[kArmorTech].days = 8,
  s.research[kEngineTech].days = 9;
  s.research[kShipTech].start = 20, s.research[kWeaponTech].start = 21,
  s.research[kArmorTech].start = 22;
  s.research[kEngineTech].start = 23;
  s.research[kShipTech].busy = 1, s.research[kWeaponTech].busy = 1, s.research[kArmorTech].busy = 1,
  s.research[kEngineTech].busy = 1;
  s.crew = 4, s.crew_status = "tired", s.payrate = 3, s.pay_interval = 2, s.last_payday = 33;
  s.total_paid = 120, s.days = 35, s.tick_counter = 1234, s.clock_minor = 17;
  s.tick_limit = 30000, s.map_file = "DH1_4.MAP", s.xcor = 9, s.ycor = 2, s.km = 44;
  s.trail_count = 2;
  // Trail slots are used from index 1, so a count of 2 means slots 1 and 2.
  s.trail_x1[1] = 10, s.trail_y1[1] = 11, s.trail_x2[1] = 12, s.trail_y2[1] = 13;
  s.trail_x1[2] = -1, s.trail_y1[2] = 21, s.trail_x2[2] = 22, s.trail_y2[2] = 23;
  s.scan_delay = 1500, s.ship_moved = 0, s.panel_drawn = 1;
  s.lab_refresh_flag = 1, s.cargo_refresh_flag = 1, s.crew_refresh_flag = 1;
  return s;
}

TEST(GameState, SecondNewGameResetsTheShipAndKeepsTheRunsHistory) {
  const GameState before = played_game();
  GameState state = before;
  set_new_game_values(state);

  const auto after = state_fields(describe_game_state(state));
  const auto old = state_fields(describe_game_state(before));
  const auto fresh = state_fields(kFirstNewGame);
  // The fields that must survive a new game; any name not listed here must be reset. The research
  // levels go back to 1 while their days, start and busy values stay. In the same way days stays
  // at 35 while last_payday returns to 5.
  const std::vector<std::string> kept = {"ship_tech_days",
                                         "weapon_tech_days",
                                         "armor_tech_days",
                                         "engine_tech_days",
                                         "ship_tech_start",
                                         "weapon_tech_start",
                                         "armor_tech_start",
                                         "engine_tech_start",
                                         "ship_tech_busy",
                                         "weapon_tech_busy",
                                         "armor_tech_busy",
                                         "engine_tech_busy",
                                         "total_paid",
                                         "days",
                                         "tick_counter",
                                         "clock_minor",
                                         "tick_limit",
                                         "map_file",
                                         "km",
                                         "trail_count",
                                         "trail.1",
                                         "trail.2",
                                         "lab_refresh_flag",
                                         "cargo_refresh_flag",
                                         "crew_refresh_flag"};
  for (const auto& [name, value] : after) {
    const bool is_kept = std::find(kept.begin(), kept.end(), name) != kept.end();
    // Just the chosen side is looked up. That matters for trail.1 and trail.2, which the first
    // game's listing lacks because its trail count is 0; looking them up there would throw.
    EXPECT_EQ(value, is_kept ? old.at(name) : fresh.at(name)) << name;
  }
  // The loop above sees just the names present after the reset, so a field that vanished from the
  // listing would go unnoticed without this count.
  EXPECT_EQ(after.size(), fresh.size() + 2);  // the two trail lines
  // The four numbers are x1, y1, x2 and y2 of the slot, and a negative one is listed as it is.
  EXPECT_EQ(after.at("trail.2"), "-1,21,22,23");
}

TEST(GameState, TrailListingStaysWithinItsSlots) {
  GameState state;
  state.trail_count = 61;  // a count past the slots must not read past them
  const auto fields = state_fields(describe_game_state(state));
  // The count is shown unchanged, while the lines that depend on it stop at slot 60.
  EXPECT_EQ(fields.at("trail_count"), "61");
  EXPECT_TRUE(fields.count("trail.60"));
  EXPECT_FALSE(fields.count("trail.61"));
  // A negative count gives no trail lines at all.
  state.trail_count = -3;
  EXPECT_FALSE(state_fields(describe_game_state(state)).count("trail.1"));
}

}  // namespace
}  // namespace dh
