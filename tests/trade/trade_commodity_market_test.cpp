#include "trade/commodity_market.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/trade/trade_fixture.h"
#include "toolkit/text.h"

namespace dh::test {
namespace {

using Field = std::int16_t GameState::*;

class CommodityMarketTest : public TradeTest {
 protected:
  RunEnd run_market(const std::string& kind, const std::string& script) {
    return run_with_script(script, [&] { commodity_market_screen(kind); });
  }
};

// Each command ends with a newline, so results can be joined with + into a longer script. The
// quotes are needed because labels contain spaces.
std::string clicks(const std::string& label, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "click \"" + label + "\"\n";
  return script;
}

TEST_F(CommodityMarketTest, StationRegistersItsRowsInOrderAndShowsNoQuantitiesYet) {
  ASSERT_EQ(run_market("s", "wait \"exit market\"\n"), RunEnd::script_finished);
  const std::vector<std::string> expected = {"+fuel     2", "-fuel",       "+food     1",
                                             "-food",       "+rock     3", "-rock",
                                             "+ammo     2", "-ammo",       "exit market"};
  EXPECT_EQ(registered_labels(), expected);
  const ClickRegion& fuel = click_registry.slots[1];
  EXPECT_EQ(fuel.x, 95);
  EXPECT_EQ(fuel.y, 101);
  EXPECT_EQ(fuel.width, 44);
  EXPECT_EQ(click_registry.slots[2].x, 200);
  EXPECT_EQ(click_registry.slots[8].y, 146);
  EXPECT_TRUE(shows_box({.x = 85, .y = 15, .width = 155, .label = "space station market"}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 250"}));
  EXPECT_TRUE(shows_box({.x = 186, .y = 175, .width = 55, .label = "exit market", .style = 4}));
  EXPECT_TRUE(shows_free_text("   buy     cost    qty     sell", 85, 90, 7));
  EXPECT_FALSE(shows_box({.x = 170, .y = 100, .width = 20, .label = " 0"}))
      << "the qty column waits for a click";
  EXPECT_FALSE(shows_box({.x = 95, .y = 160, .width = 140, .label = "Transaction: 0"}));
  EXPECT_TRUE(already_shows([] { put_image(80, 98, tile_image("fue_t.img"), PutAction::opaque); },
                            80, 98, 94, 112));
}

TEST_F(CommodityMarketTest, MoonbaseShowsThreeRowsAndLeavesTheFourthEmpty) {
  ASSERT_EQ(run_market("m", "wait \"exit market\"\n"), RunEnd::script_finished);
  const std::vector<std::string> expected = {"+armor    9", "-armor",  "+power    7", "-power",
                                             "+sheild   4", "-sheild", "exit market"};
  EXPECT_EQ(registered_labels(), expected);
  EXPECT_EQ(click_registry.slots[5].y, 131);
  EXPECT_TRUE(shows_box({.x = 85, .y = 15, .width = 155, .label = "moonbase market"}));
}

TEST_F(CommodityMarketTest, AnotherKindOffersOnlyTheExit) {
  ASSERT_EQ(run_market("x", "wait \"exit market\"\n"), RunEnd::script_finished);
  EXPECT_EQ(registered_labels(), std::vector<std::string>{"exit market"});
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 250"}));
}

struct PriceCase {
  const char* kind;
  const char* label;
  std::int16_t price;
  // A pointer to member lets one loop set and check a different stock for each row, as
  // game.*c.stock.
  Field stock;
};

const PriceCase kPriceCases[] = {
    {"s", "+fuel     2", 2, &GameState::fuel},   {"s", "+food     1", 1, &GameState::food},
    {"s", "+rock     3", 3, &GameState::rock},   {"s", "+ammo     2", 2, &GameState::ammo},
    {"m", "+armor    9", 9, &GameState::armor},  {"m", "+power    7", 7, &GameState::power},
    {"m", "+sheild   4", 4, &GameState::shield},
};

// The comparison is strict: with fuel at 2, a player holding 2 credits buys nothing, while one
// holding 3 buys a unit and keeps 1. The last credit can't be spent here.
TEST_F(CommodityMarketTest, BuyingNeedsMoreCreditsThanThePrice) {
  for (const PriceCase& c : kPriceCases) {
    SCOPED_TRACE(c.label);
    for (const std::int16_t credits : {c.price, static_cast<std::int16_t>(c.price + 1)}) {
      set_new_game_values(game);
      // A new game starts with fuel at its limit of 50. Lowering the stock leaves room, so that
      // only the credits can decide whether the purchase goes through.
      game.*c.stock = 10;
      game.credits = credits;
      ASSERT_EQ(run_market(c.kind, clicks(c.label, 1)), RunEnd::script_finished);
      const bool bought = credits > c.price;
      EXPECT_EQ(game.credits, bought ? 1 : c.price);
      EXPECT_EQ(game.*c.stock, bought ? 11 : 10);
    }
  }
}

TEST_F(CommodityMarketTest, FullFuelBuysNothingButTheLinesAreDrawn) {
  ASSERT_EQ(run_market("s", clicks("+fuel     2", 1)), RunEnd::script_finished);
  EXPECT_EQ(game.fuel, 50);
  EXPECT_EQ(game.credits, 250);
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 140, .label = "Transaction: 0"}));
  EXPECT_TRUE(shows_box({.x = 170, .y = 100, .width = 20, .label = " 0"}));
  EXPECT_TRUE(shows_box({.x = 170, .y = 145, .width = 20, .label = " 0"}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 250"}));
}

struct FloorCase {
  const char* kind;
  const char* label;
  Field stock;
  // Fuel and food can be sold only down to 4, the other goods down to 0; start is one unit above
  // the floor. The quantity box's row_y is one less than the y of the row's click region.
  std::int16_t start, floor, price, row_y;
};

const FloorCase kFloorCases[] = {
    {"s", "-fuel", &GameState::fuel, 5, 4, 2, 100},
    {"s", "-food", &GameState::food, 5, 4, 1, 115},
    {"s", "-rock", &GameState::rock, 1, 0, 3, 130},
    {"s", "-ammo", &GameState::ammo, 1, 0, 2, 145},
    {"m", "-armor", &GameState::armor, 1, 0, 9, 100},
    {"m", "-power", &GameState::power, 1, 0, 7, 115},
    {"m", "-sheild", &GameState::shield, 1, 0, 4, 130},
};

TEST_F(CommodityMarketTest, SellingStopsAtTheFloor) {
  for (const FloorCase& c : kFloorCases) {
    SCOPED_TRACE(c.label);
    set_new_game_values(game);
    game.*c.stock = c.start;
    ASSERT_EQ(run_market(c.kind, clicks(c.label, 3)), RunEnd::script_finished);
    EXPECT_EQ(game.*c.stock, c.floor);
    EXPECT_EQ(game.credits, 250 + c.price);
    EXPECT_TRUE(shows_box({.x = 170, .y = c.row_y, .width = 20, .label = "-1"}));
  }
}

// A sale that would carry the credits past 32,767 is refused: a wrap would leave -32,767.
TEST_F(CommodityMarketTest, SellingNeverWrapsTheCredits) {
  for (const FloorCase& c : kFloorCases) {
    SCOPED_TRACE(c.label);
    for (const int room : {0, 1}) {  // credits short of the largest figure by price - room
      set_new_game_values(game);
      game.*c.stock = wrap16(c.floor + 2);
      const std::int16_t credits = wrap16(INT16_MAX - c.price + room);
      game.credits = credits;
      ASSERT_EQ(run_market(c.kind, clicks(c.label, 1)), RunEnd::script_finished);
      const bool sold = room == 0;
      EXPECT_EQ(game.credits, sold ? INT16_MAX : credits);
      EXPECT_EQ(game.*c.stock, sold ? c.floor + 1 : c.floor + 2);
      EXPECT_TRUE(shows_box({.x = 170, .y = c.row_y, .width = 20, .label = sold ? "-1" : " 0"}));
    }
  }
}

TEST_F(CommodityMarketTest, TheTransactionLineShowsTheMoneySpent) {
  game.fuel = 40;
  ASSERT_EQ(run_market("s", clicks("+fuel     2", 2) + clicks("-food", 1)),
            RunEnd::script_finished);
  EXPECT_EQ(game.fuel, 42);
  EXPECT_EQ(game.food, 49);
  EXPECT_EQ(game.credits, 247);
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 140, .label = "Transaction:-3"}));
  EXPECT_TRUE(shows_box({.x = 170, .y = 100, .width = 20, .label = " 2"}));
  EXPECT_TRUE(shows_box({.x = 170, .y = 115, .width = 20, .label = "-1"}));
  EXPECT_TRUE(shows_box({.x = 170, .y = 130, .width = 20, .label = " 0"}));
  EXPECT_TRUE(shows_box({.x = 95, .y = 175, .width = 80, .label = "credits 247"}));
}

