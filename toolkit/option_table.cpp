#include "toolkit/option_table.h"

#include <charconv>
#include <ostream>

#include "toolkit/native_files.h"
#include "toolkit/text.h"

namespace dh {

namespace {

std::vector<OptionRow> make_rows() {
  return {
      {.name = "fullscreen",
       .kind = OptionKind::flag,
       .field = &Options::fullscreen,
       .default_text = "no",
       .help = "start in borderless fullscreen (Alt+Enter or F11 switches)",
       .command_line = "--fullscreen",
       .command_line_off = "--window",
       .help_off = "start in a window",
       .environment = "DRIFTHAUL_FULLSCREEN",
       .settings_key = "fullscreen"},
      {.name = "scale",
       .kind = OptionKind::number,
       .field = &Options::scale,
       .low = 1,
       .high = kLargestScale,
       .default_text = "the remembered size",
       .help = "start with a window N times the picture",
       .command_line = "--scale",
       .value_name = "N",
       .environment = "DRIFTHAUL_SCALE"},
      {.name = "square_pixels",
       .kind = OptionKind::flag,
       .field = &Options::square_pixels,
       .default_text = "no",
       .help = "square pixels instead of the picture's 4:3 shape",
       .command_line = "--square-pixels",
       .environment = "DRIFTHAUL_SQUARE_PIXELS",
       .settings_key = "square_pixels"},
      {.name = "integer_scaling",
       .kind = OptionKind::flag,
       .field = &Options::integer_scaling,
       .default_text = "no",
       .help = "whole multiples of the picture only, no smooth final fit",
       .command_line = "--integer-scaling",
       .environment = "DRIFTHAUL_INTEGER_SCALING"},
      {.name = "pause_unfocused",
       .kind = OptionKind::flag,
       .field = &Options::pause_unfocused,
       .default_text = "no",
       .help = "pause while the window is not focused (always while minimised)",
       .command_line = "--pause-unfocused",
       .environment = "DRIFTHAUL_PAUSE_UNFOCUSED"},
      {.name = "gamepad",
       .kind = OptionKind::flag,
       .field = &Options::gamepad,
       .default_text = "yes",
       .help = "play with a gamepad too (plugged in at any time)",
       .command_line = "--gamepad",
       .command_line_off = "--no-gamepad",
       .help_off = "leave gamepads alone",
       .environment = "DRIFTHAUL_GAMEPAD",
       .settings_key = "gamepad"},
      {.name = "play_dir",
       .kind = OptionKind::path,
       .field = &Options::play_dir,
       .default_text = "the current directory or ~/.local/share/drifthaul",
       .help = "play in DIR (the player's files only: the data is read where\n"
               "it is installed) instead of the current directory when it\n"
               "holds the data, or else\n"
               "$XDG_DATA_HOME/drifthaul (~/.local/share/drifthaul)",
       .command_line = "--play-dir",
       .value_name = "DIR",
       .environment = "DRIFTHAUL_PLAY_DIR"},
      {.name = "record",
       .kind = OptionKind::path,
       .field = &Options::record,
       .default_text = "the last session's file",
       .help = "record the session to FILE, a script that headless game FILE\n"
               "replays exactly (without it: the last session's file)",
       .command_line = "--record",
       .value_name = "FILE"},
      {.name = "replay",
       .kind = OptionKind::path,
       .field = &Options::replay,
       .default_text = "",
       .help = "play a recorded session back at real speed (Escape ends it)",
       .command_line = "--replay",
       .value_name = "FILE"},
      {.name = "mute",
       .kind = OptionKind::flag,
       .field = &Options::mute,
       .default_text = "no",
       .help = "start without sound (F9 turns it on and off)",
       .command_line = "--mute",
       .environment = "DRIFTHAUL_MUTE"},
      {.name = "sound_volume",
       .kind = OptionKind::number,
       .field = &Options::sound_volume,
       .low = 0,
       .high = kLargestVolume,
       .default_text = "80",
       .help = "the loudness of the effects, 0 for none",
       .command_line = "--sound-volume",
       .value_name = "N",
       .environment = "DRIFTHAUL_SOUND_VOLUME",
       .settings_key = "sound_volume"},
      {.name = "music_volume",
       .kind = OptionKind::number,
       .field = &Options::music_volume,
       .low = 0,
       .high = kLargestVolume,
       .default_text = "50",
       .help = "the loudness of the title tune and the scan's loop, 0 for no music",
       .command_line = "--music-volume",
       .value_name = "N",
       .environment = "DRIFTHAUL_MUSIC_VOLUME",
       .settings_key = "music_volume"},
      {.name = "window_width",
       .kind = OptionKind::number,
       .field = &Options::window_width,
       .low = 0,
       .high = kLargestWindowSide,
       .default_text = "0",
       .help = "the window's width in pixels",
       .settings_key = "window_width"},
      {.name = "window_height",
       .kind = OptionKind::number,
       .field = &Options::window_height,
       .low = 0,
       .high = kLargestWindowSide,
       .default_text = "0",
       .help = "the window's height in pixels; 0 and 0 is four times the picture",
       .settings_key = "window_height"},
      {.name = "help",
       .kind = OptionKind::flag,
       .field = &Options::help,
       .default_text = "",
       .help = "show this text",
       .command_line = "--help"},
      {.name = "version",
       .kind = OptionKind::flag,
       .field = &Options::version,
       .default_text = "",
       .help = "show the version",
       .command_line = "--version"},
  };
}

// from_chars takes no leading blank or plus sign and reports a value too large for int as an
// error. It stops at the first character that is not part of the number, so the end check is what
// rejects "3x". With the range 1 to 10, "10" passes and "11" gives nothing.
std::optional<int> whole_number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  if (value < low || value > high) return {};
  return value;
}

// Sets a field of any of the table's types from a checked value.
struct FieldSetter {
  Options& options;
  std::optional<bool> on;
  std::optional<int> number;
  std::string_view text;
  bool operator()(bool Options::*field) const {
    if (!on) return false;
    options.*field = *on;
    return true;
  }
  bool operator()(int Options::*field) const {
    if (!number) return false;
    options.*field = *number;
    return true;
  }
  bool operator()(std::optional<int> Options::*field) const {
    if (!number) return false;
    options.*field = *number;
    return true;
  }
  bool operator()(std::optional<std::filesystem::path> Options::*field) const {
    if (text.empty()) return false;
    options.*field = path_from_text(std::string(text));
    return true;
  }
};

// An unset optional becomes the empty text, which set_option would refuse, so only set values can
// make the round trip through text.
struct FieldText {
  const Options& options;
  std::string operator()(bool Options::*field) const { return options.*field ? "yes" : "no"; }
  std::string operator()(int Options::*field) const { return std::to_string(options.*field); }
  std::string operator()(std::optional<int> Options::*field) const {
    return (options.*field) ? std::to_string(*(options.*field)) : "";
  }
  std::string operator()(std::optional<std::filesystem::path> Options::*field) const {
    return (options.*field) ? (options.*field)->string() : "";
  }
};

std::string code(const char* text) {
  return text == nullptr ? "" : std::string("`") + text + "`";
}

}  // namespace

