// Runs the game or the map maker without a window, under a script, in the directory it was
// started in. Unlike the windowed programs it never enters the player's play directory: a
// script must not overwrite a player's save or maps.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/play_files.h"
#include "mapmaker/mapmaker.h"
#include "shell/title.h"
#include "shell/way_back.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/script.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/play_dir.h"

namespace {

// Words of `text` on lines of at most 78 columns, each after `indent` blanks.
std::string wrapped(const std::string& text, std::size_t indent) {
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && indent + line.size() + 1 + word.size() > 78) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + std::string(indent, ' ') + line + "\n";
}

void print_usage(std::FILE* to, const std::string& name) {
  std::fprintf(to,
               "usage: %s [--output DIR] game|mapmaker SCRIPT\n"
               "Runs Drifthaul or its map maker without a window under SCRIPT, in the current\n"
               "directory, which must hold the game's data. A recording of a window session\n"
               "(recordings/last-game.script) is such a script: it replays the session exactly.\n"
               "\nThe files a script writes (shot, state, final, waitshot, sounds) are plain\n"
               "names in the output directory (DIR, else the current directory), never written\n"
               "through a link. A recording (its first line is \"recording\", or for older\n"
               "ones \"clock\") holds only the lines marked *: any other is refused before\n"
               "anything runs.\n"
               "\nThe lines of a script (* a recording may hold it):\n",
               name.c_str());
  for (const dh::LineKind& kind : dh::line_kinds()) {
    std::fprintf(to, "%c %s\n%s", kind.in_recording ? '*' : ' ', dh::line_synopsis(kind).c_str(),
                 wrapped(kind.help, 6).c_str());
  }
}

// The program's data must lie here; the message names the directory and the file.
void require_data_here() {
  const std::filesystem::path here = std::filesystem::current_path();
  const dh::ProductNames product = dh::drifthaul_names();
  if (dh::holds_data(here, product)) return;
  throw dh::DataError("no game data in " + here.string() + ": " + product.data_marker +
                      " is missing (run the headless program in a data directory)");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = dh::program_arguments(argc, argv);
  const std::string name = args.empty() ? std::string("headless")
                                        : dh::path_text(dh::path_from_text(args[0]).filename());
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    print_usage(stdout, name);
    return 0;
  }
  dh::RunnerSetup setup;
  std::size_t first = 1;
  if (args.size() == 5 && args[1] == "--output") {
    setup.output_dir = dh::path_from_text(args[2]);
    first = 3;
  }
  setup.program = args.size() == first + 2 ? args[first] : "";
  const std::string& program = setup.program;
  if (program != "game" && program != "mapmaker") {
    print_usage(stderr, name);
    return 2;
  }
  const std::function<void()> run = [&] {
    require_data_here();
    if (program == "game") {
      dh::run_game();
    } else {
      dh::run_mapmaker();
    }
  };
  // The map maker keeps no game state: a "state" line there is a script error.
  std::function<std::string()> state_writer;
  if (program == "game") state_writer = [] { return dh::describe_game_state(dh::game); };
  if (program == "game") setup.way_back = dh::way_back_labels();
  return dh::run_headless(args[first + 1], run, state_writer, setup);
}
