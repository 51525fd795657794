#include "trade/item_table.h"

#include "toolkit/files.h"

namespace dh {

ItemTable item_table;

void load_item_table() {
  // Read into a copy so that a short file leaves the table as it was.
  ItemTable table;
  RecordReader reader("dhdata.txt");
  reader.read_line();  // the header, commas and all
  for (int i = 1; i <= kItemCount; ++i) {
    table.item_code[i] = reader.read_text_item();
    table.item_name[i] = reader.read_text_item();
    table.item_grade[i] = reader.read_text_item();
  }
  item_table = table;
}

}  // namespace dh
