// Every main screen of the game and the map maker, as the headless program shows it, against
// golden pictures. The README shows the same pictures, so they cannot go stale unnoticed.
//
// When a screen changes on purpose, look at the new pictures (a failing case copies its actual
// picture to <build>/e2e-actual/) and rewrite the goldens with
//   DH_UPDATE_GOLDENS=1 ctest --test-dir build -R ScreensGolden
// then commit tests/e2e/goldens/.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/support/png_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_png;
using test::RgbImage;

// The first differing pixel as "x,y", or empty when the images are the same.
std::string first_difference(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return "size";
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) {
      const std::size_t pixel = i / 3;
      return std::to_string(pixel % a.width) + "," + std::to_string(pixel / a.width);
    }
  }
  return {};
}

// Clicks on the navigation dots of cells (column, row), one move each.
std::string moves(std::initializer_list<std::pair<int, int>> cells) {
  std::string script;
  for (const auto& [column, row] : cells) {
    script += "click \"navigate\"\nclick " + std::to_string(15 * column + 82) + " " +
              std::to_string(15 * row + 17) + "\n";
  }
  return script;
}

constexpr const char* kNewGameLine = "click \"new game\"\nidle 10\n";

std::string out_of_fuel() {
  // The first pass takes one fuel of the 50, then every cancelled navigation one more; the
  // statistics stay until the program ends, which "final" catches.
  std::string script = "final screen.png\nclick \"new game\"\n";
  for (int i = 0; i < 49; ++i) script += "click \"navigate\"\nclick \"cancle\"\n";
  return script;
}

// Shots fired across the field while the ship sweeps left and right, so that ore falls from the
// rocks it hits.
std::string scan_with_pickups() {
  std::string script = kNewGameLine + moves({{5, 4}}) + "idle 60000\n";
  const char* sweep[] = {"left", "right", "right", "left"};
  for (int i = 0; i < 30; ++i) {
    script += "key space\nidle 12000\n";
    for (int k = 0; k < 4; ++k) script += std::string("key ") + sweep[i / 6 % 4] + "\n";
  }
  return script + "idle 80000\nshot screen.png\nend\n";
}

struct Screen {
  const char* name;
  const char* program;
  std::string script;  // ends with "shot screen.png"
};

const std::string kNewGame = std::string(kNewGameLine);

const Screen kScreens[] = {
    {"title", "game", "wait \"exit game\"\nshot screen.png\nend\n"},
    {"command", "game", kNewGame + "shot screen.png\nend\n"},
    {"navigate", "game", kNewGame + "click \"navigate\"\nidle 10\nshot screen.png\nend\n"},
    {"station", "game",
     kNewGame + moves({{6, 5}}) + "wait \"exit market\"\nclick \"+food     1\"\nidle 10\n" +
         "shot screen.png\nend\n"},
    {"scan", "game",
     kNewGame + moves({{5, 4}}) + "idle 60000\nkey right\nkey space\n" +
         "idle 30000\nshot screen.png\nend\n"},
    {"scan_pickups", "game", scan_with_pickups()},
    {"planet", "game",
     kNewGame + moves({{6, 6}, {7, 7}}) + "click \"weapons depot\"\nidle 10\n" +
         "click \"spark blaster\"\nidle 10\nshot screen.png\nend\n"},
    {"research", "game",
     kNewGame +
         "click \"research\"\nclick \"weapons technology\"\nidle 10\nshot screen.png\nend\n"},
    {"cargo", "game", kNewGame + "click \"cargo bay\"\nidle 10\nshot screen.png\nend\n"},
    {"crew", "game", kNewGame + "click \"crew stats\"\nidle 10\nshot screen.png\nend\n"},
    {"gameover", "game", out_of_fuel()},
    {"mapmaker_start", "mapmaker", "idle 10\nshot screen.png\nend\n"},
    {"mapmaker", "mapmaker", "idle 10\nkey 5\nkey right\nkey 4\nkey down\nshot screen.png\nend\n"},
};

class ScreensGolden : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreensGolden, MatchesTheGoldenPicture) {
  const Screen& screen = GetParam();
  const fs::path golden =
      test::source_dir() / "tests/e2e/goldens" / (std::string(screen.name) + ".png");
  const fs::path actual_copy =
      fs::path(DH_BINARY_DIR) / "e2e-actual" / (std::string(screen.name) + ".png");
  test::TempWorkDir dir(true);
  test::write_file("screen.script", screen.script);
  const test::ProgramRun run = test::run_headless_program(screen.program, "screen.script");
  ASSERT_EQ(run.status, 0) << run.log;
  const auto actual = read_png("screen.png");
  ASSERT_TRUE(actual.read) << "the shot was not written";
  ASSERT_EQ(actual.width, 320u);
  ASSERT_EQ(actual.height, 200u);

  const char* update = std::getenv("DH_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    fs::copy_file("screen.png", golden, fs::copy_options::overwrite_existing);
    std::cout << "golden rewritten: " << golden << "\n";
    return;
  }
  const auto expected = read_png(golden);
  const std::string difference = expected.read ? first_difference(actual, expected) : "no golden";
  if (!difference.empty()) {
    fs::create_directories(actual_copy.parent_path());
    fs::copy_file("screen.png", actual_copy, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << screen.name << " differs from " << golden << " (first at " << difference
                  << "); the actual picture is " << actual_copy
                  << "; if the change is intended, rerun with DH_UPDATE_GOLDENS=1";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensGolden, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dh
