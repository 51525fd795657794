// The command lines of the soak and the play-tester: "--name value" pairs and a few switches,
// the data directory beside the program unless one is named.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace dh::soak {

// Calls take(name, value) for each "--name value" pair but "--data DIR", and take(name, "")
// for each name in `switches`. A missing value, a take() that returns false, and a value take()
// cannot convert (std::exception) each call usage(), which must not return. Returns the data
// directory: DIR made absolute, or else data/ in the program's own directory.
std::filesystem::path parse_options(
    int argc, char** argv, const std::set<std::string>& switches,
    const std::function<bool(const std::string&, const std::string&)>& take, void (*usage)());

}  // namespace dh::soak
