#include "toolkit/headless/output_file.h"

#include <fcntl.h>

#include "toolkit/native_files.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace dh {

bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

std::FILE* open_output_file(const std::filesystem::path& path) {
#ifdef O_NOFOLLOW
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
#else
  // No links to follow where the system has no O_NOFOLLOW to refuse them with.
  return open_file(path, "wb");
#endif
}

}  // namespace dh
