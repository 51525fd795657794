/*
 * Checks how a file picked by the player is judged: player_file_name goes by the name alone, and
 * check_player_file also reads the contents and throws DataError when they are bad. The fixture
 * puts its samples in a separate picked directory, so that a stray copy elsewhere would be
 * noticed.
 */
#include "shell/player_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "core/save_companion.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

namespace fs = std::filesystem;
using test::kNewGameSave;
using test::write_file;

TEST(PlayerFiles, NamesAreTheSaveOrASectorMapInAnyCase) {
  // An empty name means refused. A copy number is dropped only with a blank before it and digits
  // inside, so "savegame (2).txt" passes but "savegame(2).txt" does not. Save names come back in
  // lower case, while map names keep the case they were picked with.
  const struct {
    const char* picked;
    const char* name;
  } cases[] = {
      {"savegame.txt", "savegame.txt"},
      {"SAVEGAME.TXT", "savegame.txt"},
      {"savegame (2).txt", "savegame.txt"},
      {"SaveGame-Extra.TXT", "savegame-extra.txt"},
      {"DH3_3.MAP", "DH3_3.MAP"},
      {"dh9_12.map", "dh9_12.map"},
      {"DH1_1 (1).MAP", "DH1_1.MAP"},
      {"savegame(2).txt", ""},
      {"savegame (x).txt", ""},
      {"dh3_3.map.txt", ""},
      {"dhx_3.map", ""},
      {"dh3-3.map", ""},
      {"system1.fnt", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(player_file_name(c.picked), c.name) << c.picked;
}

class PlayerFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    fs::create_directory("picked");
  }
  test::TempWorkDir dir;

  // The check's DataError message, or "accepted as NAME".
  static std::string outcome(const std::string& picked, const std::string& contents) {
    // The picked name is used unchanged for the file, so messages can be compared with it.
    write_file("picked/" + picked, contents);
    try {
      return "accepted as " + check_player_file(fs::path("picked") / picked);
    } catch (const DataError& error) {
      return error.what();
    }
  }
};

TEST_F(PlayerFileCheck, TheGamesReadersDecideAndTheMessageNamesThePickedFile) {
  std::string map = "header\r\n";
  for (int i = 0; i < 100; ++i) map += " 1 \r\n";
  EXPECT_EQ(outcome("savegame (1).txt", kNewGameSave), "accepted as savegame.txt");
  EXPECT_EQ(outcome("DH2_4.MAP", map), "accepted as DH2_4.MAP");
  // The cut after 60 characters falls inside a quoted text on the second line.
  EXPECT_EQ(outcome("savegame.txt", std::string(kNewGameSave).substr(0, 60)),
            "savegame.txt, line 2: a quoted text is not closed");
  EXPECT_EQ(outcome("dh1_1.map", "header\r\n 1 \r\n x \r\n"),
            "dh1_1.map, line 3: \"x\" is not a number");
  EXPECT_EQ(outcome("savegame-extra.txt", save_companion_text(GameState{}, kNewGameSave)),
            "accepted as savegame-extra.txt");
  EXPECT_EQ(outcome("savegame-extra.txt", "\"drifthaul save companion\",1\r\n\"0\"\r\n"),
            "savegame-extra.txt, line 3: a number is missing (unexpected end of file)");
  // The contents are a good save, so this refusal comes from the name alone.
  EXPECT_EQ(outcome("notes.txt", kNewGameSave),
            "it is neither a save (savegame.txt, savegame-extra.txt) nor a sector map (dhC_R.map)");
  // Nothing is written into the play directory by a check.
  EXPECT_FALSE(fs::exists("savegame.txt"));
  EXPECT_FALSE(fs::exists("DH2_4.MAP"));
}

}  // namespace
}  // namespace dh
