#include "toolkit/play_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/save_files.h"
#include "toolkit/text.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

// The pid the holder wrote, as text; empty when it cannot be read.
std::string holder_pid(int descriptor) {
  char text[32] = {};
  const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
  std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
  return pid;
}

void write_own_pid(int descriptor) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The pid is for the message of a second copy only; the lock holds without it.
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
}

}  // namespace

PlayDirLock::PlayDirLock(PlayDirLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

PlayDirLock& PlayDirLock::operator=(PlayDirLock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

PlayDirLock::~PlayDirLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

PlayDirLock lock_play_dir(const fs::path& dir, const std::string& session,
                          const std::string& program) {
  const fs::path file = dir / (".drifthaul-" + session + ".lock");
  // Never through a link: the lock file is the play directory's own.
  const int descriptor =
      ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    throw DataError(file.string() + ": the play directory's lock cannot be made (" +
                    std::strerror(errno) + ")");
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    const std::string pid = holder_pid(descriptor);
    ::close(descriptor);
    throw DataError("The play directory " + dir.string() + " is in use by another " + program +
                    (pid.empty() ? "" : " (pid " + pid + ")") +
                    ". End it first, or play in another directory with --play-dir DIR.");
  }
  // A file system that cannot lock at all (errno other than EWOULDBLOCK) leaves the program
  // unguarded there, as it was before locks; it is not a reason not to play.
  write_own_pid(descriptor);
  return PlayDirLock(descriptor);
}

bool written_by(const std::string& session, const std::string& file) {
  const std::string lower = ascii_lower(file);
  if (session == "mapmaker") return lower.size() > 4 && lower.substr(lower.size() - 4) == ".map";
  return lower == kSaveFileName || lower == kSaveCompanionFile;
}

PlayDirLock claim_play_dir(const fs::path& dir, const ProgramInfo& program) {
  PlayDirLock lock = lock_play_dir(dir, program.session, program.name);
  remove_cut_temporaries(
      dir, [&program](const std::string& file) { return written_by(program.session, file); });
  return lock;
}

}  // namespace dh
