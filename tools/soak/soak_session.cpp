/*
 * Soaks the game or the map maker by running it over and over under a simulated player, in a
 * temporary copy of the data files. soak_game and soak_mapmaker set up the directory and the
 * player, then hand both to the loop in soak_runs, which resets the program state, installs the
 * player as backend, runs the program and inspects the directory. Programs leave by exception, and
 * run_once sorts those into a normal end, a spent budget or a failure text. A watchdog thread
 * reads the player's progress counter throughout. The working directory belongs to the whole
 * process, so two sessions must not overlap in one process.
 */
#include "tools/soak/soak_session.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#include "core/save_companion.h"
#include "mapmaker/mapmaker.h"
#include "sector/sector_map.h"
#include "shell/program_state.h"
#include "shell/title.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "tools/soak/soak_mapmaker.h"
#include "tools/soak/soak_player.h"
#include "tools/soak/soak_referee.h"

namespace dh::soak {

namespace fs = std::filesystem;

namespace {

constexpr int kHangSeconds = 120;

// Every file in the working directory must be a data file or one that the program may write.
template <class Allowed>
std::string stray_file(const GuardedWorkDir& dir, Allowed allowed) {
  // Escapes come first, so the loop below deals with plain files and needs to judge names alone.
  if (std::string escape = dir.escape(); !escape.empty()) return escape;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (dir.is_data_file(name)) continue;
    if (!allowed(name)) return "a stray file in the working directory: \"" + name + "\"";
  }
  return {};
}

// A map file the map maker wrote: its name from "dh", the coordinates, "_" and ".map"; it
// reads back with every cell a tile kind that can be typed (0 to 9).
std::string check_map_file(const std::string& name) {
  // The bare name resolves against the current directory, which GuardedWorkDir has set to the work
  // directory. A DataError becomes a returned text here, so the caller reports it like any other
  // broken rule.
  try {
    const SectorMap map = read_sector_map(name);
    for (const std::int16_t cell : map.cells) {
      if (cell < 0 || cell > 9)
        return "map \"" + name + "\" holds the cell value " + std::to_string(cell);
    }
  } catch (const DataError& error) {
    return std::string("a written map does not read back: ") + error.what();
  }
  return {};
}

// The map files the map maker may have written since the last look, read back.
class MapFileCheck {
 public:
  // Returns the first fault, or the empty text. The maps copied in with the data files are read
  // too, once at the first call and again whenever their version changes.
  std::string operator()(const GuardedWorkDir& dir) {
    const auto allowed = [](const std::string& name) {
      const std::string low = ascii_lower(name);
      // The shortest name let through has 8 characters, such as "dh1_.map". The length test also
      // comes first so that size() - 4 cannot wrap around.
      return low.size() > 7 && low.rfind("dh", 0) == 0 && low.find('_') != std::string::npos &&
             low.compare(low.size() - 4, 4, ".map") == 0;
    };
    if (std::string stray = stray_file(dir, allowed); !stray.empty()) return stray;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      const std::string low = ascii_lower(name);
      if (low.size() <= 4 || low.compare(low.size() - 4, 4, ".map") != 0) continue;
      const std::optional<FileVersion> version = file_version(entry.path());
      // The count test is needed because operator[] would insert an empty optional for a new name,
      // which would equal an empty version and skip the file.
      if (seen_.count(name) != 0 && seen_[name] == version) continue;
      if (std::string broken = check_map_file(name); !broken.empty()) return broken;
      // Stored after the map has passed, with the version taken before reading, so a broken map is
      // never remembered as good.
      seen_[name] = version;
    }
    return {};
  }

 private:
  std::map<std::string, std::optional<FileVersion>> seen_;
};

std::string where(std::uint64_t seed, long long poll, int run, const std::string& screen) {
  return "seed " + std::to_string(seed) + ", poll " + std::to_string(poll) + " (run " +
         std::to_string(run) + ", " + screen + ")";
}

// After program_end the loop starts another run; the other two stop the session.
enum class RunEnd { program_end, budget, failure };

std::string screen_of(const GamePlayer& player) {
  return screen_name(player.screen());
}
std::string screen_of(const MapMakerPlayer&) {
  return "map maker";
}

// Runs one program under the player; a failure is written into the result.
template <class Player, class Program>
RunEnd run_once(Player& player, SessionResult& result, Program program) {
  std::string broken;
  try {
    program();
    // A program has to end by throwing ProgramEnd, so a plain return counts as a failure.
    broken = "the program returned";
  } catch (const ProgramEnd&) {
    // The inner try is needed because a Violation thrown inside this handler would not reach the
    // sibling handlers below.
    try {
      player.program_ended();
      return RunEnd::program_end;
    } catch (const Violation& v) {
      broken = v.what;
    }
  } catch (const BudgetSpent&) {
    return RunEnd::budget;
  } catch (const Violation& v) {
    broken = v.what;
  } catch (const std::out_of_range& e) {
    // This handler must stand before the one for std::exception, its base class, which would
    // otherwise take the fault and lose the more precise text.
    broken = std::string("an image copy off the screen, or another range fault: ") + e.what();
  } catch (const DataError& e) {
    broken = std::string("a data error: ") + e.what();
  } catch (const std::exception& e) {
    broken = std::string("an exception: ") + e.what();
  }
  result.ok = false;
  result.failure = where(result.seed, player.polls(), result.runs, screen_of(player)) + ": " +
                   broken + "\nlast actions:\n" + player.trace().text();
  return RunEnd::failure;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The work directory sits two levels below the root so that stray writes land where escape()
// looks: "../x" ends up in "outer" and "../../x" in the root. The data is copied before the
// current directory changes, so a relative data_dir still resolves. Names are kept in lower case,
// which makes is_data_file ignore case.
GuardedWorkDir::GuardedWorkDir(const fs::path& data_dir) {
  previous_ = fs::current_path();
  std::random_device device;
  root_ = fs::temp_directory_path() /
          ("drifthaul-soak-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
  work_ = root_ / "outer" / "work";
  fs::create_directories(work_);
  for (const auto& entry : fs::directory_iterator(data_dir)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), work_ / entry.path().filename());
    data_files_.insert(ascii_lower(entry.path().filename().string()));
  }
  if (data_files_.empty()) throw std::runtime_error("no data files in " + data_dir.string());
  fs::current_path(work_);
}

