// The first trip played in the window with a gamepad alone: SDL's virtual pad plugged into the
// running window, its presses arriving as SDL's controller events between the game's reads.
// The pad stands for the keys, so the trip ends in the state of the same trip played with keys
// alone, and its recording replays in the runner like any other.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "shell/title.h"
#include "shell/way_back.h"
#include "tests/support/headless_runs.h"
#include "tests/support/test_support.h"
#include "toolkit/button_walk.h"
#include "toolkit/platform.h"
#include "toolkit/sdl/sdl_backend.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

// One step of the player: wait until the screen shows a button or the game reads keys alone
// (the scan), press and let go of one of the pad's buttons, steer the pointer onto a button with
// the left stick, or note the game's state.
struct PadStep {
  std::string wait_for;
  bool wait_for_keys = false;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  std::string point_at;
  std::string note;
};
PadStep wait_for(std::string label) {
  PadStep step;
  step.wait_for = std::move(label);
  return step;
}
PadStep wait_for_the_scan() {
  PadStep step;
  step.wait_for_keys = true;
  return step;
}
PadStep press(SDL_GameControllerButton button) {
  PadStep step;
  step.button = button;
  return step;
}
PadStep point_at(std::string label) {
  PadStep step;
  step.point_at = std::move(label);
  return step;
}
PadStep note_state(std::string name) {
  PadStep step;
  step.note = std::move(name);
  return step;
}

// The game's state dumps as the steps noted them, by name.
using NotedStates = std::map<std::string, std::map<std::string, std::string>>;

// Sits over the window's backend, as the game sees it, and plays the steps between the game's
// reads: a press goes in as SDL's button-down and button-up events together (so a held
// direction never repeats on a slow machine), and the next step waits until the window has
// read them and the game has polled a few times since. A trip that gets stuck fails and ends.
class PadPlayer : public Backend {
 public:
  bool ran_out = false;  // the steps ran out before the game ended itself

  PadPlayer(Backend& inner, SDL_JoystickID pad, std::vector<PadStep> steps, NotedStates& noted)
      : inner_(inner), pad_(pad), steps_(std::move(steps)), noted_(noted) {}

  MouseReading read_mouse() override {
    key_reads_ = 0;
    act();
    last_ = inner_.read_mouse();
    return last_;
  }
  void poll_keys() override {
    ++key_reads_;
    act();
    inner_.poll_keys();
  }
  void set_cursor_visible(bool visible) override { inner_.set_cursor_visible(visible); }
  void wait_seconds(int n) override { inner_.wait_seconds(n); }
  double clock_seconds() override { return inner_.clock_seconds(); }
  long long ticks() const override { return inner_.ticks(); }
  void show_fatal_error(const std::string& message) override { inner_.show_fatal_error(message); }

 private:
  static constexpr int kSettlePolls = 10;
  // Three quarters over, some 110 screen pixels a second: under two pixels a frame.
  static constexpr Sint16 kTilt = 24575;

