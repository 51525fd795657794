// A soak session: one seed, many runs of the program in a fresh working directory, until its
// polls are spent or a rule breaks.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tools/soak/soak_screens.h"

namespace dh::soak {

struct SessionResult {
  std::uint64_t seed = 0;
  long long polls = 0;
  int runs = 0;
  double seconds = 0;
  bool ok = true;
  std::string failure;  // what broke and where, with the last actions
  Coverage coverage;
};

// A private temporary root, with the working directory two levels below it holding a copy of
// the data files; the current directory while it lives. Nothing may appear in the levels
// above the working directory, and nothing but plain files in it.
class GuardedWorkDir {
 public:
  explicit GuardedWorkDir(const std::filesystem::path& data_dir);
  ~GuardedWorkDir();
  GuardedWorkDir(const GuardedWorkDir&) = delete;
  GuardedWorkDir& operator=(const GuardedWorkDir&) = delete;

  const std::filesystem::path& path() const { return work_; }
  const std::filesystem::path& root() const { return root_; }
  bool is_data_file(const std::string& name) const;
  // The first entry out of place above the working directory, or a directory or link in it;
  // "" when there is none.
  std::string escape() const;

 private:
  std::filesystem::path root_, work_, previous_;
  std::set<std::string> data_files_;  // lower case
};

// Kills the process with a message when no poll has come for the given time: a screen that
// loops without polling would otherwise hang the soak silently.
class Watchdog {
 public:
  Watchdog(const std::atomic<long long>& progress, std::uint64_t seed, int seconds);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The game: title, every screen, game over and new games, checked at every poll.
SessionResult soak_game(std::uint64_t seed, long long polls, const std::filesystem::path& data_dir);
// The map maker: keys, commands and typed names; files checked after every save.
SessionResult soak_mapmaker(std::uint64_t seed, long long polls,
                            const std::filesystem::path& data_dir);

}  // namespace dh::soak
