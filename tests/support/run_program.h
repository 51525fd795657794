// Runs one of the build's programs from a test, with no shell between: a shell's own failures
// (Wine's cmd now and then answers "not recognized", 9009, for a program that is there) are
// not the program's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dh::test {

// Where the program's standard output and error go: both into the file, or the error alone
// (the output stays the test's own).
enum class Captured { output_and_errors, errors };

// Runs program with arguments in the current directory, what is captured written to output
// (made anew), and waits for it: its exit status, or -1 when it could not start or did not
// exit by itself.
int run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& output,
                Captured captured = Captured::output_and_errors);

}  // namespace dh::test
