// The one version of the programs, as the build defines it (the project's VERSION).
#pragma once

#include <string>

namespace dh {

std::string program_version();  // "0.1.0"
std::string title_version();    // "v0.1": major and minor, as the title screen shows it

}  // namespace dh
