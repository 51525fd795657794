#include "toolkit/native_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dh {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// Modes and variable names are ASCII.
std::wstring wide_ascii(const char* text) {
  std::wstring wide;
  for (const char* c = text; *c != '\0'; ++c) wide += static_cast<wchar_t>(*c);
  return wide;
}

}  // namespace

std::FILE* open_file(const fs::path& path, const char* mode) {
  return ::_wfopen(path.c_str(), wide_ascii(mode).c_str());
}

std::FILE* create_new_file(const fs::path& path) {
  // msvcrt's fopen ignores the "x" mode: the exclusive flag is given to _wopen itself.
  const int fd =
      ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = ::_fdopen(fd, "wb");
  if (file == nullptr) ::_close(fd);
  return file;
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

fs::path environment_path(const char* name) {
  const wchar_t* value = ::_wgetenv(wide_ascii(name).c_str());
  if (value == nullptr) return {};
  return fs::path(value);
}

namespace {

fs::path known_folder(const KNOWNFOLDERID& id) {
  PWSTR folder = nullptr;
  fs::path path;
  if (::SHGetKnownFolderPath(id, 0, nullptr, &folder) == S_OK) path = fs::path(folder);
  ::CoTaskMemFree(folder);
  return path;
}

}  // namespace

SystemFolders system_folders() {
  return {known_folder(FOLDERID_RoamingAppData), known_folder(FOLDERID_LocalAppData)};
}

fs::path own_program_file() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name);
    }
    name.resize(name.size() * 2);  // cut short: a longer path than MAX_PATH
  }
}

#else

std::FILE* open_file(const fs::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::FILE* create_new_file(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

fs::path environment_path(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  return fs::path(value);
}

SystemFolders system_folders() {
  return {};
}

fs::path own_program_file() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self;
}

#endif

fs::path path_from_text(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string path_text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace dh
