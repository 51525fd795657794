#include "tests/support/headless_runs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/test_files.h"

namespace dh::test {

ProgramRun run_headless_program(const std::string& program, const std::string& script_file) {
  const std::filesystem::path headless = std::filesystem::path(DH_BINARY_DIR) / "headless";
  if (!std::filesystem::exists(headless)) return {-1, "build the headless program"};
  const std::string command =
      "'" + headless.string() + "' " + program + " " + script_file + " > run.log 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file("run.log")};
}

std::map<std::string, std::string> state_fields(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    fields[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
  }
  return fields;
}

std::map<std::string, std::string> read_state(const std::string& file) {
  return state_fields(read_file(file));
}

}  // namespace dh::test
