// The map of the current sector.
#pragma once

#include <string>

#include "core/map_file.h"

namespace dh {

extern SectorMap sector_map;

// Replaces the current sector's 100 cells with the file's.
void load_sector_map(const std::string& file);

}  // namespace dh
