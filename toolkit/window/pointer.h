// How a window backend reports its pointer to the game, shared by every backend that shows
// our own cursor (the SDL window, the browser).
#pragma once

#include <algorithm>

#include "toolkit/screen.h"

namespace dh {

// A pixel of the 320x200 screen.
struct ScreenPoint {
  int column = 0;
  int row = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The mouse driver's position (function 3's raw x and y) for the cursor's tip on screen
// pixel (column, row). The game reads the pointer as mx = floor(raw_x / 2) - 1,
// my = raw_y - 1 and registers each button one row below the top of its drawn box; reporting
// the tip's pixel one column right and two rows down makes the hit test see the row and
// column under the tip in the box's own rows. So the tip on any pixel of a drawn button,
// except the outline's left and right columns that the hit test leaves out, clicks it, and
// the tip one pixel above or below the box does not.
struct DriverPosition {
  int raw_x = 0;
  int raw_y = 0;
  bool operator==(const DriverPosition&) const = default;
};

constexpr DriverPosition driver_position_of_tip(int column, int row) {
  return {2 * (column + 1), row + 2};
}

// The driver position that the game's reading (mx = floor(raw_x / 2) - 1, my = raw_y - 1)
// turns back into the game's point (mx, my).
constexpr DriverPosition driver_position_of_point(int mx, int my) {
  return {2 * (mx + 1), my + 1};
}

// The tip's pixel for a driver position: driver_position_of_tip undone, clamped to the screen
// (a replay shows its recorded pointer there).
constexpr ScreenPoint tip_of_driver_position(DriverPosition at) {
  return {std::clamp(at.raw_x / 2 - 1, 0, kScreenWidth - 1),
          std::clamp(at.raw_y - 2, 0, kScreenHeight - 1)};
}

}  // namespace dh
