#include "toolkit/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "toolkit/files.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "toolkit/version.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

// Settings files are a few lines; anything far larger is not one.
constexpr std::size_t kSettingsFileLimit = 64 * 1024;
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Both spellings of a switch lead to the same row, so the caller compares the text again to tell
// on from off.
const OptionRow* command_line_row(const std::string& option) {
  for (const OptionRow& row : option_rows()) {
    if (row.command_line != nullptr && option == row.command_line) return &row;
    if (row.command_line_off != nullptr && option == row.command_line_off) return &row;
  }
  return nullptr;
}

// An option's value: the part after "=", or the next argument.
std::string option_value(const std::vector<std::string>& args, std::size_t& i,
                         const std::string& option,
                         const std::optional<std::string>& inline_value) {
  // Moving i on consumes the value, so the caller's loop does not read it as an option. With
  // --scale 3 at index 0, i becomes 1 here and the loop goes on at 2. The next argument is taken
  // whatever it looks like, even when it starts with dashes.
  if (inline_value) return *inline_value;
  if (i + 1 >= args.size()) throw CommandLineError(option + " needs a value");
  return args[++i];
}

std::pair<const OptionRow*, std::string> read_option(const std::vector<std::string>& args,
                                                     std::size_t& i) {
  std::string option = args[i];
  std::optional<std::string> inline_value;
  // Only the first equals sign splits, so --record=a=b names the file a=b.
  if (const std::size_t equals = option.find('='); equals != std::string::npos) {
    inline_value = option.substr(equals + 1);
    option.resize(equals);
  }
  const OptionRow* row = command_line_row(option);
  if (row == nullptr) throw CommandLineError("unknown option \"" + args[i] + "\"");
  if (row->value_name == nullptr) {
    if (inline_value) throw CommandLineError(option + " takes no value");
    // --window finds the fullscreen row through command_line_off and yields "no".
    return {row, option == row->command_line ? "yes" : "no"};
  }
  const std::string value = option_value(args, i, option, inline_value);
  // A scratch Options tests the value now, so a bad one stops the parse with a message and
  // apply_to can ignore set_option's result.
  Options check;
  if (!set_option(check, *row, value)) {
    throw CommandLineError(option + " needs " + option_value_kind(*row) +
                           (value.empty() ? "" : ", not \"" + value + "\""));
  }
  return {row, value};
}

// One "key=value" line into the options; false when it is not one.
bool apply_setting(Options& options, const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  // The caller has trimmed the line's ends, so blanks can remain only around the equals sign:
  // "window_width = 640" gives the key window_width and the value 640.
  const std::string key = trim_right(line.substr(0, equals));
  const std::string value = trim(line.substr(equals + 1));
  for (const OptionRow& row : option_rows()) {
    if (row.settings_key != nullptr && key == row.settings_key) {
      return set_option(options, row, value);
    }
  }
  return false;
}

// "  --scale N          start with ..." with the help's further lines under its first.
void add_usage_line(std::string& text, const std::string& option, const std::string& help,
                    std::size_t help_column = 21) {
  std::string line = "  " + option;
  // Pads to the help column but leaves at least one blank after an option too long for it, so
  // nothing is cut off. With column 21, "--scale N" and its indent take 11 characters and gain ten
  // blanks.
  line.resize(std::max(help_column, line.size() + 1), ' ');
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = help.find('\n', start);
    text += line + help.substr(start, end - start) + "\n";
    if (end == std::string::npos) return;
    start = end + 1;
    line.assign(help_column, ' ');
  }
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line break adds no empty last line, but empty lines in between are kept, so an index
  // plus one is the line number a warning can name. "a\r\n\nb\n" gives "a", an empty line and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// "  DRIFTHAUL_SCALE=N  as --scale N" for every option the environment can set.
std::string environment_lines() {
  std::string text;
  for (const OptionRow& row : option_rows()) {
    if (row.environment == nullptr) continue;
    const char* value = row.value_name != nullptr ? row.value_name : "yes|no";
    std::string as = std::string("as ") + (row.command_line ? row.command_line : row.name);
    if (row.value_name != nullptr && row.command_line) as += std::string(" ") + row.value_name;
    if (row.command_line_off != nullptr) as += std::string(" or ") + row.command_line_off;
    add_usage_line(text, std::string(row.environment) + "=" + value, as, 36);
  }
  return text;
}

}  // namespace

