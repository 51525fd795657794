// The station ("s") and moonbase ("m") market.
#pragma once

#include <string>

namespace dh {

void commodity_market_screen(const std::string& kind);

}  // namespace dh
