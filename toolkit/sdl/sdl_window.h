// The window backend itself. Its header keeps SDL out of sight; only the .cpp includes it.
#pragma once

#include <memory>
#include <string>

#include "toolkit/keyboard_nav.h"
#include "toolkit/platform.h"
#include "toolkit/sdl/sdl_backend.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/window/view.h"

namespace dh::sdl {

// SDL's video subsystem for the life of the object; NoDisplay (sdl_display.h) when there is
// no display or the one named cannot be opened.
class VideoSession {
 public:
  VideoSession();
  ~VideoSession();
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
};

// Shows dh::screen in a window, with the mouse cursor over it, and turns the window's input
// into the game's. Each mouse read and each key read is one poll: polls pass at
// kPollsPerSecond (PollPacer). Once per display frame, at a wake point, a poll reads the
// window's events, presents the picture if it changed and sleeps until it is due or a press
// or key arrives, so the game answers at once. Closing the window throws ProgramEnd from the
// poll; while the window is minimised (or, with pause_unfocused, has lost the focus) no poll
// passes, and closing it still ends the program.
class WindowBackend : public Backend {
 public:
  explicit WindowBackend(const WindowOptions& options);  // std::runtime_error without a window
  ~WindowBackend() override;

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool visible) override;
  void wait_seconds(int n) override;
  // The time of day when the window opened plus the polls and the waited time since, so a
  // replay of the session reads the same clock at the same poll.
  double clock_seconds() override;
  long long ticks() const override;
  // The message box only; the caller writes the message to standard error.
  void show_fatal_error(const std::string& message) override;

  // Shows the cursor where a replay's reading puts it instead of where the player's mouse is.
  void show_replayed_pointer(const MouseReading& reading);
  // Shows the navigator's highlight over the picture and the pointer it leads (none: neither).
  void show_navigator(KeyboardNavigator* navigator);

  long long polls() const;
  long long frames_presented() const;
  long long polls_per_wake() const;  // polls between two wake points
  double seconds_per_wake() const;
  // Seconds the poll count was ahead of its schedule when the window last woke (PollPacer).
  double lead_at_last_wake() const;
  ViewRect image() const;  // where the image lies in the window's surface
  // The window's size when not fullscreen, whether it is fullscreen, and its pixel shape.
  WindowSettings settings_at_start() const;
  WindowSettings settings_now() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Shows an error before or without a window (a message box when one can be shown).
void show_error_box(const std::string& title, const std::string& message);

}  // namespace dh::sdl
