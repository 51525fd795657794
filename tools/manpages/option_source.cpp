#include "tools/manpages/option_source.h"

#include <sstream>

#include "toolkit/options.h"

namespace dh::man {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The usage's option lines: "  --scale N   help", continued by lines indented further.
std::vector<ManOption> options_of_usage(const std::string& usage) {
  std::vector<ManOption> options;
  std::istringstream in(usage);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("  --", 0) == 0) {
      const std::size_t gap = line.find("  ", 2);
      ManOption option;
      option.synopsis = trimmed(line.substr(0, gap));
      if (gap != std::string::npos) option.help = trimmed(line.substr(gap));
      options.push_back(option);
    } else if (!options.empty() && line.rfind("     ", 0) == 0) {
      options.back().help += "\n" + trimmed(line);
    } else if (!options.empty() && !trimmed(line).empty()) {
      break;  // the text after the options
    }
  }
  return options;
}

}  // namespace

std::vector<ManOption> window_program_options() {
  std::vector<ManOption> options = options_of_usage(usage_text({"drifthaul", "", ""}));
  for (ManOption& option : options) {
    for (const char* key : {"fullscreen", "square-pixels"}) {
      if (option.synopsis == std::string("--") + key) {
        option.settings_key = key == std::string("fullscreen") ? "fullscreen" : "square_pixels";
      }
    }
  }
  options.push_back({"", "the window's width in pixels (0 and 0: four times the picture)",
                     "window_width", ""});
  options.push_back({"", "the window's height in pixels", "window_height", ""});
  return options;
}

}  // namespace dh::man
