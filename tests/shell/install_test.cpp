// The programs as a player gets them: installed under a prefix, started from a directory with
// no data, with a home of their own. Every run here points HOME and the XDG folders at a
// temporary directory, never at the real home.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#ifndef DH_CMAKE_COMMAND
#define DH_CMAKE_COMMAND "cmake"
#endif

namespace dh {
namespace {

namespace fs = std::filesystem;

// The regular files of a directory but its hidden ones: the programs' locks in a play directory.
std::size_t file_count(const fs::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const bool hidden = entry.path().filename().string().rfind('.', 0) == 0;
    count += entry.is_regular_file() && !hidden ? 1 : 0;
  }
  return count;
}

using test::read_file;

std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string errors;
};

class InstallTest : public testing::Test {
 protected:
  InstallTest() {
    fs::create_directories(empty());
    fs::create_directories(home());
  }
  fs::path root() const { return dir_.path(); }
  fs::path empty() const { return root() / "empty"; }
  fs::path home() const { return root() / "home"; }
  fs::path play() const { return home() / ".local" / "share" / "drifthaul"; }

  // Runs a command in `where` with the temporary home and no XDG folders of the real one.
  Outcome run(const std::string& command, const fs::path& where) const {
    const fs::path out = root() / "out.txt";
    const fs::path errors = root() / "errors.txt";
    const std::string line = "cd " + quoted(where) + " && env HOME=" + quoted(home()) +
                             " XDG_DATA_HOME= XDG_CONFIG_HOME= " + command + " >" + quoted(out) +
                             " 2>" + quoted(errors);
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(errors)};
  }
  Outcome install(const fs::path& prefix) const {
    return run(std::string(DH_CMAKE_COMMAND) + " --install " + quoted(DH_BINARY_DIR) +
                   " --prefix " + quoted(prefix),
               root());
  }
  // The headless game to the title screen and a picture of it, started in `where`.
  Outcome start_headless(const fs::path& program, const fs::path& where) const {
    std::ofstream(root() / "title.script") << "wait \"new game\"\nshot title.png\nend\n";
    return run(quoted(program) + " game " + quoted(root() / "title.script"), where);
  }
  // A windowed program on SDL's display-less driver, started in the empty directory with the
  // temporary home, and closed (SIGTERM closes the window) once it has read its data and is
  // playing (its last session's recording has begun), unless it ends by itself first.
  Outcome start_window(const fs::path& program) const {
    const fs::path errors = root() / "window-errors.txt";
    fs::remove(errors);
    fs::remove_all(play() / "recordings");  // what an earlier start recorded
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(empty().c_str()) != 0) _exit(127);
      setenv("HOME", home().c_str(), 1);
      setenv("XDG_DATA_HOME", "", 1);
      setenv("XDG_CONFIG_HOME", "", 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!std::freopen(errors.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
        _exit(127);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended && playing()) break;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", read_file(errors)};
  }
  bool playing() const {
    std::error_code error;
    for (const char* program : {"game", "mapmaker"}) {
      if (fs::file_size(play() / "recordings" / ("last-" + std::string(program) + ".script"),
                        error) > 0 &&
          !error) {
        return true;
      }
    }
    return false;
  }

  test::TempWorkDir dir_;
};

TEST_F(InstallTest, InstallPutsEverythingInItsPlace) {
  const fs::path prefix = root() / "prefix";
  const Outcome installed = install(prefix);
  ASSERT_EQ(installed.status, 0) << installed.out << installed.errors;
  for (const char* program : {"drifthaul", "drifthaul-mapmaker", "drifthaul-headless"}) {
    const fs::path file = prefix / "bin" / program;
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none) << file;
  }
  // The game's data where game data goes, apart from the play directory's share/drifthaul.
  const fs::path data = prefix / "share" / "games" / "drifthaul";
  EXPECT_EQ(file_count(data), file_count(test::data_dir()));
  EXPECT_FALSE(fs::exists(prefix / "share" / "drifthaul"));
  for (const char* file :
       {"man/man6/drifthaul.6.gz", "man/man6/drifthaul-mapmaker.6.gz",
        "man/man6/drifthaul-headless.6.gz", "doc/drifthaul/copyright", "doc/drifthaul/changelog.gz",
        "metainfo/io.github.drifthaul.Drifthaul.metainfo.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / file)) << file;
  }
  EXPECT_EQ(read_file(prefix / "share/doc/drifthaul/copyright"),
            read_file(fs::path(DH_SOURCE_DIR) / "LICENSE"));
  EXPECT_EQ(read_file(data / "DH3_3.MAP"), read_file(test::data_dir() / "DH3_3.MAP"));

  const std::string entry = read_file(prefix / "share" / "applications" / "drifthaul.desktop");
  EXPECT_NE(entry.find("Exec=" + (prefix / "bin" / "drifthaul").string() + "\n"), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("Icon=drifthaul\n"), std::string::npos);
  const std::string maker =
      read_file(prefix / "share" / "applications" / "drifthaul-mapmaker.desktop");
  EXPECT_NE(maker.find("Exec=" + (prefix / "bin" / "drifthaul-mapmaker").string() + "\n"),
            std::string::npos)
      << maker;
}

