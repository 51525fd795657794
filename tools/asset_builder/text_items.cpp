/*
 * Reads the item table, checks it against the rules of the game's shops and writes it out again.
 * read_item_source tests only the form of the records, so check_items must pass before
 * write_item_file is called. An item's shop follows from its position alone, and its price and
 * level from its grade, so the order of records matters. A fault throws, and messages about a
 * record begin with where it stands.
 */
#include "tools/asset_builder/text_items.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

#include "toolkit/text.h"
#include "tools/asset_builder/text_lines.h"

namespace dh::assets {
namespace {

struct Shop {
  const char* name;
  double price_factor;
};

// In item order: six items to each shop.
constexpr std::array<Shop, 4> kShops = {{{"weapons depot", 100},
                                         {"armor laboratory", 250},
                                         {"engine shop", 500},
                                         {"ship hangar", 1500}}};
constexpr int kItemsPerShop = 6;
// Index into kShops; it must follow the engine shop if the order there changes.
constexpr int kEngineShop = 2;
// Every item of a new game is level 1; a shop item at that level would buy nothing.
constexpr long long kFittedLevel = 1;
// An engine level is the move range; 9 reaches every cell of the 10 x 10 sector.
constexpr double kLongestRange = 9;
// The shop row "code   grade   price" starts at x 170; 5 pixels a character, the panel's
// outline at x 248.
constexpr std::size_t kLongestShopRow = 15;

// The fitted items of a new game: a shop item of the same name would be confusing.
const std::set<std::string> kReservedNames = {"exit market", "pulse gun", "heavy steel",
                                              "power core", "mining class"};

std::vector<std::string> split_fields(const std::string& line, const std::string& at) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // At the last field comma is npos and substr stops at the end of the line. Empty fields are
    // kept, so a,b, has three fields and passes the count below.
    fields.push_back(trim_blanks(line.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 3) throw std::runtime_error(at + "a record is code,name,grade");
  for (const std::string& field : fields) {
    if (field.find('"') != std::string::npos) throw std::runtime_error(at + "no quotes here");
  }
  return fields;
}

// The value the game gives a grade: the decimal number at its start.
bool grade_value(const std::string& grade, double& value) {
  const char* begin = grade.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  // strtod would also take exponents, hex, inf and nan; these letters rule them out. Other
  // trailing text is allowed, so 2.5k counts as 2.5.
  return end != begin && grade.find_first_of("eExXnN") == std::string::npos;
}

// Figures of the item before, in the same shop; a fresh walk makes the first item beat price 0 and
// the fitted level.
struct ShopWalk {
  double previous_price = 0;
  long long previous_level = kFittedLevel;
};

void check_names(const ItemRecord& item, const std::string& at, std::set<std::string>& names) {
  if (item.code.size() != 3) throw std::runtime_error(at + "the code must be 3 characters");
  if (item.name.empty() || item.name.size() > 15) {
    throw std::runtime_error(at + "a name has 1 to 15 characters");
  }
  if (kReservedNames.count(item.name) != 0) throw std::runtime_error(at + "reserved name");
  if (!names.insert(item.name).second) throw std::runtime_error(at + "name used twice");
}

// The shop's price and the level a purchase fits, as the game computes them.
void check_value(const ItemRecord& item, const std::string& at, int shop, ShopWalk& walk) {
  double grade = 0;
  if (!grade_value(item.grade, grade) || grade <= 0) {
    throw std::runtime_error(at + "the grade must be a positive number");
  }
  const double price = grade * kShops[shop].price_factor;
  // Tested before the cast below, so the price fits a long long. In the ship hangar this refuses
  // grade 22, at 33000.
  if (price >= 32767) throw std::runtime_error(at + "the price must stay below 32767");
  if (price != static_cast<double>(static_cast<long long>(price))) {
    throw std::runtime_error(at + "the price must be whole, found " + num_text(price));
  }
  if (price <= walk.previous_price) {
    throw std::runtime_error(at + std::string(kShops[shop].name) +
                             " must list its items from cheap to dear");
  }
  const long long level = round_half_even(grade);
  // Levels can tie where prices differ: grades 2.1 and 2.4 cost 210 and 240 in the weapons depot,
  // yet both round to level 2 and the second is refused.
  if (level <= walk.previous_level) {
    throw std::runtime_error(at + "level " + std::to_string(level) +
                             " is no higher than the cheaper item's or the fitted one's");
  }
  if (shop == kEngineShop && grade > kLongestRange) {
    throw std::runtime_error(at + "engine grades are move ranges up to 9");
  }
  // Code and gaps take 8 characters, leaving 7 for grade and price together: 2.5 at 250 fits, 12.5
  // at 18750 does not.
  const std::string row = item.code + "   " + item.grade + "  " + num_text(price);
  if (row.size() > kLongestShopRow) {
    throw std::runtime_error(at + "the shop row \"" + row + "\" is wider than its panel");
  }
  walk.previous_price = price;
  walk.previous_level = level;
}

}  // namespace

ItemSource read_item_source(const std::filesystem::path& file) {
  ItemSource source;
  bool have_header = false;
  for (const SourceLine& line : read_source_lines(file)) {
    // The first line is kept as read for the header and is not split into fields.
    if (!have_header) {
      source.header = line.text;
      have_header = true;
      continue;
    }
    const std::vector<std::string> fields = split_fields(line.text, line.where);
    source.items.push_back({fields[0], fields[1], fields[2]});
  }
  if (!have_header) throw std::runtime_error(file.string() + ": no header line");
  return source;
}

void check_items(const ItemSource& source) {
  const std::size_t expected = kShops.size() * kItemsPerShop;
  // The table needs exactly 24 items; this also keeps the shop index below within kShops.
  if (source.items.size() != expected) {
    throw std::runtime_error("the item table needs " + std::to_string(expected) + " items, found " +
                             std::to_string(source.items.size()));
  }
  // Shared by all shops, so a name must be unique in the whole table, while walk starts afresh
  // every six items.
  std::set<std::string> names;
  ShopWalk walk;
  for (std::size_t i = 0; i < source.items.size(); ++i) {
    const ItemRecord& item = source.items[i];
    const int shop = static_cast<int>(i) / kItemsPerShop;
    if (i % kItemsPerShop == 0) walk = ShopWalk{};
    const std::string at = "item " + std::to_string(i + 1) + " (" + item.name + "): ";
    check_names(item, at, names);
    check_value(item, at, shop, walk);
  }
}

void write_item_file(const ItemSource& source, const std::filesystem::path& file) {
  std::string text = source.header + "\r\n";
  for (const ItemRecord& item : source.items) {
    // The fields were trimmed on reading, so no blanks surround the commas.
    text += item.code + "," + item.name + "," + item.grade + "\r\n";
  }
  write_text_file(file, text);
}

}  // namespace dh::assets
