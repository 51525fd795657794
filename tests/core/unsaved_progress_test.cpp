// Whether leaving now would lose progress: a new game and a state just saved or loaded lose
// nothing; a move away from either does, and so does any progress beside a damaged save.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/save_load.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/pattern_font.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

class UnsavedProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    test::load_pattern_font();
    install_backend(&waits_);
    game.map_file = "DH3_3.MAP";
    set_new_game_values(game);
  }
  void TearDown() override { install_backend(nullptr); }

  shell_test::WaitRecorder waits_;
  test::TempWorkDir dir_;
};

TEST_F(UnsavedProgressTest, NothingIsLostAtANewGameOrRightAfterASaveOrALoad) {
  EXPECT_FALSE(has_unsaved_progress(game)) << "a new game, no save on disk";
  game.fuel -= 2;
  EXPECT_TRUE(has_unsaved_progress(game)) << "moved, never saved";
  save_game();
  EXPECT_FALSE(has_unsaved_progress(game)) << "just saved";
  game.credits += 5;
  EXPECT_TRUE(has_unsaved_progress(game)) << "sold something since";
  ASSERT_TRUE(load_game());
  EXPECT_FALSE(has_unsaved_progress(game)) << "just loaded";
  set_new_game_values(game);
  EXPECT_FALSE(has_unsaved_progress(game)) << "back at the title, a save on disk";
}

TEST_F(UnsavedProgressTest, ProgressBesideADamagedSaveIsUnsaved) {
  test::write_file("savegame.txt", "not a save\r\n");
  EXPECT_FALSE(has_unsaved_progress(game));
  game.credits += 7;
  EXPECT_TRUE(has_unsaved_progress(game));
}

}  // namespace
}  // namespace dh
