// The soak's rules: each must reject the fault it stands for and pass the legal change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "tools/soak/soak_rules.h"
#include "trade/item_table.h"

namespace dh::soak {
namespace {

// As the title leaves it.
GameState title_values() {
  GameState s;
  set_new_game_values(s);
  s.map_file = "DH3_3.MAP";
  return s;
}

// As the command screen has it once it has charged the first pass's fuel.
GameState new_game() {
  // The fuel of 49 and the cleared ship_moved are what set this state apart from title_values();
  // the new-game check further down relies on that difference.
  GameState s = title_values();
  s.ship_moved = 0;
  s.fuel = 49;
  return s;
}

// The name does more than label a failure: the step test also compares it to choose a case's
// starting values, so renaming a case there changes what it tests.
struct Case {
  const char* name;
  std::function<void(GameState&)> change;
  const char* expected;  // a piece of the message; "" for a state the rules accept
};

// Gives check_always() one state at a time, with no earlier state to compare. Each case makes its
// change to a fresh new_game(), so faults cannot add up from case to case.
TEST(SoakRules, EveryPollRuleRejectsItsFaultAndNothingElse) {
  // Some limits are tried from both sides: a trail of 60 passes and 61 fails, and a running
  // research of 6 days passes while 7 is refused.
  const std::vector<Case> cases{
      {"new game", [](GameState&) {}, ""},
      {"trail full", [](GameState& s) { s.trail_count = 60; }, ""},
      {"research running",
       [](GameState& s) { s.research[kWeaponTech].busy = 1, s.research[kWeaponTech].days = 6; },
       ""},
      {"trail past its table", [](GameState& s) { s.trail_count = 61; }, "trail_count"},
      {"flag of 2", [](GameState& s) { s.ship_moved = 2; }, "ship_moved"},
      {"column 11", [](GameState& s) { s.xcor = 11; }, "off the grid"},
      {"row 0", [](GameState& s) { s.ycor = 0; }, "off the grid"},
      {"sector 6", [](GameState& s) { s.map_file = "DH6_3.MAP"; }, "names no sector"},
      {"sector path", [](GameState& s) { s.map_file = "../DH3_3.MAP"; }, "names no sector"},
      {"tick past the limit", [](GameState& s) { s.tick_counter = 30001; }, "tick_counter"},
      {"minor counter 51", [](GameState& s) { s.clock_minor = 51; }, "clock_minor"},
      {"research of length 0", [](GameState& s) { s.research[kShipTech].busy = 1; },
       "research runs"},
      {"odd research length",
       [](GameState& s) { s.research[kShipTech].busy = 1, s.research[kShipTech].days = 7; },
       "research runs"},
      {"idle research with a start", [](GameState& s) { s.research[kArmorTech].start = 3; },
       "idle"},
      {"level 0", [](GameState& s) { s.research[kEngineTech].level = 0; }, "below 1"},
      {"hull above capacity", [](GameState& s) { s.hp = 51; }, "capacity"},
      {"ammo above capacity", [](GameState& s) { s.ammo = 51; }, "capacity"},
      {"negative shield", [](GameState& s) { s.shield = -1; }, "negative"},
      {"fuel gone", [](GameState& s) { s.fuel = 0; }, "dead ship"},
      {"food gone", [](GameState& s) { s.food = -2; }, "dead ship"},
  };
  // Shared by all the cases and left untouched until they are done, so a message in the loop comes
  // from the state.
  ClickRegistry registry;
  for (const Case& c : cases) {
    GameState s = new_game();
    c.change(s);
    const std::string broken = check_always(s, Gauges::of(s), registry);
    // Legal cases need an exact comparison: find("") succeeds in any string, so the search below
    // would accept whatever message came back.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(broken, "") << c.name;
    } else {
      EXPECT_NE(broken.find(c.expected), std::string::npos) << c.name << ": " << broken;
    }
  }
  // Now the state is the legal one and the registry alone is out of range.
  registry.button_count = 301;
  EXPECT_NE(check_always(new_game(), Gauges::of(new_game()), registry).find("registry"),
            std::string::npos);
}

// A sector with stars at (5, 4), (6, 6) and (7, 5), blank elsewhere.
SectorMap stars_around_the_middle() {
  // (5, 4) is the target of the legal move. (7, 5) holds stars so that the move there fails for
  // its distance and not for landing on a blank.
  SectorMap map;
  map.at(5, 4) = kStars;
  map.at(6, 6) = kStars;
  map.at(7, 5) = kStars;
  return map;
}

// Gives check_step() the gauges before and after one change. A legal case must alter together all
// the fields its event touches; many of the faulty ones leave one of them out, such as a move with
// no km or a jump with no power spent.
TEST(SoakRules, StepRulesPassTheGamesOwnChangesAndRejectOthers) {
  const SectorMap map = stars_around_the_middle();
  const std::vector<Case> cases{
      {"nothing", [](GameState&) {}, ""},
      {"a move", [](GameState& s) { s.ycor = 4, s.km = 1, s.trail_count = 1, s.ship_moved = 1; },
       ""},
      {"a jump",
       [](GameState& s) { s.map_file = "DH4_3.MAP", s.power = 20, s.score = 25, s.ship_moved = 1; },
       ""},
      {"a new day and payday",
       [](GameState& s) {
         // Day 19 is 14 days after the last payday, which the loop below sets to day 5. The 2
         // credits of wages show twice: total_paid rises to 2 and credits fall from 250 to 248.
         s.days = 19, s.food = 49, s.last_payday = 19, s.total_paid = 2, s.credits = 248;
       },
       ""},
      {"a research started",
       [](GameState& s) {
         // The costs fall in the same step as the start: credits drop by 130, from 250 to 120,
         // with rock and food changed alongside. The last case sets just busy and days, and is
         // refused for it.
         s.research[kShipTech].busy = 1, s.research[kShipTech].days = 5, s.credits = 120,
         s.rock = 25, s.food = 30;
       },
       ""},
      {"an armour bought",
       [](GameState& s) { s.armor_kind.level = 4, s.armor_max = 60, s.credits = 150; }, ""},
      {"a capacity shrinks", [](GameState& s) { s.fuel_max = 49; }, "fuel_max"},
      {"armour capacity off its level", [](GameState& s) { s.armor_max = 19; }, "armor_max"},
      {"a level without research", [](GameState& s) { s.research[kWeaponTech].level = 2; },
       "no research"},
      {"km by two", [](GameState& s) { s.km = 2; }, "km"},
      {"a move with no km", [](GameState& s) { s.xcor = 6; }, "without a move"},
      {"a move out of range", [](GameState& s) { s.xcor = 7, s.km = 1, s.trail_count = 1; },
       "beyond engine"},
      {"a move onto blank", [](GameState& s) { s.xcor = 4, s.km = 1, s.trail_count = 1; }, "blank"},
      {"a move with no trail", [](GameState& s) { s.ycor = 4, s.km = 1, s.ship_moved = 1; },
       "trail_count"},
      {"a jump two sectors away", [](GameState& s) { s.map_file = "DH5_3.MAP"; }, "neighbour"},
      {"a free jump", [](GameState& s) { s.map_file = "DH3_4.MAP", s.score = 25; }, "power"},
      {"a day with no ration", [](GameState& s) { s.days = 1; }, "food"},
      {"wages on no payday", [](GameState& s) { s.total_paid = 2; }, "no payday"},
      {"score falls", [](GameState& s) { s.score = -1; }, "score"},
      {"scan delay by 3", [](GameState& s) { s.scan_delay = 2003; }, "scan_delay"},
      {"ammo by 2", [](GameState& s) { s.ammo = 48; }, "ammo"},
      {"crew tripled", [](GameState& s) { s.crew = 3; }, "crew"},
      {"research without its costs",
       [](GameState& s) { s.research[kArmorTech].busy = 1, s.research[kArmorTech].days = 2; },
       "costs"},
  };
  for (const Case& c : cases) {
    GameState before = new_game();
    // The changes assign fixed values, so the start has to be moved to fit: from day 18 to day 19
    // is one new day, while from a new game's day it would be a leap.
    if (std::string(c.name) == "a new day and payday") {
      before.days = 18, before.last_payday = 5;
    }
    // The legal jump sets power to 20, so starting at 25 makes it spend 5.
    if (std::string(c.name) == "a jump" || std::string(c.name) == "a free jump") before.power = 25;
    // Replaces the 25 set just above. The free jump starts with 4, less than the 5 the legal jump
    // spends, and its change takes nothing off.
    if (std::string(c.name) == "a free jump") before.power = 4;
    // Copied after the starting values are settled; copied earlier, they would count as part of
    // the step.
    GameState after = before;
    c.change(after);
    const std::string broken = check_step(Gauges::of(before), Gauges::of(after), map);
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(broken, "") << c.name;
    } else {
      EXPECT_NE(broken.find(c.expected), std::string::npos) << c.name << ": " << broken;
    }
  }
}

