// The ship's instrument column and the game's single end-of-game test.
#pragma once

namespace dh {

// Score bar, static part (when panel_drawn is 0), gauge labels, values.
void draw_status_panel();

// The panel, then the end-of-game test: when the hull, the food, the crew or the fuel is gone
// the game-over screen follows and the program ends, so this does not return.
void show_status_or_end_game();

}  // namespace dh
