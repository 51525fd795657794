// The window as the player keeps it: its remembered size, pausing while it lost the focus (and
// closing it all the same), screenshots in their own folder. On SDL's display-less driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/sdl_window_fixture.h"
#include "toolkit/options.h"
#include "toolkit/platform.h"
#include "toolkit/sdl/sdl_backend.h"
#include "toolkit/sdl/sdl_screenshot.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::sdl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Drives a real WindowBackend through SDL's event queue: a test opens a window, pushes synthetic
// events, polls read_mouse() so that the backend takes them in, then judges the result by the poll
// count, the settings or the files written. SDL_PushEvent only queues, so polling has to follow. A
// close reaches the test as ProgramEnd thrown out of read_mouse(). The last two tests call
// save_screenshot() and window_options() directly, without a window.
void push_window_event(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

void push_key(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

class PlayDirWindowTest : public test::SdlVideoTest {
 protected:
  void TearDown() override {
    // A std::thread still joinable when destroyed ends the process, so the pusher is joined here;
    // doing it first also keeps its push from overlapping the base teardown.
    if (later_.joinable()) later_.join();
    SdlVideoTest::TearDown();
  }
  // The new backend is built before the assignment destroys the old one, so a test that reopens
  // calls window_.reset() first to avoid having two at once.
  void open(const WindowOptions& options) { window_ = std::make_unique<WindowBackend>(options); }
  // Polls for a wall-clock time, or until the program ends.
  bool poll_for(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    try {
      while (Clock::now() < until) window_->read_mouse();
    } catch (const ProgramEnd&) {
      return false;
    }
    return true;
  }
  // Pushes an event from another thread after a delay, as the window system would.
  void push_later(double seconds, const std::function<void()>& push) {
    // Captures push by value, since the reference may name a temporary that is gone before the
    // delay is over. One call per test: a second would assign to a thread not yet joined.
    later_ = std::thread([seconds, push] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      push();
    });
  }

  std::thread later_;
};

TEST_F(PlayDirWindowTest, UnfocusedWindowPausesOnlyWhenAskedAndClosingStillWorks) {
  WindowOptions options;
  open(options);
  push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(poll_for(0.3));
  // The full pace would give 36,000 polls, so the bound still holds on a machine reaching under
  // half of it.
  EXPECT_GT(window_->polls(), 15000);  // 0.3 s at 120,000 a second: it went on
  window_.reset();

  options.pause_unfocused = true;
  open(options);
  push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  push_later(0.4, [] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const auto start = Clock::now();
  EXPECT_FALSE(poll_for(3.0));  // the close ended it from inside the pause
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(350));
  // Unpaused, 0.4 s would give about 48,000 polls; 8,000 are worth only 67 ms.
  EXPECT_LT(window_->polls(), 8000);  // little more than the first frame's polls
}

TEST_F(PlayDirWindowTest, FocusRegainedGoesOnWhereItPaused) {
  WindowOptions options;
  options.pause_unfocused = true;
  open(options);
  push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  push_later(0.3, [] { push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED); });
  const auto start = Clock::now();
  while (window_->polls() < 30000 && Clock::now() - start < std::chrono::seconds(3)) {
    window_->read_mouse();
  }
  ASSERT_GE(window_->polls(), 30000);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
  // The pause is not caught up afterwards: 0.2 s more gives about 24,000 more polls.
  const long long resumed = window_->polls();
  ASSERT_TRUE(poll_for(0.2));
  EXPECT_LT(window_->polls() - resumed, 40000);
}

TEST_F(PlayDirWindowTest, WindowOpensAtTheRememberedSizeNeverBelowTheWholeImage) {
  WindowOptions options;
  options.width = 700;
  options.height = 500;
  open(options);
  EXPECT_EQ(window_->settings_at_start(), (WindowSettings{700, 500, false, false}));
  push_key(SDLK_F11);
  ASSERT_TRUE(poll_for(0.1));
  const WindowSettings now = window_->settings_now();
  EXPECT_TRUE(now.fullscreen);
  EXPECT_EQ(now.width, 700);  // the size to come back to, not the fullscreen one
  EXPECT_EQ(now.height, 500);
  window_.reset();

  options.width = 100;
  options.height = 100;
  open(options);
  // Too small a size is raised to fit the 320x200 image: with tall pixels its rows need 200 * 6 /
  // 5 = 240, with square pixels 200 are enough.
  EXPECT_EQ(window_->settings_at_start(), (WindowSettings{320, 240, false, false}));
  window_.reset();
  options.square_pixels = true;
  open(options);
  EXPECT_EQ(window_->settings_at_start(), (WindowSettings{320, 200, false, true}));
}

TEST_F(PlayDirWindowTest, F12WritesNumberedShotsIntoTheScreenshotsFolder) {
  test::TempWorkDir dir;
  open(WindowOptions{});
  testing::internal::CaptureStdout();
  push_key(SDLK_F12);
  push_key(SDLK_F12);
  ASSERT_TRUE(poll_for(0.1));
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(fs::is_regular_file("screenshots/drifthaul_0001.png"));
  EXPECT_TRUE(fs::is_regular_file("screenshots/drifthaul_0002.png"));
  EXPECT_NE(said.find((fs::path("screenshots") / "drifthaul_0002.png").string()), std::string::npos)
      << said;
}

TEST(PlayDirScreenshotTest, FolderShotsNeverReplaceAFileInAnyCase) {
  test::TempWorkDir dir;
  fs::create_directories("shots");
  std::ofstream("shots/DRIFTHAUL_0001.PNG") << "mine";
  EXPECT_EQ(fs::path(save_screenshot(Framebuffer{}, "shots")),
            fs::path("shots") / "drifthaul_0002.png");
  EXPECT_EQ(fs::path(save_screenshot(Framebuffer{}, "new/folder")),
            fs::path("new/folder") / "drifthaul_0001.png");
  std::ofstream("blocked") << "a file";
  EXPECT_EQ(save_screenshot(Framebuffer{}, "blocked"), "");
  std::ifstream kept("shots/DRIFTHAUL_0001.PNG");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
}

TEST(PlayDirWindowOptionsTest, LaunchBecomesTheWindowAndItsChangesAreSaved) {
  test::TempWorkDir dir;
  Launch launch;
  launch.program = {"drifthaul-mapmaker", "Drifthaul Map Maker", ""};
  launch.window = {900, 700, true, true};
  launch.options.pause_unfocused = true;
  launch.settings_path = dir.path() / "config" / "settings.txt";
  WindowOptions options = window_options(launch);
  EXPECT_EQ(options.title, "Drifthaul Map Maker");
  EXPECT_EQ(options.width, 900);
  EXPECT_EQ(options.height, 700);
  EXPECT_TRUE(options.fullscreen && options.square_pixels && options.pause_unfocused);

  launch.options.scale = 2;  // a scale chosen wins over the remembered size
  options = window_options(launch);
  EXPECT_EQ(options.scale, 2);
  EXPECT_EQ(options.width, 0);

  ASSERT_TRUE(options.on_close);
  // The second argument, the state at closing, is the one that must reach the file. The test makes
  // no config folder, so saving has to create it.
  options.on_close({640, 480, false, false}, {800, 600, false, false});
  EXPECT_EQ(load_settings(launch.settings_path, std::cerr).settings,
            (WindowSettings{800, 600, false, false}));
}

}  // namespace
}  // namespace dh::sdl