TEST_F(CommodityMarketTest, LeavingAddsFiftyToTheScoreAndClearsTheCentre) {
  game.score = 7;
  // The run must end because the market itself returns; script_finished would mean that the exit
  // click had not closed it.
  ASSERT_EQ(run_market("m", clicks("exit market", 1) + "idle 1\n"), RunEnd::returned);
  EXPECT_EQ(game.score, 57);
  EXPECT_EQ(game.panel_drawn, 1) << "the status panel is drawn on the way out";
  EXPECT_TRUE(centre_column_is_clear(11)) << "the score bar's lower edge lies on the top row";
}

TEST_F(CommodityMarketTest, EveryClickRedrawsTheStatusPanel) {
  ASSERT_EQ(run_market("s", "wait \"exit market\"\n"), RunEnd::script_finished);
  EXPECT_EQ(game.panel_drawn, 0);
  // The second run continues with the same game, whose panel_drawn is still 0, so the 1 afterwards
  // comes from this click and not from opening the market.
  ASSERT_EQ(run_market("s", clicks("-ammo", 1)), RunEnd::script_finished);
  EXPECT_EQ(game.panel_drawn, 1);
}

// The point lies in the "+fuel" region, which starts at 95, 101. The button goes down once and is
// not released, yet exactly one unit is bought: holding it does not repeat the purchase.
TEST_F(CommodityMarketTest, AButtonHeldWhenTheMarketOpensCountsAsAPress) {
  game.fuel = 40;
  ASSERT_EQ(run_market("s", "press 100 105\nidle 3\n"), RunEnd::script_finished);
  EXPECT_EQ(game.fuel, 41);
}

