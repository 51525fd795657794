// Fingerprints of the files a session reads, so that a replay can tell when the data it runs
// on is not the data the session was recorded with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dh {

// 64-bit FNV-1a of the file's bytes as 16 hex digits, for the file that find_file finds for the
// name; nullopt when there is no such file.
std::optional<std::string> file_fingerprint(const std::string& name);

// The same of the file at `path`; nullopt when it cannot be read.
std::optional<std::string> path_fingerprint(const std::filesystem::path& path);

// The same of a text (a state dump).
std::string text_fingerprint(std::string_view text);

// 64-bit FNV-1a of the bytes, the one hash of every fingerprint and checksum.
std::uint64_t fnv1a(std::string_view bytes);

// True for 16 lowercase hex digits, the form file_fingerprint gives.
bool is_fingerprint(const std::string& text);

}  // namespace dh
