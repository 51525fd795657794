// The headless runner as the tests use it: the built program in a child process, the runner
// in this process with its output caught, and the state files they write.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace dh::test {

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when it did not exit (or is not built)
  std::string log;  // what it printed, both streams
};

// Runs the built headless program on "game" or "mapmaker" with a script file of the working
// directory, its output going to run.log there.
ProgramRun run_headless_program(const std::string& program, const std::string& script_file);

struct RunnerRun {
  int status = 0;
  std::string last_line;  // the runner's one line of verdict
};

// Runs program() under the runner in this process, with the script written to script.txt.
RunnerRun run_headless_script(const std::string& script, const std::function<void()>& program,
                              const std::function<std::string()>& state_writer);

// describe_game_state's lines (a "state" file) as name -> value; a line without "=" is a
// name with the empty value.
std::map<std::string, std::string> state_fields(const std::string& text);
std::map<std::string, std::string> read_state(const std::string& file);

}  // namespace dh::test