void CommandLine::apply_to(Options& options) const {
  // The given order decides when an option repeats: --fullscreen --window ends with fullscreen
  // off.
  for (const auto& [row, value] : given) set_option(options, *row, value);
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) line.given.push_back(read_option(args, i));
  return line;
}

std::string usage_text(const ProgramInfo& program) {
  std::string text = "usage: " + program.name + " [OPTION]...\n" + program.summary + "\n\n";
  for (const OptionRow& row : option_rows()) {
    if (row.command_line == nullptr) continue;
    std::string option = row.command_line;
    std::string help = row.help;
    if (row.value_name != nullptr) option += std::string(" ") + row.value_name;
    if (row.kind == OptionKind::number) {
      help += " (" + std::to_string(row.low) + " to " + std::to_string(row.high) + ")";
    }
    add_usage_line(text, option, help);
    if (row.command_line_off != nullptr) add_usage_line(text, row.command_line_off, row.help_off);
  }
  return text + "\nThe environment may give options as well:\n" + environment_lines() +
         "\n"
         "The window's size, fullscreen and pixel shape are remembered in\n"
         "$XDG_CONFIG_HOME/drifthaul/settings.txt (~/.config/drifthaul/settings.txt).\n"
         "The command line wins over the environment, and both over the settings file;\n"
         "they hold for one start only.\n";
}

std::string version_text() {
  return "drifthaul " + program_version();
}

WindowSettings window_settings(const Options& options) {
  return {options.window_width, options.window_height, options.fullscreen,  options.square_pixels,
          options.gamepad,      options.sound_volume,  options.music_volume};
}

void set_window_settings(Options& options, const WindowSettings& settings) {
  options.window_width = settings.width;
  options.window_height = settings.height;
  options.fullscreen = settings.fullscreen;
  options.square_pixels = settings.square_pixels;
  options.gamepad = settings.gamepad;
  options.sound_volume = settings.sound_volume;
  options.music_volume = settings.music_volume;
}

fs::path settings_file(const EnvironmentLookup& env, const ProductNames& product,
                       const SystemFolders& folders) {
  if (product.folder.empty()) return {};
  const auto absolute = [&](const char* name) -> std::optional<fs::path> {
    const char* value = env(name);
    if (value == nullptr || *value == '\0' || !fs::path(value).is_absolute()) return {};
    return fs::path(value);
  };
  if (const auto config = absolute("XDG_CONFIG_HOME")) {
    return *config / product.folder / "settings.txt";
  }
  if (folders.roaming.is_absolute()) {
    return default_play_dir(env, product, folders) / "settings.txt";
  }
  if (const auto home = absolute("HOME"))
    return *home / ".config" / product.folder / "settings.txt";
  return {};
}

std::string settings_text(const WindowSettings& settings) {
  // Going through an Options lets the table choose the keys and the value format, the same one
  // parse_settings reads. Default settings give fullscreen=no, square_pixels=no, window_width=0
  // and window_height=0, in table order.
  Options options;
  set_window_settings(options, settings);
  std::string text =
      "# Drifthaul's window, remembered between starts; the command line and the environment\n"
      "# override it for one start. Sizes are in pixels; 0 and 0 is four times the picture.\n";
  for (const OptionRow& row : option_rows()) {
    if (row.settings_key == nullptr) continue;
    text += std::string(row.settings_key) + "=" + option_value_text(options, row) + "\n";
  }
  return text;
}

WindowSettings parse_settings(const std::string& text, const std::string& file_name,
                              std::ostream& warnings) {
  // Starts from defaults, so a key the file lacks keeps its default. When a key repeats, its last
  // line counts.
  Options options;
  const std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trim_right(trim(lines[i]));
    if (line.empty() || line.front() == '#') continue;
    if (!apply_setting(options, line)) {
      warnings << "drifthaul: " << file_name << ", line " << i + 1 << ": \"" << line
               << "\" is not understood; using the default settings\n";
      // One bad line drops the good lines before it too, so a half-understood file never takes
      // effect.
      return WindowSettings{};
    }
  }
  return window_settings(options);
}

