#include "tests/support/headless_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/headless/headless_backend.h"

namespace dh::test {

ProgramRun run_headless_program(const std::string& program, const std::string& script_file) {
  const std::filesystem::path headless =
      std::filesystem::path(DH_BINARY_DIR) / ("headless" + kProgramSuffix);
  if (!std::filesystem::exists(headless)) return {-1, "build the headless program"};
  return {run_program(headless, {program, script_file}, "run.log"), read_file("run.log")};
}

RunnerRun run_headless_script(const std::string& script, const std::function<void()>& program,
                              const std::function<std::string()>& state_writer) {
  write_file("script.txt", script);
  ::testing::internal::CaptureStdout();
  const int status = run_headless("script.txt", program, state_writer);
  std::string out = ::testing::internal::GetCapturedStdout();
  if (!out.empty() && out.back() == '\n') out.pop_back();
  // Keeps the last line: "a\nb" gives "b". With no newline rfind() returns npos, and npos + 1
  // wraps to 0, which keeps the whole text.
  return {status, out.substr(out.rfind('\n') + 1)};
}

std::map<std::string, std::string> state_fields(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    // Splits at the first '=', so "a=b=c" gives "a" the value "b=c". A line without one becomes a
    // key with an empty value, and a repeated key keeps its last value.
    fields[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
  }
  return fields;
}

std::map<std::string, std::string> read_state(const std::string& file) {
  return state_fields(read_file(file));
}

}  // namespace dh::test
