// A new game played by the headless program through a docking with a purchase and a scan.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_runs.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

TEST(FullGame, AMoveWithAPurchaseThenAScanLeavesTheStateTheRulesGive) {
  test::TempWorkDir dir(true);
  fs::copy_file(test::source_dir() / "tests/e2e/full_game.script", "full_game.script");
  const test::ProgramRun run = test::run_headless_program("game", "full_game.script");
  ASSERT_EQ(run.status, 0) << run.log;

  auto docked = test::read_state("docked.txt");
  EXPECT_EQ(docked["xcor"], "6");
  EXPECT_EQ(docked["ycor"], "5");
  EXPECT_EQ(docked["credits"], "248");  // one fuel at 2
  EXPECT_EQ(docked["fuel"], "49");      // 50 - 1 (first pass) + 1 (bought) - 1 (the move)
  EXPECT_EQ(docked["score"], "55");     // 5 for the move, 50 for leaving the market

  auto after = test::read_state("after.txt");
  EXPECT_EQ(after["map_file"], "DH3_3.MAP");
  EXPECT_EQ(after["xcor"], "7");
  EXPECT_EQ(after["ycor"], "5");
  EXPECT_EQ(after["km"], "2");
  EXPECT_EQ(after["fuel"], "48");
  EXPECT_EQ(after["credits"], "248");
  EXPECT_EQ(after["score"], "60");         // and 5 for the second move
  EXPECT_EQ(after["ammo"], "49");          // the one shot
  EXPECT_EQ(after["scan_delay"], "1982");  // one step up: -18; the left arrow keeps it
  EXPECT_EQ(after["hp"], "50");
  EXPECT_EQ(after["shield"], "25");
  EXPECT_EQ(after["armor"], "20");
  EXPECT_EQ(after["rock"], "50");
  EXPECT_EQ(after["days"], "0");
  EXPECT_EQ(after["trail_count"], "2");
  EXPECT_EQ(after["trail.1"], "157,91,172,93");  // from the middle of (5, 5) to the pointer
  EXPECT_EQ(after["trail.2"], "172,91,187,93");
  EXPECT_EQ(after["ship_moved"], "0");
  EXPECT_GT(fs::file_size("full_game.png"), 0u);
}

// The keys stand for the clicks: the same trip played with keys alone ends in the same state,
// but for the passes counted (tick_counter), as a key takes polls of its own. Then it saves and
// leaves through the title, still with keys alone.
TEST(FullGame, TheTripPlayedWithKeysAloneEndsInTheStateTheClicksGive) {
  test::TempWorkDir dir(true);
  fs::copy_file(test::source_dir() / "tests/e2e/full_game.script", "full_game.script");
  fs::copy_file(test::source_dir() / "tests/e2e/keyboard_trip.script", "keyboard_trip.script");
  ASSERT_EQ(test::run_headless_program("game", "full_game.script").status, 0);
  auto clicked_docked = test::read_state("docked.txt");
  auto clicked_after = test::read_state("after.txt");
  ASSERT_FALSE(fs::exists("savegame.txt"));

  const test::ProgramRun run = test::run_headless_program("game", "keyboard_trip.script");
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("program ended"), std::string::npos) << run.log;
  auto keyed_docked = test::read_state("docked.txt");
  auto keyed_after = test::read_state("after.txt");
  for (auto* state : {&clicked_docked, &clicked_after, &keyed_docked, &keyed_after}) {
    ASSERT_EQ(state->erase("tick_counter"), 1u);
  }
  EXPECT_EQ(keyed_docked, clicked_docked);
  EXPECT_EQ(keyed_after, clicked_after);
  EXPECT_TRUE(fs::exists("savegame.txt"));
}

}  // namespace
}  // namespace dh
