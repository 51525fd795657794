// The game on a web page: the same game, with the page backend.
#include "core/game_state.h"
#include "core/play_files.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "shell/player_files.h"
#include "shell/program_state.h"
#include "shell/title.h"
#include "shell/way_back.h"
#include "toolkit/web/web_backend.h"

int main() {
  dh::PageProgram program;
  program.title = "Drifthaul";
  program.run = [] { dh::run_game(); };
  program.state = [] { return dh::describe_game_state(dh::game); };
  program.reset = dh::reset_program_state;
  program.check_import = dh::check_player_file;
  program.unsaved = [] { return dh::has_unsaved_progress(dh::game); };
  program.continue_label = "load game";
  program.download_first = {dh::kSaveFileName, dh::kSaveCompanionFile};
  program.way_back = dh::way_back_labels();
  program.files = dh::game_play_files();
  program.product = dh::drifthaul_names();
  return dh::run_in_page(program);
}
