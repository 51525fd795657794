#include "toolkit/play_dir_lock.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <utility>

#include "toolkit/files.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Windows: a file opened for writing while sharing it for reading only; a second copy's open
// for writing is refused, and the system closes the file when its program ends.
int open_locked(const fs::path& file, bool& held_elsewhere) {
  int descriptor = -1;
  const errno_t failed =
      _wsopen_s(&descriptor, file.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                _SH_DENYWR, _S_IREAD | _S_IWRITE);
  held_elsewhere = failed == EACCES;
  return failed == 0 ? descriptor : -1;
}

std::string holder_pid(const fs::path& file) {
  int descriptor = -1;
  if (_wsopen_s(&descriptor, file.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0) != 0) return {};
  char text[32] = {};
  const int got = _read(descriptor, text, sizeof text - 1);
  _close(descriptor);
  return std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0);
}

void write_own_pid(int descriptor) {
  const std::string pid = std::to_string(_getpid()) + "\n";
  if (_chsize_s(descriptor, 0) == 0) {
    [[maybe_unused]] const int written = _write(descriptor, pid.data(), pid.size());
  }
}

void close_lock(int descriptor) {
  _close(descriptor);
}
#else
// Elsewhere: flock on the file, which the system releases when its program ends. A file
// system that cannot lock at all (an error other than EWOULDBLOCK) leaves the program
// unguarded there, as it was before locks: that is no reason not to play.
int open_locked(const fs::path& file, bool& held_elsewhere) {
  held_elsewhere = false;
  // Never through a link: the lock file is the play directory's own.
  const int descriptor =
      ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return -1;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(descriptor);
    held_elsewhere = true;
    return -1;
  }
  return descriptor;
}

std::string holder_pid(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return {};
  char text[32] = {};
  const ssize_t got = ::read(descriptor, text, sizeof text - 1);
  ::close(descriptor);
  return std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0);
}

void write_own_pid(int descriptor) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
}

void close_lock(int descriptor) {
  ::close(descriptor);
}
#endif

}  // namespace

PlayDirLock::PlayDirLock(PlayDirLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

PlayDirLock& PlayDirLock::operator=(PlayDirLock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close_lock(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

PlayDirLock::~PlayDirLock() {
  if (descriptor_ >= 0) close_lock(descriptor_);
}

PlayDirLock lock_play_dir(const fs::path& dir, const std::string& session,
                          const std::string& program) {
  const fs::path file = dir / (".drifthaul-" + session + ".lock");
  bool held_elsewhere = false;
  const int descriptor = open_locked(file, held_elsewhere);
  if (held_elsewhere) {
    std::string pid = holder_pid(file);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
    throw DataError("The play directory " + path_text(dir) + " is in use by another " + program +
                    (pid.empty() ? "" : " (pid " + pid + ")") +
                    ". End it first, or play in another directory with --play-dir DIR.");
  }
  if (descriptor < 0) {
    throw DataError(path_text(file) + ": the play directory's lock cannot be made (" +
                    std::strerror(errno) + ")");
  }
  // The pid is for a second copy's message only; the lock holds without it.
  write_own_pid(descriptor);
  return PlayDirLock(descriptor);
}

PlayDirLock claim_play_dir(const fs::path& dir, const ProgramInfo& program) {
  PlayDirLock lock = lock_play_dir(dir, program.session, program.name);
  remove_cut_temporaries(dir, [&program](const std::string& file) {
    return program.files.written && program.files.written(file);
  });
  return lock;
}

}  // namespace dh
