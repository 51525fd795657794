// The title screen as the headless program shows it, against a golden picture.
//
// The golden depends on the logo, the font and the button drawing. When any of them changes on
// purpose, look at the new picture and rewrite the golden with
//   DH_UPDATE_GOLDENS=1 ctest --test-dir build -R TitleGolden
// (or run build/tests/test_e2e with that variable set), then commit tests/e2e/goldens/title.png.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

struct RgbImage {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

std::optional<RgbImage> read_png(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  RgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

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

// Runs the headless program with a script in the working directory; its exit status.
int run_headless_game(const std::string& script) {
  std::ofstream("title.script") << script;
  const fs::path program = fs::path(DH_BINARY_DIR) / "headless";
  const std::string command = "'" + program.string() + "' game title.script > headless.log 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TitleGolden, TitleScreenMatchesTheGoldenPicture) {
  const fs::path golden = test::source_dir() / "tests/e2e/goldens/title.png";
  const fs::path actual_copy = fs::path(DH_BINARY_DIR) / "e2e-actual" / "title.png";
  test::TempWorkDir dir(true);
  ASSERT_TRUE(fs::exists(fs::path(DH_BINARY_DIR) / "headless")) << "build the headless program";

  // The shot is taken at the title's first poll, once the buttons are registered.
  const int status = run_headless_game("wait \"exit game\"\nshot title.png\nend\n");
  std::ifstream log_file("headless.log");
  const std::string log((std::istreambuf_iterator<char>(log_file)), {});
  ASSERT_EQ(status, 0) << log;
  const auto actual = read_png("title.png");
  ASSERT_TRUE(actual) << "the shot was not written";
  EXPECT_EQ(actual->width, 320u);
  EXPECT_EQ(actual->height, 200u);

  const char* update = std::getenv("DH_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    fs::copy_file("title.png", golden, fs::copy_options::overwrite_existing);
    std::cout << "golden rewritten: " << golden << "\n";
    return;
  }
  const auto expected = read_png(golden);
  const std::string difference = expected ? first_difference(*actual, *expected) : "no golden";
  if (!difference.empty()) {
    fs::create_directories(actual_copy.parent_path());
    fs::copy_file("title.png", actual_copy, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "title screen differs from " << golden << " (first at " << difference
                  << "); the actual picture is " << actual_copy
                  << "; if the change is intended, rerun with DH_UPDATE_GOLDENS=1";
  }
}

}  // namespace
}  // namespace dh
