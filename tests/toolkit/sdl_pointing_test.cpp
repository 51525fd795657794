// Pointing in the window: the cursor's tip is drawn on the pixel under the system pointer,
// and a click with the tip on a drawn button chooses that button, at two window sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/support/sdl_window_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh::sdl {
namespace {

struct Size {
  int w;
  int h;
};
// The default window, and a small one with bars at the sides and no whole multiple.
constexpr Size kSizes[] = {{0, 0}, {700, 500}};

class SdlPointingTest : public test::SdlVideoTest {
 protected:
  void open(Size size) {
    install_backend(nullptr);
    window_.reset();
    WindowOptions options;
    options.width = size.w;
    options.height = size.h;
    window_ = std::make_unique<WindowBackend>(options);
    install_backend(window_.get());
    sdl_window_ = nullptr;
    for (Uint32 id = 1; id < 100 && sdl_window_ == nullptr; ++id) {
      sdl_window_ = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(sdl_window_, nullptr);
  }
  void TearDown() override {
    install_backend(nullptr);
    SdlVideoTest::TearDown();
  }

  // The window pixel at the centre of screen pixel (column, row).
  SDL_Point window_point(int column, int row) const {
    const ViewRect image = window_->image();
    return {image.x + (2 * column + 1) * image.w / (2 * kScreenWidth),
            image.y + (2 * row + 1) * image.h / (2 * kScreenHeight)};
  }

  static void push_mouse(Uint32 type, SDL_Point at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = at.x;
      event.motion.y = at.y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = at.x;
      event.button.y = at.y;
    }
    SDL_PushEvent(&event);
  }
  static void push_window_event(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }

  // A quick click with the tip on screen pixel (column, row), through the game's polling
  // pass: the slot it hit (0: none).
  int click_at(int column, int row) {
    const SDL_Point at = window_point(column, row);
    push_mouse(SDL_MOUSEMOTION, at);
    push_mouse(SDL_MOUSEBUTTONDOWN, at);
    push_mouse(SDL_MOUSEBUTTONUP, at);
    bool latch = false;
    for (long long i = 0; i < 4 * window_->polls_per_wake(); ++i) {
      const ClickPass pass = poll_click(latch);
      if (pass.pointer.left) return pass.slot;
    }
    ADD_FAILURE() << "the press never arrived";
    return -1;
  }

  // The colour shown at the centre of screen pixel (column, row), once it is `wanted`
  // (polling up to ten wakes for it to be presented).
  Uint32 shown_once(int column, int row, Uint32 wanted) {
    const SDL_Point at = window_point(column, row);
    Uint32 shown = 0;
    for (int wake = 0; wake < 10; ++wake) {
      for (long long i = 0; i < window_->polls_per_wake(); ++i) window_->read_mouse();
      SDL_Surface* surface = SDL_GetWindowSurface(sdl_window_);
      const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels) +
                          at.y * surface->pitch + at.x * surface->format->BytesPerPixel;
      Uint32 value = 0;
      std::memcpy(&value, pixel, surface->format->BytesPerPixel);
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(value, surface->format, &r, &g, &b);
      shown = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
      if (shown == wanted) break;
    }
    return shown;
  }

  SDL_Window* sdl_window_ = nullptr;
};

constexpr Uint32 kBlack = 0x000000;   // the cursor's outline
constexpr Uint32 kWhite = 0xFFFFFF;   // its body, the tip included
constexpr Uint32 kYellow = 0xFFFF55;  // colour 14

TEST_F(SdlPointingTest, TheTipOnADrawnButtonClicksItAndJustOutsideDoesNot) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(testing::Message() << "window " << size.w << "x" << size.h);
    open(size);
    empty_registry();
    // Box drawn at columns 72 to 129, rows 121 to 129; outline columns 72 and 129.
    draw_button({.x = 72, .y = 120, .width = 53, .style = 7, .clickable = true});
    const int columns[] = {71, 72, 73, 100, 128, 129, 130};
    const int rows[] = {120, 121, 122, 125, 129, 130};
    for (const int row : rows) {
      for (const int column : columns) {
        const bool inside = column >= 73 && column <= 128 && row >= 121 && row <= 129;
        EXPECT_EQ(click_at(column, row), inside ? 1 : 0) << "tip at " << column << "," << row;
      }
    }
  }
}

TEST_F(SdlPointingTest, TheTipIsDrawnUnderThePointerAndLeavesWithIt) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(testing::Message() << "window " << size.w << "x" << size.h);
    open(size);
    fill_box(0, 0, kScreenWidth - 1, kScreenHeight - 1, 14);
    window_->set_cursor_visible(true);
    push_mouse(SDL_MOUSEMOTION, window_point(150, 90));
    EXPECT_EQ(shown_once(150, 90, kWhite), kWhite);
    EXPECT_EQ(shown_once(148, 90, kYellow), kYellow);  // nothing beyond the tip's outline
    EXPECT_EQ(shown_once(150, 88, kYellow), kYellow);

    push_window_event(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(shown_once(150, 90, kYellow), kYellow);
    push_window_event(SDL_WINDOWEVENT_ENTER);
    push_mouse(SDL_MOUSEMOTION, window_point(150, 90));
    EXPECT_EQ(shown_once(150, 90, kWhite), kWhite);
  }
}

// The pixel that shows where the cursor points, on the black, white and grey the game draws its
// buttons in, is the pixel a press acts on: the tip on a box's first inner pixel clicks it.
TEST_F(SdlPointingTest, TheShownTipIsThePointThatClicksOnEveryBackground) {
  open(kSizes[0]);
  for (const std::int16_t colour : {0, 15, 7}) {
    SCOPED_TRACE(testing::Message() << "colour " << colour);
    window_->set_cursor_visible(true);  // a click on a region hides it
    empty_registry();
    fill_box(0, 0, kScreenWidth - 1, kScreenHeight - 1, colour);
    // Box drawn at columns 149 to 200, rows 90 to 98: the hit test's first pixel is (150, 90).
    draw_button({.x = 149,
                 .y = 89,
                 .width = 47,
                 .style = colour,
                 .text_colour = colour,
                 .clickable = true});
    push_mouse(SDL_MOUSEMOTION, window_point(150, 90));
    // Body on the tip, outline left of it and above it: the tip stands out on any colour.
    EXPECT_EQ(shown_once(150, 90, kWhite), kWhite);
    EXPECT_EQ(shown_once(149, 90, kBlack), kBlack);
    EXPECT_EQ(shown_once(150, 89, kBlack), kBlack);
    EXPECT_EQ(click_at(150, 90), 1);
    EXPECT_EQ(click_at(149, 90), 0);
    EXPECT_EQ(click_at(150, 89), 0);
  }
}

}  // namespace
}  // namespace dh::sdl
