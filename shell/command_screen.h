// "main sensors manager", the hub of play.
#pragma once

#include <vector>

#include "sector/navigation.h"
#include "toolkit/buttons.h"

namespace dh {

void command_screen();

// What navigation meets on arrival: the scan mode and the markets.
const Arrival& arrival_screens();

// The command column, top to bottom: the commands and the "personel" heading between them.
std::vector<Button> command_column_buttons();

}  // namespace dh
