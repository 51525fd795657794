#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/map_file.h"
#include "core/sector.h"
#include "mapmaker/mapmaker.h"
#include "shell/command_screen.h"
#include "tests/support/headless_runs.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text_screen.h"

namespace dh {
namespace {

using test::read_file;

// The map file as the map maker writes it for the given cells.
std::string expected_map_file(const std::array<std::int16_t, 100>& cells) {
  std::string text = std::string(19, '-') +
                     "drifthaul version 1 map maker : " + "sector charts by the drifthaul crew\r\n";
  for (const std::int16_t v : cells) text += (v < 0 ? "" : " ") + std::to_string(v) + " \r\n";
  return text;
}

// Pixels of the given colour inside a text cell (row, column from 1).
int pixels_in_cell(int row, int column, int colour) {
  int count = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      count += get_pixel((column - 1) * 8 + x, (row - 1) * 8 + y) == colour;
  }
  return count;
}

class MapMaker : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    // Only the font: the shipped maps would stand in the way of the names the tests save.
    std::filesystem::copy_file(test::data_dir() / kTextFontFile, kTextFontFile);
  }

  // Runs the map maker on the keys of a script; it must end through "e".
  void run(const std::string& script) {
    EXPECT_EQ(test::run_with_script(script + "\nkey e\n", [] { run_mapmaker(); }),
              test::RunEnd::program_ended);
  }
  test::TempWorkDir dir;
};

TEST_F(MapMaker, DigitsGoIntoTheCellAndNameAndSaveWriteTheGrid) {
  run(R"(key 8
         key right
         key 4
         key down
         key 7
         key n
         type "2"
         key enter
         type "3"
         key enter
         key s)");
  std::array<std::int16_t, 100> cells{};
  cells[0] = 8;
  cells[1] = 4;
  cells[11] = 7;
  EXPECT_EQ(read_file("dh2_3.map"), expected_map_file(cells));
  // The game opens the same file under its own name.
  EXPECT_EQ(read_sector_map(Sector{2, 3}.file_name()).cells, cells);
}

TEST_F(MapMaker, TheGameDrawsTheMapItSaves) {
  run("key 4\nkey right\nkey 5\nkey n\ntype \"2\"\nkey enter\ntype \"3\"\nkey enter\nkey s");
  for (const auto& entry : std::filesystem::directory_iterator(test::data_dir())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".img" || name == "system1.fnt") {
      std::filesystem::copy_file(entry.path(), name);
    }
  }
  fill_tile_file_names();
  load_tiles();
  set_new_game_values(game);
  game.map_file = Sector{2, 3}.file_name();
  game.xcor = 10;
  game.ycor = 10;
  EXPECT_EQ(test::run_with_script("idle 2", [] { command_screen(); }),
            test::RunEnd::script_finished);
  // The planet at (1, 1) and the station at (2, 1), each at its cell's top-left pixel.
  const ImageBuffer& planet = tile_image("plan_t.img");
  const ImageBuffer& station = tile_image("stat_t.img");
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      ASSERT_EQ(get_pixel(90 + x, 25 + y), planet.pixel(x, y));
      ASSERT_EQ(get_pixel(105 + x, 25 + y), station.pixel(x, y));
    }
  }
}

TEST_F(MapMaker, CellsShowInTheirColourAndTheCursorAsX) {
  run("key 8\nkey right\nkey x");
  EXPECT_GT(pixels_in_cell(7, 7, 8), 0);   // the 8 of cell (1, 1) in dark grey
  EXPECT_GT(pixels_in_cell(7, 8, 14), 0);  // the yellow X on cell (2, 1)
  EXPECT_EQ(pixels_in_cell(7, 8, 8), 0);
}

TEST_F(MapMaker, UpperCaseLettersAndArrowsAtAnEdgeSetTheCellToZero) {
  // Right nine times reaches column 10; a tenth right is "any other key".
  std::string script = "key 5\nkey N\n";
  for (int i = 0; i < 9; ++i) script += "key right\n";
  script +=
      "key 6\nkey right\nkey up\nkey 3\nkey n\ntype \"1\"\nkey enter\ntype \"1\"\nkey enter\nkey s";
  run(script);
  std::array<std::int16_t, 100> cells{};
  cells[9] = 3;  // the cursor stayed at column 10; "up" at row 1 set 0 before the 3
  EXPECT_EQ(read_file("dh1_1.map"), expected_map_file(cells));
}

