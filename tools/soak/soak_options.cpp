/*
 * Walks the arguments once from left to right and settles each before the next, so a later --data
 * replaces an earlier one.
 */
#include "tools/soak/soak_options.h"

#include <exception>

namespace dh::soak {

std::filesystem::path parse_options(
    int argc, char** argv, const std::set<std::string>& switches,
    const std::function<bool(const std::string&, const std::string&)>& take, void (*usage)()) {
  std::filesystem::path data_dir = std::filesystem::absolute(argv[0]).parent_path() / "data";
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const bool is_switch = switches.count(name) != 0;
    if (!is_switch && i + 1 >= argc) usage();
    // Advancing i here makes the loop step over the value.
    const std::string value = is_switch ? std::string() : std::string(argv[++i]);
    bool taken = false;
    try {
      if (name == "--data") {
        data_dir = std::filesystem::absolute(value);
        taken = true;
      } else {
        taken = take(name, value);
      }
    } catch (const std::exception&) {
    }
    if (!taken) usage();
  }
  return data_dir;
}

}  // namespace dh::soak
