// The yardstick for the window's CPU figures: a window of the given size showing a still
// 320x200 picture through SDL the plain way, scaled whole (nearest neighbour, pixel by pixel)
// and presented whole 60 times a second, with no game, no pacing of polls and no change
// detection. Its share of a core, measured in the same run as the game's, turns the game's
// figures into ratios that a loaded or a faster machine does not skew. Runs until closed or
// signalled.
//   window_baseline WIDTH HEIGHT
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_baseline WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  // The same path as the game's window: our pixels in the window surface, no GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Drifthaul baseline", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
    return 1;
  }
  // A still picture of coloured squares, in 32-bit pixels of the surface's format.
  std::vector<Uint32> picture(320 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      picture[y * 320 + x] = SDL_MapRGB(surface->format, static_cast<Uint8>(x / 8 * 6),
                                        static_cast<Uint8>(y / 8 * 10), 128);
    }
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 next = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    if (surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
      for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Uint32* source = picture.data() + (y * 200 / surface->h) * 320;
        for (int x = 0; x < surface->w; ++x) row[x] = source[x * 320 / surface->w];
      }
      SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window);
    next += frequency / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
  }
}