// The icon is the ship tile, each pixel a sharp 4x4 block, on a transparent square.
TEST_F(InstallTest, IconIsTheShipTileScaledUp) {
  const fs::path prefix = root() / "prefix";
  ASSERT_EQ(install(prefix).status, 0);
  const fs::path icon = prefix / "share" / "icons" / "hicolor" / "64x64" / "apps" / "drifthaul.png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, icon.c_str()), 0) << icon;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0);
  ASSERT_EQ(image.width, 64u);
  ASSERT_EQ(image.height, 64u);
  const auto alpha = [&](int x, int y) { return rgba[(y * 64 + x) * 4 + 3]; };
  int opaque = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool on_border = x < 2 || y < 2 || x >= 62 || y >= 62;
      if (on_border) {
        EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
      }
      opaque += alpha(x, y) != 0 ? 1 : 0;
      // Every pixel equals the top-left one of its 4x4 block.
      const int bx = 2 + (x - 2) / 4 * 4;
      const int by = 2 + (y - 2) / 4 * 4;
      if (!on_border) {
        for (int c = 0; c < 4; ++c) {
          ASSERT_EQ(rgba[(y * 64 + x) * 4 + c], rgba[(by * 64 + bx) * 4 + c]) << x << "," << y;
        }
      }
    }
  }
  EXPECT_GT(opaque, 16 * 20);  // the ship covers a good part of its tile
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/32x32/apps/drifthaul.png"));
}

TEST_F(InstallTest, InstalledGameStartsFromAnEmptyDirectoryWherePrefixLies) {
  // Installed, then moved: the programs find their data from where they are, and read it there.
  ASSERT_EQ(install(root() / "prefix").status, 0);
  const fs::path prefix = root() / "moved";
  fs::rename(root() / "prefix", prefix);
  const fs::path game = prefix / "bin" / "drifthaul";

  const Outcome first = start_window(game);
  ASSERT_EQ(first.status, 0) << first.out << first.errors;
  EXPECT_TRUE(playing()) << first.errors;
  EXPECT_EQ(file_count(play()), 0u) << "no data is copied into the play directory";
  EXPECT_TRUE(fs::is_empty(empty()));

  // The player's map and save stay as they are on the next start.
  std::ofstream(play() / "DH3_3.MAP") << "edited";
  std::ofstream(play() / "savegame.txt") << "saved";
  const Outcome second = start_window(game);
  ASSERT_EQ(second.status, 0) << second.out << second.errors;
  EXPECT_EQ(read_file(play() / "DH3_3.MAP"), "edited");
  EXPECT_EQ(read_file(play() / "savegame.txt"), "saved");
  EXPECT_EQ(file_count(play()), 2u);

  // The installed runner plays in a data directory, here a copy of the installed one.
  const fs::path data = root() / "data";
  fs::copy(prefix / "share" / "games" / "drifthaul", data);
  const Outcome headless = start_headless(prefix / "bin" / "drifthaul-headless", data);
  EXPECT_EQ(headless.status, 0) << headless.out << headless.errors;
  EXPECT_TRUE(fs::is_regular_file(data / "title.png"));

  const Outcome version = run(quoted(prefix / "bin" / "drifthaul") + " --version", empty());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("drifthaul ", 0), 0u) << version.out;
}

