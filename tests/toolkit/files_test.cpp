#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

using test::read_file;
using test::write_file;

// The DataError message of f(), or "" when it does not throw.
template <typename F>
std::string error_of(F f) {
  // Only a DataError becomes text. An exception of another type leaves this function and fails the
  // test, so it cannot pass for the expected error.
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  test::TempWorkDir dir;
};

TEST_F(Files, NamesMatchWithoutRegardToCase) {
  write_file("dh3_3.map", "x");
  ASSERT_TRUE(find_file("DH3_3.MAP").has_value());
  EXPECT_EQ(find_file("DH3_3.MAP")->string(), "dh3_3.map");
  EXPECT_FALSE(find_file("DH4_4.MAP").has_value());
  EXPECT_EQ(path_for_writing("DH3_3.map").string(), "dh3_3.map");
  EXPECT_EQ(path_for_writing("new.txt").string(), "new.txt");
}

// Two spellings of one name: every spelling finds the same file, for reading and for writing,
// so a program never reads one while another writes the other.
TEST_F(Files, OfSeveralLetterCaseVariantsEverySpellingFindsTheSameFile) {
  for (const char* name : {"dh3_3.map", "Dh3_3.Map", "DH3_3.MAP"}) write_file(name, name);
  // Where the file system ignores letter case the three writes made one file, named as first
  // written: every spelling finds that one.
  const std::string file = test::file_system_ignores_case() ? "dh3_3.map" : "DH3_3.MAP";
  for (const char* asked : {"dh3_3.map", "DH3_3.MAP", "dH3_3.mAP", "Dh3_3.Map"}) {
    ASSERT_TRUE(find_file(asked).has_value()) << asked;
    EXPECT_EQ(find_file(asked)->string(), file) << asked;
    EXPECT_EQ(path_for_writing(asked).string(), file) << asked;
  }
}

TEST_F(Files, ReadsLinesNumbersAndTextsInTheRecordForm) {
  // The items cover a comma inside quotes, spaces around an item, a blank line, a space alone
  // between two numbers, both line endings and a last item with no line end.
  write_file("r.txt",
             "header, with, commas\r\n"
             "  12 ,-3,\"quoted, text\",  plain text  ,4.5\r\n"
             "\r\n"
             "7 8\n"
             "\"x\"");
  RecordReader reader("R.TXT");
  EXPECT_EQ(reader.read_line(), "header, with, commas");
  EXPECT_EQ(reader.read_number_item(), 12);
  EXPECT_EQ(reader.read_number_item(), -3);
  EXPECT_EQ(reader.read_text_item(), "quoted, text");
  EXPECT_EQ(reader.read_text_item(), "plain text");
  EXPECT_EQ(reader.read_number_item(), 4);  // 4.5 rounds to the even 4
  EXPECT_EQ(reader.read_number_item(), 7);  // blank lines are skipped
  EXPECT_EQ(reader.read_number_item(), 8);
  EXPECT_EQ(reader.read_text_item(), "x");
  EXPECT_TRUE(reader.at_end());
  EXPECT_NE(error_of([&] { reader.read_number_item(); }).find("end of file"), std::string::npos);
}

TEST_F(Files, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* content;
    const char* expected;
  };
  const Case cases[] = {
      {"h\r\n1\r\n2x\r\n", "r.txt, line 3: \"2x\" is not a number"},
      {"h\r\n40000\r\n", "r.txt, line 2: 40000 is out of range"},
      {"h\r\n-32769\r\n", "out of range"},
      {"h\r\n", "end of file"},
      {"h\r\n\"abc\r\n", "not closed"},
  };
  for (const auto& c : cases) {
    write_file("r.txt", c.content);
    const std::string message = error_of([] {
      RecordReader reader("r.txt");
      reader.read_line();
      reader.read_number_item();
      reader.read_number_item();
    });
    const std::string text_message = error_of([] {
      RecordReader reader("r.txt");
      reader.read_line();
      reader.read_text_item();
      reader.read_text_item();
    });
    EXPECT_TRUE(message.find(c.expected) != std::string::npos ||
                text_message.find(c.expected) != std::string::npos)
        << c.content << " gave " << message << " / " << text_message;
  }
  EXPECT_EQ(error_of([] { RecordReader reader("missing.txt"); }), "missing.txt: file not found");
}

