// Runs the game or the map maker without a window, under a script.
#include <cstdio>
#include <string>

#include "mapmaker/mapmaker.h"
#include "shell/game_state.h"
#include "shell/title.h"
#include "toolkit/headless/headless_backend.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: headless game|mapmaker SCRIPT\n");
    return 2;
  }
  const std::string program = argv[1];
  auto state = [] { return dh::describe_game_state(dh::game); };
  if (program == "game") return dh::run_headless(argv[2], [] { dh::run_game(); }, state);
  if (program == "mapmaker") return dh::run_headless(argv[2], [] { dh::run_mapmaker(); }, state);
  std::fprintf(stderr, "usage: headless game|mapmaker SCRIPT\n");
  return 2;
}
