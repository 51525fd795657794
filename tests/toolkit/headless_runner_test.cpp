#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/support/png_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

using test::read_png;
using test::RgbImage;

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }

  using Result = test::RunnerRun;
  Result run(const std::string& script, const std::function<void()>& program) {
    return test::run_headless_script(script, program, [] { return std::string("x=1\r\n"); });
  }

  test::TempWorkDir dir_;
};

// Reads keys until Escape, then ends the program.
void end_on_escape() {
  for (;;) {
    if (read_key() == kKeyEscape) end_program();
  }
}

void poll_forever() {
  // The loop has no exit of its own; it is left when read_key() throws because the script has
  // finished or failed.
  for (;;) read_key();
}

TEST_F(HeadlessRunnerTest, ExitStatusesAndLastLines) {
  const struct {
    const char* script;
    std::function<void()> program;
    int status;
    const char* last_line;
  } cases[] = {
      {"key a\nidle 3\n", poll_forever, 0, "headless: done, 2 lines"},
      {"idle 2\nkey esc\nend\nkey b\n", end_on_escape, 0, "headless: done, 2 lines, program ended"},
      {"# two keys\nkey esc   # leave\n\nkey b\n", end_on_escape, 10,
       "headless: program ended before line 4: key b"},
      {"click \"new game\"\n", [] {}, 10,
       "headless: program ended before line 1: click \"new game\""},
      {"idle 1\n\nidle x\n", poll_forever, 2, "headless: script error at line 3: "},
      {"idle 1\nshot folder\n", poll_forever, 2,
       "headless: script error at line 2: cannot write folder"},
      {"idle 1\n", [] { throw DataError("dhdata.txt: line 3: missing field"); }, 1,
       "headless: program failed: dhdata.txt: line 3: missing field"},
      {"idle 1\n", [] { throw std::out_of_range("image off the screen"); }, 1,
       "headless: program failed: image off the screen"},
  };
  std::filesystem::create_directory("folder");  // a file of that name cannot be written
  for (const auto& c : cases) {
    const Result result = run(c.script, c.program);
    EXPECT_EQ(result.status, c.status) << c.script;
    EXPECT_EQ(result.last_line.rfind(c.last_line, 0), 0u) << c.script << "\n" << result.last_line;
  }
}

// A program that keeps no state (the map maker) has nothing for a "state" line to write.
TEST_F(HeadlessRunnerTest, StateWithoutAStateWriterIsAScriptError) {
  bool ran = false;
  // The empty last argument means no state writer. Since ran stays false although idle 1 comes
  // first, the script is refused before the program starts.
  const Result result = test::run_headless_script("idle 1\nstate s.txt\n", [&] { ran = true; }, {});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.last_line,
            "headless: script error at line 2: this program has no state to write");
  EXPECT_FALSE(ran);
  EXPECT_FALSE(std::ifstream("s.txt").good());
}

TEST_F(HeadlessRunnerTest, AMissingScriptIsAScriptError) {
  ::testing::internal::CaptureStdout();
  const int status = run_headless("no-such-script.txt", poll_forever, {});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out.rfind("headless: script error: ", 0), 0u) << out;
}

TEST_F(HeadlessRunnerTest, TheFinalShotShowsTheScreenHoweverTheRunEnds) {
  const struct {
    const char* script;
    std::function<void()> program;
    int status;
  } cases[] = {
      {"final end.png\nidle 5\n", poll_forever, 0},
      {"final end.png\nkey esc\nidle 5\n", end_on_escape, 10},
      {"final end.png\nidle 5\n",
       [] {
         read_key();
         throw DataError("broken");
       },
       1},
  };
  int colour = 1;
  for (const auto& c : cases) {
    // Otherwise the picture of the row before could pass for this one's.
    std::remove("end.png");
    const int drawn = colour++;
    const Result result = run(c.script, [&] {
      backend().read_mouse();  // the final line is met at the first poll
      // Drawn after the final line was met, so the picture shows this colour only if it is taken
      // when the run ends.
      fill_box(0, 0, 319, 199, drawn);
      c.program();
    });
    EXPECT_EQ(result.status, c.status) << c.script;
    const RgbImage png = read_png("end.png");
    ASSERT_TRUE(png.read) << c.script;
    EXPECT_EQ(png.at(160, 100), png.at(0, 0));
    EXPECT_NE(png.at(0, 0), (std::vector<int>{0, 0, 0})) << c.script;
  }
}

TEST_F(HeadlessRunnerTest, AnUnwritableFinalShotTurnsSuccessIntoAScriptError) {
  std::filesystem::create_directory("end.png");  // a folder of its name: it cannot be written
  const Result result = run("final end.png\nidle 1\n", poll_forever);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.last_line, "headless: script error at line 1: cannot write end.png");
}

TEST_F(HeadlessRunnerTest, ScreenPngIs320By200RgbInTheDefaultPalette) {
  set_pixel(10, 20, 4);
  // The last pixel of the screen, and below it the bottom left one, would show swapped axes or a
  // missing row or column.
  set_pixel(319, 199, 15);
  set_pixel(0, 199, 40);
  ASSERT_TRUE(write_screen_png("screen.png"));
  const RgbImage png = read_png("screen.png");
  ASSERT_TRUE(png.read);
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_TRUE(png.format & PNG_FORMAT_FLAG_COLOR);
  EXPECT_FALSE(png.format & PNG_FORMAT_FLAG_ALPHA);
  EXPECT_FALSE(png.format & PNG_FORMAT_FLAG_COLORMAP);
  EXPECT_EQ(png.at(10, 20), (std::vector<int>{170, 0, 0}));
  EXPECT_EQ(png.at(319, 199), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(png.at(0, 199), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(png.at(11, 20), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(write_screen_png("/nonexistent-dir/screen.png"));
}

}  // namespace
}  // namespace dh
