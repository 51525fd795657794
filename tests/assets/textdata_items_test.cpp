// The shipped item table "dhdata.txt", read the way the game reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
#include "toolkit/text.h"
#include "trade/item_table.h"

namespace {

struct Item {
  std::string code, name, grade;
  double value() const { return std::strtod(grade.c_str(), nullptr); }
};

struct Shop {
  const char* label;
  double price_factor;
};
const Shop kShops[4] = {
    {"weapons depot", 100}, {"armor laboratory", 250}, {"engine shop", 500}, {"ship hangar", 1500}};

class ShippedItems : public testing::Test {
 protected:
  void SetUp() override {
    dh::RecordReader reader("dhdata.txt");
    header = reader.read_line();
    for (int i = 0; i < 24; ++i) {
      Item item;
      item.code = reader.read_text_item();
      item.name = reader.read_text_item();
      item.grade = reader.read_text_item();
      items.push_back(item);
    }
  }
  double price(int index) const { return items[index].value() * kShops[index / 6].price_factor; }

  dh::test::TempWorkDir dir{true};
  std::string header;
  std::vector<Item> items;
};

TEST_F(ShippedItems, IsAHeaderAnd24RecordsWithCrLfLineEnds) {
  const std::string text = dh::test::read_file("dhdata.txt");
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lines;
    EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
  }
  EXPECT_EQ(lines, 25) << "a header and 24 records, nothing after them";
  EXPECT_EQ(text.back(), '\n');
  EXPECT_FALSE(header.empty());
}

TEST_F(ShippedItems, CodesAndNamesFitTheShopRowsAndNamesAreUnique) {
  const std::set<std::string> reserved = {"exit market", "pulse gun", "heavy steel", "power core",
                                          "mining class"};
  std::set<std::string> names, codes;
  for (const Item& item : items) {
    EXPECT_EQ(item.code.size(), 3u) << item.name;
    EXPECT_FALSE(item.name.empty());
    EXPECT_LE(item.name.size(), 15u) << item.name;
    EXPECT_EQ(reserved.count(item.name), 0u) << item.name;
    EXPECT_TRUE(names.insert(item.name).second) << "twice: " << item.name;
    EXPECT_TRUE(codes.insert(item.code).second) << "twice: " << item.code;
  }
}

// A purchase fits round(grade), halves to even, so a dearer item of the same level (1.5 and
// 2.5 both give 2) would take the player's money for nothing.
TEST_F(ShippedItems, EveryDearerItemOfAShopFitsAHigherLevelThanTheFittedOne) {
  for (int i = 0; i < 24; ++i) {
    const std::int16_t level = dh::round16(items[i].value());
    const std::int16_t below = i % 6 == 0 ? 1 : dh::round16(items[i - 1].value());
    EXPECT_GT(level, below) << kShops[i / 6].label << ": " << items[i].name;
    EXPECT_GT(price(i), i % 6 == 0 ? 0 : price(i - 1)) << items[i].name;
    EXPECT_LT(price(i), 32767) << items[i].name;
    // A whole price is shown and charged as it stands (4.6 x 100 is 459.99999999999994).
    EXPECT_EQ(price(i), std::floor(price(i))) << items[i].name;
  }
}

// The first step up in each shop is the cheapest grade that reaches level 2; the hangar's
// would be 1.5 but its price would not fit the row, so it is 2.
TEST_F(ShippedItems, TheFirstUpgradesAreAsCheapAsTheRoundingAllows) {
  EXPECT_EQ(items[0].grade, "1.5");
  EXPECT_EQ(items[6].grade, "1.5");
  EXPECT_EQ(items[12].grade, "1.5");
  EXPECT_EQ(dh::round16(items[18].value()), 2);
  // A new game has 250 credits and a purchase needs more credits than the price.
  EXPECT_LT(price(0), 250);
  // Armour capacity is the level x 15: the first armour must beat the new ship's 20.
  EXPECT_GT(dh::round16(items[6].value()) * 15, 20);
}

// The details "code   grade   price" are drawn from x 170, 5 pixels a character with the
// fifth column clear, inside the panel whose outline is at x 248.
TEST_F(ShippedItems, ShopRowsFitInsideTheirPanel) {
  for (int i = 0; i < 24; ++i) {
    const std::string row = items[i].code + "   " + items[i].grade + "  " + dh::num_text(price(i));
    EXPECT_LT(170 + 5 * static_cast<int>(row.size()) - 2, 248) << "\"" << row << "\"";
  }
  for (int i = 12; i < 18; ++i) {
    EXPECT_LE(items[i].value(), 9) << "a range of 9 already reaches every cell";
  }
}

TEST_F(ShippedItems, TheGamesLoaderReadsTheSameTable) {
  dh::test::reset_globals();
  dh::load_item_table();
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(dh::item_table.item_code[i + 1], items[i].code);
    EXPECT_EQ(dh::item_table.item_name[i + 1], items[i].name);
    EXPECT_EQ(dh::item_table.item_grade[i + 1], items[i].grade);
  }
}

// A faulty source must stop the build rather than ship a table the shops cannot use.
TEST(TextDataBuilder, RejectsABrokenItemTable) {
  namespace fs = std::filesystem;
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"tlw,twin laser,2.6", "tlw,spark blaster,2.6", "name used twice"},
      {"tlw,twin laser,2.6", "tlw,exit market,2.6", "reserved name"},
      {"tlw,twin laser,2.6", "tl,twin laser,2.6", "3 characters"},
      {"tlw,twin laser,2.6", "tlw,twin laser,0.5", "cheap to dear"},
      {"tlw,twin laser,2.6", "tlw,twin laser,2.5", "no higher"},
      {"sbw,spark blaster,1.5", "sbw,spark blaster,1", "no higher"},
      {"plw,plasma lance,4.7", "plw,plasma lance,4.6", "must be whole"},
      {"hcs,hauler class,2", "hcs,hauler class,1.5", "wider than its panel"},
      {"sce,star core,7", "sce,star core,10", "up to 9"},
      {"ncw,nova cannon,6.6", "ncw,nova cannon,400", "below 32767"},
      {"tlw,twin laser,2.6", "tlw,twin laser", "code,name,grade"},
  };
  const fs::path builder = fs::path(DH_BINARY_DIR) / "tools" / "asset_builder" /
                           ("text_data_builder" + dh::test::kProgramSuffix);
  for (const Case& c : cases) {
    dh::test::TempWorkDir dir;
    fs::copy(dh::test::source_dir() / "assets", "assets", fs::copy_options::recursive);
    fs::create_directories("out");
    std::string text = dh::test::read_file("assets/dhdata.txt");
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    dh::test::write_file("assets/dhdata.txt", text);
    EXPECT_NE(
        dh::test::run_program(builder, {"assets", "out"}, "errors.txt", dh::test::Captured::errors),
        0)
        << c.to;
    const std::string message = dh::test::read_file("errors.txt");
    EXPECT_NE(message.find(c.message), std::string::npos) << c.to << ": " << message;
    EXPECT_FALSE(fs::exists("out/dhdata.txt"));
  }
}

}  // namespace
