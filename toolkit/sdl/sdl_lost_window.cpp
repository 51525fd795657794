#include "toolkit/sdl/sdl_lost_window.h"

#if defined(DH_WATCH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace dh::sdl {

namespace {

std::atomic<bool> lost{false};
std::atomic<unsigned long> watched{0};
XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  // Only errors about the watched window are swallowed; others go on to the handler that was
  // installed before.
  if (gone && error->resourceid == watched.load()) {
    lost = true;
    return 0;
  }
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

// Xlib ends the program when this returns; nothing can be shown any more.
int on_x_connection_lost(Display*) {
  static const char message[] = "the connection to the display was lost: the program ends\n";
  std::fwrite(message, 1, sizeof message - 1, stderr);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace

void watch_for_lost_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  lost = false;
  watched = info.info.x11.window;
  // SDL leaves these system events off by default, and window_lost needs them to see
  // DestroyNotify.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  XErrorHandler replaced = XSetErrorHandler(on_x_error);
  // On a second call the replaced handler is on_x_error itself; storing it would make it call
  // itself without end.
  if (replaced != on_x_error) previous_handler = replaced;
  XSetIOErrorHandler(on_x_connection_lost);
}

bool window_lost(const SDL_Event* event) {
  if (event != nullptr && event->type == SDL_SYSWMEVENT &&
      event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched.load()) lost = true;
  }
  return lost;
}

}  // namespace dh::sdl

#else

namespace dh::sdl {

void watch_for_lost_window(SDL_Window*) {}

bool window_lost(const SDL_Event*) {
  return false;
}

}  // namespace dh::sdl

#endif
