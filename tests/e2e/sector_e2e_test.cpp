// New games played by the headless program through a hyperspace jump and a docking.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_file;

// The name=value lines of a "state" file.
std::map<std::string, std::string> read_state(const fs::path& file) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(read_file(file));
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

// Runs one of the sector scripts in the working directory; the runner's exit status.
int run_script(const std::string& name, std::string& log) {
  fs::copy_file(test::source_dir() / "tests/e2e" / name, name);
  const fs::path program = fs::path(DH_BINARY_DIR) / "headless";
  const std::string command = "'" + program.string() + "' game " + name + " > run.log 2>&1";
  const int status = std::system(command.c_str());
  log = read_file("run.log");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SectorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(DH_BINARY_DIR) / "headless")) << "build the headless program";
  }
  test::TempWorkDir dir_{true};
};

TEST_F(SectorEndToEnd, AJumpEastTakesPowerAndOneFuelAndKeepsTheCell) {
  std::string log;
  ASSERT_EQ(run_script("sector_jump.script", log), 0) << log;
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
  std::string log;
  ASSERT_EQ(run_script("sector_dock.script", log), 0) << log;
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
