/*
 * Checks load_item_table, which fills the global item_table from dhdata.txt. It passes over a
 * header line, reads 24 records of code, name and grade as text, and throws DataError without
 * touching the first item's name when the file is missing or incomplete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "trade/item_table.h"

namespace dh {
namespace {

using test::write_file;

class ItemTableTest : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  test::TempWorkDir dir_;
};

TEST_F(ItemTableTest, ReadsTheFieldRules) {
  std::string text = "code, name, grade, more, commas\r\n";
  text += "  pgw , pulse gun ,1\r\n";   // blanks around unquoted fields
  text += "qgw,\"gun, quad\",2.5\r\n";  // a quoted comma
  text += "\t\"xgw\",\"x gun\",x\r\n";  // a tab first; a letter for a grade
  // Fills up to the required 24 records, ending lines with a bare \n where the earlier ones use
  // \r\n, so both endings are covered.
  for (int i = 4; i <= 24; ++i) text += "c" + std::to_string(i) + ",n" + std::to_string(i) + ",1\n";
  // Nothing after record 24 may be read: an open quote within the records is an error, as the next
  // test shows.
  text += "not,read,at all\r\n\"unterminated\r\n";
  write_file("dhdata.txt", text);

  load_item_table();
  EXPECT_EQ(item_table.item_code[1], "pgw");
  EXPECT_EQ(item_table.item_name[1], "pulse gun");
  EXPECT_EQ(item_table.item_grade[1], "1");
  EXPECT_EQ(item_table.item_name[2], "gun, quad");
  EXPECT_EQ(item_table.item_grade[2], "2.5");
  EXPECT_EQ(item_table.item_code[3], "xgw");
  EXPECT_EQ(item_table.item_name[3], "x gun");
  EXPECT_EQ(item_table.item_grade[3], "x");
  EXPECT_EQ(item_table.item_code[24], "c24");
  EXPECT_EQ(item_table.item_name[24], "n24");
}

TEST_F(ItemTableTest, MissingOrShortFileIsAnErrorNamingIt) {
  const std::string full = shell_test::item_file();
  const std::string last_grade = "6\r\n";
  // Record 24 has grade 1 + 23 % 6 = 6. This makes sure that the cut below removes just that field
  // and its line end.
  ASSERT_EQ(full.substr(full.size() - last_grade.size()), last_grade);
  const struct {
    const char* what;
    // No value means that no file is written at all, unlike the empty string, which gives an empty
    // file.
    std::optional<std::string> content;
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"header only", "code,name,grade\r\n"},
      {"record 24 without its grade", full.substr(0, full.size() - last_grade.size())},
      {"quote never closed", shell_test::item_file(23) + "i34,\"open,6\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("dhdata.txt");
    if (c.content) write_file("dhdata.txt", *c.content);
    // A marker set before each load, to show afterwards that the failed read did not overwrite it.
    item_table.item_name[1] = "kept";
    try {
      load_item_table();
      // Reached only if the load did not throw.
      ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find("dhdata.txt"), std::string::npos) << error.what();
    }
    EXPECT_EQ(item_table.item_name[1], "kept");
  }
}

}  // namespace
}  // namespace dh
