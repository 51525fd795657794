// The window's answer to input between frames: a press reaches the game within a batch of
// polls, and the screen it changes is presented at once, not at the next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/sdl_window_fixture.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_pacer.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::sdl {
namespace {

// Two batches of polls: about 4 ms at the paced rate, a quarter of a frame.
constexpr int kTwoBatches = 2 * PollPacer::kBatch;

class PerfSdlAnswerTest : public test::SdlWindowFixture {
 protected:
  // Polls with the screen changing on every poll until a frame is presented: the next
  // regular frame is then a whole frame period away.
  void poll_to_just_after_a_frame() {
    const long long frames = window_->frames_presented();
    for (int i = 0; window_->frames_presented() == frames && i < 1000000; ++i) {
      screen.pixels[0] = static_cast<std::uint8_t>(i);
      window_->read_mouse();
    }
    ASSERT_GT(window_->frames_presented(), frames);
    // A late frame leaves less than a period to the next one: take the timer's own due time.
    next_frame_ = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(window_->seconds_to_next_frame()));
  }
  // A busy machine can hold the test back until the next regular frame is due, which would
  // present on its own; such a run proves nothing either way.
  bool next_frame_came() const { return std::chrono::steady_clock::now() >= next_frame_; }

  static void push_left_press() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 100;
    SDL_PushEvent(&event);
  }

  std::chrono::steady_clock::time_point next_frame_;
};

TEST_F(PerfSdlAnswerTest, APressBetweenFramesIsReadAndItsAnswerShownWithinTwoBatches) {
  poll_to_just_after_a_frame();
  push_left_press();
  bool seen = false;
  for (int i = 0; i < kTwoBatches && !seen; ++i) seen = window_->read_mouse().left;
  ASSERT_TRUE(seen);

  const long long frames = window_->frames_presented();
  fill_box(10, 10, 60, 40, 14);  // the game's answer
  for (int i = 0; i < kTwoBatches; ++i) window_->read_mouse();
  EXPECT_EQ(window_->frames_presented(), frames + 1);
}

TEST_F(PerfSdlAnswerTest, OnlyTheFirstChangeAfterAnInputIsPresentedEarly) {
  poll_to_just_after_a_frame();
  push_left_press();
  for (int i = 0; i < PollPacer::kBatch; ++i) window_->read_mouse();
  const long long frames = window_->frames_presented();
  // A screen that changes on every poll: one early present, the rest wait for the frame.
  for (int i = 0; i < kTwoBatches; ++i) {
    screen.pixels[1000] = static_cast<std::uint8_t>(i);
    window_->read_mouse();
  }
  if (next_frame_came()) GTEST_SKIP() << "held back past the next frame";
  EXPECT_EQ(window_->frames_presented(), frames + 1);
}

TEST_F(PerfSdlAnswerTest, WithoutInputAChangeWaitsForTheNextFrame) {
  poll_to_just_after_a_frame();
  const long long frames = window_->frames_presented();
  fill_box(10, 10, 60, 40, 14);
  for (int i = 0; i < kTwoBatches; ++i) window_->read_mouse();
  if (next_frame_came()) GTEST_SKIP() << "held back past the next frame";
  EXPECT_EQ(window_->frames_presented(), frames);
}

}  // namespace
}  // namespace dh::sdl
