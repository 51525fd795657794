#include "trade/planet_market.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/trade/trade_fixture.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"

namespace dh::test {
namespace {

class EquipmentShopTest : public TradeTest {
 protected:
  // The button is up when the script starts, as after the click that opened the shop.
  RunEnd run_shop(const std::string& shop, const std::string& script) {
    return run_with_script("idle 1\n" + script, [&] {
      equipment_shop(shop);
      // Reached only when the shop returns by itself. After a run that ends as script_finished the
      // field keeps its earlier value, so a test may read it only after RunEnd::returned.
      seconds_at_return_ = clock_seconds();
    });
  }
  double seconds_at_return_ = 0;
};

std::string clicks(const std::string& label, int times = 1) {
  std::string script;
  // Each pass adds one complete click on the button with that label, so clicks("half plate", 2)
  // makes two separate purchases and not one long press.
  for (int i = 0; i < times; ++i) script += "click \"" + label + "\"\n";
  return script;
}

const std::string kLeave = clicks("exit market") + "idle 1\n";

TEST_F(EquipmentShopTest, ListsTheShopsSixItemsWithGradesAndPrices) {
  ASSERT_EQ(run_shop("weapons depot", "wait \"exit market\"\n"), RunEnd::script_finished);
  const std::vector<std::string> expected = {"pulse gun",  "ion blaster",  "half cannon",
                                             "letter gun", "needle spray", "rail gun",
                                             "exit market"};
  EXPECT_EQ(registered_labels(), expected);
  EXPECT_EQ(click_registry.slots[2].y, 56);
  EXPECT_EQ(click_registry.slots[2].width, 79);
  EXPECT_TRUE(shows_box({.x = 85, .y = 15, .width = 155, .label = "weapons depot"}));
  EXPECT_TRUE(shows_free_text("   item          lvl  +%  cost", 85, 30, 7));
  EXPECT_TRUE(shows_box({.x = 85, .y = 130, .width = 155, .label = "current:pgw- 1  pulse gun"}));
  EXPECT_TRUE(shows_text("pgw   1   100", 170, 46, 53, 200, 247));
  EXPECT_TRUE(shows_text("hcn   2.5   250", 170, 66, 53, 200, 247));
  EXPECT_TRUE(shows_text("lgn   x   0", 170, 76, 53, 200, 247));
  EXPECT_TRUE(shows_text("nsp   0.125   12.5", 170, 86, 53, 200, 247))
      << "a price with a fraction shows it";
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 100, .label = "Transaction 0"}))
      << "no colon before a click";
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 250"}));
  EXPECT_TRUE(already_shows([] { put_image(80, 27, tile_image("amm_t.img"), PutAction::opaque); },
                            80, 27, 94, 41));
}

struct PriceCase {
  const char* shop;
  const char* item;
  std::int16_t price;
  // A pointer to member, so one loop can check whichever of the four equipment slots the shop
  // fills.
  EquipmentSlot GameState::*slot;
  const char* code;
};

// Each item has grade 2, so the prices show the factor of each shop: 100 for weapons, 250 for
// armour, 500 for engines and 1500 for hulls.
const PriceCase kPriceCases[] = {
    {"weapons depot", "ion blaster", 200, &GameState::weapon, "ibl"},
    {"armor laboratory", "titan plate", 500, &GameState::armor_kind, "ttp"},
    {"engine shop", "ion drive", 1000, &GameState::engine, "ion"},
    {"ship hangar", "cargo class", 3000, &GameState::ship, "ccs"},
};

TEST_F(EquipmentShopTest, BuyingNeedsMoreCreditsThanThePrice) {
  for (const PriceCase& c : kPriceCases) {
    SCOPED_TRACE(c.item);
    // Credits equal to the price must be refused and one credit more must be enough. For the ion
    // blaster, 200 buys nothing, while 201 buys it and leaves 1.
    for (const std::int16_t credits : {c.price, static_cast<std::int16_t>(c.price + 1)}) {
      // Starts each round from the same equipment, or the purchase of the round before would
      // already sit in the slot.
      set_new_game_values(game);
      const EquipmentSlot before = game.*c.slot;
      game.credits = credits;
      ASSERT_EQ(run_shop(c.shop, clicks(c.item) + kLeave), RunEnd::returned);
      const bool bought = credits > c.price;
      EXPECT_EQ(game.credits, bought ? 1 : c.price);
      EXPECT_EQ((game.*c.slot).name, bought ? c.item : before.name);
      EXPECT_EQ((game.*c.slot).code, bought ? c.code : before.code);
      EXPECT_EQ((game.*c.slot).level, bought ? 2 : 1);
    }
  }
}

