// The crew panel of the command column, redrawn by the clock when a day begins.
#pragma once

#include <cstdint>

namespace dh {

// Days left until the crew is paid (negative when overdue).
std::int16_t days_to_payday();

void draw_crew_panel();

}  // namespace dh
