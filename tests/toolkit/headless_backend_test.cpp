#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }

  HeadlessBackend& start(const std::string& script, long long wait_limit = kLabelWaitLimit) {
    backend_ = std::make_unique<HeadlessBackend>(
        parse_script(script), [] { return std::string("credits=5\r\n"); }, wait_limit);
    install_backend(backend_.get());
    return *backend_;
  }
  static void add_region(std::int16_t x, std::int16_t y, std::int16_t width,
                         const std::string& label) {
    const int slot = ++click_registry.button_count;
    click_registry.slots[slot] = ClickRegion{x, y, width, label};
  }

  std::unique_ptr<HeadlessBackend> backend_;
};

TEST_F(HeadlessBackendTest, ClockStartsAtNoonAndPollsAndWaitsAdvanceIt) {
  HeadlessBackend& b = start("idle 1000000");
  EXPECT_DOUBLE_EQ(b.clock_seconds(), 43200.0);
  b.read_mouse();
  EXPECT_DOUBLE_EQ(b.clock_seconds(), 43200.0 + 1.0 / 120000.0);
  for (int i = 0; i < 119999; ++i) b.poll_keys();
  EXPECT_DOUBLE_EQ(b.clock_seconds(), 43201.0);
  EXPECT_EQ(b.polls(), 120000);
  for (int i = 0; i < 600; ++i) b.read_mouse();
  EXPECT_DOUBLE_EQ(dh::clock_seconds(), 43201.0);  // the platform gives hundredths
  for (int i = 0; i < 600; ++i) b.read_mouse();
  EXPECT_DOUBLE_EQ(dh::clock_seconds(), 43201.01);
  dh::wait_seconds(4);
  EXPECT_DOUBLE_EQ(dh::clock_seconds(), 43205.01);
}

TEST_F(HeadlessBackendTest, ClickPressesAtOneMouseReadAndReleasesAtTheNext) {
  HeadlessBackend& b = start("click 100 50\nclick 3 4");
  const MouseReading first = b.read_mouse();
  EXPECT_TRUE(first.left);
  EXPECT_EQ(first.raw_x, 202);
  EXPECT_EQ(first.raw_y, 51);
  b.poll_keys();  // a key poll neither releases nor moves the button
  const Pointer second = read_pointer();
  EXPECT_FALSE(second.left);
  EXPECT_EQ(second.mx, 100);
  EXPECT_EQ(second.my, 50);
  EXPECT_EQ(b.lines_done(), 1u);
  const Pointer third = read_pointer();
  EXPECT_TRUE(third.left);
  EXPECT_EQ(third.mx, 3);
  EXPECT_EQ(third.my, 4);
  EXPECT_EQ(b.lines_done(), 2u);  // the press was read: a program may end on it
  EXPECT_FALSE(read_pointer().left);
  EXPECT_TRUE(b.all_done());
  EXPECT_THROW(b.read_mouse(), ScriptFinished);
}

TEST_F(HeadlessBackendTest, LinesAfterAClickGoOnWhileOnlyKeysAreRead) {
  // A click that opens a keyboard-only screen: its release waits for a mouse read, the key
  // after it does not.
  HeadlessBackend& b = start("click 100 50\nkey a\nclick 5 5");
  EXPECT_TRUE(b.read_mouse().left);
  EXPECT_EQ(read_key(), "a");
  EXPECT_EQ(read_key(), "");
  EXPECT_EQ(b.lines_done(), 2u);
  EXPECT_FALSE(b.read_mouse().left);  // the pending release, not yet the next press
  const MouseReading next = b.read_mouse();
  EXPECT_TRUE(next.left);
  EXPECT_EQ(next.raw_x, 12);
}

TEST_F(HeadlessBackendTest, PressMoveAndReleaseHoldTheButtonAcrossReads) {
  HeadlessBackend& b = start("move 20 30\npress 5 6\nmove 7 8\nrelease\nidle 1");
  const Pointer before = read_pointer();  // the move needs no input: the press comes here
  EXPECT_TRUE(before.left);
  EXPECT_EQ(before.mx, 5);
  EXPECT_EQ(before.my, 6);
  b.poll_keys();  // the move is carried out at this poll; the release waits for a mouse read
  const Pointer held = read_pointer();
  EXPECT_FALSE(held.left);
  EXPECT_EQ(held.mx, 7);
  EXPECT_EQ(held.my, 8);
  EXPECT_EQ(b.lines_done(), 4u);
  b.read_mouse();
  EXPECT_THROW(b.read_mouse(), ScriptFinished);
}

TEST_F(HeadlessBackendTest, ThePointerStartsInTheMiddleWithTheButtonsUp) {
  start("idle 5");
  const Pointer pointer = read_pointer();
  EXPECT_FALSE(pointer.left);
  EXPECT_EQ(pointer.mx, 159);
  EXPECT_EQ(pointer.my, 99);
}

