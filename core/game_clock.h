// The game's only clock: days, food and wages counted in polling passes.
#pragma once

namespace dh {

inline constexpr int kTicksPerDay = 51 * (30000 + 1);

void game_tick();

// game_tick at the end of a mouse wait loop's pass that read the mouse once, took no press and
// changed nothing else. Then, unless it began a new day, the passes that the backend vouches
// read nothing new go at once, each one poll and one tick, up to the tick that begins a day,
// which a pass of its own takes.
void tick_idle_pass();

}  // namespace dh
