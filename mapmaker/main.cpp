// The map maker in its window: options, then the play directory, then the editor. It shares
// the game's play directory, so the maps it saves are the ones the game plays.
#include <iostream>

#include "core/game_images.h"
#include "core/play_files.h"
#include "mapmaker/help_card.h"
#include "mapmaker/mapmaker.h"
#include "toolkit/options.h"
#include "toolkit/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  const dh::ProgramInfo program{"drifthaul-mapmaker",
                                "Drifthaul Map Maker",
                                "Edits the sector maps of Drifthaul in a window.",
                                "mapmaker",
                                dh::mapmaker_play_files(),
                                dh::drifthaul_names()};
  const dh::Launch launch = dh::prepare_launch(program, argc, argv, std::cout, std::cerr);
  if (launch.exit_status) return *launch.exit_status;
  dh::WindowOptions options = dh::window_options(launch);
  options.session.tell_player = dh::mapmaker_notice;
  options.icon = dh::window_icon_image;
  options.help = dh::mapmaker_help_lines();
  return dh::run_in_play_dir(launch, options, dh::run_mapmaker);
}
