// "dhdata.txt": a file is read whole or refused, and a refused file leaves the table as it was.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "trade/item_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  dh::fuzz::write_input("DHDATA.TXT", data, size);
  dh::ItemTable before;
  for (int i = 1; i <= dh::kItemCount; ++i) before.item_code[i] = "kept" + std::to_string(i);
  dh::item_table = before;
  if (!dh::fuzz::refused_or_read([] { dh::load_item_table(); })) {
    if (dh::item_table.item_code != before.item_code ||
        dh::item_table.item_name != before.item_name ||
        dh::item_table.item_grade != before.item_grade) {
      dh::fuzz::fail("a refused item file changed the table");
    }
    return 0;
  }
  if (!dh::item_table.item_code[0].empty() || !dh::item_table.item_name[0].empty()) {
    dh::fuzz::fail("entry 0 was filled");
  }
  return 0;
}
