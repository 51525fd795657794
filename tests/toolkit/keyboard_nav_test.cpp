// Walking a screen's buttons with the keys: which buttons, in which order, and what the game
// reads of it (clicks, never the keys).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/support/stub_backend.h"
#include "tests/support/test_support.h"
#include "toolkit/button_walk.h"
#include "toolkit/buttons.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/platform.h"
#include "toolkit/window/gamepad.h"

namespace dh {
namespace {

void add(std::int16_t x, std::int16_t y, std::int16_t width, const std::string& label) {
  ClickRegion& region = click_registry.slots[++click_registry.button_count];
  region = {x, y, width, label};
}

std::vector<std::string> labels(const std::vector<WalkButton>& buttons) {
  std::vector<std::string> out;
  for (const WalkButton& button : buttons) out.push_back(button.label);
  return out;
}

class ButtonWalk : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }
};

TEST_F(ButtonWalk, TakesTheScreensOwnReachableButtonsInReadingOrder) {
  add(255, 11, 59, "left by an earlier screen");
  begin_screen_buttons();
  add(200, 50, 44, "right");
  add(95, 50, 44, "left");
  add(100, 20, 40, "top");
  add(110, 20, 10, "under top");  // its centre hits "top", registered first
  add(10, 90, 1, "no inside");
  EXPECT_EQ(labels(walkable_buttons(click_registry)),
            (std::vector<std::string>{"top", "left", "right"}));
  empty_registry();
  add(255, 11, 59, "alone");
  EXPECT_EQ(labels(walkable_buttons(click_registry)), std::vector<std::string>{"alone"});
}

// A 3 x 3 grid of cells 15 pixels apart with its middle and top-right cells missing.
TEST_F(ButtonWalk, StepsGoRoundInReadingOrderAndArrowsToTheNearestThatWay) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if ((row == 1 && column == 1) || (row == 0 && column == 2)) continue;
      add(static_cast<std::int16_t>(100 + 15 * column), static_cast<std::int16_t>(50 + 15 * row), 8,
          std::to_string(column) + std::to_string(row));
    }
  }
  const std::vector<WalkButton> grid = walkable_buttons(click_registry);
  ASSERT_EQ(labels(grid), (std::vector<std::string>{"00", "10", "01", "21", "02", "12", "22"}));
  const auto index_of = [&grid](const std::string& label) {
    for (std::size_t i = 0; i < grid.size(); ++i) {
      if (grid[i].label == label) return i;
    }
    return grid.size();
  };
  struct Case {
    const char* from;  // "" for no button yet
    WalkStep step;
    const char* to;
  };
  const Case cases[] = {
      {"", WalkStep::next, "00"},    {"", WalkStep::previous, "22"},   {"", WalkStep::down, "00"},
      {"22", WalkStep::next, "00"},  {"00", WalkStep::previous, "22"}, {"10", WalkStep::next, "01"},
      {"00", WalkStep::right, "10"}, {"10", WalkStep::right, "21"},  // top-right is missing
      {"01", WalkStep::right, "21"}, {"10", WalkStep::down, "12"},   // over the missing middle
      {"00", WalkStep::up, "00"},    {"02", WalkStep::left, "02"},   // nothing that way: stays
      {"21", WalkStep::up, "10"},
  };
  for (const Case& c : cases) {
    const std::optional<std::size_t> from =
        *c.from ? std::optional<std::size_t>(index_of(c.from)) : std::nullopt;
    const std::optional<std::size_t> to = walk(grid, from, c.step);
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(grid[*to].label, c.to) << c.from << " step " << static_cast<int>(c.step);
  }
  EXPECT_FALSE(walk({}, std::nullopt, WalkStep::next).has_value());
}

// The window underneath: a mouse that stands still unless a test moves it, and keys pushed at
// the poll a test names.
class StillMouse : public test::StubBackend {
 public:
  MouseReading mouse{false, false, 40, 40};
  std::deque<std::vector<std::string>> keys_at_poll;  // one entry per poll, front first

  MouseReading read_mouse() override {
    deliver();
    return mouse;
  }
  void poll_keys() override { deliver(); }

 private:
  void deliver() {
    if (keys_at_poll.empty()) return;
    for (const std::string& key : keys_at_poll.front()) key_queue().push(key);
    keys_at_poll.pop_front();
  }
};

