// The polling loops that screens share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dh {

// The polling loop of a screen that shows daily figures: when refresh_flag is raised (a new
// day began in game_tick) it is cleared and the rows are drawn again; a click on exit_label
// clears the centre column and returns; any other hit is handed to on_click (when given) and
// then redraws the rows; idle passes run the clock. draw_rows must show the cursor when it is
// done. The latch starts at 0 and keeps its value across redraws.
void poll_daily_screen(std::int16_t& refresh_flag, void (&draw_rows)(), std::string_view exit_label,
                       void (*on_click)(const std::string& label) = nullptr);

}  // namespace dh