TEST_F(CommodityMarketTest, TheClockRunsWhileTheMarketWaits) {
  // These clock values put the next tick at the start of a new day. The script clicks nothing, so
  // the fall in food from 50 to 49 is the new day's doing and not a sale.
  game.tick_counter = 30000;
  game.clock_minor = 50;
  ASSERT_EQ(run_market("s", "idle 5\n"), RunEnd::script_finished);
  EXPECT_EQ(game.days, 1);
  EXPECT_EQ(game.food, 49);
}

// What a visit leaves: every field of the game's state and the picture.
struct Outcome {
  std::string state;
  std::vector<std::uint8_t> picture;
};

// The ticks the game clock has counted (a visit stays within its first day).
long ticks_of(const std::string& state_text) {
  const auto fields = state_fields(state_text);
  return std::stol(fields.at("clock_minor")) * 30001 + std::stol(fields.at("tick_counter"));
}

// A held "+" or "-" and a right-click on one give the very state and picture that the same
// units clicked one by one give. The two ways take different numbers of polls, and so ticks of
// the game clock: the shorter one idles for the difference before the two are compared.
TEST_F(CommodityMarketTest, HoldingAndRightClickingEqualTheSameClicksOneByOne) {
  const struct {
    const char* kind;
    Field stock;
    std::int16_t start, credits;
    std::string quick;  // held or right-clicked
    std::string label;
    int units;  // the single clicks it stands for
  } cases[] = {
      {"s", &GameState::rock, 50, 250, "rpress 222 136\nidle 1\nrrelease\n", "-rock",
       50},  // to the floor
      {"s", &GameState::ammo, 10, 40, "rpress 117 151\nidle 1\nrrelease\n", "+ammo     2",
       19},  // the credits
      {"s", &GameState::fuel, 40, 250, "rpress 117 106\nidle 1\nrrelease\n", "+fuel     2",
       10},  // the tank
      {"m", &GameState::shield, 25, 250, "rpress 222 136\nidle 1\nrrelease\n", "-sheild", 25},
      // Held 1.5 s: the press, a repeat at 0.4 s, then eight a second.
      {"s", &GameState::food, 30, 250, "press 117 121\nidle 180000\nrelease\n", "+food     1", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quick);
    auto play = [&](const std::string& script) {
      SetUp();
      game.*c.stock = c.start;
      game.credits = c.credits;
      EXPECT_EQ(run_market(c.kind, script), RunEnd::script_finished);
      return Outcome{describe_game_state(game),
                     std::vector<std::uint8_t>(screen.pixels.begin(), screen.pixels.end())};
    };
    const std::string by_clicks = clicks(c.label, c.units);
    const long extra = ticks_of(play(by_clicks).state) - ticks_of(play(c.quick).state);
    auto padded = [](const std::string& script, long polls) {
      return polls > 0 ? script + "idle " + std::to_string(polls) + "\n" : script;
    };
    const Outcome one_by_one = play(padded(by_clicks, -extra));
    const Outcome quick = play(padded(c.quick, extra));
    EXPECT_EQ(quick.state, one_by_one.state);
    std::size_t differs = 0;
    while (differs < quick.picture.size() &&
           quick.picture[differs] == one_by_one.picture[differs]) {
      ++differs;
    }
    EXPECT_EQ(differs, quick.picture.size())
        << "the pictures differ at " << differs % kScreenWidth << "," << differs / kScreenWidth
        << ": " << int(quick.picture[differs % 64000]) << " and "
        << int(one_by_one.picture[differs % 64000]);
    EXPECT_NE(game.*c.stock, c.start);
  }
}

// A right-click on a row that allows nothing changes nothing, and a press held elsewhere, or
// dragged off its button, repeats nothing.
TEST_F(CommodityMarketTest, NothingRepeatsOffTheButtonAndARefusedWholeLoadChangesNothing) {
  game.fuel = 50;
  ASSERT_EQ(run_market("s", "rpress 117 106\nidle 1\nrrelease\nidle 10\n"),
            RunEnd::script_finished);
  EXPECT_EQ(game.fuel, 50);
  EXPECT_EQ(game.credits, 250);
  EXPECT_TRUE(shows_box({.x = 95, .y = 160, .width = 140, .label = "Transaction: 0"}))
      << "refreshed as a refused click";
  SetUp();
  game.food = 30;
  ASSERT_EQ(run_market("s", "press 117 121\nidle 10\nmove 160 60\nidle 180000\nrelease\n"),
            RunEnd::script_finished);
  EXPECT_EQ(game.food, 31) << "the press alone";
}

}  // namespace
}  // namespace dh::test
