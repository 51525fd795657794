// The window backend on SDL's display-less driver: events in, game input out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/sdl_window_fixture.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::sdl {
namespace {

// Drives the real window backend by pushing made-up SDL events and reading back what a program
// would get: the key queue, mouse readings, waits, the clock and the count of presented frames.
// Events take effect only while the backend is polled, so each test pushes first and then polls,
// until a condition holds or for about a frame. Both polling helpers leave their latest reading in
// last_, which the conditions look at.
class SdlWindowTest : public test::SdlWindowFixture {
 protected:
  // Polls until done() holds, for at most two seconds of polls; false when it never did.
  bool poll_until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the first read, so one that last_ already meets returns
    // without polling.
    while (!done()) {
      last_ = window_->read_mouse();
      if (std::chrono::steady_clock::now() > limit) return false;
    }
    return true;
  }
  // Enough polls for a frame to pass (events read, picture presented).
  void poll_a_frame() {
    for (int i = 0; i < 6000; ++i) last_ = window_->read_mouse();
  }

  static void push_key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  static void push_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; SDL_strlcpy cuts longer text to fit and ends it
    // with a zero.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  static void push_motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  static void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  MouseReading last_;
};

TEST_F(SdlWindowTest, KeysArriveInTheirPcForms) {
  // Printable characters come as text events, the named keys as key-down events; both end up in
  // one queue in the order pushed.
  push_text("A");
  push_key(SDLK_ESCAPE);
  push_key(SDLK_RETURN, KMOD_LALT);  // toggles fullscreen, queues nothing
  push_key(SDLK_UP);
  push_key(SDLK_F7);  // not a key of the game
  push_key(SDLK_BACKSPACE);
  ASSERT_TRUE(poll_until([] { return key_queue().size() >= 4; }));
  // Four keys are there already; polling on gives a wrongly queued fifth the time to appear.
  poll_a_frame();
  ASSERT_EQ(key_queue().size(), 4u);
  EXPECT_EQ(read_key(), "A");
  EXPECT_EQ(read_key(), kKeyEscape);
  EXPECT_EQ(read_key(), kKeyUp);
  EXPECT_EQ(read_key(), kKeyBackspace);
}

// The driver reports the tip's pixel one column right and two rows down (toolkit/window/pointer.h).
TEST_F(SdlWindowTest, PointerMapsToScreenPixelsAndClampsOutside) {
  const ViewRect image = window_->image();
  ASSERT_GT(image.w, 0);
  // The raw column counts in steps of two: pixel 160 reads as 2 * (160 + 1) = 322, and row 100 as
  // 100 + 2 = 102.
  push_motion(image.x + image.w / 2, image.y + image.h / 2);  // pixel 160, 100
  ASSERT_TRUE(poll_until([&] { return last_.raw_x == 322 && last_.raw_y == 102; }));
  push_motion(image.x + image.w - 1, image.y + image.h - 1);  // pixel 319, 199
  ASSERT_TRUE(poll_until([&] { return last_.raw_x == 640 && last_.raw_y == 201; }));
  push_motion(-40, 100000);  // outside while the button captures the mouse: pixel 0, 199
  ASSERT_TRUE(poll_until([&] { return last_.raw_x == 2 && last_.raw_y == 201; }));
}

// Press and release are both waiting before the first read. One read must still report the button
// down, and the next one must report it up, or a fast click would be lost.
TEST_F(SdlWindowTest, QuickClickIsSeenByOneRead) {
  const ViewRect image = window_->image();
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, image.x + 10, image.y + 10);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, image.x + 10, image.y + 10);
  ASSERT_TRUE(poll_until([&] { return last_.left; }));
  // This read bypasses last_, whose left stays true until the next poll_until() replaces it.
  EXPECT_FALSE(window_->read_mouse().left);
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, image.x + 10, image.y + 10);
  ASSERT_TRUE(poll_until([&] { return last_.right; }));
  EXPECT_TRUE(window_->read_mouse().right);  // still held
  EXPECT_FALSE(last_.left);
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheProgram) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The condition never holds, so only the exception can end the polling before its time limit.
  EXPECT_THROW(poll_until([] { return false; }), ProgramEnd);
}

// A key pressed before a wait never ends it; one pressed during it does, and goes with it
// unless the wait keeps it for the program.
TEST_F(SdlWindowTest, AWaitEndsOnlyAtAKeyPressedDuringIt) {
  install_backend(window_.get());
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping" : "taking");
    push_text("x");
    std::thread during([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      push_text("y");
    });
    const auto start = std::chrono::steady_clock::now();
    keep ? wait_seconds_keeping_key(4) : wait_seconds(4);
    during.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
    if (keep) {
      EXPECT_EQ(key_queue().pop(), "y");
    }
    EXPECT_TRUE(key_queue().empty());
  }
  install_backend(nullptr);
}

TEST_F(SdlWindowTest, WaitWithoutAKeyLastsItsSeconds) {
  const auto start = std::chrono::steady_clock::now();
  window_->wait_seconds(1);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.99);
  EXPECT_LT(seconds, 1.5);
}

TEST_F(SdlWindowTest, PresentsOnlyWhenThePictureChanges) {
  poll_a_frame();
  // The count once the first picture is out; the later checks are relative to it, as the number of
  // presents until then is not fixed.
  const long long settled = window_->frames_presented();
  for (int i = 0; i < 5; ++i) poll_a_frame();
  EXPECT_EQ(window_->frames_presented(), settled);  // an idle screen costs no presents
  set_pixel(5, 5, 14);
  poll_a_frame();
  EXPECT_EQ(window_->frames_presented(), settled + 1);
  // The cursor is part of the picture, so showing it costs one present even with no pixel changed.
  window_->set_cursor_visible(true);
  poll_a_frame();
  EXPECT_EQ(window_->frames_presented(), settled + 2);
  set_pixel(5, 5, 14);  // the same colour again: nothing changed
  poll_a_frame();
  EXPECT_EQ(window_->frames_presented(), settled + 2);
}

TEST_F(SdlWindowTest, AScreenshotSaysWhereItWentInFull) {
  test::TempWorkDir dir(false);
  testing::internal::CaptureStdout();
  push_key(SDLK_F12);
  // Polling stops once the folder exists, so by then the file and the printed line must be there
  // too.
  const bool written = poll_until([] { return std::filesystem::exists("screenshots"); });
  // Capturing ends before the first assertion that can leave the test, so a failure does not leave
  // stdout captured.
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(written);
  const std::filesystem::path shot =
      std::filesystem::current_path() / "screenshots" / "drifthaul_0001.png";
  EXPECT_EQ(said, "screenshot " + shot.string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(SdlWindowTest, ClockIsTimeOfDayInHundredths) {
  const double seconds = window_->clock_seconds();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
  // A hundredth has no exact double, so the value times 100 only has to come within a millionth of
  // a whole number.
  EXPECT_NEAR(seconds * 100.0, std::round(seconds * 100.0), 1e-6);
}

}  // namespace
}  // namespace dh::sdl
