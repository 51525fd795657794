// Where the 320x200 image lies in the window, and window pixels mapped back to screen pixels.
// Plain arithmetic with no SDL, so it can be tested without a display.
#pragma once

#include "toolkit/window/pointer.h"

namespace dh {

struct ViewRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const ViewRect&) const = default;
};

struct ViewMode {
  bool square_pixels = false;    // 8:5 image instead of the 4:3 monitor shape
  bool integer_scaling = false;  // whole multiples only, no smooth final fit
};

// The image inside the window (the rest is black bars) and the nearest-neighbour multiples
// applied before the smooth fit to the image's size.
struct ViewLayout {
  ViewRect image;
  int prescale_x = 1;
  int prescale_y = 1;
};

ViewLayout layout_view(int window_w, int window_h, ViewMode mode);

// Whole multiples (x, y) of 320x200 that fit a window: the same for square pixels; for the
// 4:3 shape the tallest that fits with x as close as it gets to y / 1.2. {0, 0} when even
// 320x200 does not fit.
struct Multiples {
  int x = 0;
  int y = 0;
};
Multiples integer_multiples(int window_w, int window_h, bool square_pixels);

// The window size that shows the image at a given scale: 320s x 240s for the 4:3 shape,
// 320s x 200s for square pixels, and with integer scaling 320s x 200*round(1.2s).
struct WindowSize {
  int w = 0;
  int h = 0;
};
WindowSize window_size_for_scale(int scale, ViewMode mode);

// The screen pixel shown at the centre of window pixel (px, py). Points on the bars or
// outside the window clamp to the nearest edge pixel.
ScreenPoint map_to_screen(const ViewRect& image, int px, int py);

// How many pixels of the surface the image is laid out in make `units` of the window's own
// measure along one axis: a high-density display has more pixels than units.
struct UnitScale {
  double pixels = 1.0;
  double units = 1.0;
};

// Where a pointer at (x, y) in window units lies: the surface pixel under it, the screen pixel
// under the cursor's tip (map_to_screen) and whether it is on the image or on the bars.
struct PointerPlace {
  int pixel_x = 0;
  int pixel_y = 0;
  ScreenPoint tip;
  bool on_image = false;
};
PointerPlace place_pointer(const ViewRect& image, double x, double y, UnitScale scale_x = {},
                           UnitScale scale_y = {});

}  // namespace dh
