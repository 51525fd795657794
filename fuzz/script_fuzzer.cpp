// The headless runner's script parser: any text parses or is refused with a ScriptError that
// names a line of the text, and every parsed line keeps within what the runner expects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "toolkit/headless/script.h"

namespace {

void check_line(const dh::ScriptLine& line) {
  using dh::ScriptOp;
  switch (line.op) {
    case ScriptOp::click_at:
    case ScriptOp::press:
    case ScriptOp::move:
      if (line.x < -1 || line.x > dh::kLargestX || line.y < -1 || line.y > dh::kLargestY) {
        dh::fuzz::fail("a point off the screen: " + line.source);
      }
      break;
    case ScriptOp::idle:
      if (line.count < 0) dh::fuzz::fail("a negative idle: " + line.source);
      break;
    case ScriptOp::key:
    case ScriptOp::wait_key:
      if (line.count < 0) dh::fuzz::fail("a negative delay: " + line.source);
      if (line.text.empty() || line.text.size() > 2) dh::fuzz::fail("a bad key: " + line.source);
      break;
    case ScriptOp::shot:
    case ScriptOp::state:
    case ScriptOp::final_shot:
    case ScriptOp::wait_shot:
    case ScriptOp::sounds:
      if (line.text.empty()) dh::fuzz::fail("an empty file name: " + line.source);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Counting starts at 1 because the last line needs no newline: "a\nb" has one newline and two
  // lines.
  int lines = 1;
  for (const char c : text) lines += c == '\n';
  try {
    int previous = 0;
    for (const dh::ScriptLine& line : dh::parse_script(text)) {
      // Numbers must rise strictly but may skip, so a text line yields at most one ScriptLine.
      if (line.line_number <= previous || line.line_number > lines) {
        dh::fuzz::fail("line numbers out of order");
      }
      previous = line.line_number;
      check_line(line);
    }
  } catch (const dh::ScriptError& error) {
    // A refusal is a valid outcome as long as its line number lies within the text, from 1 to
    // lines.
    if (error.line() < 1 || error.line() > lines) dh::fuzz::fail("an error names no line");
  } catch (const std::exception& error) {
    // Any other standard exception means the parser failed in a way its callers are not told to
    // expect.
    dh::fuzz::fail(std::string("unexpected exception: ") + error.what());
  }
  return 0;
}
