// The planet market and its four equipment shops.
#pragma once

#include <string>

namespace dh {

void planet_market_screen();
void equipment_shop(const std::string& label);

}  // namespace dh