// The process leaves the directory before the tree is removed. The error_code overloads report
// failures without throwing, as a destructor must not.
GuardedWorkDir::~GuardedWorkDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

bool GuardedWorkDir::is_data_file(const std::string& name) const {
  return data_files_.count(ascii_lower(name)) != 0;
}

std::string GuardedWorkDir::escape() const {
  for (const auto& [dir, child] :
       {std::pair{root_, std::string("outer")}, std::pair{root_ / "outer", std::string("work")}}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename() != child) {
        return "a file written outside the working directory: " + entry.path().string();
      }
    }
  }
  for (const auto& entry : fs::directory_iterator(work_)) {
    // is_regular_file follows links, so a link to a plain file needs the second test to be caught.
    // Subdirectories fail the first one.
    if (!entry.is_regular_file() || entry.is_symlink()) {
      return "not a plain file in the working directory: " + entry.path().filename().string();
    }
  }
  return {};
}

// Looks at the counter every 100 ms, so seconds * 10 unchanged looks in a row make up the limit:
// 120 s is 1200 looks. Any change sets the count back to 0. The counter is held by reference and
// must outlive this object. A program stuck in its own loop cannot be unwound from this thread, so
// the whole process is aborted.
Watchdog::Watchdog(const std::atomic<long long>& progress, std::uint64_t seed, int seconds)
    : thread_([this, &progress, seed, seconds] {
        long long last = -1;
        int still = 0;
        while (!stop_.load()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          const long long now = progress.load(std::memory_order_relaxed);
          still = now == last ? still + 1 : 0;
          last = now;
          if (still >= seconds * 10) {
            std::fprintf(stderr,
                         "soak: seed %llu: no poll for %d s after poll %lld: a screen loops "
                         "without polling\n",
                         static_cast<unsigned long long>(seed), seconds, now);
            std::abort();
          }
        }
      }) {}

// The thread must be joined before it is destroyed, or std::thread terminates the process. It sees
// the flag after its current sleep, so this can wait about 100 ms.
Watchdog::~Watchdog() {
  stop_ = true;
  thread_.join();
}

namespace {

// Runs the program under the player again and again, in a fresh process state each time,
// until the polls are spent or a rule breaks. after_run looks at the working directory after
// each run: what is wrong there, or "".
template <class Player, class AfterRun>
SessionResult soak_runs(std::chrono::steady_clock::time_point start, std::uint64_t seed,
                        long long polls, Player& player, void (*program)(), AfterRun after_run) {
  SessionResult result;
  result.seed = seed;
  Watchdog watchdog(player.progress, seed, kHangSeconds);
  for (;;) {
    reset_program_state();
    install_backend(&player);
    player.start_run();
    // Counted before the run, so failure texts number the runs from 1.
    ++result.runs;
    const RunEnd end = run_once(player, result, program);
    // The player is taken out before the directory is inspected, whichever way the run ended.
    install_backend(nullptr);
    if (end == RunEnd::failure) break;
    if (const std::string broken = after_run(); !broken.empty()) {
      result.ok = false;
      result.failure = where(seed, player.polls(), result.runs, "after the run") + ": " + broken;
      break;
    }
    // Tested after after_run, so the files left by the last, cut-off run are checked as well.
    if (end == RunEnd::budget) break;
  }
  // Caps the reported figure at the budget, whatever the player's own counter reads.
  result.polls = std::min(player.polls(), polls);
  result.coverage = player.coverage();
  result.seconds = seconds_since(start);
  return result;
}

}  // namespace

SessionResult soak_game(std::uint64_t seed, long long polls, const fs::path& data_dir) {
  const auto start = std::chrono::steady_clock::now();
  // Declared before the player, so it is destroyed after it and the current directory stays valid
  // for the player's whole life. The clock starts earlier still, so the copying counts in the
  // reported seconds.
  GuardedWorkDir dir(data_dir);
  GamePlayer player(seed, polls);
  const auto stray = [&] {
    return stray_file(dir, [](const std::string& name) {
      return name == "savegame.txt" || name == kSaveCompanionFile;
    });
  };
  return soak_runs(start, seed, polls, player, run_game, stray);
}

SessionResult soak_mapmaker(std::uint64_t seed, long long polls, const fs::path& data_dir) {
  const auto start = std::chrono::steady_clock::now();
  GuardedWorkDir dir(data_dir);
  MapFileCheck check_maps;
  // The same checker serves the player's callback and the look after each run. They share its
  // memory of versions, so a map already passed during a run is not read again until it changes.
  MapMakerPlayer player(seed, polls, [&] { require(check_maps(dir)); });
  return soak_runs(start, seed, polls, player, run_mapmaker, [&] { return check_maps(dir); });
}

}  // namespace dh::soak
