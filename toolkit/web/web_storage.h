// The play directory in the browser: a folder of the page's file system whose files are kept
// in IndexedDB (IDBFS), shared by every page of the site, filled from the data package.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/play_dir.h"

namespace dh::web {

inline constexpr const char* kPlayDir = "/drifthaul";
inline constexpr const char* kDataDir = "/data";  // the preloaded data package
inline constexpr const char* kImportDir = "/import";

// Mounts the play directory and loads what the browser keeps for it. Returns the empty text,
// or in words why the browser's storage cannot be used (then nothing is ever written to it,
// so nothing kept there is lost, and the program plays on without lasting files).
std::string open_storage();

// Writes the named files of the play directory into the browser's storage, in one
// transaction, and waits (letting the page run) until it is done. Returns the empty text, or
// in words why they could not be kept; the storage then holds what it held before.
std::string keep_files(const std::vector<std::filesystem::path>& files);

// How many keep_files calls have completed successfully.
long long completed_syncs();

// Fills the play directory from the data package as the desktop does (a file that is there is
// never replaced), keeps the added files and makes it the working directory; `files` are the
// program's own, and `product` names the data marker.
void enter_play_dir_in_browser(const PlayFiles& files, const ProductNames& product);

}  // namespace dh::web
