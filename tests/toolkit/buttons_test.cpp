#include <gtest/gtest.h>

#include <deque>

#include "core/layout.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

// Plays back a list of mouse readings, one per poll, holding the last one.
class ScriptedMouse : public test::StubBackend {
 public:
  // The clock stands at 0; these tests depend on mouse readings, not on time.
  ScriptedMouse() : StubBackend(0) {}

  std::deque<MouseReading> readings;
  MouseReading last;
  bool cursor = false;
  int cursor_changes = 0;

  // An empty queue repeats the last reading, so a button stays held or released until the script
  // says otherwise.
  MouseReading read_mouse() override {
    if (!readings.empty()) {
      last = readings.front();
      readings.pop_front();
    }
    return last;
  }
  void set_cursor_visible(bool visible) override {
    cursor = visible;
    ++cursor_changes;
  }
};

// The reading that puts the game's pointer at (mx, my).
MouseReading at(int mx, int my, bool left) {
  // Undoes read_pointer's formula, mx = x / 2 - 1 and my = y - 1: pointer (100, 125) needs the raw
  // reading (202, 126).
  return {left, false, 2 * (mx + 1), my + 1};
}

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    install_backend(&mouse);
  }
  // The backend is a member of the fixture, so the installed pointer must go before the fixture
  // does.
  void TearDown() override { install_backend(nullptr); }
  ScriptedMouse mouse;
};

TEST_F(Buttons, BoxIsWidenedByFourMovedDownOneAndRegistered) {
  const ButtonBox box =
      draw_button({.x = 72, .y = 120, .width = 53, .label = "new game", .clickable = true});
  EXPECT_EQ(box.y, 121);
  EXPECT_EQ(box.width, 57);
  ASSERT_EQ(click_registry.button_count, 1);
  EXPECT_EQ(click_registry.slots[1].x, 72);
  EXPECT_EQ(click_registry.slots[1].y, 121);
  EXPECT_EQ(click_registry.slots[1].width, 57);
  EXPECT_EQ(click_registry.slots[1].label, "new game");
  // Rows 121 to 129, columns 72 to 129: bevel on the top and left, grey outline elsewhere.
  EXPECT_EQ(get_pixel(72, 120), 0);
  EXPECT_EQ(get_pixel(72, 121), 26);
  EXPECT_EQ(get_pixel(72, 129), 26);
  EXPECT_EQ(get_pixel(129, 121), 26);
  EXPECT_EQ(get_pixel(129, 129), 21);
  EXPECT_EQ(get_pixel(100, 129), 21);
  EXPECT_EQ(get_pixel(130, 125), 0);
  EXPECT_EQ(get_pixel(72, 130), 0);
}

TEST_F(Buttons, StylesTextOnlyAndMarkerDrawNoBoxButRegister) {
  fill_box(0, 0, 100, 40, 9);
  draw_button({.x = 10,
               .y = 10,
               .width = 40,
               .label = "label",
               .style = kStyleTextOnly,
               .clickable = true});
  EXPECT_EQ(get_pixel(10, 11), 9);  // nothing drawn but the (empty-font) text
  draw_button(
      {.x = 50, .y = 20, .width = 4, .label = "3_3", .style = kStyleMarker, .clickable = true});
  EXPECT_EQ(get_pixel(55, 25), 53);  // circle of radius 1 about (x + 4, y + 4)
  EXPECT_EQ(get_pixel(54, 25), 9);   // its centre stays
  EXPECT_EQ(click_registry.button_count, 2);
  draw_button({.x = 10, .y = 30, .width = 20, .label = "not clickable", .style = 4});
  EXPECT_EQ(click_registry.button_count, 2);
}

TEST_F(Buttons, HitTestIsStrictOnAllSidesAndShiftedOneRowDown) {
  draw_button({.x = 72,
               .y = 120,
               .width = 53,
               .label = "new game",
               .clickable = true});  // box (72,121)-(129,129)
  struct Case {
    int mx, my, slot;
  };
  const Case cases[] = {{72, 125, 0},  {73, 125, 1},  {128, 125, 1}, {129, 125, 0},
                        {100, 121, 0}, {100, 122, 1}, {100, 130, 1}, {100, 131, 0}};
  for (const auto& c : cases) EXPECT_EQ(hit_test(c.mx, c.my), c.slot) << c.mx << "," << c.my;
}

