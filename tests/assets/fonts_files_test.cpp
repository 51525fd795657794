// The built fonts: the game's 5x7 "system1.fnt" and the map maker's 8x8 "font8x8.bin".
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty vector, not an error; the size tests and the checked at() calls
// are what report it.
std::vector<std::uint8_t> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A glyph as rows of '#' and '.', so a failure shows its shape.
using Glyph = std::vector<std::string>;

// Reads the font as one byte per pixel, glyph after glyph and row by row. The test framework
// builds a new fixture for each test, so each one starts from the file's own bytes.
class SystemFont : public testing::Test {
 protected:
  static constexpr int kWidth = 5;
  static constexpr int kHeight = 7;
  std::vector<std::uint8_t> bytes = read_bytes(dh::test::data_dir() / "system1.fnt");

  bool set(int code, int row, int column) const {
    // A glyph takes 5 x 7 = 35 bytes. Row 2, column 3 of 'A' (65) is byte 2275 + 10 + 3 = 2288.
    // at() throws if the file is too short for the code asked for.
    return bytes.at(35 * code + 5 * row + column) != 0;
  }
  Glyph glyph(int code) const {
    Glyph rows(kHeight, std::string(kWidth, '.'));
    for (int r = 0; r < kHeight; ++r) {
      for (int k = 0; k < kWidth; ++k) rows[r][k] = set(code, r, k) ? '#' : '.';
    }
    return rows;
  }
  bool row_has_pixels(int code, int row) const {
    return glyph(code)[row].find('#') != std::string::npos;
  }
};

TEST_F(SystemFont, HoldsExactly256GlyphsOf35BytesWrittenAsZeroOrOne) {
  // 256 glyphs of 35 bytes make 8960.
  ASSERT_EQ(bytes.size(), 8960u);
  for (std::uint8_t byte : bytes) ASSERT_TRUE(byte == 0 || byte == 1) << int(byte);
}

TEST_F(SystemFont, SpaceIsBlankAndEveryOtherPrintableCharacterHasItsOwnShape) {
  EXPECT_EQ(glyph(' '), Glyph(kHeight, "....."));
  std::set<Glyph> seen;
  for (int code = 33; code <= 126; ++code) {
    // Whole glyphs go into the set, so insert reports false when an earlier character has exactly
    // the same pixels.
    const Glyph g = glyph(code);
    EXPECT_NE(g, Glyph(kHeight, ".....")) << "blank glyph for '" << char(code) << "'";
    EXPECT_TRUE(seen.insert(g).second) << "'" << char(code) << "' looks like another character";
  }
}

TEST_F(SystemFont, PrintableCharactersKeepTheFifthColumnClearAsTheGap) {
  // Only 32 to 126 must leave column 4 clear; the line pieces among the higher codes have to fill
  // it to join up.
  for (int code = 32; code <= 126; ++code) {
    for (int row = 0; row < kHeight; ++row) {
      EXPECT_FALSE(set(code, row, 4)) << "'" << char(code) << "' row " << row;
    }
  }
}

TEST_F(SystemFont, LettersShareOneBaselineAndOnlyDescendersReachTheLastRow) {
  const std::string descenders = "gjpqy";
  for (int code = 'A'; code <= 'z'; ++code) {
    // The range from 'A' to 'z' also holds the six signs between 'Z' and 'a', which are skipped
    // here.
    if (!std::isalpha(code)) continue;
    const bool descends = descenders.find(char(code)) != std::string::npos;
    // The comparison works both ways: g, j, p, q and y must reach row 6, and every other letter,
    // capital Q included, must stay off it. Row 5 is the baseline.
    EXPECT_EQ(row_has_pixels(code, 6), descends) << "'" << char(code) << "'";
    EXPECT_TRUE(row_has_pixels(code, 5)) << "'" << char(code) << "' misses the baseline";
  }
  // Small letters without ascenders start at the x-height, row 2.
  for (char c : std::string("acemnorsuvwxz")) {
    EXPECT_FALSE(row_has_pixels(c, 0) || row_has_pixels(c, 1)) << "'" << c << "'";
    EXPECT_TRUE(row_has_pixels(c, 2)) << "'" << c << "'";
  }
  // Tall small letters, capitals and digits are sampled here; they must start at the very top row.
  for (char c : std::string("bdfhklABHZ019")) EXPECT_TRUE(row_has_pixels(c, 0)) << "'" << c << "'";
}

