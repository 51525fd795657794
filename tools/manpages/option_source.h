// The options of the windowed programs as the manual pages list them, from the one option table
// that also parses them and prints the usage.
#pragma once

#include <string>
#include <vector>

namespace dh::man {

struct ManOption {
  std::string synopsis;      // "--scale N"; empty when not on the command line
  std::string help;          // lines separated by "\n"
  std::string range;         // " (1 to 10)" for a number, as the usage shows it
  std::string settings_key;  // in the settings file; empty when not there
  std::string environment;   // the variable that sets it; empty when none
  std::string value_kind;    // "yes or no", "a whole number from 1 to 10"
};

// In the order of the table; a flag with a switch that turns it off gives that switch its
// own entry, on the command line only.
std::vector<ManOption> window_program_options();

}  // namespace dh::man
