// The window's wake points and its answer to input: what the game draws is presented at the
// next wake point, and a press cuts the wait there short so its answer is shown at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/sdl_window_fixture.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::sdl {
namespace {

class PerfSdlAnswerTest : public test::SdlWindowFixture {
 protected:
  long long wake() const { return window_->polls_per_wake(); }

  // Polls until the next poll is a wake point.
  void poll_to_just_before_a_wake() {
    while ((window_->polls() + 1) % wake() != 0) window_->read_mouse();
  }

  // Polls until the screen drawn now is presented; returns the polls that took.
  long long polls_until_presented() {
    const long long frames = window_->frames_presented();
    long long polls = 0;
    while (window_->frames_presented() == frames && polls < 10 * wake()) {
      window_->read_mouse();
      ++polls;
    }
    return polls;
  }

  static void push_left_press() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 100;
    SDL_PushEvent(&event);
  }
};

TEST_F(PerfSdlAnswerTest, AChangeIsPresentedAtTheNextWakePointAndNotBefore) {
  ASSERT_GE(wake(), 1000);
  poll_to_just_before_a_wake();
  fill_box(10, 10, 60, 40, 14);
  EXPECT_EQ(polls_until_presented(), 1);  // the wake point itself

  fill_box(10, 10, 60, 40, 3);  // just after a wake: shown a whole wake later
  EXPECT_EQ(polls_until_presented(), wake());
}

TEST_F(PerfSdlAnswerTest, APressCutsTheWaitShortAndItsAnswerIsShownAtTheNextWake) {
  poll_to_just_before_a_wake();
  window_->read_mouse();
  // Waited at the wake point until it was due: not ahead of the schedule.
  EXPECT_LE(window_->lead_at_last_wake(), 0.0);

  push_left_press();
  long long polls = 0;
  while (!window_->read_mouse().left && polls < 3 * wake()) ++polls;
  ASSERT_LE(polls, wake());
  // The wait at the wake point that read the press ended at once: the game runs ahead.
  EXPECT_GT(window_->lead_at_last_wake(), 0.0);

  fill_box(10, 10, 60, 40, 14);  // the game's answer
  EXPECT_LE(polls_until_presented(), wake());
}

TEST_F(PerfSdlAnswerTest, PressesNeverLetTheGameRunMoreThanAWakeAhead) {
  for (int i = 0; i < 4; ++i) {
    push_left_press();
    for (long long p = 0; p < wake(); ++p) window_->read_mouse();
    EXPECT_LE(window_->lead_at_last_wake(), window_->seconds_per_wake() * 1.01);
  }
}

}  // namespace
}  // namespace dh::sdl
