/*
 * Draws shapes into a buffer of palette indexes and turns that buffer into the bytes of an .img
 * file. Colours are computed in floating point and become an index at the last moment, through the
 * nearest palette entry with or without dithering. The shapes all store their pixels through
 * Canvas::set, whose bounds test does the clipping, so coordinates may lie outside the canvas.
 */
#include "tools/asset_builder/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "toolkit/palette.h"

namespace dh::art {

// t is not clamped: a value outside 0 to 1 extrapolates beyond the two colours.
Colour mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour operator+(const Colour& a, const Colour& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Colour scaled(const Colour& c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}

std::uint8_t nearest_index(const Colour& c) {
  const auto& palette = vga_palette_6bit();
  // Indexes 248 to 255 repeat black; the eye weighs green most and blue least.
  int best = 0;
  double best_distance = 1e30;
  for (int i = 0; i < 248; ++i) {
    const double dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    const double distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // The strict comparison lets the lowest index win when palette entries are equally near.
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t dithered_index(const Colour& c, int x, int y, double amount) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The pattern value becomes an offset centred on zero: with amount 6, cell 0 gives -2.8125 and
  // cell 15 gives +2.8125, so the average brightness of an area is kept.
  const double offset = ((kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5) * amount;
  return nearest_index({c.r + offset, c.g + offset, c.b + offset});
}

// A state of zero would stay zero for good, which is why the constructor replaces seed 0 with 1.
// From state 1 the first result is 270369. The shifts and their order fix the sequence, so
// changing them changes the generated pictures.
std::uint32_t Random::next() {
  // xorshift32: tiny, fast and the same on every compiler.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

void Canvas::set(int x, int y, std::uint8_t c) {
  if (inside(x, y)) pixels_[y * width_ + x] = c;
}

void Canvas::paint(int x, int y, const Colour& c, double dither) {
  set(x, y, dither > 0 ? dithered_index(c, x, y, dither) : nearest_index(c));
}

// Corners may come in either order, and both belong to the rectangle: 2 to 4 fills three columns.
void Canvas::fill_rect(int x1, int y1, int x2, int y2, std::uint8_t c) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y, c);
  }
}

void Canvas::frame_rect(int x1, int y1, int x2, int y2, std::uint8_t c) {
  line(x1, y1, x2, y1, c);
  line(x1, y2, x2, y2, c);
  line(x1, y1, x1, y2, c);
  line(x2, y1, x2, y2, c);
}

// Bresenham's algorithm in integers, for any direction and with both ends drawn. From (0, 0) to
// (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::line(int x1, int y1, int x2, int y2, std::uint8_t c) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    set(x1, y1, c);
    if (x1 == x2 && y1 == y2) return;
    // Both tests use the error from before either step, so one pass can move in x and y together,
    // which makes the diagonal steps.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, std::uint8_t c) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
       ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx));
         ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      // Pixels are sampled at whole coordinates here, not at the +0.5 centres of fill_polygon. A
      // zero radius draws nothing, since the division gives infinity or NaN and the test fails.
      if (u * u + v * v <= 1.0) set(x, y, c);
    }
  }
}

bool inside_polygon(const std::vector<Point>& corners, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point& a = corners[i];
    const Point& b = corners[j];
    // An edge counts when its ends lie on different sides of y, which also keeps horizontal edges
    // away from the division. A corner lying exactly at y is treated as below or above
    // consistently, so a ray through it is not miscounted.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

void Canvas::fill_polygon(const std::vector<Point>& corners, std::uint8_t c) {
  // Pixel centres decide, so shapes that share an edge neither overlap nor leave a gap.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (inside_polygon(corners, x + 0.5, y + 0.5)) set(x, y, c);
    }
  }
}

std::vector<std::uint8_t> image_file_bytes(const Canvas& image) {
  const std::size_t n = 4 + image.pixels().size();
  // The length must fit a 16-bit word, which leaves room for 65531 pixels; a 320x200 image gives
  // 64004 and fits.
  if (n > 0xFFFF) throw std::runtime_error("image too large for an .img file");
  auto word = [](std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  std::vector<std::uint8_t> bytes{0xFD};
  word(bytes, 0xA000);  // the segment of the VGA memory the format was saved from
  word(bytes, 0);
  word(bytes, static_cast<unsigned>(n));
  // The width is stored in bits, at 8 per pixel: 179 pixels become 1432. This word and the height
  // are the 4 extra bytes counted in n.
  word(bytes, static_cast<unsigned>(image.width() * 8));
  word(bytes, static_cast<unsigned>(image.height()));
  bytes.insert(bytes.end(), image.pixels().begin(), image.pixels().end());
  return bytes;
}

void write_image_file(const Canvas& image, const std::filesystem::path& path) {
  // The bytes are built before the file is opened, so an image that is too large throws without
  // truncating an existing file.
  const std::vector<std::uint8_t> bytes = image_file_bytes(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace dh::art
