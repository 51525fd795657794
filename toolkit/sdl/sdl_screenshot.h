// Screenshots: the screen as a 320x200 PNG under the first free numbered name, so an earlier
// shot is never replaced.
#pragma once

#include <filesystem>
#include <string>

#include "toolkit/screen.h"

namespace dh::sdl {

// "drifthaul_0001.png" for 1.
std::string screenshot_name(int number);

// Writes the frame in the default palette to a new file; false when the file exists already
// or cannot be written (a partly written file is removed).
bool write_new_png(const std::filesystem::path& path, const Framebuffer& frame);

// Where the window backend puts its screenshots, in the working directory.
inline constexpr const char* kScreenshotFolder = "screenshots";

// Writes the frame to the first numbered name that no file in the folder has, in any letter
// case, making the folder when needed. Returns the path written ("drifthaul_0001.png" in the
// working directory, else under the folder), or the empty text when nothing could be written.
std::string save_screenshot(const Framebuffer& frame, const std::filesystem::path& folder = ".");

}  // namespace dh::sdl