class Navigator : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    add(95, 50, 40, "+fuel");
    add(200, 50, 40, "-fuel");
    add(186, 176, 55, "exit market");
  }
  void TearDown() override { test::reset_globals(); }

  StillMouse window;
  KeyboardNavigator navigator{window, {"exit market"}};

  // The game's pointer at a reading (toolkit/mouse.h).
  static std::pair<int, int> game_point(const MouseReading& reading) {
    return {reading.raw_x / 2 - 1, reading.raw_y - 1};
  }
};

TEST_F(Navigator, WithoutATabEveryKeyReachesTheGameAsBefore) {
  window.keys_at_poll = {{kKeyEnter, kKeyRight, kKeyEscape, " "}};
  const MouseReading reading = navigator.read_mouse();
  EXPECT_EQ(reading.raw_x, 40);
  EXPECT_FALSE(reading.left);
  ASSERT_EQ(key_queue().size(), 4u);
  EXPECT_EQ(key_queue().at(2), kKeyEscape);
  EXPECT_FALSE(navigator.highlight().has_value());
}

TEST_F(Navigator, TabShowsTheHighlightAndEnterClicksTheButtonsCentreOnce) {
  window.keys_at_poll = {{kKeyTab}, {kKeyRight, kKeyEnter}};
  navigator.read_mouse();
  ASSERT_TRUE(navigator.highlight().has_value());
  EXPECT_EQ(navigator.highlight()->label, "+fuel");
  const MouseReading pressed = navigator.read_mouse();
  EXPECT_TRUE(key_queue().empty());
  EXPECT_TRUE(pressed.left);
  EXPECT_EQ(game_point(pressed), std::make_pair(220, 55));  // the middle of "-fuel"
  EXPECT_EQ(hit_test(220, 55), 2);
  const MouseReading released = navigator.read_mouse();
  EXPECT_FALSE(released.left);
  EXPECT_EQ(game_point(released), std::make_pair(220, 55));
  EXPECT_FALSE(navigator.read_mouse().left);
}

TEST_F(Navigator, EscapePressesTheWayBackOnlyWhereTheScreenHasOne) {
  window.keys_at_poll = {{kKeyTab, kKeyEscape}};
  const MouseReading reading = navigator.read_mouse();
  EXPECT_TRUE(key_queue().empty());
  EXPECT_TRUE(reading.left);
  EXPECT_EQ(hit_test(reading.raw_x / 2 - 1, reading.raw_y - 1), 3);

  click_registry.slots[3].label = "exit game";  // the title's: no way back, Escape is its own
  window.keys_at_poll = {{kKeyEscape}};
  navigator.read_mouse();
  ASSERT_EQ(key_queue().size(), 1u);
  EXPECT_EQ(key_queue().at(0), kKeyEscape);
}

TEST_F(Navigator, AMouseMoveTakesOverFromTheKeys) {
  window.keys_at_poll = {{kKeyTab, kKeyEnter}};
  navigator.read_mouse();
  navigator.read_mouse();
  window.mouse = {false, false, 300, 120};
  const MouseReading reading = navigator.read_mouse();
  EXPECT_EQ(reading.raw_x, 300);
  EXPECT_FALSE(navigator.highlight().has_value());
  EXPECT_FALSE(navigator.led_pointer().has_value());
  window.keys_at_poll = {{kKeyEnter}};
  navigator.read_mouse();
  EXPECT_EQ(key_queue().size(), 1u);  // hidden again: Enter is the game's
}

// The title reads the mouse and Escape in turn; the scan and the typed names read keys only.
TEST_F(Navigator, KeysTakenAtAKeyReadGoToTheGameWhenItReadsKeysAlone) {
  window.keys_at_poll = {{kKeyTab}, {}, {}};
  navigator.read_mouse();
  navigator.poll_keys();
  navigator.read_mouse();  // a key read between mouse reads: still a mouse screen
  EXPECT_EQ(navigator.highlight()->label, "+fuel");
  window.keys_at_poll = {{kKeyRight, kKeyTab, " "}, {}};
  navigator.poll_keys();
  EXPECT_TRUE(key_queue().empty());
  navigator.poll_keys();  // a second key read in a row: a screen that reads keys
  ASSERT_EQ(key_queue().size(), 2u);
  EXPECT_EQ(key_queue().at(0), kKeyRight);
  EXPECT_EQ(key_queue().at(1), " ");
  EXPECT_FALSE(navigator.highlight().has_value());
}

