#include "toolkit/window/frame.h"

#include <cstring>

namespace dh {

const char* const kCursorShape[kCursorHeight] = {
    "##        ",  //
    "#o#       ",  //
    "#oo#      ",  //
    "#ooo#     ",  //
    "#oooo#    ",  //
    "#ooooo#   ",  //
    "#oooooo#  ",  //
    "#ooooooo# ",  //
    "#oooooooo#",  //
    "#oooo#####",  //
    "#oo#oo#   ",  //
    "#o# #oo#  ",  //
    "##   #oo# ",  //
    "      ##  ",  //
};

namespace {

constexpr std::uint8_t kOutlineColour = 0;
constexpr std::uint8_t kBodyColour = 15;

}  // namespace

void compose_frame(const Framebuffer& screen, bool cursor_visible, ScreenPoint tip,
                   Framebuffer& out) {
  out.pixels = screen.pixels;
  if (!cursor_visible) return;
  for (int dy = 0; dy < kCursorHeight; ++dy) {
    const int y = tip.row - kCursorHotSpot.row + dy;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int dx = 0; dx < kCursorWidth; ++dx) {
      const int x = tip.column - kCursorHotSpot.column + dx;
      const char mark = kCursorShape[dy][dx];
      if (x < 0 || x >= kScreenWidth || mark == ' ') continue;
      out.pixels[y * kScreenWidth + x] = mark == '#' ? kOutlineColour : kBodyColour;
    }
  }
}

int changed_rows(const Framebuffer& a, const Framebuffer& b, RowFlags& changed) {
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t offset = static_cast<std::size_t>(y) * kScreenWidth;
    changed[y] = std::memcmp(a.pixels.data() + offset, b.pixels.data() + offset, kScreenWidth) != 0;
    if (changed[y]) ++count;
  }
  return count;
}

ColumnSpan changed_columns(const Framebuffer& a, const Framebuffer& b, const RowFlags& changed) {
  int first = kScreenWidth;
  int end = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!changed[y]) continue;
    const std::uint8_t* p = a.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t* q = b.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
    // Only a difference beyond the span found so far can widen it.
    int left = 0;
    while (left < first && p[left] == q[left]) ++left;
    first = left;
    int right = kScreenWidth;
    while (right > end && p[right - 1] == q[right - 1]) --right;
    end = right;
  }
  if (first >= end) return {0, 0};
  return {first, end};
}

}  // namespace dh
