// The item table "dhdata.txt": read from its source, checked, and written with CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dh::assets {

struct ItemRecord {
  std::string code;
  std::string name;
  std::string grade;  // as written; its value is the decimal number at its start
};

struct ItemSource {
  std::string header;
  std::vector<ItemRecord> items;
};

// Lines starting with ';' are notes; the first other line is the header, then one record
// "code,name,grade" per line. Throws std::runtime_error naming the file and line.
ItemSource read_item_source(const std::filesystem::path& file);

// Throws std::runtime_error for a table the game cannot use as intended: not 24 items,
// codes other than 3 characters, names empty, longer than 15, repeated, "exit market" or a
// new-game item's, grades without a value, prices not whole or of 32767 or more, a shop not
// ordered from cheap to dear, a level (the grade rounded, halves to even) not above the
// cheaper item's or the fitted level 1, engine grades above 9, a shop row wider than its
// panel.
void check_items(const ItemSource& source);

void write_item_file(const ItemSource& source, const std::filesystem::path& file);

}  // namespace dh::assets
