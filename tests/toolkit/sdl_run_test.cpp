// How a run's end becomes its exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/stub_backend.h"
#include "toolkit/sdl/sdl_run.h"

namespace dh::sdl {
namespace {

// Records what the run shows; serves no input.
class RecordingBackend : public test::StubBackend {
 public:
  RecordingBackend() : StubBackend(0) {}
  void show_fatal_error(const std::string& message) override { shown = message; }
  std::string shown;
};

// Each program ends one way: returning or calling end_program() gives 0 with nothing shown, a
// DataError gives 1 with its own text, and another std::exception gives 1 with "internal error: "
// put before its text.
TEST(SdlRunTest, EndsBecomeExitStatuses) {
  struct Case {
    std::function<void()> program;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {[] {}, 0, ""},
      {[] { end_program(); }, 0, ""},
      {[] { throw DataError("tiles.img: file is short"); }, 1, "tiles.img: file is short"},
      {[] { throw std::out_of_range("image off the screen"); }, 1,
       "internal error: image off the screen"},
  };
  for (const Case& c : cases) {
    // A fresh backend and stream for each case, so a message from one cannot pass for the next
    // one's.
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
    // The error stream gets the same message plus a newline, and stays empty after a normal end.
    EXPECT_EQ(errors.str(), c.message.empty() ? "" : c.message + "\n");
  }
}

}  // namespace
}  // namespace dh::sdl
