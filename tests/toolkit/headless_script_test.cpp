#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "toolkit/headless/script.h"

namespace dh {
namespace {

TEST(HeadlessScript, ParsesEveryCommand) {
  const std::vector<ScriptLine> script = parse_script(
      "click 10 20\n"
      "click \"new game\"\n"
      "press -1 198\n"
      "release\n"
      "move 318 -1\n"
      "key esc\n"
      "type \"Ab 1\"\n"
      "idle 1530051\n"
      "wait \"exit\"\n"
      "shot title.png\n"
      "state \"my state.txt\"\n"
      "final end.png\n"
      "end\n");
  ASSERT_EQ(script.size(), 13u);
  // In the order of the script above, so ops[i] belongs to line i + 1. The ASSERT on the size
  // keeps the loop from reading past the end of this array.
  const ScriptOp ops[] = {ScriptOp::click_at, ScriptOp::click_label, ScriptOp::press,
                          ScriptOp::release,  ScriptOp::move,        ScriptOp::key,
                          ScriptOp::type,     ScriptOp::idle,        ScriptOp::wait_label,
                          ScriptOp::shot,     ScriptOp::state,       ScriptOp::final_shot,
                          ScriptOp::end};
  for (std::size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(script[i].op, ops[i]) << "line " << i + 1;
    EXPECT_EQ(script[i].line_number, static_cast<int>(i + 1));
  }
  EXPECT_EQ(script[0].x, 10);
  EXPECT_EQ(script[0].y, 20);
  EXPECT_EQ(script[1].text, "new game");
  // One step outside the picture is a legal coordinate: -1 passes here for x and for y, while the
  // bad lines below have -2, 320 for x and 201 for y refused.
  EXPECT_EQ(script[2].x, -1);
  EXPECT_EQ(script[2].y, 198);
  EXPECT_EQ(script[4].x, 318);
  EXPECT_EQ(script[4].y, -1);
  EXPECT_EQ(script[5].text, "\x1b");
  EXPECT_EQ(script[6].text, "Ab 1");
  EXPECT_EQ(script[7].count, 1530051);
  EXPECT_EQ(script[8].text, "exit");
  EXPECT_EQ(script[9].text, "title.png");
  EXPECT_EQ(script[10].text, "my state.txt");
  EXPECT_EQ(script[11].text, "end.png");
}

TEST(HeadlessScript, KeyNamesGiveTheKeysAsReadKeyReturnsThem) {
  // Named keys match in either case (ESC is esc), but a single character keeps its own: Q stays Q.
  // The arrows are two bytes starting with a zero, so they need the explicit length 2; built from
  // the bare literal, the string would end at the zero and be empty.
  const struct {
    const char* name;
    std::string key;
  } cases[] = {
      {"esc", "\x1b"},
      {"enter", "\r"},
      {"space", " "},
      {"backspace", "\b"},
      {"up", std::string("\0H", 2)},
      {"down", std::string("\0P", 2)},
      {"left", std::string("\0K", 2)},
      {"right", std::string("\0M", 2)},
      {"ESC", "\x1b"},
      {"a", "a"},
      {"Q", "Q"},
      {"7", "7"},
      {"?", "?"},
      {"\"#\"", "#"},
      {"\" \"", " "},
      {"\"\\\"\"", "\""},
  };
  for (const auto& c : cases) {
    const std::vector<ScriptLine> script = parse_script(std::string("key ") + c.name);
    ASSERT_EQ(script.size(), 1u) << c.name;
    EXPECT_EQ(script[0].op, ScriptOp::key);
    EXPECT_EQ(script[0].text, c.key) << c.name;
  }
}

TEST(HeadlessScript, CommentsAndBlankLinesKeepTheFileLineNumbers) {
  // A # inside quotes is text; outside them it starts a comment even with no blank before it, as
  // in 5#five. Four backslashes here are two in the script, which read as one.
  const std::vector<ScriptLine> script = parse_script(
      "# a title screen run\n"
      "\n"
      "   \t\n"
      "click \"a # b\"   # the odd label\r\n"
      "  type \"x\\\\y\\\"z\"#typed\n"
      "idle 5#five\n");
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].line_number, 4);
  EXPECT_EQ(script[0].op, ScriptOp::click_label);
  EXPECT_EQ(script[0].text, "a # b");
  // The source is kept without indentation, comment, the blanks before the comment or the carriage
  // return, but with its quotes and escapes as written.
  EXPECT_EQ(script[0].source, "click \"a # b\"");
  EXPECT_EQ(script[1].line_number, 5);
  EXPECT_EQ(script[1].text, "x\\y\"z");
  EXPECT_EQ(script[1].source, "type \"x\\\\y\\\"z\"");
  EXPECT_EQ(script[2].line_number, 6);
  EXPECT_EQ(script[2].count, 5);
  EXPECT_EQ(script[2].source, "idle 5");
}

