/*
 * Parses the changelog's Markdown into releases and renders them as a Debian changelog or as
 * AppStream XML. The parser is strict: what it cannot place inside a release throws a NotesError
 * with the line number. The renderers check nothing again and rely on that, for instance when a
 * month indexes a table of names. Releases and changes keep the order of the file from parsing to
 * output.
 */
#include "tools/release_files/release_notes.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace dh::release {

namespace {

// Markdown's emphasis and code marks mean nothing in a plain-text changelog.
std::string plain(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '`') continue;
    // Only pairs go, so a single star stays: "**New:** 2 * 3" becomes "New: 2 * 3". The extra step
    // skips the pair's second star.
    if (text.compare(i, 2, "**") == 0) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

[[noreturn]] void fail(int line_number, const std::string& what) {
  throw NotesError("CHANGELOG.md:" + std::to_string(line_number) + ": " + what);
}

bool valid_date(int year, int month, int day) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes the table. February has 29 there, and the leap rule
  // below then settles that one day: 2000-02-29 passes, 2100-02-29 does not.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day < 29 || leap;
}

// 0 for Sunday (Sakamoto's method).
int weekday(int year, int month, int day) {
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 2024-01-01 the sum is 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514 % 7 = 1,
  // a Monday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

Release release_from_heading(const std::string& line, int line_number) {
  // Group 2 is the repeated ".N" part of the version, so the date starts at group 3. Its fixed
  // digit counts keep std::stoi within range.
  static const std::regex kHeading(
      R"(## \[([0-9]+(\.[0-9]+)*)\] - ([0-9]{4})-([0-9]{2})-([0-9]{2}))");
  std::smatch match;
  if (!std::regex_match(line, match, kHeading)) {
    fail(line_number, "a release heading reads \"## [VERSION] - YYYY-MM-DD\"");
  }
  Release release;
  release.version = match[1];
  release.year = std::stoi(match[3]);
  release.month = std::stoi(match[4]);
  release.day = std::stoi(match[5]);
  if (!valid_date(release.year, release.month, release.day)) fail(line_number, "no such date");
  return release;
}

}  // namespace

std::vector<Release> parse_release_notes(const std::string& markdown) {
  std::vector<Release> releases;
  std::istringstream in(markdown);
  std::string line;
  bool continuing = false;  // the last line was part of a change
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = trimmed(line);
    // Tested on the untrimmed line, so an indented "## " is no heading. "### Added" does not match
    // either and fails below once a release has begun.
    if (line.rfind("## ", 0) == 0) {
      releases.push_back(release_from_heading(trimmed(line), number));
      continuing = false;
    } else if (text.rfind("- ", 0) == 0) {
      if (releases.empty()) fail(number, "a change before the first release heading");
      releases.back().changes.push_back(plain(text.substr(2)));
      continuing = true;
    } else if (text.empty()) {
      continuing = false;
    } else if (continuing && line.front() == ' ') {
      releases.back().changes.back() += " " + plain(text);
    } else if (!releases.empty()) {
      fail(number, "inside a release, every change is a \"- \" item");
    }
  }
  if (releases.empty()) throw NotesError("CHANGELOG.md: no release");
  return releases;
}

void require_newest(const std::vector<Release>& releases, const std::string& version) {
  // Newest means first in the file; dates are not compared. The version must match as text, so
  // "1.0" is not "1.0.0".
  if (releases.empty() || releases.front().version != version) {
    throw NotesError("CHANGELOG.md: the newest release is " +
                     (releases.empty() ? std::string("missing") : releases.front().version) +
                     ", but the project's version is " + version);
  }
}

std::string rfc2822_date(const Release& release) {
  // Fixed English names, as the mail date format wants them whatever the locale.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d 00:00:00 +0000",
                kDays[weekday(release.year, release.month, release.day)], release.day,
                kMonths[release.month - 1], release.year);
  return text;
}

// Debian's changelog lines stay within 80 columns: "  * " and "    " before each line.
std::string wrapped_change(const std::string& change) {
  // The 80 columns less the four of the prefix; column counts only what follows it, in bytes.
  constexpr std::size_t kWidth = 76;
  std::string out = "  *";
  std::size_t column = 0;
  std::istringstream words(change);
  std::string word;
  while (words >> word) {
    // A word longer than the width gets a line to itself, unbroken; the test for column 0 prevents
    // an empty line before it.
    if (column != 0 && column + 1 + word.size() > kWidth) {
      out += "\n   ";
      column = 0;
    }
    out += " " + word;
    column += (column == 0 ? 0 : 1) + word.size();
  }
  return out + "\n";
}

// Needs at least one release, because the last newline is removed without a check. Debian's format
// wants the two spaces between maintainer and date.
std::string debian_changelog(const std::vector<Release>& releases, const std::string& package,
                             const std::string& maintainer) {
  std::string out;
  for (const Release& release : releases) {
    out += package + " (" + release.version + ") unstable; urgency=medium\n\n";
    for (const std::string& change : release.changes) out += wrapped_change(change);
    if (release.changes.empty()) out += "  * No changes a player notices.\n";
    out += "\n -- " + maintainer + "  " + rfc2822_date(release) + "\n\n";
  }
  out.pop_back();  // one newline at the end
  return out;
}

// Works character by character, so the ampersand of an inserted entity is not escaped again. The
// result fits element text and attributes in double quotes.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string appstream_releases(const std::vector<Release>& releases) {
  std::string out = "<releases>\n";
  for (const Release& release : releases) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", release.year, release.month, release.day);
    out += "    <release version=\"" + xml_escaped(release.version) + "\" date=\"" + date + "\">\n";
    // A release without changes gets no description at all, rather than an empty list.
    if (!release.changes.empty()) {
      out += "      <description>\n        <ul>\n";
      for (const std::string& change : release.changes) {
        out += "          <li>" + xml_escaped(change) + "</li>\n";
      }
      out += "        </ul>\n      </description>\n";
    }
    out += "    </release>\n";
  }
  // No newline at the end, as the text takes the place of a mark within the template.
  return out + "  </releases>";
}

}  // namespace dh::release
