#include "tests/support/test_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <random>
#include <system_error>

#include "core/game_images.h"
#include "core/game_state.h"
#include "shell/program_state.h"
#include "toolkit/files.h"
#include "toolkit/font.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"
#include "trade/item_table.h"

namespace dh::test {

void set_environment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value == nullptr ? "" : value);  // the empty value removes it
#else
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

void reset_globals() {
  reset_program_state();
}

TempWorkDir::TempWorkDir(bool with_data) {
  namespace fs = std::filesystem;
  previous_ = fs::current_path();
  std::random_device device;
  // A directory of this test's own, never one that another run already uses.
  do {
    // create_directory returns false when the name already exists, so a clash draws another number
    // and tries again.
    path_ = fs::temp_directory_path() /
            ("drifthaul-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
  } while (!fs::create_directory(path_));
  try {
    if (with_data) {
      for (const auto& entry : fs::directory_iterator(data_dir())) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
      }
    }
    fs::current_path(path_);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);  // the destructor does not run for a half-made object
    throw;
  }
}

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  read_data_from(std::nullopt);  // a test that entered a play directory read its data in place
  std::filesystem::remove_all(path_, ignored);
}

void load_game_assets() {
  fill_tile_file_names();
  load_tiles();
  load_font("system1.fnt");
  load_item_table();
}

RunEnd run_with_script(const std::string& script, const std::function<void()>& body,
                       const std::function<void(HeadlessBackend&)>& at_end) {
  HeadlessBackend backend(parse_script(script), [] { return describe_game_state(game); });
  // The backend is a local object, so the installed pointer must be cleared before it goes, also
  // when an unexpected exception passes through.
  install_backend(&backend);
  RunEnd end = RunEnd::returned;
  try {
    body();
  } catch (const ScriptFinished&) {
    end = RunEnd::script_finished;
  } catch (const ProgramEnd&) {
    end = RunEnd::program_ended;
  } catch (...) {
    install_backend(nullptr);
    throw;
  }
  // Called while the backend is still installed, after a plain return or either of the two
  // expected exceptions.
  if (at_end) at_end(backend);
  install_backend(nullptr);
  return end;
}

std::filesystem::path data_dir() {
  return DH_DATA_DIR;
}
std::filesystem::path source_dir() {
  return DH_SOURCE_DIR;
}

}  // namespace dh::test