TEST_F(Buttons, FirstOfOverlappingRegionsWinsAndEmptyRegistryHitsNothing) {
  EXPECT_EQ(hit_test(100, 100), 0);
  draw_button({.x = 90, .y = 95, .width = 30, .label = "first", .clickable = true});
  draw_button({.x = 90, .y = 95, .width = 30, .label = "second", .clickable = true});
  EXPECT_EQ(hit_test(100, 100), 1);
  empty_registry();
  EXPECT_EQ(hit_test(100, 100), 0);
}

TEST_F(Buttons, RegisteringPastTheLastSlotIsRefused) {
  for (int i = 0; i < kRegistrySlots; ++i)
    draw_button({.x = 0,
                 .y = 0,
                 .width = 1,
                 .label = "r",
                 .style = kStyleTextOnly,
                 .text_colour = 0,
                 .clickable = true});
  EXPECT_EQ(click_registry.button_count, kRegistrySlots);
  draw_button({.x = 0,
               .y = 0,
               .width = 1,
               .label = "one too many",
               .style = kStyleTextOnly,
               .text_colour = 0,
               .clickable = true});
  EXPECT_EQ(click_registry.button_count, kRegistrySlots);
  EXPECT_EQ(click_registry.slots[kRegistrySlots].label, "r");
}

// Halving drops the remainder: raw x 639 gives 319 - 1 = 318, and 201 gives 100 - 1 = 99. The raw
// origin gives -1 on both axes, so pointer positions can be negative.
TEST_F(Buttons, PointerFormulaAndButtons) {
  mouse.readings = {{true, false, 0, 0}, {false, true, 639, 199}, {true, false, 201, 50}};
  Pointer p = read_pointer();
  EXPECT_EQ(p.mx, -1);
  EXPECT_EQ(p.my, -1);
  EXPECT_TRUE(p.left);
  p = read_pointer();
  EXPECT_EQ(p.mx, 318);
  EXPECT_EQ(p.my, 198);
  EXPECT_FALSE(p.left);
  p = read_pointer();
  EXPECT_EQ(p.mx, 99);
}

TEST_F(Buttons, APressIsAnEdgeAndAHeldPressMovedOntoAButtonDoesNotClick) {
  draw_button({.x = 72, .y = 120, .width = 53, .label = "new game", .clickable = true});
  bool latch = false;
  // Press outside, drag onto the button still held, release, press on it.
  mouse.readings = {at(10, 10, true), at(100, 125, true), at(100, 125, false), at(100, 125, true),
                    at(100, 125, true)};
  EXPECT_EQ(poll_click(latch).slot, 0);
  EXPECT_TRUE(latch);
  EXPECT_EQ(poll_click(latch).slot, 0);
  EXPECT_EQ(poll_click(latch).slot, 0);
  EXPECT_FALSE(latch);
  mouse.cursor = true;
  const ClickPass hit = poll_click(latch);
  EXPECT_EQ(hit.slot, 1);
  EXPECT_EQ(hit.label, "new game");
  EXPECT_FALSE(mouse.cursor);            // hidden as soon as the click is taken
  EXPECT_EQ(poll_click(latch).slot, 0);  // one press never clicks twice
}

TEST_F(Buttons, LatchStartingAtOneNeedsAReleaseFirst) {
  draw_button({.x = 72, .y = 120, .width = 53, .label = "new game", .clickable = true});
  bool latch = true;
  mouse.readings = {at(100, 125, true), at(100, 125, false), at(100, 125, true)};
  EXPECT_EQ(poll_click(latch).slot, 0);
  EXPECT_EQ(poll_click(latch).slot, 0);
  EXPECT_EQ(poll_click(latch).slot, 1);
}

// The clearing must cover the message box, so its pixel turns from 4 to 0, and redraw the outline
// in 22 at both corners. Neither step may leave a region in the registry.
TEST_F(Buttons, MessageLineAndCentreColumn) {
  show_message("hello", 4, 14);
  EXPECT_EQ(get_pixel(150, 180), 4);  // box (89,177)-(241,185)
  EXPECT_EQ(get_pixel(241, 185), 21);
  clear_centre_column();
  EXPECT_EQ(get_pixel(150, 180), 0);
  EXPECT_EQ(get_pixel(75, 10), 22);
  EXPECT_EQ(get_pixel(253, 190), 22);
  EXPECT_EQ(click_registry.button_count, 0);
}

}  // namespace
}  // namespace dh
