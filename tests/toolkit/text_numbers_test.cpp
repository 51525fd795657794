#include <gtest/gtest.h>

#include "toolkit/text.h"

namespace dh {
namespace {

// A price is grade x factor: a large grade gives a whole number beyond the range of int, which
// must still read as that integer and never wrap.
TEST(NumText, IntegralRealsBeyondIntAreTheIntegersText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3e9, " 3000000000"},
      {-5e10, "-50000000000"},
      {4294967296.0, " 4294967296"},
      {1e15, " 1000000000000000"},
      {-0.0, " 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(num_text(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace dh
