#include <gtest/gtest.h>

#include "core/game_state.h"
#include "shell/command_screen.h"
#include "shell/title.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/pattern_font.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

using test::write_file;

struct TitleRun {
  test::RunEnd end = test::RunEnd::returned;
  double seconds = 0;  // virtual time the pass took
  bool cursor_visible = false;
};

// One title pass under a script, with the backend's clock and cursor read at its end.
TitleRun run_title(const std::string& script) {
  TitleRun run;
  run.end = test::run_with_script(script, title_pass, [&](HeadlessBackend& backend) {
    run.seconds = backend.clock_seconds() - kStartSeconds;
    run.cursor_visible = backend.cursor_visible();
  });
  return run;
}

// The title alone needs only the font and the logo; these are made up here.
class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    test::load_pattern_font();
    write_file("driftlogo.img", test::image_file(20, 10, 44));
    game.map_file = "DH3_3.MAP";
  }
  test::TempWorkDir dir_;
};

bool rows_blank(int y1, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.at(x, y) != 0) return false;
    }
  }
  return true;
}

// Escape pressed while the credits show skips them; the title's own poll never sees it.
TEST_F(TitleTest, KeyDuringTheCreditsEndsTheWaitAndGoesWithIt) {
  const TitleRun run = run_title("waitkey esc 0\nidle 100\n");
  EXPECT_EQ(run.end, test::RunEnd::script_finished);
  EXPECT_LT(run.seconds, 0.01);
  // The credits were cleared; logo and buttons were drawn and the title polls.
  EXPECT_TRUE(rows_blank(90, 106));
  EXPECT_EQ(screen.at(72, 28), 44);
  EXPECT_EQ(screen.at(91, 37), 44);
  ASSERT_EQ(click_registry.button_count, 3);
  const struct {
    const char* label;
    int x, y, width;
  } buttons[] = {
      {"new game", 72, 121, 57}, {"load game", 130, 121, 64}, {"exit game", 195, 121, 55}};
  for (int i = 0; i < 3; ++i) {
    const ClickRegion& region = click_registry.slots[i + 1];
    EXPECT_EQ(region.label, buttons[i].label);
    EXPECT_EQ(region.x, buttons[i].x);
    EXPECT_EQ(region.y, buttons[i].y);
    EXPECT_EQ(region.width, buttons[i].width);
    EXPECT_EQ(screen.at(buttons[i].x + buttons[i].width, 129), 21) << buttons[i].label;
  }
}

TEST_F(TitleTest, CreditsShowForFourSecondsThenEscapeEnds) {
  const TitleRun run = run_title("key esc\nidle 100\n");
  EXPECT_EQ(run.end, test::RunEnd::program_ended);
  EXPECT_GE(run.seconds, 4.0);
  EXPECT_LT(run.seconds, 4.01);
}

// Looks at the screen during the credits' wait, then stops the pass at its first poll.
class CreditsCamera : public shell_test::WaitRecorder {
 public:
  void wait_seconds(int n) override {
    waits.push_back(n);
    at_wait = screen;
  }
  void poll_keys() override { throw ScriptFinished{}; }
  Framebuffer at_wait;
};

TEST_F(TitleTest, CreditsShowInWhiteOnAClearScreenDuringTheWait) {
  screen.pixels.fill(9);  // whatever the last screen left
  CreditsCamera camera;
  install_backend(&camera);
  EXPECT_THROW(title_pass(), ScriptFinished);
  install_backend(nullptr);
  EXPECT_EQ(camera.waits, std::vector<int>{4});
  int first_line = 0, second_line = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int c = camera.at_wait.at(x, y);
      if (c == 0) continue;
      ASSERT_EQ(c, 15) << x << "," << y;
      ASSERT_GE(x, 80);
      ASSERT_LE(x, 315);  // the last glyph keeps a margin to the right edge
      if (y >= 90 && y <= 96)
        ++first_line;
      else if (y >= 99 && y <= 105)
        ++second_line;
      else
        ADD_FAILURE() << "credit pixel at " << x << "," << y;
    }
  }
  EXPECT_GT(first_line, 0);
  EXPECT_GT(second_line, 0);
}

