// The one time base of the programs: the window paces its polls to it, and the headless runner,
// the soak and the tests count virtual time in it, so a run is the same wherever it runs. The
// window, too, reads its clock from the polls (and the waited time) since its start time of day,
// so a recorded session reads the same clock at the same poll when it is replayed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dh {

// One tick is one poll, or 1/kPollsPerSecond of a second of a timed wait.
inline constexpr long long kPollsPerSecond = 120000;
inline constexpr long long kTicksPerMillisecond = kPollsPerSecond / 1000;
// The time of day at the start of a run: 12:00:00.00.
inline constexpr long long kStartSeconds = 12 * 60 * 60;
inline constexpr long long kHundredthsPerDay = 24LL * 60 * 60 * 100;

// The time of day in seconds (wrapping at midnight) `ticks` after a start given in hundredths
// of a second since midnight.
double time_of_day(long long start_hundredths, long long ticks);

// The time of day `ticks` polls after the default start; a waited second counts as
// kPollsPerSecond ticks.
double virtual_time_of_day(long long ticks);

// The local time of day now, in seconds since midnight to the hundredth: where the window and
// the browser page start their clocks.
double local_seconds_since_midnight();

// "HH:MM:SS.ss" and back; nullopt for anything but a time of day in that form.
std::string time_of_day_text(long long hundredths);
std::optional<long long> parse_time_of_day(std::string_view text);

}  // namespace dh