TEST_F(MapMaker, LoadReadsTenValuesALineLikeOneALine) {
  std::string ten_a_line = "header, with commas\r\n";
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      ten_a_line += std::to_string((row + column) % 8) + (column < 9 ? "," : "\r\n");
    }
  }
  test::write_file("DH4_5.MAP", ten_a_line);
  run(R"(key l
         type "4"
         key enter
         type "5"
         key enter
         key n
         type "9"
         key enter
         type "9"
         key enter
         key s)");
  std::array<std::int16_t, 100> cells{};
  for (int i = 0; i < 100; ++i) cells[i] = static_cast<std::int16_t>((i / 10 + i % 10) % 8);
  EXPECT_EQ(read_file("dh9_9.map"), expected_map_file(cells));
}

TEST_F(MapMaker, SavingOverAFileInAnotherCaseWritesThatFile) {
  test::write_file("DH1_2.MAP", "old");
  run("key 1\nkey n\ntype \"1\"\nkey enter\ntype \"2\"\nkey enter\nkey s");
  std::array<std::int16_t, 100> cells{};
  cells[0] = 1;
  EXPECT_EQ(read_file("DH1_2.MAP"), expected_map_file(cells));
  EXPECT_FALSE(std::filesystem::exists("dh1_2.map") &&
               !std::filesystem::equivalent("dh1_2.map", "DH1_2.MAP"));
}

TEST_F(MapMaker, RefusedNamesAndFailedLoadsWriteAndChangeNothing) {
  test::write_file("DH2_2.MAP", "header\r\n1,2,3\r\n");  // ends after three values
  run(R"(key s
         key 5
         key n
         type "../x"
         key enter
         type "1"
         key enter
         key s
         key n
         type "1"
         key enter
         type "a/b"
         key enter
         key n
         key enter
         type "3"
         key enter
         key l
         type "2"
         key enter
         type "2"
         key enter
         key l
         type "7"
         key enter
         type "7"
         key enter
         key n
         type "6"
         key enter
         type "6"
         key enter
         key s)");
  std::array<std::int16_t, 100> cells{};
  cells[0] = 5;  // neither the short map nor the missing one replaced the grid
  EXPECT_EQ(read_file("dh6_6.map"), expected_map_file(cells));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    files += entry.path().extension() == ".map" || entry.path().extension() == ".MAP";
  }
  EXPECT_EQ(files, 2);  // dh6_6.map and the short DH2_2.MAP: nothing else was written
  EXPECT_FALSE(std::filesystem::exists("../x_1.map"));
}

// Like the game's font, the map maker's must be whole: a missing, empty or short one ends the
// program in order, naming the file, before anything is drawn.
TEST_F(MapMaker, AMissingEmptyOrShortFontEndsTheProgramNamingIt) {
  const struct {
    std::optional<std::size_t> bytes;  // none: no font file
    const char* says;
  } cases[] = {{std::nullopt, "font8x8.bin: file not found"},
               {0, "font8x8.bin: file is short (0 of 2048 bytes)"},
               {1, "font8x8.bin: file is short (1 of 2048 bytes)"},
               {kTextFontBytes - 1, "font8x8.bin: file is short (2047 of 2048 bytes)"}};
  for (const auto& c : cases) {
    std::filesystem::remove(kTextFontFile);
    if (c.bytes) test::write_file(kTextFontFile, std::string(*c.bytes, '\x7e'));
    const test::RunnerRun ran = test::run_headless_script("key e\n", [] { run_mapmaker(); }, {});
    EXPECT_EQ(ran.status, 1) << c.says;
    EXPECT_EQ(ran.last_line, std::string("headless: program failed: ") + c.says);
  }
}

TEST(MapFileName, BuildsPlainNamesOnly) {
  struct Case {
    const char* x;
    const char* y;
    const char* name;
  };
  const Case cases[] = {{"2", "3", "dh2_3.map"}, {" 4", "5", "dh4_5.map"}, {"", "3", ""},
                        {"1", "", ""},           {"../a", "1", ""},        {"a/b", "1", ""},
                        {"1", "..", ""},         {"1\x01", "2", ""},       {"a\\b", "1", ""}};
  for (const auto& c : cases) EXPECT_EQ(map_file_name(c.x, c.y), c.name) << c.x << "|" << c.y;
}

}  // namespace
}  // namespace dh
