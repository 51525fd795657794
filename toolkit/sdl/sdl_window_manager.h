// Whether a window manager looks after the window. SDL's borderless fullscreen asks the window
// manager for it; with none (a kiosk, a bare X session) the request goes nowhere.
#pragma once

struct SDL_Window;

namespace dh::sdl {

// False only where the window's display can say that no window manager runs (X11 without an
// EWMH window manager); true elsewhere.
bool window_manager_present(SDL_Window* window);

}  // namespace dh::sdl
