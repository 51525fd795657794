// The play-tester's two strategies, played for a short while as the README's table is made:
// the lines a summary reads, and a travelling player that does travel.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> output_lines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  char buffer[512];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  pclose(pipe);
  return lines;
}

std::string value_after(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return "missing";
}

TEST(PlayTest, ByMinutesEndsWithWorthAndClicksPerTripAndTheStrategiesDiffer) {
  const std::string program = (std::filesystem::path(DH_BINARY_DIR) / "playtest").string();
  std::vector<std::string> jumps;
  for (const char* strategy : {"home", "travel"}) {
    SCOPED_TRACE(strategy);
    const std::vector<std::string> lines =
        output_lines(program + " --seed 1 --minutes 2 --strategy " + strategy + " 2>&1");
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
