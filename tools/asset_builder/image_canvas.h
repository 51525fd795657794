// A palette-indexed drawing surface for the image builder, with the few shapes the pictures
// are made of and the writer of the game's .img files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dh::art {

// A colour in the DAC's 6-bit units (0 to 63 per channel), before it is matched to the palette.
struct Colour {
  double r = 0, g = 0, b = 0;
};
Colour mix(const Colour& a, const Colour& b, double t);  // t 0 gives a, 1 gives b
Colour operator+(const Colour& a, const Colour& b);
Colour scaled(const Colour& c, double k);

// The palette index nearest to a colour; with dither, a 4x4 ordered pattern at (x, y) spreads
// a smooth gradient over the neighbouring palette colours.
std::uint8_t nearest_index(const Colour& c);
std::uint8_t dithered_index(const Colour& c, int x, int y, double amount = 6.0);

// A small deterministic generator, so that every build writes the same bytes.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
  std::uint32_t next();
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  double unit() { return (next() & 0xFFFFFF) / 16777216.0; }

 private:
  std::uint32_t state_;
};

struct Point {
  double x, y;
};

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint8_t at(int x, int y) const { return pixels_[y * width_ + x]; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Every shape clips to the canvas.
  void set(int x, int y, std::uint8_t c);
  // Paints the palette colour nearest to c, dithered by the given amount (0: none).
  void paint(int x, int y, const Colour& c, double dither = 6.0);
  void fill_rect(int x1, int y1, int x2, int y2, std::uint8_t c);
  void frame_rect(int x1, int y1, int x2, int y2, std::uint8_t c);
  void line(int x1, int y1, int x2, int y2, std::uint8_t c);
  void fill_ellipse(double cx, double cy, double rx, double ry, std::uint8_t c);
  void fill_polygon(const std::vector<Point>& corners, std::uint8_t c);

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// True when (x, y) lies inside the polygon (even-odd rule), for shapes drawn pixel by pixel.
bool inside_polygon(const std::vector<Point>& corners, double x, double y);

// The .img file: marker 0xFD, segment, offset, n = 4 + w * h, then the image buffer.
std::vector<std::uint8_t> image_file_bytes(const Canvas& image);
void write_image_file(const Canvas& image, const std::filesystem::path& path);

}  // namespace dh::art
