#include "toolkit/fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "toolkit/files.h"

namespace dh {

std::optional<std::string> file_fingerprint(const std::string& name) {
  const std::optional<std::filesystem::path> path = find_file(name);
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  char buffer[4096];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    for (std::streamsize i = 0; i < file.gcount(); ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ULL;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(text);
}

bool is_fingerprint(const std::string& text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace dh
