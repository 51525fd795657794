/*
 * Checks the number and text helpers with small tables of inputs and expected results: rounding to
 * integers, reading a number from a text, writing one with a leading space or minus sign,
 * trimming, and wrapping to 16 bits.
 */
#include <gtest/gtest.h>

#include "toolkit/text.h"

namespace dh {
namespace {

TEST(TextForms, RoundingHalvesGoToEven) {
  struct Case {
    double value;
    long long rounded;
  };
  const Case cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0},
                        {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {100.5, 100}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
  EXPECT_EQ(floor_int(-0.5), -1);
  EXPECT_EQ(floor_int(2.99), 2);
  EXPECT_EQ(round_half_even(1e300), 4000000000000000000LL);  // clamped, never undefined
}

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
// "7a" gives 7; a text with no number at its start gives 0.
TEST(TextForms, TextToNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},    {" 12", 12},  {"7a", 7},           {"a", 0},  {"&H1F", 31},   {"&hff", 255},
      {"-3", -3}, {"2.5", 2.5}, {"  -0.25x", -0.25}, {"+4", 4}, {"1.2.3", 1.2}, {"-", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(text_to_number(c.text), c.value) << c.text;
}

TEST(TextForms, NumTextOfIntegersAndReals) {
  EXPECT_EQ(num_text(5), " 5");
  EXPECT_EQ(num_text(-3), "-3");
  EXPECT_EQ(num_text(0), " 0");
  EXPECT_EQ(num_text(32767), " 32767");
  EXPECT_EQ(num_text(250.0), " 250");
  EXPECT_EQ(num_text(123.4), " 123.4");
  EXPECT_EQ(num_text(-2.5), "-2.5");
  EXPECT_EQ(num_text(375.0 * 1.5), " 562.5");
}

TEST(TextForms, TrimAndWrap) {
  EXPECT_EQ(trim("   ab c "), "ab c ");
  EXPECT_EQ(trim_right("  ab  "), "  ab");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(wrap16(32767 + 1), -32768);
  EXPECT_EQ(wrap16(-32769), 32767);
  // 70000 - 65536 = 4464: the value wraps round and is not clamped to 32767.
  EXPECT_EQ(wrap16(70000), 4464);
  EXPECT_EQ(round16(32768.0), -32768);
}

}  // namespace
}  // namespace dh
