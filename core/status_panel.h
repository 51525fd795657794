// The ship's instrument column and the game's single end-of-game test.
#pragma once

namespace dh {

// Score bar, static part (when panel_drawn is 0), gauge labels, values; then the game-over
// test, which does not return when the ship is done for.
void draw_status_panel();

}  // namespace dh
