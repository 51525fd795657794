// The options of the windowed programs as the manual pages list them, read from the code that
// prints the usage, so the pages and --help never disagree.
#pragma once

#include <string>
#include <vector>

namespace dh::man {

struct ManOption {
  std::string synopsis;      // "--scale N"; empty when not on the command line
  std::string help;          // lines separated by "\n"
  std::string settings_key;  // in the settings file; empty when not there
  std::string environment;   // the variable that sets it; empty when none
};

// In the order the usage lists them.
std::vector<ManOption> window_program_options();

}  // namespace dh::man
