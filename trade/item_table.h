// The 24 items of the equipment shops, read from "dhdata.txt".
#pragma once

#include <array>
#include <string>

namespace dh {

inline constexpr int kItemCount = 24;

// Indexed 1 to 24; entry 0 is never used.
struct ItemTable {
  std::array<std::string, kItemCount + 1> item_code{}, item_name{}, item_grade{};
};

extern ItemTable item_table;

void load_item_table();  // DataError naming "dhdata.txt" when missing or short

}  // namespace dh
