// The system's file calls, one place each: opening a file by its path in the path's own form
// (wide on Windows, where the narrow form loses letters outside the code page), creating a file
// only when none has the name, flushing to disk, and the running program's own file. Texts that
// name files (command lines, scripts, messages) are UTF-8 on every system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dh {

// fopen's modes ("rb", "wb", "ab", ...); null with errno set when the file cannot be opened.
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// Opens a new file for writing in binary; null with errno EEXIST when a file of that name
// exists already (even one made a moment ago by another program), so nothing is ever replaced.
std::FILE* create_new_file(const std::filesystem::path& path);

// Writes the stream's buffer out and asks the system to put the file on the disk; false when
// either fails.
bool flush_to_disk(std::FILE* file);

// The running program's own file, or the empty path when the system cannot tell.
std::filesystem::path own_program_file();

// The path an environment variable names, read in its own form; empty when unset or empty.
std::filesystem::path environment_path(const char* name);

// What identifies one version of a file: a save renames a new file into place, so the file's
// identity on its disk changes as well as its time and size.
struct FileVersion {
  std::uint64_t id;
  std::int64_t seconds, nanoseconds;
  std::int64_t size;
  bool operator==(const FileVersion&) const = default;
};
// None while there is no such file.
std::optional<FileVersion> file_version(const std::filesystem::path& file);

// Where the system keeps programs' files for a user: on Windows the roaming and the local
// application data folders; empty paths elsewhere, where the XDG folders serve.
struct SystemFolders {
  std::filesystem::path roaming;  // %APPDATA%: follows the user from machine to machine
  std::filesystem::path local;    // %LOCALAPPDATA%: stays on this machine
};
SystemFolders system_folders();

// A command line, its name first, in UTF-8. On Windows the program's own (main's argv) is read
// again in its wide form, since argv holds only what the code page can spell; any other is
// taken as it is.
std::vector<std::string> program_arguments(int argc, const char* const* argv);

// A windowed Windows program has no standard output of its own: this joins it to the console
// it was started from, if there is one. True when the standard output leads somewhere (always,
// elsewhere).
bool connect_standard_output();
// Says a text to the player: on the stream where the standard output is seen, else (a windowed
// Windows program started from Explorer) in a message box with the title.
void tell_player(std::ostream& stream, const std::string& text, const std::string& title);

// A path from UTF-8 text, and a path as UTF-8 text: the same bytes on Linux.
std::filesystem::path path_from_text(const std::string& text);
std::string path_text(const std::filesystem::path& path);

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
// A file closed when it goes out of use, for callers that need not see fclose's answer.
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace dh
