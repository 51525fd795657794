// Sector map files: read whole or refused; a refused file leaves the current sector as it was.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "sector/sector_map.h"

// Writes the input to a map file, reads it once as the reference, then loads it over a sector
// filled with -7. Read and load must both accept or both refuse. A refusal must leave each -7 in
// place; a success must give the reference cells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  dh::fuzz::write_input("DH3_3.MAP", data, size);
  dh::SectorMap read;
  const bool readable = dh::fuzz::refused_or_read([&] { read = dh::read_sector_map("dh3_3.map"); });

  dh::SectorMap before;
  before.cells.fill(-7);
  dh::sector_map = before;
  const bool loaded = dh::fuzz::refused_or_read([] { dh::load_sector_map("DH3_3.MAP"); });
  if (loaded != readable) dh::fuzz::fail("read and load disagree on the same file");
  if (!loaded && dh::sector_map.cells != before.cells) {
    dh::fuzz::fail("a refused map changed the current sector");
  }
  if (loaded && dh::sector_map.cells != read.cells) dh::fuzz::fail("load differs from read");
  return 0;
}
