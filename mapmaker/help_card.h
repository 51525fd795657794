// The map maker's help card, which F1 shows over the window's picture (toolkit/window/help.h).
// The first line is its heading.
#pragma once

#include <string>
#include <vector>

namespace dh {

inline std::vector<std::string> mapmaker_help_lines() {
  return {
      "Map maker - help",
      "",
      "arrows  move the cursor",
      "0 to 9  put that tile into the cell",
      "n       name a new map: column, row",
      "l       load a map: column, row",
      "s       save it as dhC_R.map",
      "e, Esc  end (unsaved changes go)",
      "",
      "F1 help F9 sound F11 full F12 picture",
      "",
      "Any key closes this help.",
  };
}

}  // namespace dh
