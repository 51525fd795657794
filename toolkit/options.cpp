#include "toolkit/options.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

#ifndef DH_VERSION
#define DH_VERSION "unknown"
#endif

namespace dh {

namespace fs = std::filesystem;

namespace {

// Settings files are a few lines; anything far larger is not one.
constexpr std::size_t kSettingsFileLimit = 64 * 1024;

std::optional<int> whole_number(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  if (value < low || value > high) return {};
  return value;
}

std::optional<bool> yes_or_no(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (text == yes) return true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (text == no) return false;
  }
  return {};
}

// An option's value: the part after "=", or the next argument.
std::string option_value(const std::vector<std::string>& args, std::size_t& i,
                         const std::string& option,
                         const std::optional<std::string>& inline_value) {
  if (inline_value) return *inline_value;
  if (i + 1 >= args.size()) throw CommandLineError(option + " needs a value");
  return args[++i];
}

void apply_option(CommandLine& line, const std::vector<std::string>& args, std::size_t& i) {
  std::string option = args[i];
  std::optional<std::string> inline_value;
  if (const std::size_t equals = option.find('='); equals != std::string::npos) {
    inline_value = option.substr(equals + 1);
    option.resize(equals);
  }
  const bool takes_value = option == "--scale" || option == "--play-dir";
  if (inline_value && !takes_value) throw CommandLineError(option + " takes no value");
  if (option == "--help") {
    line.help = true;
  } else if (option == "--version") {
    line.version = true;
  } else if (option == "--fullscreen" || option == "--window") {
    line.fullscreen = option == "--fullscreen";
  } else if (option == "--square-pixels") {
    line.square_pixels = true;
  } else if (option == "--integer-scaling") {
    line.integer_scaling = true;
  } else if (option == "--pause-unfocused") {
    line.pause_unfocused = true;
  } else if (option == "--scale") {
    const std::string value = option_value(args, i, option, inline_value);
    line.scale = whole_number(value, 1, kLargestScale);
    if (!line.scale) {
      throw CommandLineError("--scale needs a whole number from 1 to " +
                             std::to_string(kLargestScale) + ", not \"" + value + "\"");
    }
  } else if (option == "--play-dir") {
    const std::string value = option_value(args, i, option, inline_value);
    if (value.empty()) throw CommandLineError("--play-dir needs a directory");
    line.play_dir = fs::path(value);
  } else {
    throw CommandLineError("unknown option \"" + args[i] + "\"");
  }
}

// One "key=value" line into the settings; false when it is not one.
bool apply_setting(WindowSettings& settings, const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  const std::string key = trim_right(line.substr(0, equals));
  const std::string value = trim(line.substr(equals + 1));
  if (key == "window_width" || key == "window_height") {
    const std::optional<int> side = whole_number(value, 0, kLargestWindowSide);
    if (!side) return false;
    (key == "window_width" ? settings.width : settings.height) = *side;
    return true;
  }
  const std::optional<bool> on = yes_or_no(value);
  if (!on) return false;
  if (key == "fullscreen") {
    settings.fullscreen = *on;
  } else if (key == "square_pixels") {
    settings.square_pixels = *on;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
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

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) apply_option(line, args, i);
  return line;
}

std::string usage_text(const ProgramInfo& program) {
  return "usage: " + program.name + " [OPTION]...\n" + program.summary +
         "\n"
         "\n"
         "  --fullscreen       start in fullscreen (Alt+Enter or F11 switches)\n"
         "  --window           start in a window\n"
         "  --scale N          start with a window N times the picture (1 to 10)\n"
         "  --square-pixels    square pixels instead of the 4:3 shape of a DOS monitor\n"
         "  --integer-scaling  whole multiples of the picture only, no smooth final fit\n"
         "  --pause-unfocused  pause while the window is not focused (always while minimised)\n"
         "  --play-dir DIR     play in DIR (filled with the game's data on start) instead of\n"
         "                     the current directory when it holds the data, or else\n"
         "                     $XDG_DATA_HOME/drifthaul (~/.local/share/drifthaul)\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "The window's size, fullscreen and pixel shape are remembered in\n"
         "$XDG_CONFIG_HOME/drifthaul/settings.txt (~/.config/drifthaul/settings.txt);\n"
         "options override them for one start.\n";
}

std::string version_text() {
  return std::string("drifthaul ") + DH_VERSION;
}

fs::path settings_file(const EnvironmentLookup& env) {
  const auto absolute = [&](const char* name) -> std::optional<fs::path> {
    const char* value = env(name);
    if (value == nullptr || *value == '\0' || !fs::path(value).is_absolute()) return {};
    return fs::path(value);
  };
  if (const auto config = absolute("XDG_CONFIG_HOME")) {
    return *config / "drifthaul" / "settings.txt";
  }
  if (const auto home = absolute("HOME")) return *home / ".config" / "drifthaul" / "settings.txt";
  return {};
}

std::string settings_text(const WindowSettings& settings) {
  const auto yes = [](bool on) { return on ? "yes" : "no"; };
  return "# Drifthaul's window, remembered between starts; options on the command line\n"
         "# override it for one start. Sizes are in pixels; 0 and 0 is four times the picture.\n"
         "window_width=" +
         std::to_string(settings.width) + "\nwindow_height=" + std::to_string(settings.height) +
         "\nfullscreen=" + yes(settings.fullscreen) +
         "\nsquare_pixels=" + yes(settings.square_pixels) + "\n";
}

WindowSettings parse_settings(const std::string& text, const std::string& file_name,
                              std::ostream& warnings) {
  WindowSettings settings;
  const std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trim_right(trim(lines[i]));
    if (line.empty() || line.front() == '#') continue;
    if (!apply_setting(settings, line)) {
      warnings << "drifthaul: " << file_name << ", line " << i + 1 << ": \"" << line
               << "\" is not understood; using the default settings\n";
      return WindowSettings{};
    }
  }
  return settings;
}

LoadedSettings load_settings(const fs::path& file, std::ostream& warnings) {
  std::error_code error;
  if (file.empty() || !fs::exists(file, error)) return {};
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
  return {parse_settings(text, file.string(), warnings), true};
}

bool save_settings(const fs::path& file, const WindowSettings& settings, std::ostream& warnings) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  try {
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
                      std::ostream& out, std::ostream& errors) {
  Launch launch;
  launch.program = program;
  try {
    launch.command_line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    errors << program.name << ": " << error.what() << "\n" << usage_text(program);
    launch.exit_status = 2;
    return launch;
  }
  const CommandLine& line = launch.command_line;
  if (line.help || line.version) {
    out << (line.help ? usage_text(program) : version_text() + "\n");
    launch.exit_status = 0;
    return launch;
  }
  launch.settings_path = settings_file(std::getenv);
  launch.remembered = load_settings(launch.settings_path, errors);
  launch.window = launch.remembered.settings;
  if (line.fullscreen) launch.window.fullscreen = *line.fullscreen;
  if (line.square_pixels) launch.window.square_pixels = true;
  launch.play_dir = play_dir_request(argc > 0 ? argv[0] : nullptr, line.play_dir);
  return launch;
}

void finish_launch(const Launch& launch, const WindowSettings& at_start,
                   const WindowSettings& at_end, std::ostream& warnings) {
  if (launch.settings_path.empty()) return;
  const WindowSettings settings = settings_after(launch.remembered.settings, at_start, at_end);
  if (launch.remembered.file_found && settings == launch.remembered.settings) return;
  save_settings(launch.settings_path, settings, warnings);
}

}  // namespace dh