TEST_F(HeadlessBackendTest, AKeyStaysQueuedUntilTheProgramReadsIt) {
  HeadlessBackend& b = start("key x\nkey up\nmove 1 1");
  b.read_mouse();  // delivered at a mouse read
  for (int i = 0; i < 5; ++i) b.read_mouse();
  EXPECT_EQ(key_queue().size(), 1u);
  EXPECT_EQ(b.lines_done(), 0u);
  EXPECT_EQ(read_key(), "x");
  EXPECT_EQ(b.lines_done(), 1u);
  EXPECT_EQ(read_key(), std::string("\0H", 2));  // the next line at the next poll
  EXPECT_THROW(read_key(), ScriptFinished);      // the move needs no input: the script is out
  EXPECT_EQ(b.lines_done(), 3u);
}

TEST_F(HeadlessBackendTest, TypeQueuesEachCharacter) {
  HeadlessBackend& b = start("type \"a B\"\nidle 1");
  EXPECT_EQ(read_key(), "a");
  EXPECT_EQ(read_key(), " ");
  EXPECT_EQ(b.lines_done(), 0u);
  EXPECT_EQ(read_key(), "B");
  EXPECT_EQ(b.lines_done(), 1u);
  EXPECT_EQ(read_key(), "");  // the idle poll
  EXPECT_THROW(read_key(), ScriptFinished);
}

TEST_F(HeadlessBackendTest, AQueuedKeyEndsWaitSecondsAndIsLeftForReadKey) {
  HeadlessBackend& b = start("key a\nidle 10");
  b.read_mouse();
  const double before = b.clock_seconds();
  b.wait_seconds(4);
  EXPECT_DOUBLE_EQ(b.clock_seconds(), before);
  EXPECT_EQ(read_key(), "a");
  b.wait_seconds(2);
  EXPECT_DOUBLE_EQ(b.clock_seconds(), before + 2.0 + 1.0 / 120000.0);
}

// A timed wait has no poll: waitshot takes its picture as it begins, and waitkey presses a key
// into it, which ends it as a player's key does and goes with it (unless the wait keeps it).
TEST_F(HeadlessBackendTest, TimedWaitLinesSeeTheWaitAndCutItShort) {
  test::TempWorkDir dir;
  HeadlessBackend& b = start("waitshot during.png\nwaitkey x 250\nwaitkey y 3000\nidle 1");
  b.read_mouse();
  b.read_mouse();  // no timed wait yet: the line waits
  EXPECT_FALSE(std::ifstream("during.png").good());
  const double before = b.clock_seconds();
  dh::wait_seconds(2);
  EXPECT_TRUE(std::ifstream("during.png").good());
  EXPECT_DOUBLE_EQ(b.clock_seconds(), before + 0.25);
  EXPECT_TRUE(key_queue().empty());  // the wait took its key: it cuts no other wait short
  dh::wait_seconds_keeping_key(2);   // a key pressed after the wait's end meets its end
  EXPECT_DOUBLE_EQ(b.clock_seconds(), before + 2.25);
  EXPECT_EQ(read_key(), "y");
  EXPECT_THROW(read_key(), ScriptFinished);
}

// Scripts without the new lines keep their timing: every wait passes its whole time, and
// a waitshot that no wait ever meets is a script error of its line.
TEST_F(HeadlessBackendTest, AWaitLineNoWaitMeetsIsAScriptError) {
  HeadlessBackend& b = start("idle 1\nwaitshot never.png", 1000);
  b.read_mouse();
  try {
    for (int i = 0; i < 2000; ++i) b.read_mouse();
    ADD_FAILURE() << "no error";
  } catch (const ScriptRunError& error) {
    EXPECT_EQ(error.line(), 2);
    EXPECT_NE(error.reason().find("no timed wait"), std::string::npos) << error.reason();
  }
}

TEST_F(HeadlessBackendTest, IdleLetsExactlyNPollsPass) {
  HeadlessBackend& b = start("idle 0\nidle 3\npress 0 0\nidle 1\nrelease");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(b.read_mouse().left) << i;
  EXPECT_TRUE(b.read_mouse().left);
  EXPECT_TRUE(b.read_mouse().left);  // idle 1
  EXPECT_FALSE(b.read_mouse().left);
  EXPECT_THROW(b.poll_keys(), ScriptFinished);
}

TEST_F(HeadlessBackendTest, WaitEndsAtThePollThatSeesTheLabel) {
  HeadlessBackend& b = start("wait \"go\"\npress 1 1", 1000);
  add_region(10, 10, 20, "stay");
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(b.read_mouse().left);
  EXPECT_EQ(b.lines_done(), 0u);
  add_region(40, 10, 20, "go");
  EXPECT_TRUE(b.read_mouse().left);  // the wait is over and the press comes at the same poll
  EXPECT_EQ(b.lines_done(), 2u);
}

