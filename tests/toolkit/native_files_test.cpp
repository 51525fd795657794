#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/files.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/native_files.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

class NativeFiles : public ::testing::Test {
 protected:
  test::TempWorkDir dir;
};

// A folder named with letters outside any single code page, as a player's user folder may be.
const std::string kWideFolder = "J\xC3\xB6rg \xCE\xA9 \xE6\x97\xA5";

// Every way the programs write by path reaches the file under its real name, not under the
// name's narrow spelling.
TEST_F(NativeFiles, FilesInAFolderWithLettersOfAnyScriptAreWrittenUnderTheirOwnNames) {
  const fs::path folder = fs::current_path() / path_from_text(kWideFolder);
  fs::create_directory(folder);
  ASSERT_EQ(path_text(fs::directory_iterator(".")->path().filename()), kWideFolder);

  OpenFile opened(open_file(folder / "opened.txt", "wb"));
  ASSERT_NE(opened, nullptr);
  std::fputs("opened", opened.get());
  opened.reset();
  OpenFile created(create_new_file(folder / "created.txt"));
  ASSERT_NE(created, nullptr);
  created.reset();
  const std::string base = path_text(folder) + "/";
  write_file_atomically(base + "atomic.txt", "atomic");
  ASSERT_TRUE(write_screen_png(folder / "shot.png"));

  EXPECT_EQ(test::read_file(folder / "opened.txt"), "opened");
  EXPECT_EQ(test::read_file(path_from_text(base + "atomic.txt")), "atomic");
  EXPECT_EQ(test::file_count(folder), 4u);
  EXPECT_TRUE(find_file(base + "shot.png").has_value());
}

TEST_F(NativeFiles, CreatingANewFileNeverReplacesOne) {
  test::write_file("taken.png", "mine");
  errno = 0;
  EXPECT_EQ(create_new_file("taken.png"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(test::read_file("taken.png"), "mine");

  OpenFile fresh(create_new_file("fresh.png"));
  ASSERT_NE(fresh, nullptr);
  ASSERT_GE(std::fputs("new", fresh.get()), 0);
  EXPECT_TRUE(flush_to_disk(fresh.get()));
  EXPECT_EQ(test::read_file("fresh.png"), "new");
}

TEST_F(NativeFiles, TheProgramsOwnFileIsTheRunningTestProgram) {
  const fs::path self = own_program_file();
  ASSERT_TRUE(self.is_absolute()) << path_text(self);
  EXPECT_TRUE(fs::is_regular_file(self));
  EXPECT_EQ(path_text(self.stem()), "test_toolkit");
}

}  // namespace
}  // namespace dh
