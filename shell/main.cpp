// The game in its window.
#include "shell/title.h"
#include "toolkit/sdl/sdl_backend.h"

int main() {
  dh::WindowOptions options;
  options.title = "Drifthaul";
  return dh::run_in_window(options, [] { dh::run_game(); });
}
