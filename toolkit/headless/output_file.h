// The files the runner writes for a script (pictures, states): plain names in its output
// directory, created or replaced, never written through a link.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace dh {

// A name with no folder in it: not empty, no "/" or "\", not "." or "..".
bool is_plain_file_name(const std::string& name);

// Opens the file for writing, replacing it; nullptr when it cannot be, or is a link.
std::FILE* open_output_file(const std::filesystem::path& path);

}  // namespace dh
