// The random player and its referee against screens that break a rule on purpose, and the
// guard of the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/game_clock.h"
#include "core/game_state.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "tools/soak/soak_player.h"
#include "tools/soak/soak_session.h"

namespace dh::soak {
namespace {

namespace fs = std::filesystem;

// A command screen that polls forever; each pass runs the clock as many times as told.
void command_screen_with_ticks(int ticks_per_pass) {
  empty_registry();
  for (const char* label :
       {"navigate", "hyperspace", "research", "cargo bay", "crew stats", "save game", "exit"}) {
    draw_button({.x = 255,
                 .y = 10,
                 .width = 55,
                 .label = label,
                 .style = 126,
                 .text_colour = 77,
                 .clickable = true});
  }
  for (;;) {
    read_pointer();
    for (int i = 0; i < ticks_per_pass; ++i) game_tick();
  }
}

// A screen of one button that polls and runs the clock forever, doing `fault` once at the
// given pass.
void screen_with_fault_at(int fault_pass, const std::function<void()>& fault) {
  empty_registry();
  draw_button({.x = 255,
               .y = 10,
               .width = 55,
               .label = "navigate",
               .style = 126,
               .text_colour = 77,
               .clickable = true});
  for (int pass = 0;; ++pass) {
    read_pointer();
    game_tick();
    if (pass == fault_pass) fault();
  }
}

// Runs a fake screen under the player; the rule it broke, or "" when the polls ran out.
std::string broken_rule(const std::function<void()>& screen_loop) {
  test::reset_globals();
  set_new_game_values(game);
  game.map_file = "DH3_3.MAP";
  GamePlayer player(7, 200000);
  install_backend(&player);
  player.start_run();
  std::string broken;
  try {
    screen_loop();
  } catch (const Violation& v) {
    broken = v.what;
  } catch (const BudgetSpent&) {
  }
  install_backend(nullptr);
  return broken;
}

TEST(SoakReferee, AScreenThatForgetsTheClockIsCaught) {
  EXPECT_EQ(broken_rule([] { command_screen_with_ticks(1); }), "");
  EXPECT_NE(broken_rule([] { command_screen_with_ticks(0); }).find("ran the clock 0 times"),
            std::string::npos);
  EXPECT_NE(broken_rule([] { command_screen_with_ticks(2); }).find("ran the clock 2 times"),
            std::string::npos);
}

TEST(SoakReferee, AStateChangeAgainstTheRulesIsCaughtAtTheNextPoll) {
  const std::string broken = broken_rule([] {
    // A capacity that shrinks.
    screen_with_fault_at(500, [] { game.rock_max = wrap16(game.rock_max - 1); });
  });
  EXPECT_NE(broken.find("rock_max"), std::string::npos) << broken;
}

TEST(SoakReferee, AKeyFromNowhereIsCaught) {
  const std::string broken =
      broken_rule([] { screen_with_fault_at(100, [] { key_queue().push("x"); }); });
  EXPECT_NE(broken.find("key queue"), std::string::npos) << broken;
}

TEST(SoakGuard, FilesOutsideTheWorkingDirectoryAndDirectoriesInItAreFound) {
  GuardedWorkDir dir(test::data_dir());
  EXPECT_EQ(fs::current_path(), dir.path());
  EXPECT_TRUE(dir.is_data_file("dh3_3.map"));
  EXPECT_EQ(dir.escape(), "");
  std::ofstream("../x") << "escaped";
  EXPECT_NE(dir.escape().find("outside"), std::string::npos);
  fs::remove("../x");
  std::ofstream("../../y") << "escaped";
  EXPECT_NE(dir.escape().find("outside"), std::string::npos);
  fs::remove("../../y");
  fs::create_directory("sub");
  EXPECT_NE(dir.escape().find("not a plain file"), std::string::npos);
  fs::remove("sub");
  EXPECT_EQ(dir.escape(), "");
}

}  // namespace
}  // namespace dh::soak
