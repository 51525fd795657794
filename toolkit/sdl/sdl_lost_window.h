// A window destroyed behind the program's back (a close without asking, as `xdotool
// windowclose` does, or a window manager that goes away with it) or a lost connection to the
// display ends the program like a close, never with an X error and status 1, nor with a
// program waiting for ever without a window. Only X11 needs this; elsewhere it does nothing.
#pragma once

#include <SDL.h>

namespace dh::sdl {

// Watches `window` from now on: X errors about it no longer end the program but mark it lost,
// and a lost display connection ends the program at once with status 0.
void watch_for_lost_window(SDL_Window* window);

// True once the watched window is lost: destroyed (the event may be the news) or refused by
// the display.
bool window_lost(const SDL_Event* event = nullptr);

}  // namespace dh::sdl