TEST_F(HeadlessBackendTest, ClickLabelHitsTheFirstRegionWithThatLabel) {
  HeadlessBackend& b = start("click \"buy\"", 1000);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(b.read_mouse().left);
  add_region(0, 0, 30, "sell");
  add_region(100, 50, 41, "buy");
  add_region(200, 90, 41, "buy");
  b.poll_keys();  // a key poll carries no press
  const Pointer press = read_pointer();
  ASSERT_TRUE(press.left);
  EXPECT_EQ(press.mx, 120);
  EXPECT_EQ(press.my, 55);
  EXPECT_EQ(hit_test(press.mx, press.my), 2);
  EXPECT_FALSE(b.read_mouse().left);
  EXPECT_THROW(b.read_mouse(), ScriptFinished);
}

TEST_F(HeadlessBackendTest, AClickedLabelIsTakenByTheSharedClickLoop) {
  start("click \"exit\"", 1000);
  add_region(60, 20, 30, "menu");
  add_region(60, 40, 30, "exit");
  bool latch = false;
  const ClickPass pass = poll_click(latch);
  EXPECT_EQ(pass.label, "exit");
}

TEST_F(HeadlessBackendTest, WaitingTooLongIsAScriptErrorOfThatLine) {
  const struct {
    const char* script;
    bool mouse;  // which polls pass
    const char* message;
  } cases[] = {
      {"idle 1\nwait \"never\"", true, "no region labelled \"never\""},
      {"idle 1\nclick \"never\"", true, "no region labelled \"never\""},
      {"idle 1\nkey a", true, "did not read the key"},
      {"idle 1\nclick 5 5", false, "did not read the mouse"},
  };
  for (const auto& c : cases) {
    HeadlessBackend& b = start(c.script, 100);
    b.read_mouse();  // idle 1
    try {
      for (int i = 0; i < 99; ++i) c.mouse ? (void)b.read_mouse() : b.poll_keys();
    } catch (const ScriptRunError& error) {
      ADD_FAILURE() << c.script << ": too early: " << error.what();
    }
    try {
      c.mouse ? (void)b.read_mouse() : b.poll_keys();
      ADD_FAILURE() << c.script << ": no error";
    } catch (const ScriptRunError& error) {
      EXPECT_EQ(error.line(), 2) << c.script;
      EXPECT_NE(error.reason().find(c.message), std::string::npos) << error.what();
    }
    key_queue().clear();
  }
}

TEST_F(HeadlessBackendTest, EndStopsTheScriptAtTheNextPoll) {
  HeadlessBackend& b = start("move 1 1\nend\nkey a");
  EXPECT_EQ(b.line_count(), 1u);
  EXPECT_THROW(b.read_mouse(), ScriptFinished);
  EXPECT_TRUE(key_queue().empty());
  EXPECT_TRUE(b.all_done());
  EXPECT_EQ(b.pending_line(), nullptr);
}

TEST_F(HeadlessBackendTest, ShotStateAndFinalWriteTheirFiles) {
  test::TempWorkDir dir;
  HeadlessBackend& b = start("final last.png\nshot now.png\nstate state.txt\nidle 1");
  b.read_mouse();
  EXPECT_TRUE(std::ifstream("now.png").good());
  std::ifstream state("state.txt", std::ios::binary);
  std::stringstream text;
  text << state.rdbuf();
  EXPECT_EQ(text.str(), "credits=5\r\n");
  EXPECT_FALSE(std::ifstream("last.png").good());
  EXPECT_TRUE(b.write_final_shot());
  EXPECT_TRUE(std::ifstream("last.png").good());
}

TEST_F(HeadlessBackendTest, AnUnwritableFileIsAScriptErrorOfItsLine) {
  // A folder of the file's name: it cannot be written, as a full or read-only disk could not.
  std::filesystem::create_directory("out.file");
  for (const char* command : {"shot", "state"}) {
    HeadlessBackend& b = start(std::string("idle 1\n") + command + " out.file\nidle 1");
    b.read_mouse();
    try {
      b.read_mouse();
      ADD_FAILURE() << command << " did not fail";
    } catch (const ScriptRunError& error) {
      EXPECT_EQ(error.line(), 2);
    }
  }
  std::filesystem::create_directory("out.png");
  HeadlessBackend& b = start("final out.png\nidle 1");
  b.read_mouse();
  EXPECT_FALSE(b.write_final_shot());
  ASSERT_NE(b.final_line(), nullptr);
  EXPECT_EQ(b.final_line()->line_number, 1);
}

}  // namespace
}  // namespace dh
