#include "toolkit/fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "toolkit/files.h"

namespace dh {

namespace {

constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;

std::uint64_t add_bytes(std::uint64_t hash, const char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast, a byte from 0x80 up could sign-extend and flip the hash's upper bits.
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ULL;
  }
  return hash;
}

std::string hex(std::uint64_t hash) {
  // Sixteen zero-padded digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::uint64_t fnv1a(std::string_view bytes) {
  return add_bytes(kFnvStart, bytes.data(), bytes.size());
}

std::optional<std::string> file_fingerprint(const std::string& name) {
  const std::optional<std::filesystem::path> path = find_file(name);
  if (!path) return std::nullopt;
  return path_fingerprint(*path);
}

std::optional<std::string> path_fingerprint(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::uint64_t hash = kFnvStart;
  char buffer[4096];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    hash = add_bytes(hash, buffer, static_cast<std::size_t>(file.gcount()));
  }
  return hex(hash);
}

std::string text_fingerprint(std::string_view text) {
  return hex(add_bytes(kFnvStart, text.data(), text.size()));
}

bool is_fingerprint(const std::string& text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace dh
