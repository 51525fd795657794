// Placeholder until this screen is built.
#include "sector/sector_map.h"

namespace dh {

SectorMap sector_map;
std::string sector_file_name(int, int) { return {}; }
SectorMap read_sector_map(const std::string&) { return {}; }
void load_sector_map(const std::string&) {}

}  // namespace dh
