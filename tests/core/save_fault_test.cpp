// Saves that break half way: at every step of the write, and in a directory that cannot be
// written, the previous file stays byte for byte, no temporary file is left behind and the
// screen says the save failed.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "mapmaker/mapmaker.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files_fault.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/screen.h"
#include "toolkit/text_screen.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_file;

const std::vector<CommitStep> kSteps = {CommitStep::open_temporary, CommitStep::write,
                                        CommitStep::flush, CommitStep::close, CommitStep::rename};
const char* step_name(CommitStep step) {
  static const char* const kNames[] = {"open temporary", "write", "flush", "close", "rename"};
  return kNames[static_cast<int>(step)];
}

// Files of the working directory that no one asked for: temporaries of a failed commit.
std::vector<std::string> temporaries() {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

std::vector<std::uint8_t> pixels(const Framebuffer& shown, int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(shown.at(x, y));
  }
  return out;
}

// Makes the named step fail for as long as it lives.
class FailingStep {
 public:
  explicit FailingStep(CommitStep failing) {
    commit_fault = [failing](CommitStep step) { return step == failing; };
  }
  ~FailingStep() { commit_fault = nullptr; }
};

// The working directory made read-only for this process, also when it runs as root: root's
// CAP_DAC_OVERRIDE lets it write anywhere, so it is dropped from the effective set (and taken
// back afterwards, since it stays permitted).
class ReadOnlyDirectory {
 public:
  ReadOnlyDirectory() {
    fs::permissions(".", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ReadOnlyDirectory() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
  }
  // True when a file really cannot be made here.
  static bool holds() {
    std::FILE* probe = std::fopen("probe", "wb");
    if (probe == nullptr) return true;
    std::fclose(probe);
    fs::remove("probe");
    return false;
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// A headless backend that keeps the screen as it was at each wait: the map maker's messages
// stand only for their wait before the screen is drawn again.
class RecordingBackend : public HeadlessBackend {
 public:
  explicit RecordingBackend(const std::string& script)
      : HeadlessBackend(parse_script(script), [] { return describe_game_state(game); }) {}
  void wait_seconds(int n) override {
    at_waits.push_back(screen);
    HeadlessBackend::wait_seconds(n);
  }
  std::vector<Framebuffer> at_waits;
};

// ---- the game's save ------------------------------------------------------------------------

class SaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    test::load_game_assets();
    game.map_file = "DH3_3.MAP";
    set_new_game_values(game);
    save();  // the previous save that every failure must keep
    ASSERT_EQ(temporaries(), std::vector<std::string>{});
    old_save_ = read_file("savegame.txt");
    ASSERT_FALSE(old_save_.empty());
    game.credits = 9999;  // what a failed save must not write
    screen = Framebuffer{};
  }
  void TearDown() override { commit_fault = nullptr; }

  static void save() {
    EXPECT_EQ(test::run_with_script("idle 1\n", [] { save_game(); }), test::RunEnd::returned);
  }
  // The message line as it is with only this message drawn on a clear screen.
  static std::vector<std::uint8_t> message_line_with(const std::string& text, int text_colour) {
    const Framebuffer kept = screen;
    screen = Framebuffer{};
    show_message(text, 4, static_cast<std::int16_t>(text_colour));
    auto expected = pixels(screen, 89, 177, 241, 185);
    screen = kept;
    return expected;
  }
  void expect_old_save_kept_and_failure_shown(const std::string& what) {
    EXPECT_EQ(read_file("savegame.txt"), old_save_) << what;
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << what;
    EXPECT_EQ(pixels(screen, 89, 177, 241, 185),
              message_line_with("game not saved: write failed", 15))
        << what;
  }

  test::TempWorkDir dir_{true};
  std::string old_save_;
};

TEST_F(SaveFault, ACommitAsksAtEachStepInOrderAndSucceedsWhenNoneFails) {
  std::vector<CommitStep> asked;
  commit_fault = [&asked](CommitStep step) {
    asked.push_back(step);
    return false;
  };
  save();
  std::vector<CommitStep> both = kSteps;  // the companion, then the save
  both.insert(both.end(), kSteps.begin(), kSteps.end());
  EXPECT_EQ(asked, both);
  EXPECT_NE(read_file("savegame.txt"), old_save_);
  EXPECT_NE(read_file("savegame.txt").find("9999,"), std::string::npos);
  EXPECT_EQ(pixels(screen, 89, 177, 241, 185), message_line_with("game saved", 14));
}

TEST_F(SaveFault, AFailureAtAnyStepKeepsThePreviousSaveAndSaysSo) {
  for (const CommitStep step : kSteps) {
    screen = Framebuffer{};
    {
      FailingStep failing(step);
      save();
    }
    expect_old_save_kept_and_failure_shown(step_name(step));
  }
  // Nothing was left half done: the next save goes through.
  save();
  EXPECT_NE(read_file("savegame.txt").find("9999,"), std::string::npos);
}

// The companion is written first: should it fail, nothing is saved and the pair on disk is the
// previous one, untouched. A failing save after it leaves the old save with a companion that
// still holds the old save's part.
TEST_F(SaveFault, AFailureInEitherFileOfThePairKeepsThePreviousPairAndSaysSo) {
  const std::string old_companion = read_file(kSaveCompanionFile);
  for (const int commit : {1, 2}) {
    for (const CommitStep step : kSteps) {
      const std::string what =
          std::string(commit == 1 ? "companion: " : "save: ") + step_name(step);
      screen = Framebuffer{};
      int commits_begun = 0;
      commit_fault = [&](CommitStep asked) {
        if (asked == CommitStep::open_temporary) ++commits_begun;
        return commits_begun == commit && asked == step;
      };
      save();
      commit_fault = nullptr;
      expect_old_save_kept_and_failure_shown(what);
      if (commit == 1) {
        EXPECT_EQ(read_file(kSaveCompanionFile), old_companion) << what;
      }
    }
  }
}

// A save killed before any step of writing the pair, and then loaded: the research paid for
// before the save is there whenever the credits paid for it are, and the old game otherwise.
// The temporaries the kills leave go with the next save.
TEST_F(SaveFault, AKillAtAnyStepOfTheSaveLeavesAPairThatLoadsWithThePaidResearch) {
  set_new_game_values(game);
  const std::int16_t credits_before = game.credits = 500;
  save();
  const std::string save_before = read_file("savegame.txt");
  const Research idle = game.research[kShipTech];
  Research paid = idle;
  paid.days = 5;
  paid.start = 40;
  paid.busy = 1;
  const int steps_of_a_save = 2 * static_cast<int>(kSteps.size());
  for (int kill_before = 0; kill_before <= steps_of_a_save; ++kill_before) {
    SCOPED_TRACE("killed before step " + std::to_string(kill_before));
    game.credits = credits_before - 130;  // ship technology paid for
    game.research[kShipTech] = paid;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      int asked = 0;
      commit_fault = [&asked, kill_before](CommitStep) {
        if (asked++ == kill_before) ::raise(SIGKILL);
        return false;
      };
      save();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool finished = WIFEXITED(status);
    EXPECT_EQ(finished, kill_before == steps_of_a_save);
    set_new_game_values(game);
    ASSERT_TRUE(test::run_with_script("idle 2\n", [] { EXPECT_TRUE(load_game()); }) ==
                test::RunEnd::returned);
    if (game.credits == credits_before - 130) {
      EXPECT_EQ(game.research[kShipTech].busy, 1);
      EXPECT_EQ(game.research[kShipTech].days, 5);
      EXPECT_EQ(game.research[kShipTech].start, 40);
    } else {
      EXPECT_EQ(game.credits, credits_before);
      EXPECT_EQ(game.research[kShipTech].busy, 0);
      EXPECT_FALSE(finished) << "a save that finished holds the paid credits";
    }
    // Back to the pair before the save for the next kill; its temporaries stay to be removed.
    game.credits = credits_before;
    game.research[kShipTech] = idle;
    save();
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    EXPECT_EQ(read_file("savegame.txt"), save_before);
  }
}

TEST_F(SaveFault, AReadOnlyDirectoryKeepsThePreviousSaveAndSaysSo) {
  {
    ReadOnlyDirectory read_only;
    if (!ReadOnlyDirectory::holds()) GTEST_SKIP() << "this process can write to any directory";
    save();
  }
  expect_old_save_kept_and_failure_shown("read-only directory");
}

// ---- the map maker's save -------------------------------------------------------------------

class MapSaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    fs::copy_file(test::data_dir() / kTextFontFile, kTextFontFile);
    old_map_ = read_file(test::data_dir() / "DH2_3.MAP");
    ASSERT_FALSE(old_map_.empty());
    fs::copy_file(test::data_dir() / "DH2_3.MAP", "DH2_3.MAP");
  }
  void TearDown() override { commit_fault = nullptr; }

  // Loads sector (2, 3), changes a cell and saves it back: the screen at each message wait.
  static std::vector<Framebuffer> edit_and_save() {
    RecordingBackend backend(
        "key l\ntype \"2\"\nkey enter\ntype \"3\"\nkey enter\nkey 7\nkey s\nidle 1\n");
    install_backend(&backend);
    try {
      run_mapmaker();
    } catch (const ScriptFinished&) {
    }
    install_backend(nullptr);
    EXPECT_TRUE(backend.all_done());
    return backend.at_waits;
  }
  // Row 4 of the text screen as the failure message leaves it.
  static std::vector<std::uint8_t> row4_with(const std::string& text) {
    const Framebuffer kept = screen;
    const TextScreen kept_text = text_screen;
    screen = Framebuffer{};
    text_colour(12);
    text_locate(4, 5);
    text_print(text + std::string(35 - text.size(), ' '));
    auto expected = pixels(screen, 0, 24, 319, 31);
    screen = kept;
    text_screen = kept_text;
    return expected;
  }
  void expect_old_map_kept_and_failure_shown(const std::vector<Framebuffer>& waits,
                                             const std::string& what) {
    EXPECT_EQ(read_file("DH2_3.MAP"), old_map_) << what;
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << what;
    ASSERT_FALSE(waits.empty()) << what;
    EXPECT_EQ(pixels(waits.back(), 0, 24, 319, 31), row4_with("save failed, map kept")) << what;
  }

  test::TempWorkDir dir_;
  std::string old_map_;
};

TEST_F(MapSaveFault, TheEditIsSavedWhenNothingFails) {
  edit_and_save();
  const std::string saved = read_file("DH2_3.MAP");
  EXPECT_NE(saved, old_map_);
  EXPECT_EQ(saved.substr(saved.find("\r\n") + 2, 5), " 7 \r\n");
}

TEST_F(MapSaveFault, AFailureAtAnyStepKeepsThePreviousMapAndSaysSo) {
  for (const CommitStep step : kSteps) {
    FailingStep failing(step);
    expect_old_map_kept_and_failure_shown(edit_and_save(), step_name(step));
  }
}

TEST_F(MapSaveFault, AReadOnlyDirectoryKeepsThePreviousMapAndSaysSo) {
  std::vector<Framebuffer> waits;
  {
    ReadOnlyDirectory read_only;
    if (!ReadOnlyDirectory::holds()) GTEST_SKIP() << "this process can write to any directory";
    waits = edit_and_save();
  }
  expect_old_map_kept_and_failure_shown(waits, "read-only directory");
}

}  // namespace
}  // namespace dh
