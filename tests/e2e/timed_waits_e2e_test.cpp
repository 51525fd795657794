// What the programs show only during a timed wait (a message for a second or two, the game-over
// statistics), seen by the headless program's waitshot and cut short by its waitkey.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/layout.h"
#include "tests/support/headless_runs.h"
#include "tests/support/png_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/screen.h"
#include "toolkit/version.h"

namespace dh {
namespace {

using test::read_png;
using test::RgbImage;

struct Box {
  int x1, y1, x2, y2;
  bool text_only = false;  // compare only the pixels the expected drawing sets (text on a scene)
};

// The message line's box as show_message draws it.
constexpr Box kMessageBox{89, 177, 241, 185};

// The rectangle of two pictures is the same pixel for pixel.
::testing::AssertionResult same_in(const RgbImage& a, const RgbImage& b, const Box& box) {
  if (!a.read || !b.read) return ::testing::AssertionFailure() << "a picture is missing";
  for (int y = box.y1; y <= box.y2; ++y) {
    for (int x = box.x1; x <= box.x2; ++x) {
      if (box.text_only && b.at(x, y) == std::vector<int>{0, 0, 0}) continue;
      if (a.at(x, y) != b.at(x, y))
        return ::testing::AssertionFailure() << "differ at " << x << "," << y;
    }
  }
  return ::testing::AssertionSuccess();
}

class TimedWaitsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }

  test::ProgramRun run(const std::string& program, const std::string& script) {
    test::write_file("run.script", script);
    return test::run_headless_program(program, "run.script");
  }
  // The picture of a drawing made with the game's font on a black screen.
  RgbImage expected(const std::function<void()>& draw) {
    test::load_game_assets();
    clear_screen();
    draw();
    EXPECT_TRUE(write_screen_png("expected.png"));
    return read_png("expected.png");
  }

  test::TempWorkDir dir_{true};
};

// A save of a new game's ship in sector 3_3, with `power` and `food` as given.
std::string ship_save(int power, int food) {
  return "250," + std::to_string(power) + ",0,50,20,49," + std::to_string(food) +
         ",25,50,50,0\r\n"
         "\"mining class\",\"mcs\",1,\"pulse gun\",\"pgw\",1,\"heavy steel\",\"hsa\",1,"
         "\"power core\",\"pce\",1\r\n"
         "1,1,1,1\r\n"
         "1,\"well\",2,14,5,50,20,50,25,50,50,50,25\r\n"
         "5,5,\"DH3_3.MAP\",0,2000\r\n";
}

struct Seen {
  const char* file;  // a waitshot's picture
  std::function<void()> draw;
  Box box;
};

Seen message(const char* file, const char* text, int box_colour = 0, int text_colour = 15) {
  return {file, [=] { show_message(text, box_colour, text_colour); }, kMessageBox};
}

// Lines of the travel log, white text straight onto the centre column.
Seen log_lines(const char* file, std::vector<std::pair<int, std::string>> lines) {
  return {file,
          [=] {
            for (const auto& [y, text] : lines)
              draw_button({.x = 110,
                           .y = static_cast<std::int16_t>(y),
                           .width = 148,
                           .label = text,
                           .style = kStyleTextOnly});
          },
          {110, 90, 262, 125, true}};
}

// A sector of stars with one cell of the given kind.
std::string map_with(int at_column, int at_row, int kind) {
  std::string text = "a test sector\r\n";
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 10; ++column)
      text +=
          row == at_row && column == at_column ? " " + std::to_string(kind) + " \r\n" : " 1 \r\n";
  }
  return text;
}

// Sector 3_3 with a space station east of the new game's ship (column 6, row 5).
std::string station_map() {
  return map_with(6, 5, 5);
}

