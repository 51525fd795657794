// Every option of the windowed programs in one table: the command line, the DRIFTHAUL_*
// environment variables, the settings file, the usage text and the documentation all come from
// its rows. Where one option is given in several places the command line wins, then the
// environment, then the settings file, then the row's default.
// The measuring hooks of the project's own scripts (DRIFTHAUL_TRACE_FRAMES, the window's pace
// log; DRIFTHAUL_DATA, the benchmarks' data) are no options of the programs and stay out, so
// that --help and the manual pages list only what a player sets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/play_dir.h"

namespace dh {

inline constexpr int kLargestScale = 10;
inline constexpr int kLargestWindowSide = 16384;
inline constexpr int kLargestVolume = 100;

// The values every option ends up with.
struct Options {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  std::optional<int> scale;  // unset: the remembered window size
  bool square_pixels = false;
  bool integer_scaling = false;
  bool pause_unfocused = false;
  bool gamepad = true;
  std::optional<std::filesystem::path> play_dir;
  int window_width = 0;  // the window in pixels; 0 x 0 is four times the picture
  int window_height = 0;
  std::optional<std::filesystem::path> record;  // the session's recording, in place of the last
  std::optional<std::filesystem::path> replay;  // a recording to watch
  bool mute = false;                            // no sound until F9
  int sound_volume = 80;                        // effects, 0 to 100
  int music_volume = 50;                        // the tunes, 0 to 100 (0: none)
};

enum class OptionKind {
  flag,    // on the command line a bare switch; elsewhere yes or no
  number,  // a whole number from `low` to `high`
  path,    // a file or directory, not empty
};

using OptionField = std::variant<bool Options::*, int Options::*, std::optional<int> Options::*,
                                 std::optional<std::filesystem::path> Options::*>;

struct OptionRow {
  const char* name;  // the option's own name, as documentation lists it
  OptionKind kind;
  OptionField field;
  int low = 0, high = 0;                   // numbers only
  const char* default_text;                // as documentation shows the default ("" for none)
  const char* help;                        // one line per "\n"
  const char* command_line = nullptr;      // "--scale"; null: not on the command line
  const char* value_name = nullptr;        // "N" for "--scale N"; null for a bare switch
  const char* command_line_off = nullptr;  // "--window": the switch that turns a flag off
  const char* help_off = nullptr;          // its help
  const char* environment = nullptr;       // "DRIFTHAUL_SCALE"
  const char* settings_key = nullptr;      // "fullscreen"
};

const std::vector<OptionRow>& option_rows();

// "yes", "true", "on", "1" and "no", "false", "off", "0" in any letter case.
std::optional<bool> parse_yes_no(std::string_view text);

// Sets the row's field from a text; false (the field untouched) when the text does not fit the
// row: a flag takes yes or no, a number its range, a path anything but the empty text.
bool set_option(Options& options, const OptionRow& row, std::string_view text);

// The row's value as the settings file writes it ("yes"/"no", digits, the path).
std::string option_value_text(const Options& options, const OptionRow& row);

// What the row accepts, for messages: "a whole number from 1 to 10", "yes or no".
std::string option_value_kind(const OptionRow& row);

// Sets every option its DRIFTHAUL_* variable names; a value that does not fit is left out with a
// warning naming the variable.
void apply_environment(Options& options, const EnvironmentLookup& env, std::ostream& warnings);

// The options as the README lists them: a Markdown table, one row per option.
std::string option_table_markdown();
// One line per row, fields separated by tabs: name, kind, low, high, default, command line,
// value name, command line off, environment, settings key, help (its line breaks as "\n"), help of
// the switch off, for tools that build further documentation from the table.
std::string option_table_tsv();

}  // namespace dh
