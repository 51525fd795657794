// The map maker in its window.
#include "mapmaker/mapmaker.h"
#include "toolkit/sdl/sdl_backend.h"

int main() {
  dh::WindowOptions options;
  options.title = "Drifthaul Map Maker";
  return dh::run_in_window(options, [] { dh::run_mapmaker(); });
}