TEST_F(EquipmentShopTest, APurchaseThanksPausesAndShowsTheTotal) {
  game.credits = 1000;
  ASSERT_EQ(run_shop("weapons depot", clicks("ion blaster") + clicks("half cannon") + "idle 1\n"),
            RunEnd::script_finished);
  EXPECT_EQ(game.credits, 550);
  EXPECT_EQ(game.weapon.name, "half cannon");
  EXPECT_TRUE(shows_box({.x = 85, .y = 130, .width = 155, .label = "please visit us again."}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 100, .label = "Transaction:-450"}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 550"}));
  EXPECT_EQ(game.panel_drawn, 1) << "the status panel follows every click";
}

TEST_F(EquipmentShopTest, EachPurchasePausesTwoSeconds) {
  game.credits = 1000;
  ASSERT_EQ(run_shop("weapons depot", clicks("ion blaster", 2) + kLeave), RunEnd::returned);
  // Two purchases at two seconds each give 4. The upper bound leaves less than one second for the
  // rest of the script, so a third pause would fail the test.
  EXPECT_GE(seconds_at_return_, kStartSeconds + 4);
  EXPECT_LT(seconds_at_return_, kStartSeconds + 5);
}

TEST_F(EquipmentShopTest, ARefusedClickStillAnswers) {
  game.credits = 100;
  ASSERT_EQ(run_shop("weapons depot", clicks("rail gun") + "idle 1\n"), RunEnd::script_finished);
  EXPECT_EQ(game.credits, 100);
  EXPECT_EQ(game.weapon.name, "pulse gun");
  EXPECT_TRUE(shows_box({.x = 85, .y = 130, .width = 155, .label = "please visit us again."}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 100, .label = "Transaction: 0"}));
}

TEST_F(EquipmentShopTest, AFractionalPriceIsChargedRoundedToEven) {
  // The new balance and the new total are each rounded, halves to even: 21 - 12.5 = 8.5 gives 8
  // (not 21 - 12 = 9), and the total 12.5 gives 12.
  game.credits = 21;
  ASSERT_EQ(run_shop("weapons depot", clicks("needle spray") + "idle 1\n"),
            RunEnd::script_finished);
  EXPECT_EQ(game.credits, 8);
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 100, .label = "Transaction:-12"}));
  EXPECT_EQ(game.weapon.level, 0) << "grade 0.125 rounds to level 0";

  // 41 - 12.5 = 28.5 gives 28, then 15.5 gives 16; the total 12 + 12.5 = 24.5 gives 24.
  game.credits = 41;
  ASSERT_EQ(run_shop("weapons depot", clicks("needle spray", 2) + "idle 1\n"),
            RunEnd::script_finished);
  EXPECT_EQ(game.credits, 16);
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 100, .label = "Transaction:-24"}));
}

TEST_F(EquipmentShopTest, BuyingTheFittedHullAgainChargesAndDoublesTheCrewAgain) {
  game.credits = 5000;
  ASSERT_EQ(run_shop("ship hangar", clicks("mining class", 2) + kLeave), RunEnd::returned);
  // The shop does not compare the item with the fitted one: 5000 - 2 * 1500 = 2000, and the crew
  // doubles twice, from 1 to 2 to 4.
  EXPECT_EQ(game.credits, 2000);
  EXPECT_EQ(game.crew, 4);
  EXPECT_EQ(game.ship.name, "mining class");
  EXPECT_EQ(game.ship.level, 1);
}

TEST_F(EquipmentShopTest, ALowerArmourGradeLowersTheCapacityBelowTheArmour) {
  game.armor_kind = {"carbon mesh", "cbm", 3};
  // The capacity is 15 for each armour level, so level 3 goes with 45. The purchase sets the
  // capacity to 15 but does not cut the armour already carried down to it.
  game.armor = game.armor_max = 45;
  game.credits = 251;
  ASSERT_EQ(run_shop("armor laboratory", clicks("heavy steel") + kLeave), RunEnd::returned);
  EXPECT_EQ(game.armor_kind.level, 1);
  EXPECT_EQ(game.armor_max, 15);
  EXPECT_EQ(game.armor, 45);
  EXPECT_EQ(game.credits, 1);
}

TEST_F(EquipmentShopTest, AHalfGradeCostsItsShareAndFitsTheEvenLevel) {
  game.credits = 1000;
  ASSERT_EQ(run_shop("armor laboratory", clicks("half plate") + "idle 1\n"),
            RunEnd::script_finished);
  EXPECT_TRUE(shows_text("hpl   2.5   625", 170, 76, 53, 200, 247));
  // 2.5 * 250 = 625 and 1000 - 625 = 375. The level is the grade rounded with halves to even, so
  // 2.5 fits level 2, and the capacity becomes 2 * 15 = 30.
  EXPECT_EQ(game.credits, 375);
  EXPECT_EQ(game.armor_kind.level, 2);
  EXPECT_EQ(game.armor_kind.code, "hpl");
  EXPECT_EQ(game.armor_max, 30);
}

