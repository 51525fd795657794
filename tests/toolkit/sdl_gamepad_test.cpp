// A gamepad in the window, through SDL's virtual joystick: plugged in while the window runs,
// its controls arrive as the keys and clicks they stand for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "tests/support/sdl_window_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/platform.h"

namespace dh::sdl {
namespace {

class SdlGamepadTest : public test::SdlWindowFixture {
 protected:
  void SetUp() override {
    SdlWindowFixture::SetUp();
    if (IsSkipped()) return;
    // The test's window never has the focus, without which a pad is not heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    index_ = index;
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    // The window opens the pad as it hears of it.
    ASSERT_TRUE(poll_until(*window_, [this] {
      return SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad_)) != nullptr;
    }));
  }
  void TearDown() override {
    if (pad_ != nullptr) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SdlWindowFixture::TearDown();
  }

  // Reads through `backend` until done() holds, for at most two seconds.
  bool poll_until(Backend& backend, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
      last_ = backend.read_mouse();
      if (std::chrono::steady_clock::now() > limit) return false;
    }
    return true;
  }
  // Holds the button until done() holds, then lets it go; false when done() never held.
  bool hold(SDL_GameControllerButton button, Backend& backend, const std::function<bool()>& done) {
    SDL_JoystickSetVirtualButton(pad_, button, 1);
    const bool held = poll_until(backend, done);
    SDL_JoystickSetVirtualButton(pad_, button, 0);
    return held;
  }

  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
  MouseReading last_;
};

TEST_F(SdlGamepadTest, WhereTheGameReadsKeysThePadGivesArrowsSpaceAndEscape) {
  for (const auto button :
       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
    const std::size_t before = key_queue().size();
    ASSERT_TRUE(hold(button, *window_, [before] { return key_queue().size() > before; }));
  }
  ASSERT_EQ(key_queue().size(), 3u);
  EXPECT_EQ(key_queue().pop(), kKeyLeft);
  EXPECT_EQ(key_queue().pop(), " ");
  EXPECT_EQ(key_queue().pop(), kKeyEscape);
}

TEST_F(SdlGamepadTest, OnAMouseScreenTheDpadWalksTheButtonsAndAPressesOne) {
  ClickRegion& first = click_registry.slots[++click_registry.button_count];
  first = {95, 50, 40, "+fuel"};
  ClickRegion& second = click_registry.slots[++click_registry.button_count];
  second = {200, 50, 40, "-fuel"};
  KeyboardNavigator navigator(*window_, {});
  window_->show_navigator(&navigator);
  navigator.read_mouse();  // a mouse screen from now on
  // The first step shows the highlight, the next moves it.
  ASSERT_TRUE(hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, navigator,
                   [&] { return navigator.highlight().has_value(); }));
  EXPECT_EQ(navigator.highlight()->label, "+fuel");
  ASSERT_TRUE(hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, navigator,
                   [&] { return navigator.highlight()->label == "-fuel"; }));
  ASSERT_TRUE(hold(SDL_CONTROLLER_BUTTON_A, navigator, [&] { return last_.left; }));
  EXPECT_EQ(hit_test(last_.raw_x / 2 - 1, last_.raw_y - 1), 2);
  EXPECT_TRUE(key_queue().empty());
  window_->show_navigator(nullptr);
}

TEST_F(SdlGamepadTest, OnAMouseScreenTheStickMovesThePointer) {
  KeyboardNavigator navigator(*window_, {});
  window_->show_navigator(&navigator);
  const MouseReading start = navigator.read_mouse();
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  ASSERT_TRUE(poll_until(navigator, [&] { return last_.raw_x >= start.raw_x + 20; }));
  EXPECT_EQ(last_.raw_y, start.raw_y);
  EXPECT_FALSE(last_.left);
  window_->show_navigator(nullptr);
}

}  // namespace
}  // namespace dh::sdl
