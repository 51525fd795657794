// A sector of the 5x5 world, and the name of its map file: "DH" + column + "_" + row + ".MAP".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dh {

struct Sector {
  static constexpr int kColumns = 5;
  static constexpr int kRows = 5;

  int column = 3;  // 1 to 5, left to right on the starmap
  int row = 3;     // 1 to 5, top to bottom

  // Where a new game starts.
  static constexpr Sector home() { return {3, 3}; }

  std::string name() const;       // "DH3_3"
  std::string file_name() const;  // "DH3_3.MAP"
  // The sector a map file name names, its letters in either case; none for every other name.
  static std::optional<Sector> from_file_name(std::string_view file);

  bool operator==(const Sector&) const = default;
};

}  // namespace dh