  void act() {
    if (std::chrono::steady_clock::now() > give_up_) {
      ADD_FAILURE() << "stuck before step " << next_ << " of the trip";
      end_program();
    }
    if (SDL_GameControllerFromInstanceID(pad_) == nullptr) return;  // not yet opened by the window
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERAXISMOTION,
                       SDL_CONTROLLERBUTTONUP) > 0) {
      return;
    }
    if (settle_ > 0) {
      --settle_;
      return;
    }
    if (next_ == steps_.size()) {
      ran_out = true;
      end_program();
    }
    const PadStep& step = steps_[next_];
    if (!step.note.empty()) {
      noted_[step.note] = test::state_fields(describe_game_state(game));
    } else if (!step.wait_for.empty()) {
      if (!shows(step.wait_for)) return;
    } else if (step.wait_for_keys) {
      if (key_reads_ < 2) return;
    } else if (!step.point_at.empty()) {
      if (!steer_onto(step.point_at)) return;
    } else {
      push(SDL_CONTROLLERBUTTONDOWN, step.button);
      push(SDL_CONTROLLERBUTTONUP, step.button);
    }
    ++next_;
    settle_ = kSettlePolls;
  }
  static std::optional<WalkButton> shown(const std::string& label) {
    for (const WalkButton& button : walkable_buttons(click_registry)) {
      if (button.label == label) return button;
    }
    return std::nullopt;
  }
  static bool shows(const std::string& label) { return shown(label).has_value(); }
  // Tilts the stick a little towards the button's centre, across first, then down or up, and
  // lets it go once the game's pointer is there; true then.
  bool steer_onto(const std::string& label) {
    const std::optional<WalkButton> button = shown(label);
    if (!button) return false;
    const int dx = button->centre_x() - (last_.raw_x / 2 - 1);
    const int dy = button->centre_y() - (last_.raw_y - 1);
    const Sint16 x = std::abs(dx) > 3 ? (dx > 0 ? kTilt : -kTilt) : 0;
    const Sint16 y = x == 0 && std::abs(dy) > 2 ? (dy > 0 ? kTilt : -kTilt) : 0;
    tilt(SDL_CONTROLLER_AXIS_LEFTX, x, tilt_x_);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, y, tilt_y_);
    return x == 0 && y == 0;
  }
  void tilt(SDL_GameControllerAxis axis, Sint16 value, Sint16& now) const {
    if (value == now) return;
    now = value;
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad_;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void push(Uint32 type, SDL_GameControllerButton button) const {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad_;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  Backend& inner_;
  SDL_JoystickID pad_;
  std::vector<PadStep> steps_;
  NotedStates& noted_;
  std::size_t next_ = 0;
  int settle_ = 0;
  int key_reads_ = 0;  // the game's reads of the keys since its last read of the mouse
  MouseReading last_;  // as the game last read it
  Sint16 tilt_x_ = 0;
  Sint16 tilt_y_ = 0;
  // Far beyond a trip's half minute, even in a sanitizer build on a loaded machine (the
  // test itself is given 300 s).
  std::chrono::steady_clock::time_point give_up_ =
      std::chrono::steady_clock::now() + std::chrono::seconds(200);
};

// The game in the window as the game's own program opens it, recorded to `recording`.
WindowOptions game_window(const fs::path& recording) {
  WindowOptions options;
  options.session.record_file = recording;
  options.session.player_files = {kSaveFileName, kSaveCompanionFile};
  options.session.state_text = [] { return describe_game_state(game); };
  options.way_back = way_back_labels();
  return options;
}

// The trip of tests/e2e/keyboard_trip.script, key for key up to its state after the scan: on
// the screens of buttons the first d-pad press shows the highlight as Tab does, A stands for
// Enter and B for Escape; in the scan the d-pad gives the arrows, A fires and B leaves. It
// saves and leaves through the title as that trip does, but pointing with the stick.
const std::vector<PadStep> kTrip = {
    wait_for("new game"),
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for("navigate"),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for("cancle"),
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for("exit market"),
    press(SDL_CONTROLLER_BUTTON_A),
    press(SDL_CONTROLLER_BUTTON_B),
    wait_for("navigate"),
    note_state("docked"),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for("cancle"),
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for_the_scan(),
    press(SDL_CONTROLLER_BUTTON_A),
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
    press(SDL_CONTROLLER_BUTTON_DPAD_UP),
    press(SDL_CONTROLLER_BUTTON_B),
    wait_for("navigate"),
    note_state("after"),
    // With the stick the pointer leaves the frame behind, and A clicks where it is.
    point_at("save game"),
    press(SDL_CONTROLLER_BUTTON_A),
    point_at("exit"),
    press(SDL_CONTROLLER_BUTTON_A),
    wait_for("exit game"),
    point_at("exit game"),
    press(SDL_CONTROLLER_BUTTON_A),
};

// Fields the scan decides with the pad's keys alone: the window's scan starts from its own
// time of day, so its rocks, and all they touch, lie elsewhere than in the runner's.
const std::vector<std::string> kScanFields = {"map_file", "xcor", "ycor",
                                              "km",       "ammo", "scan_delay"};

TEST(WindowPadTrip, APadAloneWalksTheWindowsButtonsAndPlaysTheScanAsTheKeysDo) {
  test::TempWorkDir dir(true);
  fs::copy_file(test::source_dir() / "tests/e2e/keyboard_trip.script", "keyboard_trip.script");
  const test::ProgramRun keyed = test::run_headless_program("game", "keyboard_trip.script");
  ASSERT_EQ(keyed.status, 0) << keyed.log;
  auto keyed_docked = test::read_state("docked.txt");
  const auto keyed_after = test::read_state("after.txt");
  fs::remove(kSaveFileName);
  fs::remove(kSaveCompanionFile);

  test::reset_globals();
  test::set_environment("SDL_VIDEODRIVER", "dummy");
  test::set_environment("SDL_AUDIODRIVER", "dummy");
  // The window of a test never has the focus, without which SDL keeps a pad's news to itself.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const fs::path recording = fs::absolute("pad_trip.script");
  NotedStates noted;
  bool ran_out = false;
  std::string no_virtual_pad;
  const int status = run_in_window(game_window(recording), [&] {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
      no_virtual_pad = SDL_GetError();
      return;
    }
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Unplugged however the game ends (it ends by ProgramEnd).
    const auto unplug = [&] {
      SDL_JoystickClose(pad);
      SDL_JoystickDetachVirtual(index);
    };
    Backend& window = backend();
    PadPlayer player(window, SDL_JoystickInstanceID(pad), kTrip, noted);
    install_backend(&player);
    try {
      run_game();
    } catch (...) {
      ran_out = player.ran_out;
      install_backend(&window);
      unplug();
      throw;
    }
    ran_out = player.ran_out;
    install_backend(&window);
    unplug();
  });
  if (!no_virtual_pad.empty()) GTEST_SKIP() << "no virtual joystick: " << no_virtual_pad;
  ASSERT_EQ(status, 0);
  ASSERT_EQ(noted.size(), 2u) << "the trip did not reach the station and the scan";
  EXPECT_FALSE(ran_out) << "the title's \"exit game\" did not end the game";
  EXPECT_TRUE(fs::exists(kSaveFileName)) << "\"save game\" pressed with the stick and A";
  fs::remove(kSaveFileName);  // the recorded session started without them
  fs::remove(kSaveCompanionFile);

  // The passes counted differ, as a key takes polls of its own.
  auto& padded_docked = noted["docked"];
  for (auto* state : {&keyed_docked, &padded_docked}) ASSERT_EQ(state->erase("tick_counter"), 1u);
  EXPECT_EQ(padded_docked, keyed_docked);
  for (const std::string& field : kScanFields) {
    EXPECT_EQ(noted["after"][field], keyed_after.at(field)) << field;
  }

  // The recording holds the clicks and keys the pad made: the runner replays it to its end.
  const test::ProgramRun replayed = test::run_headless_program("game", "pad_trip.script");
  EXPECT_EQ(replayed.status, 0) << replayed.log;
  EXPECT_NE(replayed.log.find("the end state matches the recording's"), std::string::npos)
      << replayed.log;
}

}  // namespace
}  // namespace dh
