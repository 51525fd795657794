// Placeholder until this screen is built.
#include "trade/planet_market.h"

namespace dh {

void planet_market_screen() {}
void equipment_shop(const std::string&) {}

}  // namespace dh