LoadedSettings load_settings(const fs::path& file, std::ostream& warnings) {
  std::error_code error;
  if (file.empty() || !fs::exists(file, error)) return {};
  // A FIFO or a device would block the start or never end: only a plain file is read.
  if (!fs::is_regular_file(file, error)) {
    warnings << "drifthaul: " << file.string()
             << ": not a regular file, so not read; using the default settings\n";
    return {WindowSettings{}, true};
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(kSettingsFileLimit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || (!in && !in.eof())) {
    warnings << "drifthaul: " << file.string() << ": cannot be read; using the default settings\n";
    return {WindowSettings{}, true};
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kSettingsFileLimit) {
    warnings << "drifthaul: " << file.string() << ": too large; using the default settings\n";
    return {WindowSettings{}, true};
  }
  // Editors may start a UTF-8 file with a byte-order mark; it is no part of the first line.
  if (text.rfind(kUtf8ByteOrderMark, 0) == 0) text.erase(0, std::strlen(kUtf8ByteOrderMark));
  return {parse_settings(text, file.string(), warnings), true};
}

bool save_settings(const fs::path& file, const WindowSettings& settings, std::ostream& warnings) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  try {
    // Thrown so that a folder failure takes the same warning path as a write failure.
    // create_directories reports no error when the folder already exists.
    if (error) throw DataError(file.parent_path().string() + ": cannot be made");
    RecordWriter writer(file.string());
    for (const std::string& line : split_lines(settings_text(settings))) {
      writer.printed_line(line);
    }
    writer.commit();
    return true;
  } catch (const DataError& failure) {
    warnings << "drifthaul: the settings were not saved: " << failure.what() << '\n';
    return false;
  }
}

WindowSettings settings_after(const WindowSettings& remembered, const WindowSettings& at_start,
                              const WindowSettings& at_end) {
  WindowSettings settings = remembered;
  // Width and height move as a pair, so a saved size never mixes two windows. With 1280x800
  // remembered, a window that starts and ends at 640x400 leaves 1280x800 in place.
  if (at_end.width != at_start.width || at_end.height != at_start.height) {
    settings.width = at_end.width;
    settings.height = at_end.height;
  }
  if (at_end.fullscreen != at_start.fullscreen) settings.fullscreen = at_end.fullscreen;
  if (at_end.square_pixels != at_start.square_pixels) {
    settings.square_pixels = at_end.square_pixels;
  }
  return settings;
}

Launch prepare_launch(const ProgramInfo& program, int argc, const char* const* argv,
                      std::ostream& out, std::ostream& errors, const EnvironmentLookup& env) {
  Launch launch;
  launch.program = program;
  // Start-up messages (settings, the play directory) reach a console when there is one.
  connect_standard_output();
  std::vector<std::string> arguments = program_arguments(argc, argv);
  if (arguments.empty()) arguments.emplace_back();
  CommandLine line;
  try {
    line = parse_command_line(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  } catch (const CommandLineError& error) {
    tell_player(errors, program.name + ": " + error.what() + "\n" + usage_text(program),
                program.title);
    launch.exit_status = 2;
    return launch;
  }
  Options asked;
  line.apply_to(asked);
  if (asked.help || asked.version) {
    tell_player(out, asked.help ? usage_text(program) : version_text() + "\n", program.title);
    launch.exit_status = 0;
    return launch;
  }
  launch.settings_path = settings_file(env, program.product);
  launch.remembered = load_settings(launch.settings_path, errors);
  set_window_settings(launch.options, launch.remembered.settings);
  apply_environment(launch.options, env, errors);
  line.apply_to(launch.options);
  launch.window = window_settings(launch.options);
  launch.play_dir = play_dir_request(argc > 0 ? arguments[0].c_str() : nullptr,
                                     launch.options.play_dir, program.product);
  launch.play_dir.files = program.files;
  return launch;
}

void finish_launch(const Launch& launch, const WindowSettings& at_start,
                   const WindowSettings& at_end, std::ostream& warnings) {
  if (launch.settings_path.empty()) return;
  const WindowSettings settings = settings_after(launch.remembered.settings, at_start, at_end);
  // With a file present and nothing changed, skipping the save keeps any comments and layout the
  // player gave it.
  if (launch.remembered.file_found && settings == launch.remembered.settings) return;
  save_settings(launch.settings_path, settings, warnings);
}

}  // namespace dh