// Ends a running research in one step and checks that the gains must match exactly: the right ones
// pass, then one is spoiled at a time.
TEST(SoakRules, AResearchCompletesWithItsGainsOnly) {
  // A blank map will do, as the ship does not move in this step.
  const SectorMap map;
  GameState before = new_game();
  before.research[kArmorTech].busy = 1, before.research[kArmorTech].days = 2,
  before.research[kArmorTech].start = 3;
  GameState after = before;
  // Days and start are cleared along with busy, because an idle research that still has a start
  // breaks a rule of check_always().
  after.research[kArmorTech].busy = after.research[kArmorTech].days =
      after.research[kArmorTech].start = 0;
  after.research[kArmorTech].level = 2;
  after.armor_max = 24;  // (ship level 1 + 1) x level 2
  after.shield_max = 29;
  EXPECT_EQ(check_step(Gauges::of(before), Gauges::of(after), map), "");
  // One above the accepted 29, so even the smallest surplus has to be noticed.
  after.shield_max = 30;
  EXPECT_NE(check_step(Gauges::of(before), Gauges::of(after), map).find("shield_max"),
            std::string::npos);
  // Puts the legal value back, leaving the level as the one fault: it goes from 1 to 3 in a single
  // step.
  after.shield_max = 29;
  after.research[kArmorTech].level = 3;
  EXPECT_NE(check_step(Gauges::of(before), Gauges::of(after), map).find("jumped"),
            std::string::npos);
}

