// The play directory is the programs' own: a save, a map or the recordings folder that is a
// symbolic link is never written through, nor replaced; the write is refused and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/play_files.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/session.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_file;
using test::write_file;

// A play directory "play" (the working directory) beside a folder "outside" that links lead to.
class PlayDirLinksTest : public ::testing::Test {
 protected:
  PlayDirLinksTest() {
    fs::create_directories(outside());
    fs::create_directories(play());
    fs::current_path(play());
  }
  ~PlayDirLinksTest() override { fs::current_path(root_.path()); }
  fs::path outside() const { return root_.path() / "outside"; }
  fs::path play() const { return root_.path() / "play"; }
  // Everything below `outside`, with the contents of its files.
  std::string outside_tree() const {
    std::string tree;
    for (const auto& entry : fs::recursive_directory_iterator(outside())) {
      tree += entry.path().lexically_relative(outside()).string();
      if (entry.is_regular_file()) tree += "=" + read_file(entry.path());
      tree += "\n";
    }
    return tree;
  }

  test::TempWorkDir root_;
};

TEST_F(PlayDirLinksTest, AFileThatIsALinkIsNeitherWrittenThroughNorReplaced) {
  write_file(outside() / "theirs.txt", "not the game's");
  const struct {
    const char* what;
    const char* name;
    const char* leads_to;  // in outside/
    bool through_record_writer;
  } cases[] = {
      {"a save linked to a file", "savegame.txt", "theirs.txt", false},
      {"a save linked to no file yet", "savegame.txt", "new.txt", false},
      {"a map linked to a file", "DH1_1.MAP", "theirs.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = outside_tree();
    fs::create_symlink(outside() / c.leads_to, c.name);
    try {
      if (c.through_record_writer) {
        RecordWriter writer(c.name);
        writer.printed_line("written");
        writer.commit();
      } else {
        write_file_atomically(c.name, "written");
      }
      ADD_FAILURE() << "the write went ahead";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(std::string(c.name) + ": is a link"),
                std::string::npos)
          << error.what();
    }
    EXPECT_TRUE(fs::is_symlink(c.name));
    EXPECT_EQ(fs::read_symlink(c.name), outside() / c.leads_to);
    EXPECT_EQ(outside_tree(), before);
    fs::remove(c.name);
  }
}

// Queues one key at the first poll, so that the session has something to record.
class OneKey : public test::StubBackend {
 public:
  void poll_keys() override {
    if (!pressed_) key_queue().push("a");
    pressed_ = true;
  }

 private:
  bool pressed_ = false;
};

TEST_F(PlayDirLinksTest, ARecordingsFolderThatIsALinkKeepsNoLastSession) {
  fs::create_symlink(outside(), "recordings");
  OneKey shown;
  SessionOptions options;
  options.play_dir = [this] { return std::optional<fs::path>(play()); };
  testing::internal::CaptureStderr();
  {
    std::unique_ptr<Backend> recorder = session_backend(shown, options, nullptr);
    install_backend(recorder.get());
    backend().poll_keys();
    install_backend(nullptr);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  key_queue().clear();
  EXPECT_EQ(outside_tree(), "");
  EXPECT_NE(said.find("recordings is a link"), std::string::npos) << said;
  EXPECT_NE(said.find("not recorded"), std::string::npos) << said;
}

TEST_F(PlayDirLinksTest, AReplayNeverEmptiesOrFillsAFolderThatALinkPutsElsewhere) {
  for (const char* file : {"system1.fnt", "DH1_1.MAP"}) write_file(file, "data");
  const PlayDirRequest request{play(), std::nullopt, {}, {}, {}, drifthaul_names()};
  write_file(outside() / "replay" / "kept.txt", "someone's");
  const std::string before = outside_tree();
  const struct {
    const char* link;
    fs::path leads_to;
  } cases[] = {{"recordings", outside()}, {"recordings/replay", outside() / "replay"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    fs::remove_all("recordings");
    if (fs::path(c.link).has_parent_path()) fs::create_directory("recordings");
    fs::create_symlink(c.leads_to, c.link);
    try {
      session_play_dir(request, true);
      ADD_FAILURE() << "the replay went ahead";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find("is a link"), std::string::npos) << error.what();
    }
    EXPECT_EQ(outside_tree(), before);
  }
}

}  // namespace
}  // namespace dh
