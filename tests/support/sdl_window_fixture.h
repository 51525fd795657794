// Window tests on SDL's display-less driver: fresh globals and a video session, and a window
// for those that want one from the start. Where the driver cannot start, the test is skipped.
// Only test programs that link the SDL backend include this.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "tests/support/test_support.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::test {

class SdlVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    set_environment("SDL_VIDEODRIVER", "dummy");
    try {
      video_ = std::make_unique<sdl::VideoSession>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override {
    window_.reset();
    video_.reset();
    reset_globals();
  }

  std::unique_ptr<sdl::VideoSession> video_;
  std::unique_ptr<sdl::WindowBackend> window_;
};

// With a window of the default options open before each test.
class SdlWindowFixture : public SdlVideoTest {
 protected:
  void SetUp() override {
    SdlVideoTest::SetUp();
    if (IsSkipped()) return;
    try {
      window_ = std::make_unique<sdl::WindowBackend>(WindowOptions{});
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
  }
};

}  // namespace dh::test
