// text_data_builder ASSETS_DIR OUT_DIR: writes the item table "dhdata.txt" from
// ASSETS_DIR/dhdata.txt and the 25 sector maps DH1_1.MAP .. DH5_5.MAP from the grids in
// ASSETS_DIR/maps, checking both so that a faulty source fails the build.
#include <exception>
#include <filesystem>
#include <iostream>

#include "core/sector.h"
#include "tools/asset_builder/text_items.h"
#include "tools/asset_builder/text_lines.h"
#include "tools/asset_builder/text_maps.h"

namespace {

namespace fs = std::filesystem;
using namespace dh::assets;

void build_items(const fs::path& assets, const fs::path& out_dir) {
  const ItemSource items = read_item_source(assets / "dhdata.txt");
  check_items(items);
  write_item_file(items, out_dir / "dhdata.txt");
}

void build_maps(const fs::path& assets, const fs::path& out_dir) {
  for (int column = 1; column <= kStarmapSize; ++column) {
    for (int row = 1; row <= kStarmapSize; ++row) {
      const dh::Sector sector{column, row};
      const SectorGrid grid = read_sector_source(assets / "maps" / (sector.name() + ".txt"));
      check_no_stranding(grid, sector.name());
      write_text_file(out_dir / sector.file_name(), printed_map(grid));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: text_data_builder ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  try {
    build_items(argv[1], argv[2]);
    build_maps(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "text_data_builder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
