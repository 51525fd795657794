// The map maker's row-4 texts: their colour, and that the next drawing erases them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/map_file.h"
#include "mapmaker/mapmaker.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text_screen.h"

namespace dh {
namespace {

using test::read_file;

// Keeps the screen as it is at every pause, then pauses as the headless backend does.
class PauseShots : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void wait_seconds(int n) override {
    shots.push_back(screen);
    HeadlessBackend::wait_seconds(n);
  }
  std::vector<Framebuffer> shots;
};

int pixels_in_cell(const Framebuffer& shot, int row, int column, int colour) {
  int count = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) count += shot.at((column - 1) * 8 + x, (row - 1) * 8 + y) == colour;
  }
  return count;
}

// Lit pixels (any colour but 0) in row 4 from column to column 40.
int lit_pixels_from(int column) {
  int count = 0;
  for (int c = column; c <= kTextColumns; ++c) {
    for (int colour = 1; colour < 256; ++colour) count += pixels_in_cell(screen, 4, c, colour);
  }
  return count;
}

class MapMakerMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    std::filesystem::copy_file(test::data_dir() / kTextFontFile, kTextFontFile);
  }

  // Runs the map maker on the script; it ends through "e". The screen is kept at each pause.
  std::vector<Framebuffer> run(const std::string& script) {
    PauseShots backend(parse_script(script + "\nkey e\n"), [] { return std::string(); });
    install_backend(&backend);
    EXPECT_THROW(run_mapmaker(), ProgramEnd);
    install_backend(nullptr);
    return backend.shots;
  }
  test::TempWorkDir dir;
};

TEST_F(MapMakerMessages, TheSaveMessageIsInTheColourTheDrawingLeft) {
  const auto shots = run("key n\ntype \"2\"\nkey enter\ntype \"3\"\nkey enter\nkey s");
  ASSERT_EQ(shots.size(), 1u) << "one pause: the save message";
  // "Map Saved dh2_3.map" from row 4, column 5: the drawing ends in colour 15 and nothing sets
  // another colour before the message.
  EXPECT_GT(pixels_in_cell(shots[0], 4, 5, 15), 0);
  EXPECT_EQ(pixels_in_cell(shots[0], 4, 5, 14), 0);
  EXPECT_GT(pixels_in_cell(shots[0], 4, 23, 15), 0) << "the last letter of the name";
}

// With "DH1_2.MAP" and "dh1_2.map" both there, the map maker saves into the one the game
// reads, and says which file it wrote.
TEST_F(MapMakerMessages, OfTwoLetterCaseVariantsTheSaveGoesToTheOneTheGameReads) {
  test::write_file("dh1_2.map", "lower");
  test::write_file("DH1_2.MAP", "upper");
  const auto shots = run("key 7\nkey n\ntype \"1\"\nkey enter\ntype \"2\"\nkey enter\nkey s");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(read_sector_map("DH1_2.MAP").at(1, 1), 7);
  EXPECT_EQ(read_sector_map("dh1_2.map").at(1, 1), 7);
  EXPECT_EQ(read_file(find_file("dh1_2.map")->string()), read_file("DH1_2.MAP"));
  // The message names the file written: compared with the text drawn on a blank screen. Where
  // the file system ignores letter case the two writes made one file, named as first written.
  const std::string written = test::file_system_ignores_case() ? "dh1_2.map" : "DH1_2.MAP";
  screen = Framebuffer{};
  text_colour(15);
  text_locate(4, 5);
  text_print("Map Saved " + written);
  for (int column = 5; column < 5 + 19; ++column) {
    for (const int colour : {0, 15}) {
      EXPECT_EQ(pixels_in_cell(shots[0], 4, column, colour),
                pixels_in_cell(screen, 4, column, colour))
          << "column " << column;
    }
  }
}

// Each of our own row-4 messages, shown with an empty or a short name, is gone after the next
// drawing: "Map:" + name + 20 blanks covers it.
TEST_F(MapMakerMessages, MessagesAreErasedByTheNextDrawing) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"save before naming", "key s"},
      {"a refused name", "key n\ntype \"a/b\"\nkey enter\ntype \"1\"\nkey enter"},
      {"a missing map", "key l\ntype \"7\"\nkey enter\ntype \"7\"\nkey enter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::reset_globals();
    const auto shots = run(c.script);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(pixels_in_cell(shots[0], 4, 5, 12), 0) << "the message was shown";
    EXPECT_EQ(lit_pixels_from(9), 0) << "only \"Map:\" stays on row 4";
  }
}

// A name the game never opens is kept, with a note on row 4; the 25 sector names get none.
TEST_F(MapMakerMessages, NamesOutsideTheSectorsAreKeptWithANote) {
  const struct {
    const char* column;
    const char* row;
    const char* file;
    bool noted;
  } cases[] = {
      {"9", "9", "dh9_9.map", true},  {"0", "3", "dh0_3.map", true},
      {"3", "6", "dh3_6.map", true},  {"03", "3", "dh03_3.map", true},
      {"1", "1", "dh1_1.map", false}, {"5", "5", "dh5_5.map", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::reset_globals();
    const auto shots = run(std::string("key n\ntype \"") + c.column + "\"\nkey enter\ntype \"" +
                           c.row + "\"\nkey enter\nkey s");
    ASSERT_EQ(shots.size(), c.noted ? 2u : 1u) << "the note, then the save message";
    EXPECT_TRUE(std::filesystem::exists(c.file)) << "saved all the same";
    if (!c.noted) continue;
    // The note as row 4 shows it, drawn again on a blank screen.
    screen = Framebuffer{};
    text_colour(12);
    text_locate(4, 5);
    text_print("note: the game plays only 1 to 5");
    for (int column = 5; column <= kTextColumns; ++column) {
      EXPECT_EQ(pixels_in_cell(shots[0], 4, column, 12), pixels_in_cell(screen, 4, column, 12))
          << "column " << column;
    }
  }
}

}  // namespace
}  // namespace dh
