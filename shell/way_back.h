// The buttons that take a screen back to the one it was opened from: Escape presses them while
// the keys walk a screen's buttons (toolkit/keyboard_nav.h).
#pragma once

#include <string>
#include <vector>

namespace dh {

inline std::vector<std::string> way_back_labels() {
  return {"cancle", "exit cargo", "exit crew", "exit lab", "exit planet", "exit market"};
}

}  // namespace dh
