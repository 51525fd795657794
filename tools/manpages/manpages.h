// The manual pages of the three programs, drifthaul(6), drifthaul-mapmaker(6) and
// drifthaul-headless(6), in man(7) form.
#pragma once

#include <string>
#include <vector>

#include "tools/manpages/option_source.h"

namespace dh::man {

struct PageContext {
  std::string version;             // "0.1.0"
  std::string date;                // of the release, "2026-12-24"
  std::vector<ManOption> options;  // of the windowed programs
};

std::string game_page(const PageContext& context);
std::string mapmaker_page(const PageContext& context);
std::string headless_page(const PageContext& context);

}  // namespace dh::man
