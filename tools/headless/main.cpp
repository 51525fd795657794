// Runs the game or the map maker without a window, under a script. Like the windowed programs
// it plays in the current directory when that holds the data, otherwise in the play directory.
#include <cstdio>
#include <functional>
#include <string>

#include "core/game_state.h"
#include "mapmaker/mapmaker.h"
#include "shell/title.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/play_dir.h"

int main(int argc, char** argv) {
  const std::string program = argc == 3 ? argv[1] : "";
  if (program != "game" && program != "mapmaker") {
    std::fprintf(stderr, "usage: headless game|mapmaker SCRIPT\n");
    return 2;
  }
  const dh::PlayDirRequest play_dir = dh::play_dir_request(argv[0], std::nullopt);
  const std::function<void()> run = [&] {
    dh::enter_play_dir(play_dir);
    if (program == "game") {
      dh::run_game();
    } else {
      dh::run_mapmaker();
    }
  };
  return dh::run_headless(argv[2], run, [] { return dh::describe_game_state(dh::game); });
}
