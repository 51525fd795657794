#include "tools/asset_builder/text_items.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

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
constexpr int kEngineShop = 2;

// The fitted items of a new game: a shop item of the same name would be confusing.
const std::set<std::string> kReservedNames = {"exit market", "pulse gun", "heavy steel",
                                              "power core", "mining class"};

std::vector<std::string> split_fields(const std::string& line, const std::string& at) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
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
  return end != begin && grade.find_first_of("eExXnN") == std::string::npos;
}

void check_one(const ItemRecord& item, int index, double& previous_price,
               std::set<std::string>& names) {
  const std::string at = "item " + std::to_string(index + 1) + " (" + item.name + "): ";
  const int shop = index / kItemsPerShop;
  if (item.code.size() != 3) throw std::runtime_error(at + "the code must be 3 characters");
  if (item.name.empty() || item.name.size() > 15) {
    throw std::runtime_error(at + "a name has 1 to 15 characters");
  }
  if (kReservedNames.count(item.name) != 0) throw std::runtime_error(at + "reserved name");
  if (!names.insert(item.name).second) throw std::runtime_error(at + "name used twice");
  double grade = 0;
  if (!grade_value(item.grade, grade) || grade <= 0) {
    throw std::runtime_error(at + "the grade must be a positive number");
  }
  const double price = grade * kShops[shop].price_factor;
  if (price >= 32767) throw std::runtime_error(at + "the price must stay below 32767");
  if (index % kItemsPerShop != 0 && price <= previous_price) {
    throw std::runtime_error(at + std::string(kShops[shop].name) +
                             " must list its items from cheap to dear");
  }
  if (shop == kEngineShop && (grade < 1 || grade > 5)) {
    throw std::runtime_error(at + "engine grades are move ranges from 1 to 5");
  }
  previous_price = price;
}

}  // namespace

ItemSource read_item_source(const std::filesystem::path& file) {
  ItemSource source;
  bool have_header = false;
  for (const SourceLine& line : read_source_lines(file)) {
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
  if (source.items.size() != expected) {
    throw std::runtime_error("the item table needs " + std::to_string(expected) + " items, found " +
                             std::to_string(source.items.size()));
  }
  std::set<std::string> names;
  double previous_price = 0;
  for (std::size_t i = 0; i < source.items.size(); ++i) {
    check_one(source.items[i], static_cast<int>(i), previous_price, names);
  }
}

void write_item_file(const ItemSource& source, const std::filesystem::path& file) {
  std::string text = source.header + "\r\n";
  for (const ItemRecord& item : source.items) {
    text += item.code + "," + item.name + "," + item.grade + "\r\n";
  }
  write_text_file(file, text);
}

}  // namespace dh::assets