// Takes four checks in turn: the values a new game sets, the fields it leaves alone, the fields
// the save file holds, and those its companion file holds.
TEST(SoakRules, NewGameValuesKeptFieldsAndTheSavedFields) {
  EXPECT_EQ(check_new_game_values(title_values()), "");
  // The state after the command screen's first pass must fail here, since a unit of fuel has
  // already been used.
  EXPECT_NE(check_new_game_values(new_game()).find("fuel"), std::string::npos);
  GameState changed = title_values();
  changed.scan_delay = 1982;
  EXPECT_NE(check_new_game_values(changed).find("scan_delay"), std::string::npos);
  changed = title_values();
  changed.weapon.code = "sbw";
  EXPECT_NE(check_new_game_values(changed), "");

  // A game begun after another one keeps days, km and the research of the first.
  // set_new_game_values() runs on such a used state, and the check passes until days is set back
  // to 0.
  GameState game_before = new_game();
  game_before.days = 7, game_before.km = 3, game_before.research[kShipTech].busy = 1;
  GameState title = game_before;
  set_new_game_values(title);
  EXPECT_EQ(check_kept_fields(Gauges::of(game_before), Gauges::of(title)), "");
  title.days = 0;
  EXPECT_NE(check_kept_fields(Gauges::of(game_before), Gauges::of(title)).find("days"),
            std::string::npos);

  const GameState saved = new_game();
  // Each change touches one field of a fresh copy, numbers as well as texts, so a field dropped
  // from the comparison shows up as a failure.
  for (const auto& change : std::vector<std::function<void(GameState&)>>{
           [](GameState& s) { s.credits = -5; }, [](GameState& s) { s.engine.name = "x"; },
           [](GameState& s) { s.map_file = "DH1_1.MAP"; }, [](GameState& s) { s.power_max = 1; },
           [](GameState& s) { s.scan_delay = -1; }, [](GameState& s) { s.crew_status = ""; }}) {
    GameState loaded = saved;
    change(loaded);
    EXPECT_NE(saved_fields_difference(saved, loaded), "");
  }
  GameState loaded = saved;
  loaded.total_paid = 40;  // not in the save file: its companion holds it
  // The trail is not compared with the save file either, so this difference must go unreported
  // too.
  loaded.trail_count = 3;
  EXPECT_EQ(saved_fields_difference(saved, loaded), "");
  EXPECT_NE(companion_fields_difference(saved, loaded).find("total_paid"), std::string::npos);
  // Drops the total_paid and trail differences, so that the message has the armour research to
  // name.
  loaded = saved;
  loaded.research[kArmorTech].start = 4;
  EXPECT_NE(companion_fields_difference(saved, loaded).find("armor"), std::string::npos);
  // Takes back the changed start, so the level is the one difference left.
  loaded.research[kArmorTech] = saved.research[kArmorTech];
  loaded.research[kArmorTech].level = 9;  // the level is in the save file itself
  EXPECT_EQ(companion_fields_difference(saved, loaded), "");
}

TEST(SoakRules, FittedItemsMustComeFromTheirShop) {
  ItemTable items;
  // Items count from 1. Every grade is 3 except that of item 14, whose half tests the rounding:
  // 1.5 has to match a fitted level of 2.
  for (int i = 1; i <= kItemCount; ++i) {
    items.item_name[i] = "item " + std::to_string(i);
    items.item_code[i] = "c" + std::to_string(i);
    items.item_grade[i] = i == 14 ? "1.5" : "3";
  }
  GameState s = new_game();
  EXPECT_EQ(check_texts(s, items), "");
  s.engine = {"item 14", "c14", 2};  // grade 1.5 rounds to even
  EXPECT_EQ(check_texts(s, items), "");
  // Level 3 agrees with the item's grade, so the slot is what makes this one wrong.
  s.engine = {"item 2", "c2", 3};  // a weapon in the engine slot
  EXPECT_NE(check_texts(s, items).find("engine"), std::string::npos);
  // Starts afresh, or the engine fault above would still be there to report.
  s = new_game();
  s.weapon = {"item 2", "c2", 2};  // the wrong level
  EXPECT_NE(check_texts(s, items).find("weapon"), std::string::npos);
  s = new_game();
  s.crew_status = "sick";
  EXPECT_NE(check_texts(s, items).find("crew_status"), std::string::npos);
}

}  // namespace
}  // namespace dh::soak
