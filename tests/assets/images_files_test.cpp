// The built image files against their uses: the tile set, the background band, the pictures of
// the screens and the title logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "tests/support/test_support.h"
#include "toolkit/palette.h"

namespace {

namespace fs = std::filesystem;

// An image file taken apart without the game's loader, so that the loader's result can be compared
// with it. n is the byte count stored in the file's header.
struct RawImage {
  std::vector<std::uint8_t> file;
  int width = 0, height = 0;
  std::size_t n = 0;
  std::vector<std::uint8_t> pixels;
};

RawImage read_image(const std::string& name) {
  std::ifstream in(dh::test::data_dir() / name, std::ios::binary);
  RawImage image;
  image.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A missing or short file comes back with zero sizes and no pixels, and the header reads below
  // stay within the data.
  if (image.file.size() < 11) return image;
  // Words are stored low byte first.
  auto word = [&](std::size_t at) { return image.file[at] | image.file[at + 1] << 8; };
  image.n = static_cast<std::size_t>(word(5));
  // The width is stored in bits at 8 per pixel, so a tile 15 wide holds 120 here.
  image.width = word(7) / 8;
  image.height = word(9);
  // Everything after the 11 header bytes counts as pixels, so surplus bytes at the end would show
  // up in comparisons.
  image.pixels.assign(image.file.begin() + 11, image.file.end());
  return image;
}

// Where each file is shown, and the room it has there: a picture at (85, 30) must stay within
// x 85 to 249 and end above the first row that its screen draws below it.
struct Use {
  std::string file;
  const dh::ImageUse* use;
  int max_w, max_h;
  bool exact;  // the image must be exactly max_w x max_h
};

// The table is built on the first call and shared by the tests after that. Its use pointers double
// as the kind of image, which later tests compare to pick out tiles or pictures.
const std::vector<Use>& uses() {
  static const std::vector<Use> table = [] {
    std::vector<Use> t;
    for (const char* tile : {"blank_t", "star_t", "rock_t", "moon_t", "plan_t", "stat_t", "ship_t",
                             "rock2_t", "heal_t", "enemy1_t", "shd_t", "arm_t", "cre_t", "pwr_t",
                             "fue_t", "foo_t", "amm_t", "expl_t"}) {
      t.push_back({std::string(tile) + ".img", &dh::kTileUse, 15, 15, true});
    }
    t.push_back({"back_t.img", &dh::kBackgroundUse, 179, 10, true});
    // Columns 85 to 249 are 165 pixels, and 60 rows from y 30 end at 89, just above the header.
    t.push_back({"station.img", &dh::kPictureUse, 165, 60, false});   // market header at y 90
    t.push_back({"moonbase.img", &dh::kPictureUse, 165, 60, false});  // market header at y 90
    t.push_back({"planet.img", &dh::kPictureUse, 165, 60, false});    // shop icons at y 103
    t.push_back({"shippic.img", &dh::kPictureUse, 165, 62, false});   // lab icons at y 93
    t.push_back({"gameover.img", &dh::kPictureUse, 165, 65, false});  // statistics at y 95
    t.push_back({"cargobay.img", &dh::kPictureUse, 165, 65, false});  // inventory at y 95
    t.push_back({"crew.img", &dh::kPictureUse, 165, 65, false});      // statistics at y 95
    // The title screen puts the logo at (72, 28), so 92 rows end at y 119.
    t.push_back({"driftlogo.img", &dh::kLogoUse, 179, 92, false});    // buttons at y 121
    return t;
  }();
  return table;
}

TEST(ImageFiles, EachFileHasTheMarkerAnExactSizeAndFitsItsBufferAndItsPlace) {
  for (const Use& u : uses()) {
    SCOPED_TRACE(u.file);
    const RawImage image = read_image(u.file);
    // This must stop the test for a short file, since the next line indexes into it.
    ASSERT_GE(image.file.size(), 11u) << "missing or truncated";
    EXPECT_EQ(image.file[0], 0xFD);
    // The count covers the two size words and the pixels: a 15 x 15 tile gives 4 + 225 = 229. With
    // the 7 bytes in front of them the file is 236 bytes long.
    EXPECT_EQ(image.n, 4u + static_cast<std::size_t>(image.width * image.height));
    EXPECT_EQ(image.file.size(), 7 + image.n);
    EXPECT_LE(image.n, u.use->buffer_bytes);
    EXPECT_GT(image.width, 0);
    EXPECT_GT(image.height, 0);
    if (u.exact) {
      EXPECT_EQ(image.width, u.max_w);
      EXPECT_EQ(image.height, u.max_h);
    } else {
      EXPECT_LE(image.width, u.max_w);
      EXPECT_LE(image.height, u.max_h);
    }
  }
}

TEST(ImageFiles, TheGamesLoaderAcceptsEachFileForItsUseWithTheSamePixels) {
  dh::test::TempWorkDir dir(true);
  for (const Use& u : uses()) {
    SCOPED_TRACE(u.file);
    const RawImage raw = read_image(u.file);
    const dh::ImageBuffer loaded = dh::load_image_file(u.file, *u.use);
    EXPECT_EQ(loaded.width(), raw.width);
    EXPECT_EQ(loaded.height(), raw.height);
    // The loaded buffer keeps the 4 bytes of size words in front of its pixels, so they are
    // skipped before comparing.
    EXPECT_EQ(std::vector<std::uint8_t>(loaded.bytes.begin() + 4, loaded.bytes.end()), raw.pixels);
  }
}

int non_black(const RawImage& image) {
  int count = 0;
  // Indices 0, 16 and 248 to 255 are black in the standard VGA palette; each other pixel adds one.
  for (std::uint8_t p : image.pixels) count += p != 0 && p != 16 && p < 248;
  return count;
}

TEST(TileImages, AreAllDifferentAndOnlyTheBlankTileIsNearlyEmpty) {
  std::set<std::vector<std::uint8_t>> seen;
  for (const Use& u : uses()) {
    if (u.use != &dh::kTileUse) continue;
    SCOPED_TRACE(u.file);
    const RawImage tile = read_image(u.file);
    EXPECT_TRUE(seen.insert(tile.pixels).second) << "the same picture as another tile";
    if (u.file == "blank_t.img") {
      EXPECT_LE(non_black(tile), 4) << "blank space should stay black";
    } else {
      EXPECT_GE(non_black(tile), 15) << "too little drawn to be recognised";
    }
  }
  // One entry for each tile name in the table, which also shows that the loop did not pass over
  // any.
  EXPECT_EQ(seen.size(), 18u);
}

// Relative luminance of a palette colour, for contrast ratios as readability guides use them.
double luminance(std::uint8_t index) {
  auto linear = [](std::uint8_t v) {
    const double c = v / 255.0;
    // Undoes the sRGB curve, which is a straight line near black and a power above it; 0 stays 0
    // and 255 becomes 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const dh::Rgb c = dh::vga_palette()[index];
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(std::uint8_t a, std::uint8_t b) {
  const double la = luminance(a), lb = luminance(b);
  // Taking the larger value first makes the order of the colours irrelevant. White on black gives
  // 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct MeanColour {
  double r = 0, g = 0, b = 0;
};

// The mean colour of a tile's drawn (not black) pixels: what the eye takes in at a glance.
MeanColour mean_colour(const RawImage& tile) {
  MeanColour mean;
  int n = 0;
  for (std::uint8_t p : tile.pixels) {
    if (p == 0) continue;
    const dh::Rgb c = dh::vga_palette()[p];
    mean.r += c.r;
    mean.g += c.g;
    mean.b += c.b;
    ++n;
  }
  if (n > 0) mean = {mean.r / n, mean.g / n, mean.b / n};
  return mean;
}

double distance(const MeanColour& a, const MeanColour& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// The scan's pickups (ore, fuel, repair, shield, armour, cash) and the falling rocks must be told
// apart at a glance: their mean colours lie far apart (0 to 441 from black to white).
TEST(TileImages, PickupsAndRocksDifferInTheirMeanColours) {
  const char* const tiles[] = {"rock_t", "pwr_t", "heal_t", "shd_t", "arm_t", "cre_t", "rock2_t"};
  double closest = 1e9;
  std::string pair;
  for (const char* a : tiles) {
    for (const char* b : tiles) {
      if (std::string(a) >= b) continue;
      const double d = distance(mean_colour(read_image(std::string(a) + ".img")),
                                mean_colour(read_image(std::string(b) + ".img")));
      if (d < closest) {
        closest = d;
        pair = std::string(a) + " and " + b;
      }
    }
  }
  RecordProperty("closest_pair", pair);
  RecordProperty("closest_distance", static_cast<int>(closest));
  EXPECT_GE(closest, 100.0) << pair << " are the closest, " << closest << " apart";
}

TEST(BackgroundBand, KeepsWhiteAndLightGreyTextReadableOverEveryPixel) {
  const RawImage band = read_image("back_t.img");
  // Without the size check an empty band would pass, as the loop would have nothing to test.
  ASSERT_EQ(band.pixels.size(), 179u * 10u);
  for (std::uint8_t p : band.pixels) {
    // Colour 15 is white and must reach the stricter ratio; light grey, 7, may come down to 4.5.
    ASSERT_GE(contrast(15, p), 7.0) << "colour " << int(p);
    ASSERT_GE(contrast(7, p), 4.5) << "colour " << int(p);
  }
}

TEST(Pictures, EachIsAPaintedSceneNotAFlatFill) {
  for (const Use& u : uses()) {
    if (u.use != &dh::kPictureUse && u.use != &dh::kLogoUse) continue;
    SCOPED_TRACE(u.file);
    const RawImage picture = read_image(u.file);
    // The set keeps one entry per palette index, so its size is the number of colours used.
    const std::set<std::uint8_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GE(colours.size(), 16u);
    // At least a fifth must not be black: 1980 pixels for a full 165 x 60 picture.
    EXPECT_GE(non_black(picture), static_cast<int>(picture.pixels.size() / 5));
  }
}

}  // namespace
