// Writes the manual pages of the three programs into a directory:
//
//   make_manpages OUT_DIR VERSION CHANGELOG
//
// The pages carry the version and the date of its release in CHANGELOG.md.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/manpages/manpages.h"
#include "tools/release_files/release_notes.h"

namespace {

// The date is taken from the first parsed entry, not looked up by version; the require_newest call
// before it is what ties the two together.
std::string release_date(const std::string& changelog, const std::string& version) {
  std::ifstream in(changelog, std::ios::binary);
  if (!in) throw std::runtime_error(changelog + ": cannot be read");
  const auto releases = dh::release::parse_release_notes({std::istreambuf_iterator<char>(in), {}});
  dh::release::require_newest(releases, version);
  // Zero padding keeps month 3 as "03"; snprintf cuts off whatever goes beyond 15 characters.
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", releases.front().year, releases.front().month,
                releases.front().day);
  return date;
}

void write_page(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Flushing here brings a failed write to light, which the destructor would swallow.
  if (!out.flush()) throw std::runtime_error(file + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_manpages OUT_DIR VERSION CHANGELOG\n");
    return 2;
  }
  try {
    const std::string dir = argv[1];
    // Built before the first page is written, so a changelog that cannot be read leaves OUT_DIR
    // untouched.
    const dh::man::PageContext context{argv[2], release_date(argv[3], argv[2]),
                                       dh::man::window_program_options()};
    // The directory must exist already, as ofstream does not create it. Pages written before a
    // failure stay in place.
    write_page(dir + "/drifthaul.6", dh::man::game_page(context));
    write_page(dir + "/drifthaul-mapmaker.6", dh::man::mapmaker_page(context));
    write_page(dir + "/drifthaul-headless.6", dh::man::headless_page(context));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_manpages: %s\n", error.what());
    return 1;
  }
  return 0;
}
