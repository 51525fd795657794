// Placeholder until the window backend is built.
#include "toolkit/sdl/sdl_backend.h"

namespace dh {

int run_in_window(const WindowOptions&, const std::function<void()>& program) {
  program();
  return 0;
}

}  // namespace dh
