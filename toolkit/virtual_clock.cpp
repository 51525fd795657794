#include "toolkit/virtual_clock.h"

#include <cstdio>

namespace dh {

namespace {

constexpr long long kTicksPerHundredth = kPollsPerSecond / 100;
constexpr long long kTicksPerDay = kHundredthsPerDay * kTicksPerHundredth;

bool two_digits(std::string_view text, std::size_t at, int limit, long long& value) {
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return false;
  value = (high - '0') * 10 + (low - '0');
  return value < limit;
}

}  // namespace

double time_of_day(long long start_hundredths, long long ticks) {
  const long long total = (start_hundredths * kTicksPerHundredth + ticks) % kTicksPerDay;
  return static_cast<double>(total / kPollsPerSecond) +
         static_cast<double>(total % kPollsPerSecond) / static_cast<double>(kPollsPerSecond);
}

double virtual_time_of_day(long long ticks) {
  return time_of_day(kStartSeconds * 100, ticks);
}

std::string time_of_day_text(long long hundredths) {
  hundredths = ((hundredths % kHundredthsPerDay) + kHundredthsPerDay) % kHundredthsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return text;
}

std::optional<long long> parse_time_of_day(std::string_view text) {
  long long hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  if (!two_digits(text, 0, 24, hours) || !two_digits(text, 3, 60, minutes) ||
      !two_digits(text, 6, 60, seconds) || !two_digits(text, 9, 100, hundredths)) {
    return std::nullopt;
  }
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

}  // namespace dh
