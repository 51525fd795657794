// One copy of each program per play directory, by a lock that dies with its holder; and the
// temporaries a cut write left, removed at start for the starting program's own files only.
#include "toolkit/play_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "core/play_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

const ProgramInfo kGame{"drifthaul", "Drifthaul", "", "game", game_play_files(), drifthaul_names()};

// Another process that holds the game's lock on the working directory until it is killed.
class OtherCopy {
 public:
  OtherCopy() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const PlayDirLock held = lock_play_dir(fs::current_path(), "game", "drifthaul");
      [[maybe_unused]] const ssize_t said = ::write(ready[1], "!", 1);
      for (;;) ::pause();
    }
    char byte = 0;
    if (pid_ > 0) started_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~OtherCopy() { kill(); }
  bool started() const { return started_; }
  pid_t pid() const { return pid_; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

TEST(PlayDirLock, ASecondCopyIsRefusedWithTheFirstsPidUntilTheFirstDies) {
  test::TempWorkDir dir;
  OtherCopy first;
  ASSERT_TRUE(first.started());
  try {
    lock_play_dir(fs::current_path(), "game", "drifthaul");
    FAIL() << "a second game was let in";
  } catch (const DataError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("in use by another drifthaul (pid " + std::to_string(first.pid()) + ")"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(fs::current_path().string()), std::string::npos) << message;
  }
  // The map maker writes other files: it plays beside the game.
  EXPECT_NO_THROW(lock_play_dir(fs::current_path(), "mapmaker", "drifthaul-mapmaker"));
  first.kill();  // no clean end: the system releases the lock all the same
  EXPECT_NO_THROW(lock_play_dir(fs::current_path(), "game", "drifthaul"));
}

// The names left in the directory, but the locks.
std::set<std::string> names_left() {
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".drifthaul-", 0) != 0) left.insert(name);
  }
  return left;
}

TEST(PlayDirLock, AStartRemovesTheTemporariesOfItsOwnFilesOnly) {
  const ProgramInfo kMapMaker{"drifthaul-mapmaker", "", "", "mapmaker", mapmaker_play_files(),
                              drifthaul_names()};
  const std::set<std::string> always_kept = {
      ".savegame.txt.tmpnot",  // not the form a write makes
      "savegame.txt.tmp12",    // nor this
      "savegame.txt",
  };
  const std::set<std::string> games = {".savegame.txt.tmp123", ".SaveGame-Extra.TXT.tmp4"};
  const std::set<std::string> maps = {".DH1_1.MAP.tmp77", ".dh9_9.map.tmp5"};
  const struct {
    const ProgramInfo& program;
    const std::set<std::string>& its_own;
    const std::set<std::string>& others;
  } cases[] = {{kGame, games, maps}, {kMapMaker, maps, games}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.program.session);
    test::TempWorkDir dir;
    std::set<std::string> kept = always_kept;
    kept.insert(each.others.begin(), each.others.end());  // the other's, perhaps being written
    for (const std::string& name : kept) test::write_file(name, "x");
    for (const std::string& name : each.its_own) test::write_file(name, "cut short");
    const PlayDirLock lock = claim_play_dir(fs::current_path(), each.program);
    EXPECT_EQ(names_left(), kept);
  }
}

}  // namespace
}  // namespace dh