TEST_F(TimedWaitsEndToEnd, WhatATimedWaitShowsIsSeenWhileItIsShown) {
  const Seen loaded{
      "load.png",
      [] { draw_button({.x = 130, .y = 120, .width = 60, .label = "load game", .style = 1}); },
      {130, 121, 194, 129}};
  const struct {
    std::string save;  // savegame.txt before the run, if any
    const char* script;
    std::vector<Seen> seen;
    bool station = false;  // play in station_map()
  } cases[] = {
      {"",
       "waitshot credits.png\n",
       {{"credits.png",
         [] {
           draw_text("Drifthaul " + title_version() + " - space mining and trading", 80, 90, 15);
           draw_text("made by the Drifthaul developers", 80, 99, 15);
         },
         {80, 90, 300, 107, true}}}},
      {"",
       "click \"new game\"\nclick \"navigate\"\nclick 172 93\nwaitshot engine.png\n"
       "waitshot enter.png\nwaitshot docking.png\nclick \"exit market\"\nwaitshot leaving.png\n",
       {message("engine.png", "engine sequence started."),
        message("enter.png", ">> Entering Hyperspace."),
        log_lines("docking.png", {{90, "drifthaul log: updated"},
                                  {98, "fuel: 1   km: 1"},
                                  {106, "nav bonus +5"},
                                  {114, "docking at space station"}}),
        log_lines("leaving.png", {{98, "exiting space station"}})},
       true},
      {"",
       "click \"new game\"\nclick \"save game\"\nwaitshot saved.png\n",
       {message("saved.png", "game saved", 4, 14)}},
      {"",
       "click \"new game\"\nclick \"hyperspace\"\nclick \"4_3\"\nwaitshot engine.png\n"
       "waitshot enter.png\nwaitshot log.png\nwaitshot sensors.png\n",
       {message("engine.png", "engine sequence started."),
        message("enter.png", ">> Entering Hyperspace."),
        message("sensors.png", "activating sensors mode.")}},
      {ship_save(2, 50),
       "click \"load game\"\nwaitshot load.png\nclick \"hyperspace\"\nclick \"4_3\"\n"
       "waitshot power.png\n",
       {loaded, message("power.png", "Not Enough Power (PP)", 4, 15)}},
      // Without food the game ends as the loaded game starts; its statistics stay 5 seconds.
      {ship_save(25, 0),
       "click \"load game\"\nwaitshot load.png\nwaitshot over.png\n",
       {loaded,
        {"over.png",
         [] {
           draw_button({.x = 85, .y = 95, .width = 155, .label = "quest statistics", .style = 200});
         },
         {85, 96, 244, 104}}}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove("savegame.txt");
    if (!c.save.empty()) test::write_file("savegame.txt", c.save);
    if (c.station) test::write_file("DH3_3.MAP", station_map());
    const test::ProgramRun ran = run("game", c.script);
    EXPECT_NE(ran.log.find("headless: done"), std::string::npos) << c.script << "\n" << ran.log;
    for (const Seen& seen : c.seen) {
      EXPECT_TRUE(same_in(read_png(seen.file), expected(seen.draw), seen.box)) << seen.file;
    }
  }
}

// Escape pressed on the command screen, which reads no keys, and a key that cuts the first
// message short: the next message still shows its second, and the scan that opens after them
// runs on, reading its own keys (a key the program drops is the runner's script error).
TEST_F(TimedWaitsEndToEnd, AKeyCountsOnceAndOnlyWhereItIsRead) {
  test::write_file("DH3_3.MAP", map_with(5, 4, 2));  // small rocks north of the ship
  const test::ProgramRun ran = run("game",
                                   "click \"new game\"\nkeys at-poll\nkey esc\nkeys when-read\n"
                                   "click \"navigate\"\nclick 157 78\nwaitkey x 100\n"
                                   "waitshot enter.png\nkey space\nidle 100\nkey left\n");
  EXPECT_EQ(ran.status, 0) << ran.log;
  const Seen enter = message("enter.png", ">> Entering Hyperspace.");
  EXPECT_TRUE(same_in(read_png(enter.file), expected(enter.draw), enter.box));
}

TEST_F(TimedWaitsEndToEnd, TheMapMakersMessageIsSeenWhileItIsShown) {
  const test::ProgramRun ran = run("mapmaker",
                                   "key n\ntype \"1\"\nkey enter\ntype \"1\"\nkey enter\nkey s\n"
                                   "waitshot during.png\nidle 2\nshot after.png\n");
  ASSERT_EQ(ran.status, 0) << ran.log;
  const RgbImage during = read_png("during.png");
  const RgbImage after = read_png("after.png");
  ASSERT_TRUE(during.read && after.read);
  // Row 4 of the text screen (pixel rows 24 to 31) holds the message only during its wait.
  const auto white_pixels = [](const RgbImage& image) {
    int count = 0;
    for (int y = 24; y < 32; ++y) {
      for (int x = 0; x < 320; ++x) count += image.at(x, y) == std::vector<int>{255, 255, 255};
    }
    return count;
  };
  EXPECT_GT(white_pixels(during), 50);
  EXPECT_EQ(white_pixels(after), 0);
}

}  // namespace
}  // namespace dh
