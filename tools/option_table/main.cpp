// Prints the option table of the windowed programs, for documentation made at build time:
// `option_table markdown` gives the README's table, `option_table tsv` one line per option
// (toolkit/option_table.h names the fields), `option_table usage` the text of --help.
#include <iostream>
#include <string>

#include "toolkit/options.h"

int main(int argc, char** argv) {
  const std::string form = argc == 2 ? argv[1] : "";
  if (form == "markdown") {
    std::cout << dh::option_table_markdown();
  } else if (form == "tsv") {
    std::cout << dh::option_table_tsv();
  } else if (form == "usage") {
    std::cout << dh::usage_text({"drifthaul", "Drifthaul",
                                 "Plays Drifthaul, a space mining and trading game, in a window."});
  } else {
    std::cerr << "usage: option_table markdown|tsv|usage\n";
    return 2;
  }
  return 0;
}
