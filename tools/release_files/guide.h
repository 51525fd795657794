// The player's guide the packages install (share/doc/drifthaul/guide.md), made from the README's
// own sections for players, so the two never tell different stories.
#pragma once

#include <stdexcept>
#include <string>

namespace dh::release {

class GuideError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The README's opening paragraph and its sections "How to play", "Where files live" and "The map
// maker" (without their pictures and the "Screens" and "Installing" parts), under a title of
// its own. GuideError when one of those sections is missing.
std::string player_guide(const std::string& readme);

}  // namespace dh::release
