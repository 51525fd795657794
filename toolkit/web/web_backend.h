// Runs a program on a web page: the screen in a canvas, the page's mouse and keys, the pace of
// the window, and the play directory in the browser's storage.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/play_dir.h"

namespace dh {

struct PageProgram {
  std::string title;  // in messages: "Drifthaul"
  std::function<void()> run;
  // Puts the program's globals back to their start values before it runs again.
  std::function<void()> reset;
  // The state dump of the test hook (?test=1); empty in a program without one.
  std::function<std::string()> state;
  // True when leaving the page now would lose progress (the page then asks first).
  std::function<bool()> unsaved;
  // Checks a file the player brings back (staged at a path whose file name is the name it was
  // picked under) with the program's own readers; returns the name it takes in the play
  // directory. DataError, in words for the player, when it is refused.
  std::function<std::string(const std::filesystem::path& staged)> check_import;
  // Play-directory files the download offers before all others, in this order: a browser may
  // let a page start only one download until the player allows more, and that one must be
  // the save.
  std::vector<std::string> download_first;
  // The buttons Escape presses while the keys walk a screen's buttons (toolkit/keyboard_nav.h).
  std::vector<std::string> way_back;
  // The button that the page's "Continue" presses once it shows (game.html?continue): the
  // title's "load game". Empty in a program without one.
  std::string continue_label;
  // Its own files in the play directory.
  PlayFiles files{};
  // Its data marker (the folder names serve no page).
  ProductNames product{};
};

// Opens the play directory and runs the program, again after each of its ends; returns 1 after
// a fatal error, which the page shows.
int run_in_page(const PageProgram& program);

}  // namespace dh