TEST_F(Navigator, TheHighlightMovesToTheFirstButtonOfANewScreen) {
  window.keys_at_poll = {{kKeyTab, kKeyRight}};
  navigator.read_mouse();
  EXPECT_EQ(navigator.highlight()->label, "-fuel");
  empty_registry();
  add(255, 11, 59, "navigate");
  add(255, 20, 59, "hyperspace");
  EXPECT_EQ(navigator.highlight()->label, "navigate");
  window.keys_at_poll = {{kKeyTab}};
  navigator.read_mouse();
  EXPECT_EQ(navigator.highlight()->label, "hyperspace");
}

// A page lets the browser have a Tab that steps off the walk's ends (no keyboard trap).
TEST_F(Navigator, ATabLeavesTheWalkOnlyOffItsEndsOrWhereThereIsNoneToWalk) {
  EXPECT_FALSE(navigator.tab_leaves(false));  // no frame yet: Tab shows it
  window.keys_at_poll = {{kKeyTab}};
  navigator.read_mouse();
  EXPECT_TRUE(navigator.tab_leaves(true));  // on "+fuel", the first
  EXPECT_FALSE(navigator.tab_leaves(false));
  window.keys_at_poll = {{kKeyBackTab}};
  navigator.read_mouse();  // round to "exit market", the last
  EXPECT_TRUE(navigator.tab_leaves(false));
  EXPECT_FALSE(navigator.tab_leaves(true));
  key_queue().push(kKeyBackTab);  // taken, not yet answered: the frame is about to move
  EXPECT_FALSE(navigator.tab_leaves(false));
  navigator.read_mouse();

  navigator.leave_walk();
  EXPECT_FALSE(navigator.highlight().has_value());
  window.keys_at_poll = {{kKeyTab}};
  navigator.read_mouse();
  EXPECT_EQ(navigator.highlight()->label, "+fuel");  // a walk entered again starts afresh

  empty_registry();
  EXPECT_TRUE(navigator.tab_leaves(false));  // no buttons to walk
  add(95, 50, 40, "+fuel");
  add(200, 50, 40, "-fuel");
  navigator.poll_keys();
  navigator.poll_keys();  // a screen that reads keys alone (the scan)
  EXPECT_TRUE(navigator.tab_leaves(false));
  EXPECT_TRUE(navigator.tab_leaves(true));
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// The pad's translation where the game reads keys and where it reads the mouse.
class Gamepad : public Navigator {
 protected:
  std::vector<std::string> drain() {
    std::vector<std::string> keys;
    while (!key_queue().empty()) keys.push_back(key_queue().pop());
    return keys;
  }
  void key_screen() {
    navigator.poll_keys();
    navigator.poll_keys();
  }
  GamepadTranslator pad{&navigator};
};

TEST_F(Gamepad, WhereKeysAreReadAHeldDirectionRepeatsAsAHeldKeyDoes) {
  key_screen();
  pad.control(PadControl::left, true, 10.0);
  pad.advance(10.0 + GamepadTranslator::kRepeatDelay / 2);  // not yet
  pad.advance(10.0 + GamepadTranslator::kRepeatDelay + GamepadTranslator::kRepeatEvery / 2);
  pad.control(PadControl::left, false, 11.0);
  pad.advance(12.0);
  pad.stick(0.1, 0.9);  // mostly down: the down arrow
  pad.advance(13.0);
  pad.control(PadControl::a, true, 13.0);
  pad.control(PadControl::b, true, 13.0);
  EXPECT_EQ(drain(), (std::vector<std::string>{kKeyLeft, kKeyLeft, kKeyDown, " ", kKeyEscape}));
}

TEST_F(Gamepad, OnAMouseScreenBLeavesOnlyByAWayBackAndTheStickMovesThePointer) {
  navigator.read_mouse();
  pad.control(PadControl::b, true, 1.0);  // shows the frame and presses "exit market"
  EXPECT_EQ(navigator.read_mouse().left, true);
  click_registry.slots[3].label = "exit game";  // no way back: B does nothing
  pad.control(PadControl::b, true, 2.0);
  EXPECT_TRUE(key_queue().empty());

  pad.stick(1.0, 0.0);
  pad.advance(3.0);
  const PadPointer moved = pad.advance(3.1);
  EXPECT_EQ(moved.move_x, static_cast<int>(GamepadTranslator::kPointerSpeed * 0.1));
  EXPECT_EQ(moved.move_y, 0);
  EXPECT_TRUE(key_queue().empty());  // the stick is no arrow here
}

}  // namespace
}  // namespace dh
