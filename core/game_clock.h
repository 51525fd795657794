// The game's only clock: days, food and wages counted in polling passes.
#pragma once

namespace dh {

inline constexpr int kTicksPerDay = 51 * (30000 + 1);

void game_tick();

}  // namespace dh
