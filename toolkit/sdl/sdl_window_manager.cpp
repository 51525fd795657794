#include "toolkit/sdl/sdl_window_manager.h"

#include <SDL.h>

#if defined(DH_WATCH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace dh::sdl {

namespace {

// The window an EWMH window manager names on the root window, or 0.
::Window supporting_window(Display* display, ::Window on) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ::Window found = 0;
  if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    found = *reinterpret_cast<::Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

bool window_manager_present(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  return supporting_window(display, DefaultRootWindow(display)) != 0;
}

}  // namespace dh::sdl

#else

namespace dh::sdl {

bool window_manager_present(SDL_Window*) {
  return true;
}

}  // namespace dh::sdl

#endif
