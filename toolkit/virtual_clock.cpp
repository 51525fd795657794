#include "toolkit/virtual_clock.h"

namespace dh {

double virtual_time_of_day(long long ticks) {
  constexpr long long kSecondsPerDay = 24 * 60 * 60;
  const long long whole = (kStartSeconds + ticks / kPollsPerSecond) % kSecondsPerDay;
  return static_cast<double>(whole) +
         static_cast<double>(ticks % kPollsPerSecond) / static_cast<double>(kPollsPerSecond);
}

}  // namespace dh
