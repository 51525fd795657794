#include "tools/release_files/guide.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace dh::release {

namespace {

constexpr std::array<std::string_view, 3> kSections = {"How to play", "Where files live",
                                                       "The map maker"};
constexpr std::array<std::string_view, 2> kLeftOut = {"Screens", "Installing"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string player_guide(const std::string& readme) {
  std::istringstream in(readme);
  std::string out = "# Drifthaul: the player's guide\n";
  std::string section;     // the current "## " heading; "" before the first
  std::string subsection;  // the current "### " heading within it
  std::size_t found = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      section = line.substr(3);
      subsection.clear();
      if (among(kSections, section)) ++found;
    } else if (line.rfind("### ", 0) == 0) {
      subsection = line.substr(4);
    } else if (line.rfind("# ", 0) == 0) {
      continue;  // the README's own title
    }
    const bool opening = section.empty();
    const bool wanted = among(kSections, section) && !among(kLeftOut, subsection);
    if ((opening || wanted) && line.find("![") == std::string::npos) out += line + "\n";
  }
  if (found != kSections.size()) {
    throw GuideError(
        "the README lacks one of the guide's sections (How to play, Where files "
        "live, The map maker)");
  }
  return out;
}

}  // namespace dh::release
