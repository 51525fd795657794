// Placeholder until this screen is built.
#include "trade/commodity_market.h"

namespace dh {

void commodity_market_screen(const std::string&) {}

}  // namespace dh
