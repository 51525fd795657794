#include "sector/sector_map.h"
#include "core/sector.h"

#include <gtest/gtest.h>
#include <optional>

#include <string>

#include "tests/sector/sector_fixture.h"
#include "tests/support/test_files.h"
#include "toolkit/platform.h"

namespace dh::test {
namespace {

// load_sector_map leaves its result in a global, hence the reset on both sides of a test. As a
// member, dir_ exists before SetUp runs and outlives TearDown.
class SectorMapTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
  void TearDown() override { reset_globals(); }
  TempWorkDir dir_;
};

TEST_F(SectorMapTest, ASectorIsNamedByColumnAndRowAndReadBackFromItsName) {
  EXPECT_EQ(Sector::home().file_name(), "DH3_3.MAP");
  EXPECT_EQ((Sector{2, 5}.file_name()), "DH2_5.MAP");
  EXPECT_EQ((Sector{2, 5}.name()), "DH2_5");
  const struct {
    const char* file;
    std::optional<Sector> sector;
  } cases[] = {
      {"DH2_5.MAP", Sector{2, 5}},
      {"dh1_1.map", Sector{1, 1}},
      {"Dh5_4.mAp", Sector{5, 4}},
      {"DH6_1.MAP", {}},
      {"DH1_0.MAP", {}},
      {"DH12_1.MAP", {}},
      {"DH1_1.MAPS", {}},
      {"DH1-1.MAP", {}},
      {"XH1_1.MAP", {}},
      {"DH1_1_MAP", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sector::from_file_name(c.file), c.sector) << c.file;
}

TEST_F(SectorMapTest, ReadsRowByRowFromThePrintedForm) {
  Cells cells = filled_cells(kBlank);
  set_cell(cells, 4, 2, kPlanet);  // column 4, row 2
  set_cell(cells, 10, 1, kBoss);
  set_cell(cells, 1, 10, kMoonbase);
  set_cell(cells, 7, 9, -1);  // any 16-bit value loads
  write_map("DH1_1.MAP", cells);
  const SectorMap map = read_sector_map("DH1_1.MAP");
  EXPECT_EQ(map.at(4, 2), kPlanet);
  // (4, 2) is index 13 in file order and (2, 4) is index 31; a reader that swapped column and row
  // would find the planet here.
  EXPECT_EQ(map.at(2, 4), kBlank);
  EXPECT_EQ(map.at(10, 1), kBoss);
  EXPECT_EQ(map.at(1, 10), kMoonbase);
  EXPECT_EQ(map.at(7, 9), -1);
}

TEST_F(SectorMapTest, CommaSeparatedRowsAndACommaHeaderLoadLikeOneValueALine) {
  Cells cells;
  // Each value is its column less one, so a value lost or added at a separator shifts the rest
  // visibly.
  for (int i = 0; i < 100; ++i) cells[i] = static_cast<std::int16_t>(i % 10);
  write_map("DH1_1.MAP", cells);
  std::string text = "header, with, commas, 1, 2, 3\r\n";
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      text += std::to_string(cells[row * 10 + column]) + (column < 9 ? "," : "\r\n");
    }
  }
  text += "77,88 trailing values are not read\r\n";
  write_text("DH2_1.MAP", text);
  EXPECT_EQ(read_sector_map("DH2_1.MAP").cells, read_sector_map("DH1_1.MAP").cells);
  EXPECT_EQ(read_sector_map("DH2_1.MAP").at(10, 10), 9);
}

// Nothing after the 100th value is read, so a tail of any length (here 2 MB, twice what the
// reader takes in) never matters.
TEST_F(SectorMapTest, ALongTailAfterTheHundredthValueIsNeverRead) {
  write_map("DH1_1.MAP", filled_cells(kPlanet));
  write_text("DH1_2.MAP", test::read_file("DH1_1.MAP") + std::string(2 << 20, 'x'));
  EXPECT_EQ(read_sector_map("DH1_2.MAP").cells, filled_cells(kPlanet));
}

TEST_F(SectorMapTest, NamesAreMatchedWithoutRegardToCase) {
  write_map("dh2_3.map", filled_cells(kSpaceStation));
  load_sector_map("DH2_3.MAP");
  EXPECT_EQ(sector_map.at(6, 6), kSpaceStation);
}

TEST_F(SectorMapTest, BadFilesAreDataErrorsNamingTheFileAndLeaveTheMapAlone) {
  std::string ninety_nine = "header\r\n";
  for (int i = 0; i < 99; ++i) ninety_nine += " 1 \r\n";
  // The 100 good values after it leave the 4097-character header as the only reason for this load
  // to fail.
  std::string runaway_header = std::string(4097, 'h') + "\r\n";
  for (int i = 0; i < 100; ++i) runaway_header += " 1 \r\n";
  const struct {
    const char* what;
    const char* content;  // nullptr: no file at all
  } cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"header only", "header\r\n"},
      {"99 values", ninety_nine.c_str()},
      {"too large", "header\r\n32768\r\n"},
      {"too small", "header\r\n-32769\r\n"},
      {"not a number", "header\r\n1,x,3\r\n"},
      {"header runs on", runaway_header.c_str()},
  };
  // Loaded again before each case, so a grid still full of kBoss shows that the failed load kept
  // nothing, not even the 1 ahead of the bad value in "1,x,3".
  write_map("DH5_5.MAP", filled_cells(kBoss));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.content != nullptr) write_text("DH4_4.MAP", c.content);
    load_sector_map("DH5_5.MAP");
    try {
      load_sector_map("DH4_4.MAP");
      ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find("DH4_4.MAP"), std::string::npos) << error.what();
    }
    EXPECT_EQ(sector_map.cells, filled_cells(kBoss));
    // Keeps one case's file from reaching the next; remove just returns false when there is no
    // file, as in the first case.
    std::filesystem::remove("DH4_4.MAP");
  }
}

}  // namespace
}  // namespace dh::test
