// A research the player paid for survives saving, ending the program and loading: the headless
// program run twice in one directory.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_runs.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

using test::read_state;

TEST(SaveResearchEndToEnd, AResearchRunsOnAfterSaveEndAndLoadAndCompletesOnItsDay) {
  test::TempWorkDir dir(true);
  test::write_file("start.script",
                   "click \"new game\"\nclick \"research\"\nclick \"ship technology\"\n"
                   "click \"exit lab\"\nstate paid.txt\nclick \"save game\"\nidle 10\n");
  const test::ProgramRun first = test::run_headless_program("game", "start.script");
  ASSERT_EQ(first.status, 0) << first.log;
  auto paid = read_state("paid.txt");
  ASSERT_EQ(paid["ship_tech_busy"], "1");
  ASSERT_EQ(paid["ship_tech_days"], "5");  // level 1: five days from day 0, due on day 6

  // A new program: the laboratory is opened on day 5, when the research is not yet due, and
  // on day 6, when it is.
  test::write_file("resume.script",
                   "click \"load game\"\nwait \"navigate\"\nstate loaded.txt\n"
                   "idle 7700000\nclick \"research\"\nwait \"exit lab\"\nidle 5\nstate day5.txt\n"
                   "click \"exit lab\"\nidle 1600000\n"
                   "click \"research\"\nwait \"exit lab\"\nidle 5\nstate day6.txt\n");
  const test::ProgramRun second = test::run_headless_program("game", "resume.script");
  ASSERT_EQ(second.status, 0) << second.log;
  auto loaded = read_state("loaded.txt");
  for (const char* field : {"ship_tech_busy", "ship_tech_days", "ship_tech_start", "credits"}) {
    EXPECT_EQ(loaded[field], paid[field]) << field;
  }
  auto day5 = read_state("day5.txt");
  ASSERT_EQ(day5["days"], "5");
  EXPECT_EQ(day5["ship_tech"], "1");
  EXPECT_EQ(day5["ship_tech_busy"], "1");
  auto day6 = read_state("day6.txt");
  ASSERT_EQ(day6["days"], "6");
  EXPECT_EQ(day6["ship_tech"], "2");
  EXPECT_EQ(day6["ship_tech_busy"], "0");
}

}  // namespace
}  // namespace dh
