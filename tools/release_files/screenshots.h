// The README's pictures as the screenshots of the AppStream metadata, so a software centre
// shows what the README shows.
#pragma once

#include <string>
#include <vector>

namespace dh::release {

struct Screenshot {
  std::string caption;  // the picture's alternative text, first letter capital
  std::string path;     // in the repository, as the README links it
};

// Every "![caption](path.png)" of the README, in order, each path once.
std::vector<Screenshot> readme_screenshots(const std::string& markdown);

// The <screenshots> element; the first is the default. Each image's address is base_url and
// its path.
std::string appstream_screenshots(const std::vector<Screenshot>& screenshots,
                                  const std::string& base_url);

}  // namespace dh::release
