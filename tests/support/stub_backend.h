// A backend for tests that drive a screen by hand: no input, waits that pass at once, and a
// clock that stands where the test puts it. Tests override what they watch or feed.
#pragma once

#include <string>

#include "toolkit/platform.h"
#include "toolkit/virtual_clock.h"

namespace dh::test {

class StubBackend : public Backend {
 public:
  explicit StubBackend(double clock_at = static_cast<double>(kStartSeconds)) : clock(clock_at) {}

  MouseReading read_mouse() override { return {}; }
  void poll_keys() override {}
  void set_cursor_visible(bool) override {}
  void wait_seconds(int) override {}
  double clock_seconds() override { return clock; }
  long long ticks() const override { return 0; }  // the clock stands where the test puts it
  void show_fatal_error(const std::string&) override {}

  double clock;  // seconds since midnight
};

}  // namespace dh::test
