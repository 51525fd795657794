#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "shell/title.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "trade/item_table.h"

namespace dh {
namespace {

using test::write_file;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    shell_test::write_start_up_files();
  }
  // As a member it exists before SetUp() writes the files and lasts until the test body is over.
  test::TempWorkDir dir_;
};

TEST_F(StartUpTest, LoadsTilesFontAndItemsAndSetsTheStartingSector) {
  // Colours the whole screen first, so the zeros checked at the end can come only from start_up()
  // clearing it.
  screen.pixels.fill(3);
  start_up();
  EXPECT_EQ(game.map_file, "DH3_3.MAP");
  for (int i = 0; i < kTileCount; ++i) {
    const ImageBuffer& tile = tiles.images[i];
    // ASSERT stops the test on a wrong size, before pixel (14, 14), the last of a 15 x 15 tile, is
    // read.
    ASSERT_EQ(tile.width(), 15) << i;
    ASSERT_EQ(tile.height(), 15) << i;
    // Tile i's file has colour i + 1; a name used twice holds the later tile's colour.
    int colour = 0;
    for (int j = 0; j < kTileCount; ++j) {
      if (tile_file_names[j] == tile_file_names[i]) colour = j + 1;
    }
    EXPECT_EQ(tile.pixel(14, 14), colour) << tile_file_names[i];
  }
  EXPECT_EQ(bitmap_font.glyphs[255 * kGlyphBytes + 34], 1);  // the last byte of the font
  EXPECT_EQ(item_table.item_name[24], "item 24");
  for (const auto pixel : screen.pixels) ASSERT_EQ(pixel, 0);
}

TEST_F(StartUpTest, MissingOrShortDataFileIsAnErrorNamingIt) {
  // Each file comes twice, missing and then too short: a font one byte under its size, 23 items
  // where item 24 is needed, and a tile cut to 100 bytes.
  const struct {
    const char* file;
    std::string content;  // empty: the file is removed
  } cases[] = {
      {"system1.fnt", ""}, {"system1.fnt", std::string(kFontBytes - 1, '\1')},
      {"dhdata.txt", ""},  {"dhdata.txt", shell_test::item_file(23)},
      {"rock2_t.img", ""}, {"rock2_t.img", test::image_file(15, 15, 1).substr(0, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.content.size()) + " bytes");
    // Restores what the case before spoiled, so a single file is at fault when start_up() runs.
    shell_test::write_start_up_files();
    std::filesystem::remove(c.file);
    if (!c.content.empty()) write_file(c.file, c.content);
    try {
      start_up();
      ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace dh
