// The game's help card, which F1 shows over the window's picture (toolkit/window/help.h): how
// to play, the keys and where the files live. The first line is its heading.
#pragma once

#include <string>
#include <vector>

namespace dh {

inline std::vector<std::string> game_help_lines() {
  return {
      "Drifthaul - help",
      "",
      "Click the buttons with the mouse. In the scan mode the",
      "arrows steer (up hurries the scan, down slows it), Space",
      "fires and Escape leaves. Escape on the title ends the game.",
      "No mouse? Tab frames a button, the arrows move the frame,",
      "Enter presses it, Escape goes back.",
      "Gamepad: the d-pad moves the frame, A presses, B goes back",
      "and the stick moves the pointer; in the scan the d-pad or",
      "the stick steers, A fires and B leaves.",
      "The crew eats every day and is paid every 14 days: with no",
      "food, fuel, crew or hull left the game is over.",
      "",
      "F1 this help   F9 sound   Alt+Enter or F11 fullscreen",
      "F12 screenshot, into screenshots/ of the play directory",
      "",
      "Saves, maps, recordings: ~/.local/share/drifthaul",
      "Settings: ~/.config/drifthaul/settings.txt",
      "The guide: share/doc/drifthaul/guide.md where installed",
      "",
      "Any key or click closes this help; the game waits.",
  };
}

}  // namespace dh