TEST_F(EquipmentShopTest, ALetterGradeCostsNothingAndFitsLevelZero) {
  // One credit is the least that passes the strict test against a price of 0.
  game.credits = 1;
  ASSERT_EQ(run_shop("weapons depot", clicks("letter gun") + kLeave), RunEnd::returned);
  EXPECT_EQ(game.credits, 1);
  EXPECT_EQ(game.weapon.name, "letter gun");
  EXPECT_EQ(game.weapon.level, 0);
}

TEST_F(EquipmentShopTest, TheScanBuysEveryItemOfTheNameIntoTheShopsSlot) {
  // Names must differ; if they did not, one click buys each match it can afford, in index
  // order, into the slot of the shop that is open, at that shop's factor.
  item_table.item_name[14] = "ion blaster";
  game.credits = 500;
  ASSERT_EQ(run_shop("weapons depot", clicks("ion blaster") + kLeave), RunEnd::returned);
  // Entry 14 is the grade 2 drive with code "ion". Sold here it costs 2 * 100 and not its engine
  // shop price of 1000, so 500 - 200 - 200 = 100. It comes later in the table and therefore stays
  // in the weapon slot.
  EXPECT_EQ(game.credits, 100);
  EXPECT_EQ(game.weapon.code, "ion");
  EXPECT_EQ(game.engine.code, "pce");
}

TEST_F(EquipmentShopTest, LeavingAddsTenToTheScore) {
  game.score = 3;
  ASSERT_EQ(run_shop("engine shop", kLeave), RunEnd::returned);
  EXPECT_EQ(game.score, 13);
  EXPECT_EQ(game.panel_drawn, 1);
}

TEST_F(EquipmentShopTest, ThePressThatOpenedTheShopMustBeReleasedFirst) {
  // "ion blaster" is the box at x 85, y 56 once widened: the point (100, 60) is inside it.
  game.credits = 1000;
  // Calls the shop directly and not through run_shop, whose leading idle step would let the shop
  // open with the button up.
  const auto shop = [] { equipment_shop("weapons depot"); };
  ASSERT_EQ(run_with_script("press 100 60\nidle 3\n", shop), RunEnd::script_finished);
  EXPECT_EQ(game.credits, 1000);
  // Only the press after the release counts: 1000 - 200 = 800.
  ASSERT_EQ(run_with_script("press 100 60\nidle 3\nrelease\nidle 1\npress 100 60\nidle 3\n", shop),
            RunEnd::script_finished);
  EXPECT_EQ(game.credits, 800);
}

class PlanetMarketTest : public TradeTest {};

TEST_F(PlanetMarketTest, OffersTheFourShopsAndTheExit) {
  ASSERT_EQ(run_with_script("wait \"exit planet\"\n", [] { planet_market_screen(); }),
            RunEnd::script_finished);
  const std::vector<std::string> expected = {"ship hangar", "weapons depot", "armor laboratory",
                                             "engine shop", "exit planet"};
  EXPECT_EQ(registered_labels(), expected);
  EXPECT_EQ(click_registry.slots[3].y, 126);
  EXPECT_EQ(click_registry.slots[3].width, 114);
  EXPECT_TRUE(shows_box({.x = 85, .y = 15, .width = 155, .label = "planet global market"}));
  EXPECT_TRUE(shows_box({.x = 186, .y = 175, .width = 55, .label = "exit planet", .style = 4}));
  // The icons overlap; the last one is whole.
  EXPECT_TRUE(already_shows([] { put_image(90, 133, tile_image("pwr_t.img"), PutAction::opaque); },
                            90, 133, 104, 147));
}

TEST_F(PlanetMarketTest, AShopVisitReturnsToTheMenuAndOnlyTheShopScores) {
  game.credits = 1000;
  const std::string script = clicks("weapons depot") + clicks("ion blaster") +
                             clicks("exit market") + clicks("exit planet") + "idle 1\n";
  ASSERT_EQ(run_with_script(script, [] { planet_market_screen(); }), RunEnd::returned);
  EXPECT_EQ(game.weapon.name, "ion blaster");
  EXPECT_EQ(game.credits, 800);
  // Two exits are clicked, but the score rises by ten only once, on leaving the shop.
  EXPECT_EQ(game.score, 10);
  EXPECT_TRUE(centre_column_is_clear(11)) << "the score bar's lower edge lies on the top row";
}

TEST_F(PlanetMarketTest, AButtonHeldWhenTheMarketOpensCountsAsAPress) {
  // "engine shop" is the box at x 110, y 136 once widened.
  ASSERT_EQ(run_with_script("press 150 140\nidle 3\n", [] { planet_market_screen(); }),
            RunEnd::script_finished);
  EXPECT_TRUE(shows_box({.x = 85, .y = 15, .width = 155, .label = "engine shop"}));
}

}  // namespace
}  // namespace dh::test
