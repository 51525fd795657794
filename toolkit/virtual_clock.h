// The one time base of the programs: the window paces its polls to it, and the headless runner,
// the soak and the tests count virtual time in it, so a run is the same wherever it runs.
#pragma once

namespace dh {

inline constexpr long long kPollsPerSecond = 120000;
// The time of day at the start of a run: 12:00:00.00.
inline constexpr long long kStartSeconds = 12 * 60 * 60;

// The time of day in seconds (wrapping at midnight) `ticks` polls after the start; a waited
// second counts as kPollsPerSecond ticks.
double virtual_time_of_day(long long ticks);

}  // namespace dh