TEST(HeadlessScript, BadLinesAreErrorsWithTheirLineNumber) {
  const char* bad_lines[] = {
      "click 10",
      "click 1 2 3",
      "click new",
      "click \"a\" 2",
      "press 320 10",
      "press 10 201",
      "move -2 0",
      "move 1.5 2",
      "move 1 2x",
      "press \"1\" 2",
      "release 1",
      "key",
      "key foo",
      "key \"ab\"",
      "key a b",
      "type hello",
      "type",
      "idle -1",
      "idle",
      "idle 99999999999999999999",
      "wait exit",
      "wait \"a",
      "shot",
      "shot \"\"",
      "state a b",
      "final",
      "end now",
      "frobnicate 1",
      "CLICK 1 2",
      "\"click\" 1 2",
      "key #",
      // A recording's lines; a clock after a line that lets a poll pass comes too late.
      "clock 12:00",
      "clock 24:00:00.00",
      "clock 09:30:00.00",
      "keys sometimes",
      "keys",
      "data \"a/b\" none",
      "data \"x\" 12ab",
      "data x none",
      "waitfull now",
      "endstate 12",
  };
  for (const char* bad : bad_lines) {
    // The bad line is the fourth only if the comment and the blank line are counted. The idle 1 is
    // also what makes the well-formed clock 09:30:00.00 come too late.
    const std::string text = std::string("# header\nidle 1\n\n") + bad + "\nidle 2\n";
    try {
      parse_script(text);
      // Does not leave the test, so the remaining bad lines are still tried.
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), 4) << bad;
      // Searching backwards from position 0 can match only at the start, so this is a test for the
      // prefix.
      EXPECT_EQ(std::string(error.what()).rfind("line 4: ", 0), 0u) << error.what();
      EXPECT_FALSE(error.reason().empty());
    }
  }
}

TEST(HeadlessScript, TimedWaitLinesTakeAPictureOrAKeyWithItsDelay) {
  const std::vector<ScriptLine> script =
      parse_script("waitshot saved.png\nwaitkey esc\nwaitkey \" \" 250\nwaitkey up 0\n");
  ASSERT_EQ(script.size(), 4u);
  EXPECT_EQ(script[0].op, ScriptOp::wait_shot);
  EXPECT_EQ(script[0].text, "saved.png");
  const struct {
    std::string key;
    long long ms;
  } keys[] = {{"\x1b", 0}, {" ", 250}, {std::string("\0H", 2), 0}};
  // Offset by one because script[0] is the waitshot line. A waitkey without a delay reads as 0,
  // the same as an explicit 0.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(script[i + 1].op, ScriptOp::wait_key);
    EXPECT_EQ(script[i + 1].text, keys[i].key);
    EXPECT_EQ(script[i + 1].count, keys[i].ms);
  }
  for (const char* bad : {"waitshot", "waitshot a b", "waitkey", "waitkey foo", "waitkey a -1",
                          "waitkey a 1.5", "waitkey a 5 6", "waitkey \"ab\""}) {
    EXPECT_THROW(parse_script(bad), ScriptError) << bad;
  }
}

// A UTF-8 byte-order mark, as some editors write one, is no part of the first command.
TEST(HeadlessScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // The last escape ends at the i, which is no hex digit; a command starting with a to f would be
  // swallowed by it.
  const std::vector<ScriptLine> script = parse_script("\xEF\xBB\xBFidle 3\nkey a\n");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[0].op, ScriptOp::idle);
  EXPECT_EQ(script[0].count, 3);
  EXPECT_EQ(script[0].source, "idle 3");
  // Only at the very start: elsewhere it is an unknown command as before.
  EXPECT_THROW(parse_script("idle 1\n\xEF\xBB\xBFidle 3\n"), ScriptError);
}

std::string markdown_cell(const std::string& text) {
  std::string cell;
  for (const char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell;
}

// The README's table of runner lines is the runner's own table, row for row.
TEST(RunnerLines, TheReadmeTableIsTheLineTable) {
  std::string expected;
  for (const LineKind& kind : line_kinds()) {
    expected += "| `" + markdown_cell(line_synopsis(kind)) + "` | " + markdown_cell(kind.help) +
                " | " + (kind.in_recording ? "yes" : "no") + " |\n";
  }
  std::istringstream readme(test::read_file(std::string(DH_SOURCE_DIR) + "/README.md"));
  std::string line;
  while (std::getline(readme, line) && line != "| Line | What it does | In a recording |") {
  }
  std::getline(readme, line);  // the header's rule
  std::string rows;
  while (std::getline(readme, line) && line.rfind("|", 0) == 0) rows += line + "\n";
  EXPECT_EQ(rows, expected);
}

TEST(HeadlessScript, LoadScriptOfAMissingFileFails) {
  EXPECT_THROW(load_script("/nonexistent-dir/no-such-script.txt"), std::runtime_error);
}

}  // namespace
}  // namespace dh
