/*
 * Turns tick counts into a time of day and converts times between hundredths of a second and text.
 * Tick arithmetic stays in integers until the last step, so long runs gather no rounding error.
 * Only the local-time function reads the system clock; the other results depend on their arguments
 * alone.
 */
#include "toolkit/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace dh {

namespace {

constexpr long long kTicksPerHundredth = kPollsPerSecond / 100;
constexpr long long kTicksPerDay = kHundredthsPerDay * kTicksPerHundredth;

// Reads text[at] and text[at + 1] without a bounds check, so the caller checks the length first.
// The limit is exclusive: with 60, "59" passes and "60" fails, though value is already written by
// then.
bool two_digits(std::string_view text, std::size_t at, int limit, long long& value) {
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return false;
  value = (high - '0') * 10 + (low - '0');
  return value < limit;
}

}  // namespace

double time_of_day(long long start_hundredths, long long ticks) {
  // From noon (4320000 hundredths), 180000 ticks leave 43201 whole seconds and 60000 ticks over,
  // so the result is 43201.5.
  const long long total = (start_hundredths * kTicksPerHundredth + ticks) % kTicksPerDay;
  return static_cast<double>(total / kPollsPerSecond) +
         static_cast<double>(total % kPollsPerSecond) / static_cast<double>(kPollsPerSecond);
}

double local_seconds_since_midnight() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(time_point_cast<seconds>(now));
  const double fraction = duration<double>(now - time_point_cast<seconds>(now)).count();
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &whole);
#else
  localtime_r(&whole, &local);
#endif
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // Cuts to the hundredth instead of rounding, so 0.987 becomes 0.98 and the fraction can't carry
  // into the next second.
  return seconds + std::floor(std::clamp(fraction, 0.0, 0.999) * 100.0) / 100.0;
}

double virtual_time_of_day(long long ticks) {
  return time_of_day(kStartSeconds * 100, ticks);
}

std::string time_of_day_text(long long hundredths) {
  // The second modulo brings negative input into the day: -1 becomes 8639999, printed as
  // 23:59:59.99.
  hundredths = ((hundredths % kHundredthsPerDay) + kHundredthsPerDay) % kHundredthsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return text;
}

std::optional<long long> parse_time_of_day(std::string_view text) {
  long long hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  // The length is tested first, which keeps these fixed indices and those in two_digits inside the
  // text.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  if (!two_digits(text, 0, 24, hours) || !two_digits(text, 3, 60, minutes) ||
      !two_digits(text, 6, 60, seconds) || !two_digits(text, 9, 100, hundredths)) {
    return std::nullopt;
  }
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

}  // namespace dh
