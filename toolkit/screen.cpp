/*
 * Draws into one shared framebuffer of palette indexes. Lines, outlined boxes and circles go
 * through set_pixel, which drops points off the screen, while fill_box clamps its edges first and
 * writes the rows directly. Images travel as byte buffers with a 4-byte header: capture_image
 * reads the screen through get_pixel and packs it with make_image, and put_image copies or XORs
 * such a buffer back once image_fits accepts it.
 */
#include "toolkit/screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace dh {

Framebuffer screen;

void clear_screen() {
  screen.pixels.fill(0);
}

void set_pixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  screen.pixels[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

int get_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return -1;
  return screen.at(x, y);
}

void draw_line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham; the points off the screen are skipped by set_pixel.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    set_pixel(x, y, colour);
    if (x == x2 && y == y2) break;
    // Both tests use the error from before either step, so one pass can move diagonally. From (0,
    // 0) to (4, 2), err starts at 2 and the points are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void draw_box(int x1, int y1, int x2, int y2, int colour) {
  draw_line(x1, y1, x2, y1, colour);
  draw_line(x1, y2, x2, y2, colour);
  draw_line(x1, y1, x1, y2, colour);
  draw_line(x2, y1, x2, y2, colour);
}

void fill_box(int x1, int y1, int x2, int y2, int colour) {
  // The corners may come in any order. A box wholly off the screen draws nothing: x from 330 to
  // 340 gives left 330 and right 319, so the inner loop never runs.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), 319);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), 199);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) screen.pixels[y * kScreenWidth + x] = colour;
  }
}

void draw_circle(int x, int y, double radius, int colour) {
  // Mode 13h pixels are 1.2 times as tall as wide, so the vertical radius is 5/6 of the
  // horizontal one for the circle to look round on the monitor.
  const double rx = radius, ry = radius * 5.0 / 6.0;
  // The outline is at most about 6.28 x radius long, so 8 steps per unit of radius leave no gaps:
  // a radius of 10 takes 80 steps.
  const int steps = std::max(8, static_cast<int>(std::ceil(radius * 8.0)));
  for (int i = 0; i < steps; ++i) {
    const double a = 2.0 * std::numbers::pi * i / steps;
    set_pixel(x + static_cast<int>(std::lround(rx * std::cos(a))),
              y + static_cast<int>(std::lround(ry * std::sin(a))), colour);
  }
}

int ImageBuffer::width() const {
  // The low byte comes first: a width of 300 is stored as 2400, the bytes 0x60 and 0x09, and 2400
  // / 8 gives 300 again.
  return bytes.size() < 4 ? 0 : (bytes[0] | bytes[1] << 8) / 8;
}
int ImageBuffer::height() const {
  return bytes.size() < 4 ? 0 : bytes[2] | bytes[3] << 8;
}
bool ImageBuffer::complete() const {
  // The size is tested first because the unsigned subtraction would wrap around on a shorter
  // buffer.
  return bytes.size() >= 4 &&
         bytes.size() - 4 >= static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
}

ImageBuffer make_image(int width, int height, const std::vector<std::uint8_t>& pixels) {
  ImageBuffer image;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Filled with zeros, so when `pixels` is too short the rest of the image is colour 0; surplus
  // pixels are ignored.
  image.bytes.assign(4 + count, 0);
  const int bits = width * 8;
  image.bytes[0] = static_cast<std::uint8_t>(bits & 0xFF);
  image.bytes[1] = static_cast<std::uint8_t>((bits >> 8) & 0xFF);
  image.bytes[2] = static_cast<std::uint8_t>(height & 0xFF);
  image.bytes[3] = static_cast<std::uint8_t>((height >> 8) & 0xFF);
  for (std::size_t i = 0; i < count && i < pixels.size(); ++i) image.bytes[4 + i] = pixels[i];
  return image;
}

ImageBuffer capture_image(int x1, int y1, int x2, int y2) {
  // Both corners belong to the image, in any order: (10, 10) to (24, 24) captures 15x15 pixels.
  // Points off the screen read as -1 and are stored as 0.
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) pixels.push_back(std::max(get_pixel(x, y), 0));
  }
  return make_image(width, height, pixels);
}

bool image_fits(int x, int y, const ImageBuffer& image) {
  return image.complete() && x >= 0 && y >= 0 && x + image.width() <= kScreenWidth &&
         y + image.height() <= kScreenHeight;
}

namespace {

// Tiles are put on every polling pass, and a library call per 15-pixel row costs more than the
// copy: rows of up to 32 pixels are copied as two overlapping fixed-size blocks, inline.
void copy_row(std::uint8_t* target, const std::uint8_t* source, int width) {
  if (width >= 16 && width <= 32) {
    // For a width of 20 the first block covers bytes 0 to 15 and the second 4 to 19; the shared
    // bytes are written twice with the same values. Neither block reaches past the row.
    std::memcpy(target, source, 16);
    std::memcpy(target + width - 16, source + width - 16, 16);
  } else if (width >= 8 && width < 16) {
    std::memcpy(target, source, 8);
    std::memcpy(target + width - 8, source + width - 8, 8);
  } else if (width < 8) {
    for (int k = 0; k < width; ++k) target[k] = source[k];
  } else {
    std::memcpy(target, source, static_cast<std::size_t>(width));
  }
}

}  // namespace

void put_image(int x, int y, const ImageBuffer& image, PutAction action) {
  if (!image_fits(x, y, image)) {
    throw std::out_of_range("image of " + std::to_string(image.width()) + "x" +
                            std::to_string(image.height()) + " does not fit the screen at (" +
                            std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  const int width = image.width(), height = image.height();
  const std::uint8_t* source = image.bytes.data() + 4;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* target = screen.pixels.data() + (y + row) * kScreenWidth + x;
    const std::uint8_t* line = source + row * width;
    if (action == PutAction::opaque) {
      copy_row(target, line, width);
    } else {
      // Putting the same image twice at the same place restores what was there before.
      for (int k = 0; k < width; ++k) target[k] ^= line[k];
    }
  }
}

}  // namespace dh
