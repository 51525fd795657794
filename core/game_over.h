// The end of every game: the statistics screen and the final score.
#pragma once

namespace dh {

[[noreturn]] void game_over_screen();

}  // namespace dh
