#include "sector/sector_map.h"

namespace dh {

SectorMap sector_map;

void load_sector_map(const std::string& file) {
  // Read into a fresh map first, so a bad file never leaves a half-replaced sector behind.
  sector_map = read_sector_map(file);
}

}  // namespace dh
