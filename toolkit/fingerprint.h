// Fingerprints of the files a session reads, so that a replay can tell when the data it runs
// on is not the data the session was recorded with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dh {

// 64-bit FNV-1a of the file's bytes as 16 hex digits, for the working directory's file whose
// name matches without regard to letter case; nullopt when there is no such file.
std::optional<std::string> file_fingerprint(const std::string& name);

// The same of a text (a state dump).
std::string text_fingerprint(std::string_view text);

// True for 16 lowercase hex digits, the form file_fingerprint gives.
bool is_fingerprint(const std::string& text);

}  // namespace dh