TEST_F(SystemFont, VerticalBarAndSmallLHaveAnUnbrokenStroke) {
  for (int code : {int('|'), int('l')}) {
    bool stroke = false;
    for (int k = 0; k < kWidth; ++k) {
      bool column_full = true;
      // One single column must be set in all of rows 0 to 5, so a stroke that shifts sideways
      // halfway does not count. Row 6 is left out because 'l' may not reach below the baseline.
      for (int r = 0; r < 6; ++r) column_full = column_full && set(code, r, k);
      stroke = stroke || column_full;
    }
    EXPECT_TRUE(stroke) << "'" << char(code) << "'";
  }
}

// Which cell edges a single-line box piece reaches: up, down, left, right.
struct BoxPiece {
  int code;
  bool up, down, left, right;
};
// The codes are the single-line box characters of code page 437, shared by the tests of both
// fonts. For example 0xDA, the top left corner, reaches down and right only.
const BoxPiece kSinglePieces[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1},
    {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1},
    {0xC5, 1, 1, 1, 1}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

TEST_F(SystemFont, BoxPiecesMeetTheCellEdgesTheyPointTo) {
  for (const BoxPiece& p : kSinglePieces) {
    // Each edge is probed where the middle column 2 or the middle row 3 meets it. Equality also
    // demands that the other edges stay clear: for 0xDA, (6,2) and (3,4) are set while (0,2) and
    // (3,0) are not.
    EXPECT_EQ(set(p.code, 0, 2), p.up) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 6, 2), p.down) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 3, 0), p.left) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 3, 4), p.right) << std::hex << p.code;
  }
  // The line fills the fifth column too; with the gap that letters keep, a row of these would show
  // as dashes.
  EXPECT_EQ(glyph(0xC4), (Glyph{".....", ".....", ".....", "#####", ".....", ".....", "....."}));
  EXPECT_EQ(glyph(0xDB), Glyph(kHeight, "#####"));
}

TEST_F(SystemFont, DotArrowsAndBlocksAreDrawn) {
  // These codes are only checked for not being blank; their shapes are free, apart from the dot
  // 0xF9 below.
  for (int code : {0xF9, 0xFA, 0x18, 0x19, 0x1A, 0x1B, 0x10, 0x11, 0xB0, 0xB1, 0xB2, 0xDC, 0xDF}) {
    EXPECT_NE(glyph(code), Glyph(kHeight, ".....")) << std::hex << code;
  }
  // The dot sits in the middle, clear of the cell's edges.
  for (int r = 0; r < kHeight; ++r) {
    for (int k = 0; k < kWidth; ++k) {
      // What remains allowed is the 3 x 3 block of rows 2 to 4 and columns 1 to 3.
      if (r < 2 || r > 4 || k < 1 || k > 3) {
        EXPECT_FALSE(set(0xF9, r, k)) << r << "," << k;
      }
    }
  }
}

// This font packs a row into one byte, so a glyph is 8 bytes, and the highest bit is the leftmost
// pixel. Column 3, for instance, is tested with 0x80 >> 3 = 0x10.
class TextFont : public testing::Test {
 protected:
  std::vector<std::uint8_t> bytes = read_bytes(dh::test::data_dir() / "font8x8.bin");
  std::uint8_t row(int code, int r) const { return bytes.at(8 * code + r); }
  bool set(int code, int r, int column) const { return (row(code, r) & (0x80 >> column)) != 0; }
};

TEST_F(TextFont, Holds256GlyphsOfEightRowBytes) {
  EXPECT_EQ(bytes.size(), 2048u);
}

