#include <gtest/gtest.h>

#include <string>

#include "sector/navigation.h"
#include "shell/command_screen.h"
#include "tests/sector/sector_fixture.h"

namespace dh::test {
namespace {

using NavigationRangeTest = SectorTest;

// The range bounds are 16-bit sums: past 32761 (ship at 5, 5) the upper bound wraps negative and
// no cell is selectable, just below it the whole grid is.
TEST_F(NavigationRangeTest, RangeBoundsWrapIn16Bits) {
  load_sector_map("DH3_3.MAP");
  const struct {
    std::int16_t level;
    int cells;
  } cases[] = {{32761, 100}, {32762, 0}, {32767, 0}, {-1, 0}, {-32768, 0}, {9, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    game.engine.level = c.level;
    ASSERT_EQ(run_with_script("idle 3\n", [] { navigate_screen(arrival_screens()); }),
              RunEnd::script_finished);
    EXPECT_EQ(click_registry.slots[1].label, "cancle");
    EXPECT_EQ(click_registry.button_count, c.cells + 1);
  }
}

}  // namespace
}  // namespace dh::test
