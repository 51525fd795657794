// Shared fixtures: fresh globals for each case, and screens run under a headless script.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace dh {
class HeadlessBackend;
}

namespace dh::test {

// How the system names a program file: "" or ".exe".
#ifdef _WIN32
inline const std::string kProgramSuffix = ".exe";
#else
inline const std::string kProgramSuffix;
#endif

// Sets an environment variable, or removes it when value is null, on any system.
void set_environment(const char* name, const char* value);

// Every global back to its program-start value (reset_program_state).
void reset_globals();

// A temporary working directory for one test, removed afterwards. With with_data the built
// data files are copied into it.
class TempWorkDir {
 public:
  explicit TempWorkDir(bool with_data = false);
  ~TempWorkDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Loads tiles, font and item table from the working directory (use TempWorkDir(true)).
void load_game_assets();

enum class RunEnd {
  returned,         // the screen function returned before the script ran out
  script_finished,  // every script line was carried out while the screen was still running
  program_ended,    // the program ended (Escape, "exit game", game over)
};

// Runs body() under a headless script (the runner's language) and tells how it ended.
// A script error or a failure inside body is reported as a test failure by exception.
// at_end, when given, looks at the backend (its clock, its cursor) however the run ended.
RunEnd run_with_script(const std::string& script, const std::function<void()>& body,
                       const std::function<void(HeadlessBackend&)>& at_end = {});

std::filesystem::path data_dir();    // the built data directory
std::filesystem::path source_dir();  // the repository root

}  // namespace dh::test
