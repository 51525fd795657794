// The play directory: chosen, created and filled from the installed data, never overwriting
// the player's own files.
#include "toolkit/play_dir.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/options.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::file_count;
using test::read_file;
using test::write_file;

// A temporary tree: "installed" holds a copy of the built data, "here" is an empty current
// directory, and the play directory "home/drifthaul" does not exist yet.
class PlayDirTest : public testing::Test {
 protected:
  PlayDirTest() : root_(false) {
    fs::create_directories(installed());
    for (const auto& entry : fs::directory_iterator(test::data_dir())) {
      fs::copy_file(entry.path(), installed() / entry.path().filename());
    }
    fs::create_directories(here());
  }
  fs::path installed() const { return root_.path() / "prefix" / "share" / "games" / "drifthaul"; }
  fs::path here() const { return root_.path() / "here"; }
  fs::path play() const { return root_.path() / "home" / "drifthaul"; }
  PlayDirRequest request() const {
    return {here(), std::nullopt, play(), {root_.path() / "missing", installed()}};
  }

  test::TempWorkDir root_;
};

TEST_F(PlayDirTest, FirstStartCreatesAndFillsThePlayDirectory) {
  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.dir, play());
  const std::size_t data_files = file_count(installed());
  ASSERT_GT(data_files, 40u);
  EXPECT_EQ(choice.added.size(), data_files);
  EXPECT_EQ(file_count(play()), data_files);
  for (const char* name : {"system1.fnt", "dhdata.txt", "DH3_3.MAP", "ship_t.img"}) {
    EXPECT_EQ(read_file(play() / name), read_file(installed() / name)) << name;
  }
  EXPECT_TRUE(fs::is_empty(here()));
}

TEST_F(PlayDirTest, LaterStartsAddNewDataFilesAndKeepThePlayersOwn) {
  prepare_play_dir(request());
  // The player edits a map and the item table, saves, and keeps a map in another case.
  write_file(play() / "DH3_3.MAP", "edited map");
  write_file(play() / "dhdata.txt", "changed items");
  write_file(play() / "savegame.txt", "saved game");
  fs::rename(play() / "DH1_1.MAP", play() / "dh1_1.map");
  write_file(play() / "dh1_1.map", "edited in lower case");
  // A newer build brings a file the play directory lacks.
  fs::remove(play() / "expl_t.img");
  write_file(installed() / "new_t.img", "new tile");

  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.added, (std::vector<std::string>{"expl_t.img", "new_t.img"}));
  EXPECT_EQ(read_file(play() / "DH3_3.MAP"), "edited map");
  EXPECT_EQ(read_file(play() / "dhdata.txt"), "changed items");
  EXPECT_EQ(read_file(play() / "savegame.txt"), "saved game");
  EXPECT_EQ(read_file(play() / "dh1_1.map"), "edited in lower case");
  EXPECT_FALSE(fs::exists(play() / "DH1_1.MAP"));
  EXPECT_EQ(read_file(play() / "new_t.img"), "new tile");
  EXPECT_EQ(file_count(play()), file_count(installed()) + 1);  // and the save
}

// A script run by the headless runner in the build's data directory may leave a save there; the
// installs copy that directory whole, so it would become every new player's save.
TEST_F(PlayDirTest, ASaveLeftInTheDataDirectoryNeverBecomesThePlayers) {
  write_file(installed() / "savegame.txt", "a script's save");
  write_file(installed() / "SAVEGAME-EXTRA.TXT", "its companion");
  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.added.size(), file_count(installed()) - 2);
  EXPECT_EQ(file_count(play()), file_count(installed()) - 2);
  for (const char* name : {"savegame.txt", "SAVEGAME-EXTRA.TXT", "savegame-extra.txt"}) {
    EXPECT_FALSE(fs::exists(play() / name)) << name;
  }
}

TEST_F(PlayDirTest, CurrentDirectoryWithTheDataIsUsedAsItIs) {
  write_file(here() / "SYSTEM1.FNT", "font");
  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.dir, here());
  EXPECT_TRUE(choice.added.empty());
  EXPECT_EQ(file_count(here()), 1u);
  EXPECT_FALSE(fs::exists(play()));
}

// Started inside the installed data (read-only for a player in a system install), the
// programs play in the play directory instead of writing saves and maps there.
TEST_F(PlayDirTest, InstalledDataDirectoryIsNeverPlayedInAsTheCurrentOne) {
  PlayDirRequest inside = request();
  inside.current = root_.path() / "prefix" / "bin" / ".." / "share" / "games" / "drifthaul";
  fs::create_directories(root_.path() / "prefix" / "bin");
  const PlayDirChoice choice = prepare_play_dir(inside);
  EXPECT_EQ(choice.dir, play());
  EXPECT_EQ(file_count(play()), file_count(installed()));
}

