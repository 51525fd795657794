#include "toolkit/native_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#ifdef _WIN32
// windows.h first: the others need what it declares.
#include <windows.h>
// (kept apart, so that sorting the includes keeps the order)
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>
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

std::optional<FileVersion> file_version(const fs::path& file) {
  const HANDLE handle =
      ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool read = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!read) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  const std::uint64_t written = join(info.ftLastWriteTime.dwHighDateTime,
                                     info.ftLastWriteTime.dwLowDateTime);  // 100 ns steps
  return FileVersion{join(info.nFileIndexHigh, info.nFileIndexLow),
                     static_cast<std::int64_t>(written / 10000000),
                     static_cast<std::int64_t>(written % 10000000) * 100,
                     static_cast<std::int64_t>(join(info.nFileSizeHigh, info.nFileSizeLow))};
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  // The C runtime hands main a copy of its own arguments: equal texts show them to be the
  // program's command line.
  const bool own = argc == __argc &&
                   std::equal(argv, argv + argc, __argv,
                              [](const char* a, const char* b) { return std::strcmp(a, b) == 0; });
  if (!own) return {argv, argv + argc};
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(path_text(fs::path(wide[i])));
  ::LocalFree(wide);
  return arguments;
}

namespace {

bool leads_somewhere(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

bool connect_standard_output() {
  static const bool connected = [] {
    if (leads_somewhere(STD_OUTPUT_HANDLE)) return true;  // a console program, or redirected
    if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0) return false;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
  }();
  return connected;
}

void tell_player(std::ostream& stream, const std::string& text, const std::string& title) {
  if (connect_standard_output()) {
    stream << text << std::flush;
    return;
  }
  const fs::path wide_text = path_from_text(text);
  const fs::path wide_title = path_from_text(title);
  ::MessageBoxW(nullptr, wide_text.c_str(), wide_title.c_str(), MB_OK | MB_ICONINFORMATION);
}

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

std::optional<FileVersion> file_version(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileVersion{info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size};
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  return std::vector<std::string>(argv, argv + argc);
}

bool connect_standard_output() {
  return true;
}

void tell_player(std::ostream& stream, const std::string& text, const std::string&) {
  stream << text;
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
