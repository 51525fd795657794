// The polling loops that screens share: poll the mouse until something is clicked, and let the
// game clock run on every idle pass, so time passes while the player hesitates. (The command
// screen keeps its own loop: it puts the ship marker back between the halves of each pass.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/mouse.h"

namespace dh {

// What a press beside every region means: nothing, or a choice out of reach (refused).
enum class MissedPress { ignored, refused };

// Until a registered region is clicked. The latch carries a button still held from before.
ClickPass wait_for_click(bool& latch, MissedPress missed = MissedPress::ignored);

// Until a region is clicked or, checked before each pass, the flag is raised (1); then the
// pass returned is an idle one (slot 0) and the flag is left for the caller to clear.
ClickPass wait_for_click_or_flag(bool& latch, const std::int16_t& flag,
                                 MissedPress missed = MissedPress::ignored);

// The polling loop of a screen that shows daily figures: when refresh_flag is raised (a new
// day began in game_tick) it is cleared and the rows are drawn again; a click on exit_label
// clears the centre column and returns; any other hit is handed to on_click (when given) and
// then redraws the rows. draw_rows must show the cursor when it is done. The latch starts clear
// and keeps its value across redraws.
void poll_daily_screen(std::int16_t& refresh_flag, void (&draw_rows)(), std::string_view exit_label,
                       void (*on_click)(const std::string& label) = nullptr);

}  // namespace dh
