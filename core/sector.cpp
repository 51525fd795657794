#include "core/sector.h"

namespace dh {

std::string Sector::name() const {
  return "DH" + std::to_string(column) + "_" + std::to_string(row);
}

std::string Sector::file_name() const {
  return name() + ".MAP";
}

std::optional<Sector> Sector::from_file_name(std::string_view file) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const auto digit = [](char c, int largest) { return c >= '1' && c <= '0' + largest; };
  if (file.size() != 9 || upper(file[0]) != 'D' || upper(file[1]) != 'H' ||
      !digit(file[2], kColumns) || file[3] != '_' || !digit(file[4], kRows) || file[5] != '.' ||
      upper(file[6]) != 'M' || upper(file[7]) != 'A' || upper(file[8]) != 'P') {
    return std::nullopt;
  }
  return Sector{file[2] - '0', file[4] - '0'};
}

}  // namespace dh
