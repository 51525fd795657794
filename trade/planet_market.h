// The planet market and its four equipment shops.
#pragma once

#include <string>
#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void planet_market_screen();
void equipment_shop(const std::string& label);

// The four shops and "exit planet".
std::vector<Button> planet_market_buttons();
// The shop's six items (named from the item table), its transaction and credits lines and
// "exit market"; none for a label of no shop.
std::vector<Button> equipment_shop_buttons(const std::string& label);

}  // namespace dh
