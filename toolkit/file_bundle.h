// The player's files in one file, as the browser's download gives them and "Bring back a file"
// takes them: a first line that names the form, then each file as a line "file NAME SIZE", its
// bytes and a line end, and a last line "end". Any bytes are kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dh {

struct BundledFile {
  std::string name;  // a plain file name: no folder, no leading dot
  std::string bytes;
  bool operator==(const BundledFile&) const = default;
};

inline constexpr std::string_view kBundleFirstLine = "Drifthaul player files";

// True when the bytes begin as a bundle does (so they are to be read as one).
bool is_file_bundle(std::string_view bytes);

std::string pack_files(const std::vector<BundledFile>& files);

// The files of a bundle; DataError naming what is wrong with a damaged one (cut short, a name
// that is no plain file name, a name twice, anything after its end).
std::vector<BundledFile> unpack_files(std::string_view bytes);

}  // namespace dh
