#include "toolkit/window/view.h"

#include <algorithm>
#include <cmath>

#include "toolkit/screen.h"

namespace dh {

namespace {

ViewRect centred(int window_w, int window_h, int w, int h) {
  return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

// The largest image of the mode's shape that fits the window.
ViewLayout fitted_view(int window_w, int window_h, bool square_pixels) {
  const long long aspect_w = square_pixels ? 8 : 4;
  const long long aspect_h = square_pixels ? 5 : 3;
  const int w = static_cast<int>(std::min<long long>(window_w, window_h * aspect_w / aspect_h));
  const int h =
      std::min(window_h, static_cast<int>((w * aspect_h * 2 + aspect_w) / (aspect_w * 2)));
  ViewLayout layout;
  layout.image = centred(window_w, window_h, w, h);
  layout.prescale_x = std::max(1, w / kScreenWidth);
  layout.prescale_y = std::max(1, h / kScreenHeight);
  return layout;
}

// Index of the pixel whose cell holds the centre of output pixel `offset` of `length`.
int source_index(long long offset, int length, int source) {
  if (offset < 0) return 0;
  const long long index = (offset * 2 + 1) * source / (2LL * length);
  return static_cast<int>(std::min<long long>(index, source - 1));
}

}  // namespace

Multiples integer_multiples(int window_w, int window_h, bool square_pixels) {
  const int most_x = window_w / kScreenWidth;
  const int most_y = window_h / kScreenHeight;
  if (most_x < 1 || most_y < 1) return {};
  if (square_pixels) {
    const int k = std::min(most_x, most_y);
    return {k, k};
  }
  // Pixels 1.2 times as tall as wide: x = round(y * 5 / 6); y = 1 always fits with x = 1.
  for (int y = most_y; y > 1; --y) {
    const int x = std::max(1, (y * 5 + 3) / 6);
    if (x <= most_x) return {x, y};
  }
  return {1, 1};
}

WindowSize window_size_for_scale(int scale, ViewMode mode) {
  scale = std::max(1, scale);
  if (mode.square_pixels) return {kScreenWidth * scale, kScreenHeight * scale};
  if (mode.integer_scaling) return {kScreenWidth * scale, kScreenHeight * ((scale * 6 + 2) / 5)};
  return {kScreenWidth * scale, 240 * scale};
}

ViewLayout layout_view(int window_w, int window_h, ViewMode mode) {
  if (window_w <= 0 || window_h <= 0) return {};
  if (mode.integer_scaling) {
    const Multiples m = integer_multiples(window_w, window_h, mode.square_pixels);
    if (m.x > 0) {
      ViewLayout layout;
      layout.image = centred(window_w, window_h, kScreenWidth * m.x, kScreenHeight * m.y);
      layout.prescale_x = m.x;
      layout.prescale_y = m.y;
      return layout;
    }
  }
  return fitted_view(window_w, window_h, mode.square_pixels);
}

ScreenPoint map_to_screen(const ViewRect& image, int px, int py) {
  if (image.w <= 0 || image.h <= 0) return {};
  return {source_index(static_cast<long long>(px) - image.x, image.w, kScreenWidth),
          source_index(static_cast<long long>(py) - image.y, image.h, kScreenHeight)};
}

PointerPlace place_pointer(const ViewRect& image, double x, double y, UnitScale scale_x,
                           UnitScale scale_y) {
  // Far outside any window a pointer is only on the bars; the clamp keeps the cast defined.
  const auto pixel = [](double units, UnitScale scale) {
    return static_cast<int>(std::clamp(std::floor(units * scale.pixels / scale.units), -1e9, 1e9));
  };
  PointerPlace place;
  place.pixel_x = pixel(x, scale_x);
  place.pixel_y = pixel(y, scale_y);
  place.tip = map_to_screen(image, place.pixel_x, place.pixel_y);
  place.on_image = image.contains(place.pixel_x, place.pixel_y);
  return place;
}

}  // namespace dh