// An install made before the data moved to share/games kept it in share/drifthaul/data.
TEST_F(InstallTest, ProgramsStillFindTheDataOfAnOlderInstall) {
  const fs::path prefix = root() / "prefix";
  ASSERT_EQ(install(prefix).status, 0);
  fs::create_directories(prefix / "share" / "drifthaul");
  fs::rename(prefix / "share" / "games" / "drifthaul", prefix / "share" / "drifthaul" / "data");
  const Outcome started = start_window(prefix / "bin" / "drifthaul");
  ASSERT_EQ(started.status, 0) << started.out << started.errors;
  EXPECT_TRUE(playing()) << started.errors;
  EXPECT_EQ(file_count(play()), 0u);
}

TEST_F(InstallTest, ProgramWithNoDataAnywhereSaysWhereItLooked) {
  const fs::path lonely = root() / "lonely" / "bin";
  fs::create_directories(lonely);
  fs::copy_file(fs::path(DH_BINARY_DIR) / "game", lonely / "drifthaul");
  const Outcome lonely_run = start_window(lonely / "drifthaul");
  EXPECT_EQ(lonely_run.status, 1) << lonely_run.out << lonely_run.errors;
  for (const fs::path& place :
       {empty(), play(), root() / "lonely" / "share" / "games" / "drifthaul",
        root() / "lonely" / "share" / "drifthaul" / "data", lonely / "data"}) {
    EXPECT_NE(lonely_run.errors.find(place.string()), std::string::npos) << place << "\n"
                                                                         << lonely_run.errors;
  }
}

TEST_F(InstallTest, BuiltProgramsReadTheBuildsDataInPlace) {
  const Outcome built = start_window(fs::path(DH_BINARY_DIR) / "game");
  ASSERT_EQ(built.status, 0) << built.out << built.errors;
  EXPECT_TRUE(playing()) << built.errors;
  EXPECT_EQ(file_count(play()), 0u);
}

// A script must never play in (and save over) the player's play directory: started where
// there is no data, the runner ends at once and names the directory and the missing file.
TEST_F(InstallTest, HeadlessRunnerPlaysOnlyWhereItWasStarted) {
  fs::create_directories(play());
  std::ofstream(play() / "savegame.txt") << "the player's save";
  for (const char* program : {"game", "mapmaker"}) {
    std::ofstream(root() / "save.script") << "click \"save game\"\ntype \"s\"\n";
    const Outcome run_here = run(quoted(fs::path(DH_BINARY_DIR) / "headless") + " " + program +
                                     " " + quoted(root() / "save.script"),
                                 empty());
    EXPECT_EQ(run_here.status, 1) << program << run_here.out << run_here.errors;
    EXPECT_NE(run_here.out.find("no game data in " + empty().string() + ": system1.fnt"),
              std::string::npos)
        << run_here.out;
  }
  EXPECT_EQ(file_count(play()), 1);
  EXPECT_EQ(read_file(play() / "savegame.txt"), "the player's save");
  EXPECT_TRUE(fs::is_empty(empty()));
}

TEST_F(InstallTest, HeadlessHelpNamesTheProgramAsItWasCalled) {
  const fs::path renamed = root() / "drifthaul-headless";
  fs::copy_file(fs::path(DH_BINARY_DIR) / "headless", renamed);
  for (const fs::path& program : {fs::path(DH_BINARY_DIR) / "headless", renamed}) {
    const Outcome help = run(quoted(program) + " --help", empty());
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_EQ(
        help.out.rfind(
            "usage: " + program.filename().string() + " [--output DIR] game|mapmaker SCRIPT", 0),
        0u)
        << help.out;
    const Outcome wrong = run(quoted(program) + " chess", empty());
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.errors.find("usage: " + program.filename().string()), std::string::npos);
  }
}

TEST_F(InstallTest, UnknownOptionsPrintTheUsageAndEndWithStatus2) {
  for (const char* program : {"game", "mapmaker"}) {
    const fs::path file = fs::path(DH_BINARY_DIR) / program;
    for (const char* args : {"--frobnicate", "--scale 11", "--play-dir", "extra"}) {
      const Outcome bad = run(quoted(file) + " " + args, empty());
      EXPECT_EQ(bad.status, 2) << program << " " << args;
      EXPECT_NE(bad.errors.find("usage: "), std::string::npos) << bad.errors;
      EXPECT_EQ(bad.out, "");
    }
    const Outcome help = run(quoted(file) + " --help", empty());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--pause-unfocused"), std::string::npos) << help.out;
  }
  EXPECT_TRUE(fs::is_empty(home()));
}

}  // namespace
}  // namespace dh
