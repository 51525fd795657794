// The page around the program: every call from C++ into the page's script goes through here,
// and the script's side lives in web/page/drifthaul.js (Module.dh*). Only toolkit/web
// includes emscripten's headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/window/view.h"

namespace dh::web {

enum class MessageKind { info, warning, error };

// Shows a sentence in the page's message area (#message).
void show_page_message(const std::string& text, MessageKind kind);

// Puts 320x200 RGBA pixels (4 bytes each, row by row) into the screen canvas.
void present_pixels(const std::uint32_t* rgba);

// The cursor canvas over the screen: cleared, or the arrow with its tip at a screen pixel.
void set_cursor_image(const std::vector<std::uint32_t>& rgba, int width, int height);
void draw_cursor(bool visible, int column, int row);

// The stage (the area the picture is fitted into) in device pixels, where it lies on the page
// in CSS pixels, and the picture's shape and scaling chosen on the page.
struct Stage {
  int width = 0;
  int height = 0;
  double left = 0.0;
  double top = 0.0;
  double pixel_ratio = 1.0;
  ViewMode mode;
};
Stage read_stage();
// Places both canvases on the image rectangle (device pixels within the stage).
void place_canvases(const ViewRect& image, double pixel_ratio);

// Asks the browser to show the stage fullscreen, or to leave fullscreen. Only works while a
// key or button event is being handled.
void toggle_page_fullscreen();

// Offers bytes to the player as a downloaded file.
void download_file(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   const std::string& mime_type);
// Downloads the screen canvas as a PNG.
void download_screenshot(const std::string& name);

// Tells the page's script (a "drifthaul-reads-keys" event on the document) that the program
// began or ceased to read keys and not the mouse: the scan's on-screen pad shows then.
void tell_page_reads_keys(bool reads_keys);

bool page_hidden();
// True when the page was opened to continue the saved game (game.html?continue).
bool page_asks_to_continue();
// True while one of the page's own controls (the bar's buttons and links) has the focus.
bool page_control_has_focus();
// True when the last pointer event on the page came from a touch screen.
bool last_pointer_was_touch();
// Lets the page run for ms milliseconds, or until wake_sleeper() (called by an input handler).
void sleep_or_until_woken(double ms);
void wake_sleeper();
// Lets the page run, with no timer, until it is shown again (returns at once when shown).
void wait_until_page_shown();

}  // namespace dh::web
