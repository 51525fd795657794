// The 320x200, 256-colour screen: a framebuffer of palette indexes and the drawing services.
// Every drawing call writes here; a backend only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dh {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};

  std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
};

// The one screen of the program.
extern Framebuffer screen;

void clear_screen();

// Every drawing call clips to the screen: points off it are skipped without error.
void set_pixel(int x, int y, int colour);
void draw_line(int x1, int y1, int x2, int y2, int colour);
void draw_box(int x1, int y1, int x2, int y2, int colour);
void fill_box(int x1, int y1, int x2, int y2, int colour);
void draw_circle(int x, int y, double radius, int colour);

// Colour of a pixel, or -1 off the screen.
int get_pixel(int x, int y);

// An image as the platform captures and copies it: width x 8 and height as little-endian
// unsigned 16-bit words, then one palette index per pixel, row by row. The buffer may be
// longer than the image; the bytes after the last pixel are ignored.
struct ImageBuffer {
  std::vector<std::uint8_t> bytes;

  int width() const;   // word 0 divided by 8; 0 when the buffer is shorter than its header
  int height() const;  // word 1
  // True when the buffer holds all width x height pixels after its 4 header bytes.
  bool complete() const;
  std::uint8_t pixel(int x, int y) const { return bytes[4 + y * width() + x]; }
};

ImageBuffer make_image(int width, int height, const std::vector<std::uint8_t>& pixels);

ImageBuffer capture_image(int x1, int y1, int x2, int y2);

enum class PutAction { opaque, exclusive_or };

// Draws the image with its top-left pixel at (x, y). The image must be complete and lie wholly
// on the screen; otherwise std::out_of_range is thrown and nothing is drawn.
void put_image(int x, int y, const ImageBuffer& image, PutAction action);
bool image_fits(int x, int y, const ImageBuffer& image);

}  // namespace dh
