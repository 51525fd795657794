// The play directory: chosen and created; the data read in place from the install, and from the
// play directory only the player's own files.
#include "toolkit/play_dir.h"

#include <gtest/gtest.h>

#include <map>

#include "core/play_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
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
    return {here(),
            std::nullopt,
            play(),
            {root_.path() / "missing", installed()},
            game_play_files(),
            drifthaul_names()};
  }

  test::TempWorkDir root_;
};

TEST_F(PlayDirTest, FirstStartCreatesAnEmptyPlayDirectoryAndReadsTheDataInPlace) {
  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.dir, play());
  EXPECT_EQ(choice.data_dir, installed());
  EXPECT_TRUE(fs::is_empty(play()));
  EXPECT_TRUE(fs::is_empty(here()));
}

// What each name is read from once the play directory is entered: the installed data, except
// the player's saves and the maps the player made or edited.
TEST_F(PlayDirTest, OnlyThePlayersOwnFilesAreReadFromThePlayDirectory) {
  enter_play_dir(request());
  write_file(play() / "DH3_3.MAP", "edited map");
  write_file(play() / "dh1_1.map", "edited in lower case");
  write_file(play() / "dhdata.txt", "an old item table");  // no file a player edits
  write_file(play() / "system1.fnt", "an old font");
  fs::copy_file(installed() / "DH2_2.MAP", play() / "DH2_2.MAP");  // saved unchanged
  write_file(play() / "savegame.txt", "saved game");
  write_file(play() / "DH9_9.MAP", "a map the install lacks");
  write_file(installed() / "SAVEGAME-EXTRA.TXT", "a script's companion left in the data");
  const struct {
    const char* name;
    std::optional<fs::path> read;
  } cases[] = {
      {"DH3_3.MAP", fs::path("DH3_3.MAP")},       {"DH1_1.MAP", fs::path("dh1_1.map")},
      {"dhdata.txt", installed() / "dhdata.txt"}, {"system1.fnt", installed() / "system1.fnt"},
      {"DH2_2.MAP", installed() / "DH2_2.MAP"},   {"ship_t.img", installed() / "ship_t.img"},
      {"savegame.txt", fs::path("savegame.txt")}, {"DH9_9.MAP", fs::path("DH9_9.MAP")},
      {"savegame-extra.txt", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(find_file(c.name), c.read) << c.name;
  // What the map maker saves goes into the play directory, and is read from there after.
  RecordWriter map("DH4_4.MAP");
  map.printed_line("edited in the map maker");
  map.commit();
  EXPECT_EQ(find_file("DH4_4.MAP"), fs::path("DH4_4.MAP"));
  EXPECT_NE(read_file(installed() / "DH4_4.MAP"), read_file(play() / "DH4_4.MAP"));
}

// A play directory that an earlier build filled with copies of its data: once the install is
// upgraded, the copies no longer hide the new files, while a map the player edited still wins.
TEST_F(PlayDirTest, AnUpgradeReachesAPlayDirectoryThatHoldsCopiesOfAnEarlierInstall) {
  fs::create_directories(play());
  for (const auto& entry : fs::directory_iterator(installed())) {
    fs::copy_file(entry.path(), play() / entry.path().filename());
  }
  // The earlier build's DH3_3.MAP and item table, as it copied them. (Removed first: mingw's
  // copy_file refuses to overwrite.)
  fs::remove(play() / "DH3_3.MAP");
  fs::copy_file(fs::path(DH_SOURCE_DIR) / "tests/toolkit/data/DH3_3-earlier.MAP",
                play() / "DH3_3.MAP");
  write_file(play() / "DH2_4.MAP", "edited by the player");
  write_file(installed() / "dhdata.txt", read_file(installed() / "dhdata.txt") + "\r\n");
  ASSERT_NE(read_file(play() / "DH3_3.MAP"), read_file(installed() / "DH3_3.MAP"));

  enter_play_dir(request());
  EXPECT_EQ(find_file("DH3_3.MAP"), installed() / "DH3_3.MAP");
  EXPECT_EQ(find_file("dhdata.txt"), installed() / "dhdata.txt");
  EXPECT_EQ(find_file("DH1_1.MAP"), installed() / "DH1_1.MAP");
  EXPECT_EQ(find_file("DH2_4.MAP"), fs::path("DH2_4.MAP"));
}

TEST_F(PlayDirTest, CurrentDirectoryWithTheDataIsUsedAsItIs) {
  write_file(here() / "SYSTEM1.FNT", "font");
  const PlayDirChoice choice = prepare_play_dir(request());
  EXPECT_EQ(choice.dir, here());
  EXPECT_EQ(choice.data_dir, std::nullopt);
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
  EXPECT_EQ(choice.data_dir, installed());
}

TEST_F(PlayDirTest, ChosenPlayDirectoryServesEvenWhenTheCurrentOneHoldsData) {
  write_file(here() / "system1.fnt", "font");
  PlayDirRequest chosen = request();
  chosen.chosen = root_.path() / "elsewhere";
  const PlayDirChoice choice = prepare_play_dir(chosen);
  EXPECT_EQ(choice.dir, root_.path() / "elsewhere");
  EXPECT_EQ(choice.data_dir, installed());
  EXPECT_TRUE(fs::is_directory(choice.dir));
  EXPECT_FALSE(fs::exists(play()));
}

TEST_F(PlayDirTest, APlayDirectoryFilledByAnEarlierBuildServesWithoutInstalledData) {
  fs::create_directories(play());
  write_file(play() / "system1.fnt", "font");
  PlayDirRequest no_data = request();
  no_data.data_dirs = {root_.path() / "missing"};
  const PlayDirChoice choice = prepare_play_dir(no_data);
  EXPECT_EQ(choice.dir, play());
  EXPECT_EQ(choice.data_dir, std::nullopt);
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
  EXPECT_EQ(installed_data_dir(), installed());
}

TEST(PlayDirPlacesTest, DefaultPlayDirectoryFollowsTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string want;
  };
  const std::string r = fs::current_path().root_name().string();  // "C:" on Windows
  const std::string home = r + "/home/p";
  const Case cases[] = {
      {{{"XDG_DATA_HOME", r + "/data"}, {"HOME", home}}, r + "/data/drifthaul"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", home}}, home + "/.local/share/drifthaul"},
      {{{"HOME", home}}, home + "/.local/share/drifthaul"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", home}}, home + "/.local/share/drifthaul"},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(default_play_dir(lookup, drifthaul_names(), SystemFolders{}), fs::path(c.want))
        << c.want;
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
  EXPECT_EQ(default_play_dir(env(false), drifthaul_names(), folders), roaming_play);
  EXPECT_EQ(settings_file(env(false), drifthaul_names(), folders), roaming_play / "settings.txt");
  EXPECT_EQ(default_play_dir(env(true), drifthaul_names(), folders), root / "data" / "drifthaul");
  EXPECT_EQ(settings_file(env(true), drifthaul_names(), folders),
            root / "data" / "drifthaul" / "settings.txt");

  EXPECT_EQ(recordings_dir(roaming_play, drifthaul_names(), folders),
            folders.local / "Drifthaul" / "recordings");
  EXPECT_EQ(recordings_dir(root / "data" / "drifthaul", drifthaul_names(), folders),
            root / "data" / "drifthaul" / "recordings");
  EXPECT_EQ(recordings_dir(roaming_play, drifthaul_names(), SystemFolders{}),
            roaming_play / "recordings");
}

// The toolkit names no folder and no marker of its own: another product's names serve in every
// place, and a product that names no folder has no default play directory or settings file.
TEST(PlayDirPlacesTest, TheProductsNamesServeInEveryPlace) {
  const ProductNames other{"other", "Other Game", "marker.dat"};
  const fs::path root = fs::current_path().root_path();
  const SystemFolders windows{root / "Roaming", root / "Local"};
  const std::string home = (root / "home" / "p").string();
  const auto env = [&](const char* name) -> const char* {
    return std::string(name) == "HOME" ? home.c_str() : nullptr;
  };
  EXPECT_EQ(default_play_dir(env, other, SystemFolders{}), root / "home/p/.local/share/other");
  EXPECT_EQ(settings_file(env, other, SystemFolders{}), root / "home/p/.config/other/settings.txt");
  EXPECT_EQ(default_play_dir(env, other, windows), windows.roaming / "Other Game");
  EXPECT_EQ(recordings_dir(windows.roaming / "Other Game", other, windows),
            windows.local / "Other Game" / "recordings");
  EXPECT_EQ(data_dir_candidates(root / "bin" / "other", other).front(),
            root / "share" / "games" / "other");
  EXPECT_EQ(default_play_dir(env, ProductNames{}, SystemFolders{}), fs::path());
  EXPECT_EQ(settings_file(env, ProductNames{}, SystemFolders{}), fs::path());

  test::TempWorkDir dir(false);
  write_file(dir.path() / "system1.fnt", "font");
  EXPECT_FALSE(holds_data(dir.path(), other));
  write_file(dir.path() / "MARKER.DAT", "data");
  EXPECT_TRUE(holds_data(dir.path(), other));
}

// Today's place first, then where older installs put the data, then the build tree.
TEST(PlayDirPlacesTest, InstalledDataLiesUnderThePrefixOrBesideTheBuild) {
  EXPECT_EQ(data_dir_candidates("/opt/dh/bin/drifthaul", drifthaul_names()),
            (std::vector<fs::path>{"/opt/dh/share/games/drifthaul", "/opt/dh/share/drifthaul/data",
                                   "/opt/dh/bin/data"}));
  EXPECT_EQ(data_dir_candidates("/usr/games/drifthaul", drifthaul_names()).front(),
            "/usr/share/games/drifthaul");
  const fs::path self = running_executable(nullptr);
  EXPECT_TRUE(self.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

}  // namespace
}  // namespace dh
