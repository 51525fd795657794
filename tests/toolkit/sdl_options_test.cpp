// Window preferences from the environment, and how a run's end becomes its exit status.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/support/stub_backend.h"
#include "toolkit/sdl/sdl_options.h"
#include "toolkit/sdl/sdl_run.h"

namespace dh::sdl {
namespace {

// Covers the two ends of a run: options_with_environment() laid over a base, and run_program()
// turning the program's outcome into a status, a shown message and an error line. The environment
// is a map behind a lookup function, where an absent name gives a null pointer, so each case sets
// its own variables. A recording backend stands in for the window and keeps the message it was
// told to show.
WindowOptions with(const std::map<std::string, std::string>& environment) {
  WindowOptions base;
  base.title = "t";
  return options_with_environment(base, [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(SdlOptionsTest, EnvironmentOverridesOnlyWhatItNamesWell) {
  const WindowOptions plain = with({});
  EXPECT_EQ(plain.scale, 4);
  EXPECT_FALSE(plain.fullscreen || plain.square_pixels || plain.integer_scaling);

  const WindowOptions set = with({{"DRIFTHAUL_SCALE", "2"},
                                  {"DRIFTHAUL_FULLSCREEN", "yes"},
                                  {"DRIFTHAUL_SQUARE_PIXELS", "ON"},
                                  {"DRIFTHAUL_INTEGER_SCALING", "1"}});
  EXPECT_EQ(set.scale, 2);
  EXPECT_TRUE(set.fullscreen && set.square_pixels && set.integer_scaling);
  EXPECT_EQ(set.title, "t");

  // Out of range, a trailing letter, empty, and too large for a 32-bit int: each is refused whole,
  // so 17 gives the default 4 and is not clamped.
  for (const char* bad : {"0", "17", "-3", "2x", "", "999999999999"}) {
    EXPECT_EQ(with({{"DRIFTHAUL_SCALE", bad}}).scale, 4) << bad;
  }
  EXPECT_FALSE(with({{"DRIFTHAUL_FULLSCREEN", "maybe"}}).fullscreen);
  EXPECT_FALSE(with({{"DRIFTHAUL_FULLSCREEN", "false"}}).fullscreen);
}

// Records what the run shows; serves no input.
class RecordingBackend : public test::StubBackend {
 public:
  RecordingBackend() : StubBackend(0) {}
  void show_fatal_error(const std::string& message) override { shown = message; }
  std::string shown;
};

TEST(SdlRunTest, EndsBecomeExitStatuses) {
  struct Case {
    std::function<void()> program;
    int status;
    std::string message;
  };
  // A plain return and end_program() both count as success. A DataError is shown in its own words,
  // the out_of_range with a prefix that marks it as internal.
  const Case cases[] = {
      {[] {}, 0, ""},
      {[] { end_program(); }, 0, ""},
      {[] { throw DataError("tiles.img: file is short"); }, 1, "tiles.img: file is short"},
      {[] { throw std::out_of_range("image off the screen"); }, 1,
       "internal error: image off the screen"},
  };
  for (const Case& c : cases) {
    RecordingBackend recording;
    std::ostringstream errors;
    bool installed = false;
    const int status = run_program(
        recording,
        [&] {
          // Checked from inside the program, since the backend is installed only while it runs.
          installed = &backend() == &recording;
          c.program();
        },
        errors);
    EXPECT_EQ(status, c.status) << c.message;
    EXPECT_TRUE(installed);
    EXPECT_NE(&backend(), &recording);  // uninstalled however it ended
    EXPECT_EQ(recording.shown, c.message);
    EXPECT_EQ(errors.str(), c.message.empty() ? "" : c.message + "\n");
  }
}

}  // namespace
}  // namespace dh::sdl
