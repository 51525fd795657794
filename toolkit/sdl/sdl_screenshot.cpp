#include "toolkit/sdl/sdl_screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <system_error>
#include <vector>

#include "toolkit/native_files.h"
#include "toolkit/palette.h"
#include "toolkit/text.h"

namespace dh::sdl {

namespace {

// Exclusive bound: the last number tried is 99999. From 10000 on names have five digits, as %04d
// sets only a minimum width.
constexpr int kMostShots = 100000;

std::vector<png_byte> rgb_pixels(const Framebuffer& frame) {
  std::vector<png_byte> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  const auto& palette = vga_palette();
  for (const std::uint8_t index : frame.pixels) {
    rgb.push_back(palette[index].r);
    rgb.push_back(palette[index].g);
    rgb.push_back(palette[index].b);
  }
  return rgb;
}

bool write_png_stream(std::FILE* file, const std::vector<png_byte>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this must precede the writing calls below. The
  // pixel buffer belongs to the caller, so the jump skips no destructor.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * kScreenWidth * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string screenshot_name(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "drifthaul_%04d.png", number);
  return name;
}

namespace {

enum class WriteResult { written, exists, failed };

WriteResult write_png_file(const std::filesystem::path& path, const Framebuffer& frame) {
  const std::vector<png_byte> rgb = rgb_pixels(frame);
  // Fails when the file exists, so a shot never replaces one, even one made meanwhile.
  std::FILE* file = create_new_file(path);
  if (file == nullptr) return errno == EEXIST ? WriteResult::exists : WriteResult::failed;
  const bool written = write_png_stream(file, rgb);
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return WriteResult::written;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return WriteResult::failed;
}

}  // namespace

bool write_new_png(const std::filesystem::path& path, const Framebuffer& frame) {
  return write_png_file(path, frame) == WriteResult::written;
}

std::string save_screenshot(const Framebuffer& frame, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  // The names taken, in lower case, read once: a folder of many shots is scanned only once.
  std::set<std::string> taken;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    taken.insert(ascii_lower(entry.path().filename().string()));
  }
  for (int number = 1; number < kMostShots; ++number) {
    const std::string name = screenshot_name(number);
    if (taken.count(name) != 0) continue;
    // With the default folder the result is the bare name, without a leading "./".
    const std::filesystem::path path = folder == "." ? std::filesystem::path(name) : folder / name;
    switch (write_png_file(path, frame)) {
      case WriteResult::written:
        return path.string();
      case WriteResult::exists:
        // Someone took the name after the folder was read; this continues the for loop with the
        // next number.
        continue;
      case WriteResult::failed:
        return {};
    }
  }
  return {};
}

}  // namespace dh::sdl
