// Where the image lies in the window and how window pixels map back to screen pixels.
#include <gtest/gtest.h>

#include "toolkit/window/view.h"

namespace dh {
namespace {

struct LayoutCase {
  int window_w, window_h;
  ViewMode mode;
  ViewRect image;
  int prescale_x, prescale_y;
};

TEST(WindowViewTest, LayoutKeepsShapeCentresAndPicksMultiples) {
  const ViewMode monitor{false, false};
  const ViewMode square{true, false};
  const ViewMode monitor_whole{false, true};
  const ViewMode square_whole{true, true};
  const LayoutCase cases[] = {
      {1280, 960, monitor, {0, 0, 1280, 960}, 4, 4},            // 4x: rows 4.8 tall
      {1920, 1080, monitor, {240, 0, 1440, 1080}, 4, 5},        // bars left and right
      {1280, 1200, monitor, {0, 120, 1280, 960}, 4, 4},         // bars above and below
      {1280, 800, square, {0, 0, 1280, 800}, 4, 4},             // exact multiple
      {1280, 960, square, {0, 80, 1280, 800}, 4, 4},            //
      {1000, 700, square, {0, 37, 1000, 625}, 3, 3},            // smooth fit of 3x
      {1280, 960, monitor_whole, {160, 80, 960, 800}, 3, 4},    // closest to 1.2 that fits
      {1280, 1000, monitor_whole, {0, 0, 1280, 1000}, 4, 5},    //
      {1920, 1200, monitor_whole, {160, 0, 1600, 1200}, 5, 6},  // exactly 1.2
      {1000, 700, square_whole, {20, 50, 960, 600}, 3, 3},      //
      {300, 150, square_whole, {30, 0, 240, 150}, 1, 1},        // too small for 1x: fitted instead
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h << " square "
                                    << c.mode.square_pixels << " whole " << c.mode.integer_scaling);
    const ViewLayout layout = layout_view(c.window_w, c.window_h, c.mode);
    EXPECT_EQ(layout.image, c.image);
    EXPECT_EQ(layout.prescale_x, c.prescale_x);
    EXPECT_EQ(layout.prescale_y, c.prescale_y);
  }
}

TEST(WindowViewTest, EmptyWindowHasNoImage) {
  EXPECT_EQ(layout_view(0, 0, {}).image, ViewRect{});
  EXPECT_EQ(map_to_screen(ViewRect{}, 10, 10), (ScreenPoint{0, 0}));
}

TEST(WindowViewTest, WindowSizeForScale) {
  EXPECT_EQ(window_size_for_scale(4, {false, false}).h, 960);
  EXPECT_EQ(window_size_for_scale(4, {true, false}).h, 800);
  EXPECT_EQ(window_size_for_scale(4, {false, true}).h, 1000);
  EXPECT_EQ(window_size_for_scale(3, {false, true}).h, 800);
  EXPECT_EQ(window_size_for_scale(0, {false, false}).w, 320);
  // The whole-multiple window shows its image without bars.
  for (int scale = 1; scale <= 8; ++scale) {
    const WindowSize size = window_size_for_scale(scale, {false, true});
    const ViewLayout layout = layout_view(size.w, size.h, {false, true});
    EXPECT_EQ(layout.image, (ViewRect{0, 0, size.w, size.h})) << scale;
  }
}

TEST(WindowViewTest, PointsOnTheBarsClampToTheEdge) {
  const ViewRect image{240, 0, 1440, 1080};  // 1920x1080 window
  EXPECT_EQ(map_to_screen(image, 0, 500), (ScreenPoint{0, 92}));
  EXPECT_EQ(map_to_screen(image, 239, 0), (ScreenPoint{0, 0}));
  EXPECT_EQ(map_to_screen(image, 240, 0), (ScreenPoint{0, 0}));
  EXPECT_EQ(map_to_screen(image, 1679, 1079), (ScreenPoint{319, 199}));
  EXPECT_EQ(map_to_screen(image, 1680, 1079), (ScreenPoint{319, 199}));
  EXPECT_EQ(map_to_screen(image, 1919, 2000), (ScreenPoint{319, 199}));
  EXPECT_EQ(map_to_screen(image, -50, -50), (ScreenPoint{0, 0}));
  const ViewRect tall{0, 120, 1280, 960};  // bars above and below
  EXPECT_EQ(map_to_screen(tall, 640, 0), (ScreenPoint{160, 0}));
  EXPECT_EQ(map_to_screen(tall, 640, 1199), (ScreenPoint{160, 199}));
}

TEST(WindowViewTest, WholeMultiplesMapEveryWindowPixelToItsCell) {
  const ViewRect image{160, 80, 960, 800};  // 3 x 4
  for (int x = 160; x < 1120; ++x) ASSERT_EQ(map_to_screen(image, x, 80).column, (x - 160) / 3);
  for (int y = 80; y < 880; ++y) ASSERT_EQ(map_to_screen(image, 160, y).row, (y - 80) / 4);
}

TEST(WindowViewTest, MonitorShapeRowsAreOnePointTwoTimesAsTall) {
  const ViewRect image{0, 0, 1280, 960};
  // 4.8 window rows per screen row; a window row belongs to the screen row holding its centre.
  EXPECT_EQ(map_to_screen(image, 0, 4).row, 0);
  EXPECT_EQ(map_to_screen(image, 0, 5).row, 1);
  EXPECT_EQ(map_to_screen(image, 0, 479).row, 99);
  EXPECT_EQ(map_to_screen(image, 0, 480).row, 100);
  EXPECT_EQ(map_to_screen(image, 0, 959).row, 199);
  EXPECT_EQ(map_to_screen(image, 1279, 0).column, 319);
}

// Both backends hand the pointer over in their own units: the SDL window in window units with a
// surface of other size, the page in CSS pixels with a device pixel ratio.
TEST(WindowViewTest, PlacesThePointerThroughTheUnitScale) {
  const ViewRect image{160, 0, 960, 800};  // 3x4 multiples in a 1280x800 surface
  struct Case {
    double x, y;
    UnitScale sx, sy;
    ScreenPoint tip;
    bool on_image;
  };
  const UnitScale twice{2.0, 1.0};
  const UnitScale odd{1280.0, 853.0};  // a surface that is not a whole multiple of the window
  const Case cases[] = {
      {80.0, 0.0, twice, twice, {0, 0}, true},          // the image's first pixel
      {79.9, 0.0, twice, twice, {0, 0}, false},         // floored to the bar's last pixel
      {559.5, 399.5, twice, twice, {319, 199}, true},   // the last pixel
      {560.0, 400.0, twice, twice, {319, 199}, false},  // past it: on the bar, clamped
      {-1e30, 1e30, twice, twice, {0, 199}, false},     // far off the page
      {746.0, 100.0, odd, {}, {319, 25}, true},         // 1119.44 pixels: the last column
      {747.0, 100.0, odd, {}, {319, 25}, false},        // 1120.9 pixels: past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const PointerPlace place = place_pointer(image, c.x, c.y, c.sx, c.sy);
    EXPECT_EQ(place.tip, c.tip);
    EXPECT_EQ(place.on_image, c.on_image);
  }
}

TEST(WindowViewTest, ADriverPositionGivesBackItsTip) {
  for (int column : {0, 1, 160, 319}) {
    for (int row : {0, 1, 100, 199}) {
      EXPECT_EQ(tip_of_driver_position(driver_position_of_tip(column, row)),
                (ScreenPoint{column, row}));
    }
  }
  // A replayed reading off the screen shows the cursor at the nearest edge.
  EXPECT_EQ(tip_of_driver_position({-40, 500}), (ScreenPoint{0, 199}));
}

}  // namespace
}  // namespace dh
