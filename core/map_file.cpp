#include "core/map_file.h"

#include "toolkit/files.h"

namespace dh {

namespace {

// The header line is any text up to this length; the 100 values follow within the prefix read.
constexpr std::size_t kHeaderLimit = 4096;
// What is read of a map file: far more than a header and 100 values need, however they are
// spaced, and nothing of a tail after them.
constexpr std::size_t kMapPrefix = 1 << 20;

}  // namespace

SectorMap read_sector_map(const std::string& file) {
  RecordReader reader(file, kMapPrefix);
  reader.read_line(kHeaderLimit);  // the header: any text, commas included
  SectorMap map;
  // Row by row, each row from column 1 to 10. Number items, so commas, blanks and line ends
  // all separate the values; whatever follows the 100th is not read.
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) map.at(x, y) = reader.read_number_item();
  }
  return map;
}

}  // namespace dh
