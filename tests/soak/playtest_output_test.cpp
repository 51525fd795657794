// The play-tester's two strategies, played for a short while as the README's table is made:
// the lines a summary reads, and a travelling player that does travel.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace {

// The program's output and errors, line by line (a Windows program ends its lines with CR LF).
std::vector<std::string> output_lines(const std::vector<std::string>& arguments) {
  dh::test::TempWorkDir dir;
  const std::filesystem::path program =
      std::filesystem::path(DH_BINARY_DIR) / ("playtest" + dh::test::kProgramSuffix);
  dh::test::run_program(program, arguments, "output.txt");
  std::istringstream text(dh::test::read_file("output.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string value_after(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return "missing";
}

TEST(PlayTest, ByMinutesEndsWithWorthAndClicksPerTripAndTheStrategiesDiffer) {
  std::vector<std::string> jumps;
  for (const char* strategy : {"home", "travel"}) {
    SCOPED_TRACE(strategy);
    const std::vector<std::string> lines =
        output_lines({"--seed", "1", "--minutes", "2", "--strategy", strategy});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex("worth at minute 2: [0-9]+")))
        << lines[lines.size() - 2];
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("clicks per trip: [0-9]+")))
        << lines.back();
    EXPECT_EQ(value_after(lines, "alive at minute 2: "), "yes");
    jumps.push_back(value_after(lines, "jumps: "));
  }
  EXPECT_EQ(jumps[0], "0") << "the stay-at-home player stays";
  EXPECT_NE(jumps[1], "0") << "the travelling player jumps";
  EXPECT_NE(jumps[1], "missing");
}

}  // namespace
