// Runs a program in an SDL2 window. Only this folder includes SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/options.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_audio.h"
#include "toolkit/session.h"

namespace dh {

struct WindowOptions {
  std::string title = "Drifthaul";
  int scale = 4;                 // initial window size in multiples of 320x240 (or 320x200)
  bool fullscreen = false;       // borderless fullscreen at start
  bool square_pixels = false;    // 320x200 with square pixels instead of the 4:3 monitor shape
  bool integer_scaling = false;  // only whole multiples, no smooth final fit
  int width = 0;                 // initial window size in pixels, in place of the scale when
  int height = 0;                //   both are set
  bool pause_unfocused = false;  // no polls pass while the window has lost the focus
  bool gamepad = true;           // gamepads play too (SDL's game controllers)
  SessionOptions session;        // recorded, or a recording replayed
  SoundSettings sound;           // the volumes, and whether it starts muted
  std::function<void()> toggle_sound;  // F9 (run_in_window sets it)
  std::vector<std::string> way_back;   // the buttons Escape presses (toolkit/keyboard_nav.h)
  std::vector<std::string> help;       // the card F1 shows (toolkit/window/help.h); none: no card
  // The desktop entry's icon, read in the play directory at the first wake; none, or an
  // exception: the system's icon.
  std::function<ImageBuffer()> icon;
  // Called when the program has ended, before the window closes, with the window as it was
  // when it opened and as it is now (its size when not fullscreen).
  std::function<void(const WindowSettings& at_start, const WindowSettings& at_end)> on_close;
};

// The window a launch asks for (toolkit/options.h): its program's title and the options the
// launch chose; on_close saves what the player changed.
WindowOptions window_options(const Launch& launch);

// Opens the window, installs the backend, runs program() and returns the exit status: 0 after a
// normal end (ProgramEnd or a closed window), 1 after a fatal error, which is shown in a message
// box as well as on standard error.
int run_in_window(const WindowOptions& options, const std::function<void()>& program);

// run_in_window for a program of the launch that plays in its play directory (in a fresh copy
// of it to watch a replay): the program enters it before anything else, and the session's last
// recording is kept there once it has.
int run_in_play_dir(const Launch& launch, WindowOptions options,
                    const std::function<void()>& program);

}  // namespace dh
