// The command line of the windowed programs and the settings file that remembers their window.
// No window system here: the SDL backend turns a Launch into its window.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/option_table.h"
#include "toolkit/play_dir.h"

namespace dh {

struct ProgramInfo {
  std::string name;              // as installed and in messages: "drifthaul"
  std::string title;             // the window's title
  std::string summary;           // the line under the usage
  std::string session = "game";  // as the headless runner names it: "game" or "mapmaker"
  PlayFiles files{};             // its own files in the play directory
  ProductNames product{};        // its folders and its data marker
};

// What the command line gave, in its order: each option's row and its value ("yes" or "no" for
// a switch). Applied over the other sources, so it wins.
struct CommandLine {
  std::vector<std::pair<const OptionRow*, std::string>> given;
  void apply_to(Options& options) const;
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program's name, by the option table; "--scale=N" is taken as well.
// CommandLineError for anything else, or a missing or bad value.
CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text(const ProgramInfo& program);
std::string version_text();  // "drifthaul " and the version the build defines

// The window as the settings file remembers it.
struct WindowSettings {
  int width = 0;  // the window in pixels; 0 x 0 is four times the picture
  int height = 0;
  bool fullscreen = false;
  bool square_pixels = false;
  bool gamepad = true;
  int sound_volume = 80;  // the settings file keeps these too, though the window never changes them
  int music_volume = 50;
  bool operator==(const WindowSettings&) const = default;
};

WindowSettings window_settings(const Options& options);
void set_window_settings(Options& options, const WindowSettings& settings);

// $XDG_CONFIG_HOME/FOLDER/settings.txt; where XDG_CONFIG_HOME is unset, empty or relative,
// settings.txt in the roaming play directory (Windows), else under $HOME/.config; the empty
// path when none gives an absolute directory, or the product names no folder.
std::filesystem::path settings_file(const EnvironmentLookup& env, const ProductNames& product,
                                    const SystemFolders& folders = system_folders());

// key=value lines of the option table's settings keys; "#" starts a comment line.
std::string settings_text(const WindowSettings& settings);
// A malformed text gives the defaults and a warning naming the file and the line.
WindowSettings parse_settings(const std::string& text, const std::string& file_name,
                              std::ostream& warnings);

struct LoadedSettings {
  WindowSettings settings;
  bool file_found = false;
};
// A missing file gives the defaults without a warning.
LoadedSettings load_settings(const std::filesystem::path& file, std::ostream& warnings);
// Writes through a temporary file renamed into place, making the folder when needed; a failure
// is a warning and false, and the previous file stays as it was.
bool save_settings(const std::filesystem::path& file, const WindowSettings& settings,
                   std::ostream& warnings);

// The settings to remember: what the player changed in the window between its start and its
// end, applied to the remembered ones. The command line and the environment hold for one start
// only.
WindowSettings settings_after(const WindowSettings& remembered, const WindowSettings& at_start,
                              const WindowSettings& at_end);

// Everything a windowed program decides before its window opens.
struct Launch {
  ProgramInfo program;
  std::optional<int> exit_status;  // set when the program ends at once: help, version, error
  Options options;  // defaults, then the settings file, then the environment, then the command line
  std::filesystem::path settings_path;
  LoadedSettings remembered;
  WindowSettings window;  // the window part of `options`
  PlayDirRequest play_dir;
};

// --help and --version print to `out` (status 0); a bad command line prints its error and the
// usage to `errors` (status 2). The environment is read through `env`.
Launch prepare_launch(const ProgramInfo& program, int argc, const char* const* argv,
                      std::ostream& out, std::ostream& errors,
                      const EnvironmentLookup& env = std::getenv);

// After the window closed: saves the settings when the player changed them, or when there was
// no settings file yet (so there is one to edit).
void finish_launch(const Launch& launch, const WindowSettings& at_start,
                   const WindowSettings& at_end, std::ostream& warnings);

}  // namespace dh