TEST_F(TitleTest, ExitGamePausesOneSecondAndEnds) {
  const TitleRun run = run_title("click \"exit game\"\nidle 100\n");
  EXPECT_EQ(run.end, test::RunEnd::program_ended);
  EXPECT_GE(run.seconds, 5.0);
  EXPECT_LT(run.seconds, 5.01);
}

TEST_F(TitleTest, ButtonHeldWhileTheButtonsAppearCountsAsAPress) {
  const TitleRun run = run_title("press 200 125\nidle 100\n");
  EXPECT_EQ(run.end, test::RunEnd::program_ended);
  EXPECT_GE(run.seconds, 5.0);
}

TEST_F(TitleTest, StaleRegionOfAnEarlierScreenOnlyBringsTheCursorBack) {
  draw_button(command_column_buttons().back());  // "exit", left by the command screen
  const TitleRun run = run_title("click 280 185\nidle 1000\n");
  EXPECT_EQ(run.end, test::RunEnd::script_finished);
  EXPECT_TRUE(run.cursor_visible);
  EXPECT_EQ(click_registry.button_count, 4);
  EXPECT_EQ(click_registry.slots[1].label, "exit");
  EXPECT_EQ(game.credits, 250);
}

TEST_F(TitleTest, FailedLoadShowsWhyAndLeavesTheRegistryAsTheTitleFoundIt) {
  draw_button(command_column_buttons().back());
  game.total_paid = 30;
  const std::string before = [] {
    GameState fresh = game;
    set_new_game_values(fresh);
    return describe_game_state(fresh);
  }();
  const TitleRun run = run_title("click \"load game\"\nidle 10\n");
  EXPECT_EQ(run.end, test::RunEnd::returned);
  EXPECT_EQ(describe_game_state(game), before);
  EXPECT_EQ(click_registry.button_count, 1);
  EXPECT_EQ(screen.at(240, 143), 4);  // the red message box under the buttons
  EXPECT_GE(run.seconds, 5.0);        // shown for a second
}

// New game and load game lead into the command screen, which needs the whole data directory.
class TitlePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    test::load_game_assets();
    game.map_file = "DH3_3.MAP";
  }
  test::TempWorkDir dir_{true};
};

TEST_F(TitlePlayTest, NewGameOpensTheCommandScreenAndComesBackToTheTitle) {
  game.credits = 7;
  const TitleRun run = run_title("click \"new game\"\nclick \"exit\"\nidle 10\n");
  EXPECT_EQ(run.end, test::RunEnd::returned);
  EXPECT_EQ(game.credits, 250);
  EXPECT_EQ(game.fuel, 49);  // the command screen's first pass takes one
  EXPECT_EQ(game.map_file, "DH3_3.MAP");
}

TEST_F(TitlePlayTest, LoadGameContinuesInTheSavedSector) {
  write_file("savegame.txt",
             "999,25,0,50,20,30,50,25,50,50,3\r\n"
             "\"mining class\",\"mcs\",1,\"pulse gun\",\"pgw\",1,\"heavy steel\",\"hsa\",1,"
             "\"power core\",\"pce\",1\r\n"
             "1,1,1,1\r\n"
             "1,\"well\",2,14,5,50,20,50,25,50,50,50,25\r\n"
             "4,6,\"DH2_4.MAP\",12,1900\r\n");
  game.total_paid = 44;
  const TitleRun run = run_title("click \"load game\"\nclick \"exit\"\nidle 10\n");
  EXPECT_EQ(run.end, test::RunEnd::returned);
  EXPECT_EQ(game.credits, 999);
  EXPECT_EQ(game.map_file, "DH2_4.MAP");
  EXPECT_EQ(game.xcor, 4);
  EXPECT_EQ(game.ycor, 6);
  EXPECT_EQ(game.fuel, 29);  // the first pass in the loaded game takes one
  EXPECT_EQ(game.total_paid, 44);
  EXPECT_EQ(game.panel_drawn, 1);  // the status panel was drawn once after the command screen
}

}  // namespace
}  // namespace dh
