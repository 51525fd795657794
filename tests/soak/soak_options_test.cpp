#include "tools/soak/soak_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dh::soak {
namespace {

struct UsageCalled {};
[[noreturn]] void throw_usage() {
  throw UsageCalled{};
}

// The pairs take() was given, "name=value" each, then the data directory; or "usage" when the
// line was refused.
std::string parsed(std::vector<std::string> words) {
  words.insert(words.begin(), "/bin/program");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  std::string taken;
  const auto take = [&taken](const std::string& name, const std::string& value) {
    if (name == "--unknown") return false;
    if (name == "--days") std::stoi(value);
    taken += name + "=" + value + " ";
    return true;
  };
  try {
    const auto data =
        parse_options(static_cast<int>(argv.size()), argv.data(), {"--trace"}, take, throw_usage);
    return taken + "data " + data.string();
  } catch (const UsageCalled&) {
    return "usage";
  }
}

TEST(SoakOptions, PairsAndSwitchesAreTakenAndAnyFaultCallsUsage) {
  // Paths as the system writes them: made absolute, "/" is a drive's root on Windows.
  const auto path = [](const char* text) { return std::filesystem::absolute(text).string(); };
  const struct {
    std::vector<std::string> words;
    std::string expected;
  } cases[] = {
      {{}, "data " + path("/bin/data")},  // beside the program
      {{"--days", "3", "--trace", "--data", "/d"}, "--days=3 --trace= data " + path("/d")},
      {{"--days"}, "usage"},          // a value missing at the end
      {{"--days", "x"}, "usage"},     // a value take() cannot convert
      {{"--unknown", "1"}, "usage"},  // a name take() refuses
      {{"--seed", "--trace"}, "--seed=--trace data " + path("/bin/data")},  // a value as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(c.words), c.expected) << (c.words.empty() ? "" : c.words[0]);
  }
}

}  // namespace
}  // namespace dh::soak