TEST_F(Files, ExtremesOfSixteenBitsAreRead) {
  write_file("r.txt", "32767,-32768,+5");
  RecordReader reader("r.txt");
  EXPECT_EQ(reader.read_number_item(), 32767);
  EXPECT_EQ(reader.read_number_item(), -32768);
  EXPECT_EQ(reader.read_number_item(), 5);
}

TEST_F(Files, WriterProducesTheRecordAndPrintedForms) {
  {
    RecordWriter writer("out.txt");
    writer.number(250);
    writer.number(-7);
    writer.text("mining class");
    writer.end_record();
    // Unlike number(), which collects items for end_record(), this ends its own line. 4 gets a
    // space where -2 has its sign, and both get a space after them.
    writer.printed_number(4);
    writer.printed_number(-2);
    writer.printed_line("----");
    writer.commit();
  }
  EXPECT_EQ(read_file("out.txt"), "250,-7,\"mining class\"\r\n 4 \r\n-2 \r\n----\r\n");
}

TEST_F(Files, WriterReplacesAnExistingFileOfAnyCaseAndLeavesNoTemporary) {
  write_file("SaveGame.TXT", "old");
  RecordWriter writer("savegame.txt");
  writer.number(1);
  writer.end_record();
  writer.commit();
  EXPECT_EQ(read_file("SaveGame.TXT"), "1\r\n");
  // One entry means the write went into SaveGame.TXT; a second file savegame.txt or a leftover
  // temporary would make it two.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(Files, FailedWriteKeepsTheOldFile) {
  write_file("keep.txt", "old");
  // A directory in the way of the temporary file's rename target cannot be replaced by a file.
  std::filesystem::create_directory("blocked.txt");
  std::filesystem::create_directory("blocked.txt/inner");
  RecordWriter writer("blocked.txt");
  writer.number(1);
  EXPECT_NE(error_of([&] { writer.commit(); }).find("blocked.txt"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("blocked.txt"));
  // The constructor stands outside error_of(), so it must not throw on an unusable path; the error
  // has to come from commit().
  RecordWriter nowhere("no_such_dir/file.txt");
  EXPECT_NE(error_of([&] { nowhere.commit(); }).find("cannot be written"), std::string::npos);
  EXPECT_EQ(read_file("keep.txt"), "old");
}

// The browser's keeper: installed for one test, removed again however the test ends.
class KeeperGuard {
 public:
  explicit KeeperGuard(FileKeeper keeper) { install_file_keeper(std::move(keeper)); }
  // Takes the keeper out, so that a later write cannot call a lambda whose captured locals are
  // gone.
  ~KeeperGuard() { install_file_keeper(nullptr); }
};

TEST_F(Files, KeeperSeesTheCompleteFileAndItsRefusalFailsTheWrite) {
  std::vector<std::string> seen;
  std::string refusal;
  // The lambda holds references to seen and refusal, so both are declared before the guard and
  // outlive it. Changing refusal later changes the keeper's answer without a new installation.
  KeeperGuard guard([&](const std::vector<std::filesystem::path>& files) {
    // Reading the file here shows that the new content is already in place under its final name
    // when the keeper is called.
    for (const auto& file : files) seen.push_back(file.string() + "=" + read_file(file.string()));
    return refusal;
  });
  write_file("SaveGame.TXT", "old");
  RecordWriter writer("savegame.txt");
  writer.number(7);
  writer.end_record();
  writer.commit();
  EXPECT_EQ(seen, std::vector<std::string>{"SaveGame.TXT=7\r\n"});

  write_file_atomically("dh3_3.map", std::string("a\0b", 3));
  EXPECT_EQ(read_file("dh3_3.map"), std::string("a\0b", 3));
  EXPECT_EQ(seen.size(), 2u);

  refusal = "the browser storage is full";
  EXPECT_EQ(error_of([] { write_file_atomically("dh3_3.map", "c"); }),
            "dh3_3.map: cannot be kept (the browser storage is full)");
}

TEST_F(Files, FontShortFileLeavesTheRestZeroAndMissingFileIsAnError) {
  write_file("system1.fnt", std::string(40, '\x01'));
  // Filling with 9 first proves that the zeros come from load_font(): the 40 bytes in the file
  // reach only indexes 0 to 39.
  bitmap_font.glyphs.fill(9);
  load_font("SYSTEM1.FNT");
  EXPECT_EQ(bitmap_font.glyphs[39], 1);
  EXPECT_EQ(bitmap_font.glyphs[40], 0);
  EXPECT_EQ(bitmap_font.glyphs[kFontBytes - 1], 0);
  EXPECT_NE(error_of([] { load_font("nofont.fnt"); }).find("nofont.fnt"), std::string::npos);
}

// Builds an image file in memory. n counts what follows the first seven bytes, so 15 by 15 gives 4
// + 225 = 229 and a file of 236 bytes. extra adds bytes behind the pixels and counts them in n;
// n_delta alters only the stored count, so that it disagrees with the content.
std::string image_file(int width, int height, std::uint8_t colour, int extra = 0, int n_delta = 0) {
  const int n = 4 + width * height + extra;
  std::string file = {'\xFD',
                      0,
                      '\xA0',
                      0,
                      0,
                      static_cast<char>((n + n_delta) & 0xFF),
                      static_cast<char>(((n + n_delta) >> 8) & 0xFF)};
  file += static_cast<char>((width * 8) & 0xFF);
  file += static_cast<char>((width * 8) >> 8);
  file += static_cast<char>(height & 0xFF);
  file += static_cast<char>(height >> 8);
  file += std::string(width * height + extra, static_cast<char>(colour));
  return file;
}

TEST_F(Files, ImageFilesAreCheckedAgainstTheirUse) {
  write_file("ok.img", image_file(15, 15, 3, 10));
  EXPECT_EQ(load_image_file("ok.img", kTileUse).width(), 15);
  write_file("big.img", image_file(29, 29, 3));  // 845 bytes of data: over the 788 of a tile
  EXPECT_NE(error_of([] { load_image_file("big.img", kTileUse); }).find("exceed"),
            std::string::npos);
  write_file("short.img", image_file(15, 15, 3, 0, 5));  // n promises more than the file holds
  EXPECT_NE(error_of([] { load_image_file("short.img", kTileUse); }).find("incomplete"),
            std::string::npos);
  write_file("wide.img", image_file(236, 10, 3));  // a picture at (85, 30) may be 235 wide
  EXPECT_NE(error_of([] { load_image_file("wide.img", kPictureUse); }).find("does not fit"),
            std::string::npos);
  write_file("tiny.img", "\xFD\x00");
  EXPECT_NE(error_of([] { load_image_file("tiny.img", kTileUse); }).find("tiny.img"),
            std::string::npos);
  EXPECT_NE(error_of([] { load_image_file("none.img", kTileUse); }).find("none.img"),
            std::string::npos);
}

TEST_F(Files, TilesAreCutToFifteenSquareAndPaddedWithBlack) {
  fill_tile_file_names();
  // Needs the list filled by the call above. Each name gets a 15 by 15 file first; the next two
  // writes then put a smaller and a larger image in place.
  for (const auto& name : tile_file_names) write_file(name, image_file(15, 15, 7));
  write_file("ship_t.img", image_file(10, 10, 5));
  write_file("star_t.img", image_file(20, 20, 6));
  load_tiles();
  const ImageBuffer& ship = tile_image("ship_t.img");
  EXPECT_EQ(ship.width(), 15);
  EXPECT_EQ(ship.pixel(9, 9), 5);
  EXPECT_EQ(ship.pixel(10, 9), 0);
  EXPECT_EQ(ship.pixel(14, 14), 0);
  EXPECT_EQ(tile_image("star_t.img").width(), 15);
  EXPECT_EQ(tile_image("star_t.img").pixel(14, 14), 6);
  EXPECT_EQ(screen.pixels[0], 0);  // the screen is clear afterwards
  EXPECT_FALSE(error_of([] { tile_image("nope.img"); }).empty());
}

TEST(Platform, KeysWaitAndRandomness) {
  test::reset_globals();
  EXPECT_EQ(read_key(), "");
  key_queue().push(kKeyUp);
  const std::string key = read_key();
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(key[0], '\0');
  EXPECT_EQ(key[1], 72);
  const double first = random_unit();
  reset_random();
  EXPECT_EQ(random_unit(), first);
  reseed_random(100.25);
  const double a = random_unit();
  reseed_random(100.25);
  EXPECT_EQ(random_unit(), a);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double r = random_unit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  EXPECT_THROW(end_program(), ProgramEnd);
}

}  // namespace
}  // namespace dh
