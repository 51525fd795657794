// Placeholder until this screen is built.
#include "trade/item_table.h"

namespace dh {

ItemTable item_table;
void load_item_table() {}

}  // namespace dh
