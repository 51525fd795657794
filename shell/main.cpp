// The game in its window: options, then the game in its play directory.
#include <iostream>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/play_files.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "shell/help_card.h"
#include "shell/title.h"
#include "shell/way_back.h"
#include "toolkit/options.h"
#include "toolkit/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  const dh::ProgramInfo program{"drifthaul",
                                "Drifthaul",
                                "Plays Drifthaul, a space mining and trading game, in a window.",
                                "game",
                                dh::game_play_files(),
                                dh::drifthaul_names()};
  const dh::Launch launch = dh::prepare_launch(program, argc, argv, std::cout, std::cerr);
  if (launch.exit_status) return *launch.exit_status;
  dh::WindowOptions options = dh::window_options(launch);
  options.session.player_files = {dh::kSaveFileName, dh::kSaveCompanionFile};
  options.session.state_text = [] { return dh::describe_game_state(dh::game); };
  // The message line, in the red of a failed save.
  options.session.tell_player = [](const std::string& text) { dh::show_message(text, 4, 15); };
  options.way_back = dh::way_back_labels();
  options.icon = dh::window_icon_image;
  options.help = dh::game_help_lines();
  return dh::run_in_play_dir(launch, options, dh::run_game);
}
