// New games played by the headless program through a hyperspace jump and a docking.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/headless_runs.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_state;

// Runs one of the sector scripts in the working directory.
test::ProgramRun run_script(const std::string& name) {
  fs::copy_file(test::source_dir() / "tests/e2e" / name, name);
  return test::run_headless_program("game", name);
}

class SectorEndToEnd : public ::testing::Test {
 protected:
  test::TempWorkDir dir_{true};
};

TEST_F(SectorEndToEnd, AJumpEastTakesPowerAndOneFuelAndKeepsTheCell) {
  const test::ProgramRun run = run_script("sector_jump.script");
  ASSERT_EQ(run.status, 0) << run.log;
  auto before = read_state("before.txt");
  auto after = read_state("after.txt");
  EXPECT_EQ(before["map_file"], "DH3_3.MAP");
  EXPECT_EQ(before["fuel"], "49");
  EXPECT_EQ(after["map_file"], "DH4_3.MAP");
  EXPECT_EQ(after["power"], "20");
  EXPECT_EQ(after["fuel"], "48");
  EXPECT_EQ(after["score"], "25");
  EXPECT_EQ(after["xcor"], "5");
  EXPECT_EQ(after["ycor"], "5");
  EXPECT_EQ(after["km"], before["km"]);
  EXPECT_EQ(after["trail_count"], "0");
  EXPECT_EQ(after["ship_moved"], "0");
  EXPECT_GT(fs::file_size("jump.png"), 0u);
}

TEST_F(SectorEndToEnd, AMoveToAStationTradesAndChargesTheMoveOnReturn) {
  const test::ProgramRun run = run_script("sector_dock.script");
  ASSERT_EQ(run.status, 0) << run.log;
  auto after = read_state("after.txt");
  EXPECT_EQ(after["map_file"], "DH3_3.MAP");
  EXPECT_EQ(after["xcor"], "6");
  EXPECT_EQ(after["ycor"], "5");
  EXPECT_EQ(after["km"], "1");
  EXPECT_EQ(after["fuel"], "48");  // one for the new game's first pass, one for the move
  EXPECT_EQ(after["rock"], "49");
  EXPECT_EQ(after["credits"], "253");
  EXPECT_EQ(after["score"], "55");  // 5 for the move, 50 for leaving the market
  EXPECT_EQ(after["trail_count"], "1");
  EXPECT_EQ(after["trail.1"], "157,91,172,93");
  EXPECT_GT(fs::file_size("dock.png"), 0u);
}

}  // namespace
}  // namespace dh
