// The map maker on a web page. It shares the game's play directory in the browser, so the
// maps it saves are the ones the game plays.
#include "core/play_files.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "mapmaker/mapmaker.h"
#include "shell/player_files.h"
#include "shell/program_state.h"
#include "toolkit/web/web_backend.h"

int main() {
  dh::PageProgram program;
  program.title = "The Drifthaul map maker";
  program.run = [] { dh::run_mapmaker(); };
  program.reset = dh::reset_program_state;
  program.check_import = dh::check_player_file;
  program.download_first = {dh::kSaveFileName, dh::kSaveCompanionFile};
  program.files = dh::mapmaker_play_files();
  program.product = dh::drifthaul_names();
  return dh::run_in_page(program);
}
