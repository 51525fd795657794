// The station ("s") and moonbase ("m") market.
#pragma once

#include <string>
#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void commodity_market_screen(const std::string& kind);

// A "+" and a "-" for each commodity the market lists (none for a kind of no market), the
// credits line and "exit market".
std::vector<Button> commodity_market_buttons(const std::string& kind);

}  // namespace dh
