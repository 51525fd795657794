// "main sensors manager", the hub of play.
#pragma once

#include "sector/navigation.h"

namespace dh {

void command_screen();

// What navigation meets on arrival: the scan mode and the markets.
const Arrival& arrival_screens();

}  // namespace dh