// Built on the first call and not changed after, so pointers to rows, such as those a CommandLine
// holds, stay valid while the program runs.
const std::vector<OptionRow>& option_rows() {
  static const std::vector<OptionRow> rows = make_rows();
  return rows;
}

// Only whole words match: "y", or "yes" with a blank before it, gives nothing, so a caller can
// tell a bad text from a no.
std::optional<bool> parse_yes_no(std::string_view text) {
  const std::string word = ascii_lower(text);
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (word == yes) return true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (word == no) return false;
  }
  return {};
}

// A path row leaves both optionals empty, as its overload looks only at the raw text. A row's kind
// must agree with its field's type: a flag row over an int field, for example, would refuse every
// text.
bool set_option(Options& options, const OptionRow& row, std::string_view text) {
  FieldSetter setter{options, {}, {}, text};
  if (row.kind == OptionKind::flag) setter.on = parse_yes_no(text);
  if (row.kind == OptionKind::number) setter.number = whole_number(text, row.low, row.high);
  return std::visit(setter, row.field);
}

std::string option_value_text(const Options& options, const OptionRow& row) {
  return std::visit(FieldText{options}, row.field);
}

std::string option_value_kind(const OptionRow& row) {
  switch (row.kind) {
    case OptionKind::flag:
      return "yes or no";
    case OptionKind::number:
      return "a whole number from " + std::to_string(row.low) + " to " + std::to_string(row.high);
    case OptionKind::path:
      break;
  }
  return "a file or directory name";
}

void apply_environment(Options& options, const EnvironmentLookup& env, std::ostream& warnings) {
  for (const OptionRow& row : option_rows()) {
    if (row.environment == nullptr) continue;
    const char* value = env(row.environment);
    // An unset variable is skipped, while one set to empty text reaches set_option, fits no kind
    // and is warned about. The call on the right does the setting, so it must stay after the null
    // check.
    if (value == nullptr || set_option(options, row, value)) continue;
    warnings << "drifthaul: " << row.environment << "=\"" << value << "\" is not "
             << option_value_kind(row) << "; it is left out\n";
  }
}

std::string option_table_markdown() {
  std::string table =
      "| Option | Environment | Settings file | Default | What it does |\n"
      "|---|---|---|---|---|\n";
  for (const OptionRow& row : option_rows()) {
    std::string option = code(row.command_line);
    // A row with a value_name must have a command_line too, because a std::string is built from it
    // here. The scale row becomes `--scale N` in one pair of backquotes.
    if (row.value_name != nullptr)
      option = code((std::string(row.command_line) + " " + row.value_name).c_str());
    if (row.command_line_off != nullptr) option += ", " + code(row.command_line_off);
    std::string help = row.help;
    // A line break would end the Markdown row, so each becomes a space. The search can resume at
    // the same place, since a space is no match.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at)) {
      help.replace(at, 1, " ");
    }
    if (row.kind == OptionKind::number) {
      help += " (" + std::to_string(row.low) + " to " + std::to_string(row.high) + ")";
    }
    if (row.help_off != nullptr) help += "; " + code(row.command_line_off) + ": " + row.help_off;
    table += "| " + option + " | " + code(row.environment) + " | " + code(row.settings_key) +
             " | " + row.default_text + " | " + help + " |\n";
  }
  return table;
}

std::string option_table_tsv() {
  const auto text = [](const char* value) { return value == nullptr ? "" : std::string(value); };
  // Indexed by the enum's value, so the order must match OptionKind.
  const char* const kinds[] = {"flag", "number", "path"};
  std::string out;
  for (const OptionRow& row : option_rows()) {
    std::string help = row.help;
    // The break becomes two characters, a backslash and an n, which keeps the record on one line;
    // the search resumes past both.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 2)) {
      help.replace(at, 1, "\\n");
    }
    out += text(row.name) + '\t' + kinds[static_cast<int>(row.kind)] + '\t' +
           std::to_string(row.low) + '\t' + std::to_string(row.high) + '\t' +
           text(row.default_text) + '\t' + text(row.command_line) + '\t' + text(row.value_name) +
           '\t' + text(row.command_line_off) + '\t' + text(row.environment) + '\t' +
           text(row.settings_key) + '\t' + help + '\t' + text(row.help_off) + '\n';
  }
  return out;
}

}  // namespace dh
