#include "toolkit/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dh {

std::string num_text(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string num_text(double value) {
  // An integral value is the integer's text, also beyond the range of int.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e18) {
    const long long whole = static_cast<long long>(value);
    return whole < 0 ? std::to_string(whole) : " " + std::to_string(whole);
  }
  // Up to seven significant digits, like the single-precision prices they stand for.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string digits = buffer;
  if (digits.find('e') == std::string::npos && digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return value < 0 ? digits : " " + digits;
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim_right(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

double text_to_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
    double value = 0;
    for (i += 2; i < text.size() && hex_digit(text[i]) >= 0; ++i)
      value = value * 16 + hex_digit(text[i]);
    return value;
  }
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  const std::string number(text.substr(start, i - start));
  // strtod reads exactly the sign, digits and decimal part collected above (and 0 for none).
  return std::strtod(number.c_str(), nullptr);
}

// Beyond this the conversion to an integer would not be defined; no game value comes near it.
constexpr double kIntegerLimit = 4.0e18;

long long round_half_even(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::fmax(-kIntegerLimit, std::fmin(kIntegerLimit, value));
  return static_cast<long long>(std::nearbyint(value));  // the default rounding mode: to even
}

long long floor_int(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::fmax(-kIntegerLimit, std::fmin(kIntegerLimit, value));
  return static_cast<long long>(std::floor(value));
}

std::int16_t round16(double value) {
  return wrap16(round_half_even(value));
}

}  // namespace dh
