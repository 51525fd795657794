// One copy of a program per play directory: a second game (or a second map maker) on the same
// files would overwrite the first one's saves and recordings. The game and the map maker write
// different files and may play in one directory together.
#pragma once

#include <filesystem>
#include <string>

#include "toolkit/options.h"

namespace dh {

// A program's hold on its play directory: an OS lock on ".drifthaul-PROGRAM.lock" there, which
// holds the holder's pid. The system releases it when the program ends in any way (a kill, a
// crash), so no lock is ever left behind.
class PlayDirLock {
 public:
  PlayDirLock(PlayDirLock&& other) noexcept;
  PlayDirLock& operator=(PlayDirLock&& other) noexcept;
  PlayDirLock(const PlayDirLock&) = delete;
  PlayDirLock& operator=(const PlayDirLock&) = delete;
  ~PlayDirLock();

 private:
  friend PlayDirLock lock_play_dir(const std::filesystem::path&, const std::string&,
                                   const std::string&);
  explicit PlayDirLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

// Takes the lock of `session` ("game" or "mapmaker") on dir. DataError saying that the
// directory is in use, with the pid of the copy of `program` (its name in messages) that holds
// it, or that the lock file cannot be made.
PlayDirLock lock_play_dir(const std::filesystem::path& dir, const std::string& session,
                          const std::string& program);

// What a program does on entering its play directory: takes its lock there, then removes the
// temporaries that its own writes cut short left (program.files.written), never another
// program's.
PlayDirLock claim_play_dir(const std::filesystem::path& dir, const ProgramInfo& program);

}  // namespace dh