TEST_F(TextFont, HorizontalLineFillsOneRowEdgeToEdgeSoARowOfThemJoins) {
  int full_rows = 0;
  for (int r = 0; r < 8; ++r) {
    // Each row must be either completely full or completely empty, and the count after the loop
    // allows just one full row.
    if (row(0xC4, r) == 0xFF) {
      ++full_rows;
      EXPECT_TRUE(r >= 2 && r <= 5) << "the line should run through the middle, row " << r;
    } else {
      EXPECT_EQ(row(0xC4, r), 0) << "row " << r;
    }
  }
  EXPECT_EQ(full_rows, 1);
}

TEST_F(TextFont, CentredDotIsSmallAndInTheMiddle) {
  int pixels = 0;
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 8; ++k) {
      // Clear pixels are skipped, so the position rule binds only the set ones; the limits after
      // the loop then keep the dot between one and five pixels.
      if (!set(0xF9, r, k)) continue;
      ++pixels;
      EXPECT_TRUE(r >= 2 && r <= 5 && k >= 2 && k <= 5) << r << "," << k;
    }
  }
  EXPECT_GE(pixels, 1);
  EXPECT_LE(pixels, 5);
}

TEST_F(TextFont, PrintableCharactersAreDistinctWithBlankSideColumns) {
  for (int r = 0; r < 8; ++r) EXPECT_EQ(row(' ', r), 0);
  std::set<std::vector<std::uint8_t>> seen;
  for (int code = 33; code <= 126; ++code) {
    std::vector<std::uint8_t> g(bytes.begin() + 8 * code, bytes.begin() + 8 * code + 8);
    EXPECT_NE(g, std::vector<std::uint8_t>(8, 0)) << "'" << char(code) << "'";
    EXPECT_TRUE(seen.insert(g).second) << "'" << char(code) << "' looks like another character";
    for (int r = 0; r < 8; ++r) {
      // 0x81 masks columns 0 and 7, the two outer ones, so neighbouring letters are at least two
      // pixels apart.
      EXPECT_EQ(row(code, r) & 0x81, 0) << "'" << char(code) << "' touches its neighbour";
    }
  }
}

TEST_F(TextFont, BoxPiecesMeetTheCellEdgesTheyPointTo) {
  for (const BoxPiece& p : kSinglePieces) {
    // Eight rows and columns have no exact middle, so the lines must run through row 3 and column
    // 3. For 0xC4 this narrows the rows 2 to 5 allowed above to row 3.
    EXPECT_EQ(set(p.code, 0, 3), p.up) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 7, 3), p.down) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 3, 0), p.left) << std::hex << p.code;
    EXPECT_EQ(set(p.code, 3, 7), p.right) << std::hex << p.code;
  }
}

// A faulty glyph source must stop the build rather than ship a damaged font.
TEST(FontBuilder, RejectsMalformedSourcesNamingTheLine) {
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"glyph 0x41\n#####\n", "system1.txt:2: glyph ends after 1 rows"},
      {"glyph 0x41\n####x\n", "system1.txt:2: cells are '#' or '.'"},
      {"glyph 0x141\n", "system1.txt:1: code above 0xFF"},
      {"; only notes\n", "no glyph for 0x20"},
  };
  const fs::path builder = fs::path(DH_BINARY_DIR) / "tools" / "asset_builder" /
                           ("font_builder" + dh::test::kProgramSuffix);
  for (const Case& c : cases) {
    dh::test::TempWorkDir dir;
    fs::create_directories("assets/font");
    fs::create_directories("assets/font8x8");
    fs::create_directories("out");
    dh::test::write_file("assets/font/system1.txt", c.source);
    fs::copy_file(dh::test::source_dir() / "assets/font8x8/cp437_8x8.txt",
                  "assets/font8x8/cp437_8x8.txt");
    EXPECT_NE(
        dh::test::run_program(builder, {"assets", "out"}, "errors.txt", dh::test::Captured::errors),
        0)
        << c.source;
    const std::string text = dh::test::read_file("errors.txt");
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_FALSE(fs::exists("out/system1.fnt"));
  }
}

}  // namespace
