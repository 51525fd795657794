// The wait loops that let quiet polls go at once (title, command screen, the daily screens, the
// mouse screens' wait) leave the game exactly where polling one by one leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "shell/title.h"
#include "shell/way_back.h"
#include "tests/support/test_support.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/script.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

// Hands every call to the runner's backend, counting the mouse reads; vouches for quiet polls
// only when told to.
class Relay : public Backend {
 public:
  Relay(Backend& inner, bool vouch) : inner_(inner), vouch_(vouch) {}
  MouseReading read_mouse() override {
    ++mouse_reads;
    return inner_.read_mouse();
  }
  void poll_keys() override { inner_.poll_keys(); }
  void set_cursor_visible(bool visible) override { inner_.set_cursor_visible(visible); }
  void wait_seconds(int n) override { inner_.wait_seconds(n); }
  double clock_seconds() override { return inner_.clock_seconds(); }
  long long ticks() const override { return inner_.ticks(); }
  void show_fatal_error(const std::string& message) override { inner_.show_fatal_error(message); }
  long long quiet_polls_ahead() override { return vouch_ ? inner_.quiet_polls_ahead() : 0; }
  void pass_quiet_polls(long long n) override { inner_.pass_quiet_polls(n); }

  long long mouse_reads = 0;

 private:
  Backend& inner_;
  bool vouch_;
};

struct Outcome {
  std::string state;
  Framebuffer picture;
  long long ticks = 0;
  long long mouse_reads = 0;
  int days = 0;
};

// The game under the script, the keys walking its buttons as in the window, to the script's end.
Outcome play(const std::string& script, bool vouch) {
  test::reset_globals();
  HeadlessBackend runner(parse_script(script), [] { return describe_game_state(game); });
  Relay relay(runner, vouch);
  KeyboardNavigator navigator(relay, way_back_labels());
  install_backend(&navigator);
  try {
    run_game();
  } catch (const ScriptFinished&) {
  }
  install_backend(nullptr);
  return {describe_game_state(game), screen, runner.ticks(), relay.mouse_reads, game.days};
}

TEST(QuietPollsTest, WaitLoopsLeaveTheGameWherePollingOneByOneDoes) {
  test::TempWorkDir dir(true);
  // Idles across new days on the command screen and a daily screen, with the button held
  // (on nothing) and let go, with the keys walking the buttons, and with refused presses.
  const std::string script =
      "wait \"exit game\"\nidle 100001\npress 300 10\nidle 50000\nrelease\nidle 777\n"
      "click \"new game\"\nidle 1600000\npress 100 100\nidle 40001\nrelease\nidle 3\n"
      "click \"research\"\nidle 1700000\nclick \"exit lab\"\nidle 3001\n"
      "key tab\nidle 20000\nkey down\nidle 20000\nkey enter\nidle 1600000\n"
      "key esc\nidle 5000\nclick \"navigate\"\nidle 2000\nclick 5 5\nidle 1550000\n";
  const Outcome polled = play(script, false);
  const Outcome quiet = play(script, true);
  EXPECT_EQ(quiet.state, polled.state);
  EXPECT_TRUE(quiet.picture.pixels == polled.picture.pixels);
  EXPECT_EQ(quiet.ticks, polled.ticks);
  EXPECT_GE(polled.days, 4);
  // The quiet run read the mouse a few times at each line, the other at every pass.
  EXPECT_GT(polled.mouse_reads, 4000000);
  EXPECT_LT(quiet.mouse_reads, 1000);
}

}  // namespace
}  // namespace dh
