// Writes the release files the packages carry, made from CHANGELOG.md and README.md:
//
//   release_files debian-changelog CHANGELOG VERSION MAINTAINER OUT
//   release_files metainfo TEMPLATE CHANGELOG README VERSION HOMEPAGE SCREENSHOT_BASE_URL OUT
//   release_files guide README OUT
//
// In the metainfo template, @HOMEPAGE@, @RELEASES@ and @SCREENSHOTS@ are replaced.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/release_files/guide.h"
#include "tools/release_files/release_notes.h"
#include "tools/release_files/screenshots.h"

namespace {

// Binary mode hands over the bytes as they are, so carriage returns from a Windows checkout reach
// the parsers.
std::string read_text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), {}};
}

// A failed open is caught here too: writing to a failed stream does nothing and the flush leaves
// it failed. The flush must come before the check, because text may still sit in the buffer and
// the destructor would swallow an error.
void write_text(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error(file + ": cannot be written");
}

// Replaces the first occurrence only. A missing mark is an error, so a template that lost one
// cannot yield a file without that section.
std::string replaced(std::string text, const std::string& mark, const std::string& by) {
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) throw std::runtime_error("the template lacks " + mark);
  return text.replace(at, mark.size(), by);
}

// Both commands get their releases through here, so neither writes its file when the changelog's
// first release is not VERSION.
std::vector<dh::release::Release> checked_notes(const std::string& file,
                                                const std::string& version) {
  auto releases = dh::release::parse_release_notes(read_text(file));
  dh::release::require_newest(releases, version);
  return releases;
}

int run(const std::vector<std::string>& args) {
  if (args.size() == 5 && args[0] == "debian-changelog") {
    write_text(args[4], dh::release::debian_changelog(checked_notes(args[1], args[2]), "drifthaul",
                                                      args[3]));
    return 0;
  }
  if (args.size() == 8 && args[0] == "metainfo") {
    std::string text = replaced(read_text(args[1]), "@HOMEPAGE@", args[5]);
    text = replaced(text, "@RELEASES@",
                    dh::release::appstream_releases(checked_notes(args[2], args[4])));
    const auto shots = dh::release::readme_screenshots(read_text(args[3]));
    if (shots.empty()) throw std::runtime_error(args[3] + ": no pictures");
    text = replaced(text, "@SCREENSHOTS@", dh::release::appstream_screenshots(shots, args[6]));
    write_text(args[7], text);
    return 0;
  }
  if (args.size() == 3 && args[0] == "guide") {
    write_text(args[2], dh::release::player_guide(read_text(args[1])));
    return 0;
  }
  std::fprintf(stderr,
               "usage: release_files debian-changelog CHANGELOG VERSION MAINTAINER OUT\n"
               "       release_files guide README OUT\n"
               "       release_files metainfo TEMPLATE CHANGELOG README VERSION HOMEPAGE BASE_URL "
               "OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "release_files: %s\n", error.what());
    return 1;
  }
}
