// The command lines of the soak and the play-tester: "--name value" pairs and a few switches,
// the data directory beside the program unless one is named.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace dh::soak {

// data/ in the program's own directory.
std::filesystem::path data_beside_program(const char* argv0);

// Calls take(name, value) for each "--name value" pair, and take(name, "") for each name in
// `switches`. A missing value, a take() that returns false, and a value take() cannot convert
// (std::exception) each call usage(), which must not return.
void parse_options(int argc, char** argv, const std::set<std::string>& switches,
                   const std::function<bool(const std::string&, const std::string&)>& take,
                   void (*usage)());

}  // namespace dh::soak