TEST_F(PlayDirTest, ChosenPlayDirectoryIsFilledEvenWhenTheCurrentOneHoldsData) {
  write_file(here() / "system1.fnt", "font");
  PlayDirRequest chosen = request();
  chosen.chosen = root_.path() / "elsewhere";
  const PlayDirChoice choice = prepare_play_dir(chosen);
  EXPECT_EQ(choice.dir, root_.path() / "elsewhere");
  EXPECT_EQ(file_count(choice.dir), file_count(installed()));
  EXPECT_FALSE(fs::exists(play()));
}

TEST_F(PlayDirTest, FilledPlayDirectoryServesWithoutInstalledData) {
  prepare_play_dir(request());
  PlayDirRequest no_data = request();
  no_data.data_dirs = {root_.path() / "missing"};
  const PlayDirChoice choice = prepare_play_dir(no_data);
  EXPECT_EQ(choice.dir, play());
  EXPECT_TRUE(choice.added.empty());
}

TEST_F(PlayDirTest, NoDataAnywhereNamesEveryPlaceSearched) {
  PlayDirRequest no_data = request();
  no_data.data_dirs = {root_.path() / "missing", root_.path() / "bin" / "data"};
  try {
    prepare_play_dir(no_data);
    FAIL() << "no error";
  } catch (const DataError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("system1.fnt"), std::string::npos) << message;
    for (const fs::path& place :
         {here(), play(), root_.path() / "missing", root_.path() / "bin" / "data"}) {
      EXPECT_NE(message.find(place.string()), std::string::npos) << place << "\n" << message;
    }
  }
  EXPECT_FALSE(fs::exists(play() / "system1.fnt"));

  no_data.default_dir.clear();  // neither XDG_DATA_HOME nor HOME
  try {
    prepare_play_dir(no_data);
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("HOME"), std::string::npos) << error.what();
  }
}

TEST_F(PlayDirTest, PlayDirectoryThatCannotBeMadeIsAnError) {
  fs::create_directories(play().parent_path());
  write_file(play(), "a file in the way");
  try {
    prepare_play_dir(request());
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find(play().string()), std::string::npos);
  }
  EXPECT_EQ(read_file(play()), "a file in the way");
}

TEST_F(PlayDirTest, EnteringMakesItTheWorkingDirectory) {
  const fs::path entered = enter_play_dir(request());
  EXPECT_EQ(entered, play());
  EXPECT_TRUE(fs::equivalent(fs::current_path(), play()));
}

TEST(PlayDirPlacesTest, DefaultPlayDirectoryFollowsTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string want;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/drifthaul"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/drifthaul"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/drifthaul"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/drifthaul"},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(default_play_dir(lookup, SystemFolders{}), fs::path(c.want)) << c.want;
  }
}

// Windows: the roaming folder holds the play directory and the settings, unless XDG_DATA_HOME
// or XDG_CONFIG_HOME says otherwise; the recordings of that play directory stay on the machine.
TEST(PlayDirPlacesTest, OnWindowsTheApplicationDataFoldersServe) {
  const fs::path root = fs::current_path().root_path();  // "/" or "C:\\"
  const SystemFolders folders{root / "Users" / "p" / "Roaming", root / "Users" / "p" / "Local"};
  const fs::path roaming_play = folders.roaming / "Drifthaul";
  const std::string data_home = (root / "data").string();
  const auto env = [&](bool xdg) {
    return [&, xdg](const char* name) -> const char* {
      if (xdg && (std::string(name) == "XDG_DATA_HOME" || std::string(name) == "XDG_CONFIG_HOME"))
        return data_home.c_str();
      return std::string(name) == "HOME" ? "/home/p" : nullptr;
    };
  };
  EXPECT_EQ(default_play_dir(env(false), folders), roaming_play);
  EXPECT_EQ(settings_file(env(false), folders), roaming_play / "settings.txt");
  EXPECT_EQ(default_play_dir(env(true), folders), root / "data" / "drifthaul");
  EXPECT_EQ(settings_file(env(true), folders), root / "data" / "drifthaul" / "settings.txt");

  EXPECT_EQ(recordings_dir(roaming_play, folders), folders.local / "Drifthaul" / "recordings");
  EXPECT_EQ(recordings_dir(root / "data" / "drifthaul", folders),
            root / "data" / "drifthaul" / "recordings");
  EXPECT_EQ(recordings_dir(roaming_play, SystemFolders{}), roaming_play / "recordings");
}

// Today's place first, then where older installs put the data, then the build tree.
TEST(PlayDirPlacesTest, InstalledDataLiesUnderThePrefixOrBesideTheBuild) {
  EXPECT_EQ(data_dir_candidates("/opt/dh/bin/drifthaul"),
            (std::vector<fs::path>{"/opt/dh/share/games/drifthaul", "/opt/dh/share/drifthaul/data",
                                   "/opt/dh/bin/data"}));
  EXPECT_EQ(data_dir_candidates("/usr/games/drifthaul").front(), "/usr/share/games/drifthaul");
  const fs::path self = running_executable(nullptr);
  EXPECT_TRUE(self.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

}  // namespace
}  // namespace dh
