// The release notes in CHANGELOG.md, and the forms the packages carry them in: the changelog
// that Debian packages ship and the release list of the AppStream metadata.
//
// CHANGELOG.md holds one section per release, newest first:
//
//   ## [0.2.0] - 2026-12-24
//
//   - A change a player notices, wrapped
//     onto more lines.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace dh::release {

class NotesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Release {
  std::string version;
  int year = 0, month = 0, day = 0;
  std::vector<std::string> changes;  // one line each, markdown marks removed
};

// The releases, newest first. NotesError, naming the line, for a heading that is not one, a
// change outside a release, or a file without a release.
std::vector<Release> parse_release_notes(const std::string& markdown);

// NotesError unless the newest release is `version`: the package, the metadata and --version
// must all name the one version.
void require_newest(const std::vector<Release>& releases, const std::string& version);

// "Thu, 24 Dec 2026 00:00:00 +0000".
std::string rfc2822_date(const Release& release);

// A Debian changelog: one entry per release, signed by `maintainer` ("Name <address>").
std::string debian_changelog(const std::vector<Release>& releases, const std::string& package,
                             const std::string& maintainer);

// The <releases> element of AppStream metadata.
std::string appstream_releases(const std::vector<Release>& releases);

// Text made safe inside an XML element or attribute.
std::string xml_escaped(const std::string& text);

}  // namespace dh::release
