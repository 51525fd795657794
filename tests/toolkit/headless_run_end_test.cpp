#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/support/png_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

class HeadlessRunEnd : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }

  using Result = test::RunnerRun;
  Result run(const std::string& script, const std::function<void()>& program) {
    for (const char* name : {"end.png", "first.png", "second.png", "start.png"}) {
      std::remove(name);
    }
    return test::run_headless_script(script, program, [] { return std::string(); });
  }

  test::TempWorkDir dir_;
};

bool exists(const char* name) {
  return std::filesystem::exists(name);
}

// The red of colour 4 at the middle of a written picture.
bool shows_colour_4(const char* name) {
  const test::RgbImage png = test::read_png(name);
  return png.read && png.at(160, 100) == std::vector<int>{170, 0, 0};
}

// "final" holds however the run ends: also when the program fails or ends before the poll that
// would have met the final line, which then counts as carried out.
TEST_F(HeadlessRunEnd, FinalLinesAtTheCurrentPointTakeEffectWhenTheRunEnds) {
  const auto fails_at_start = [] {
    fill_box(0, 0, 319, 199, 4);
    throw DataError("star_t.img: file not found");
  };
  Result result = run("final end.png\nidle 5\n", fails_at_start);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.last_line, "headless: program failed: star_t.img: file not found");
  EXPECT_TRUE(shows_colour_4("end.png"));

  // Lines that need no input come at once at the next poll; only the final one is kept.
  result = run("shot start.png\nfinal end.png\nclick 5 5\nfinal second.png\n", fails_at_start);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(shows_colour_4("end.png"));
  EXPECT_FALSE(exists("start.png"));
  EXPECT_FALSE(exists("second.png"));

  const auto exit_on_click = [] {
    empty_registry();
    draw_button({.x = 50, .y = 50, .width = 40, .label = "exit", .style = 4, .clickable = true});
    fill_box(0, 0, 319, 199, 4);
    bool latch = false;
    for (;;) {
      if (poll_click(latch).label == "exit") end_program();
    }
  };
  result = run("final first.png\nclick \"exit\"\nfinal end.png\n", exit_on_click);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.last_line, "headless: done, 3 lines, program ended");
  EXPECT_TRUE(shows_colour_4("end.png"));
  EXPECT_FALSE(exists("first.png"));  // the later final line replaced it

  // A shot after the click was not carried out: the run ended before that line.
  result = run("click \"exit\"\nshot start.png\nfinal end.png\n", exit_on_click);
  EXPECT_EQ(result.status, 10);
  EXPECT_EQ(result.last_line, "headless: program ended before line 2: shot start.png");
  EXPECT_FALSE(exists("start.png"));
  EXPECT_TRUE(shows_colour_4("end.png"));
}

// A line that fails ends the script there: a final line after it was never reached.
TEST_F(HeadlessRunEnd, NoFinalLineBeyondTheLineThatFailed) {
  const auto poll = [] {
    fill_box(0, 0, 319, 199, 4);
    for (;;) read_key();
  };
  std::filesystem::create_directory("a.png");  // a folder of its name: it cannot be written
  const Result result = run("final first.png\nshot a.png\nfinal second.png\n", poll);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.last_line, "headless: script error at line 2: cannot write a.png");
  EXPECT_TRUE(shows_colour_4("first.png"));
  EXPECT_FALSE(exists("second.png"));
}

// The program's own limit: a label never registered is a script error of its line after
// 20,000,000 polls.
TEST_F(HeadlessRunEnd, ALabelNeverRegisteredFailsAfterTwentyMillionPolls) {
  long long polls = 0;
  const Result result = run("idle 2\nclick \"never\"\n", [&] {
    for (;;) {
      read_pointer();
      ++polls;
    }
  });
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.last_line,
            "headless: script error at line 2: no region labelled \"never\" was registered in "
            "20000000 polls");
  EXPECT_EQ(polls, 2 + 20000000 - 1);  // the poll that gives up returns no reading
}

// A registered label that is never clicked because the program reads only keys is not
// reported as a missing label.
TEST_F(HeadlessRunEnd, AClickOnAScreenThatReadsOnlyKeysSaysSo) {
  HeadlessBackend backend(parse_script("click \"go\"\n"), {}, 50);
  install_backend(&backend);
  draw_button({.x = 20, .y = 20, .width = 30, .label = "go", .style = 1, .clickable = true});
  try {
    for (int i = 0; i < 50; ++i) backend.poll_keys();
    ADD_FAILURE() << "no error";
  } catch (const ScriptRunError& error) {
    EXPECT_EQ(error.line(), 1);
    EXPECT_NE(error.reason().find("did not read the mouse"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace dh
