/*
 * Turns the README's markdown into the screenshots element in two steps: readme_screenshots()
 * collects the pictures, and appstream_screenshots() writes them out in the same order.
 */
#include "tools/release_files/screenshots.h"

#include <algorithm>
#include <regex>

#include "tools/release_files/release_notes.h"

namespace dh::release {

std::vector<Screenshot> readme_screenshots(const std::string& markdown) {
  // The path may hold neither a space nor ")", so an image link with a title after its path is not
  // matched.
  static const std::regex kImage(R"(!\[([^\]]*)\]\(([^)\s]+\.png)\))");
  std::vector<Screenshot> found;
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), kImage);
       it != std::sregex_iterator(); ++it) {
    Screenshot shot{(*it)[1], (*it)[2]};
    const bool seen = std::any_of(found.begin(), found.end(),
                                  [&](const Screenshot& s) { return s.path == shot.path; });
    if (seen) continue;
    // The range test covers plain ASCII letters; a caption starting with a digit or a UTF-8 byte
    // stays as it is.
    if (!shot.caption.empty() && shot.caption[0] >= 'a' && shot.caption[0] <= 'z') {
      shot.caption[0] = static_cast<char>(shot.caption[0] - 'a' + 'A');
    }
    found.push_back(shot);
  }
  return found;
}

std::string appstream_screenshots(const std::vector<Screenshot>& screenshots,
                                  const std::string& base_url) {
  std::string out = "<screenshots>\n";
  bool first = true;
  for (const Screenshot& shot : screenshots) {
    out += first ? "    <screenshot type=\"default\">\n" : "    <screenshot>\n";
    out += "      <caption>" + xml_escaped(shot.caption) + "</caption>\n";
    // Joined without a separator: base_url has to bring its own final slash.
    out += "      <image>" + xml_escaped(base_url + shot.path) + "</image>\n";
    out += "    </screenshot>\n";
    first = false;
  }
  return out + "  </screenshots>";
}

}  // namespace dh::release
