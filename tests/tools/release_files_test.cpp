// The release files made from CHANGELOG.md and the README: the notes as Debian's changelog and
// AppStream's releases, and the README's pictures as screenshots.
#include <gtest/gtest.h>

#include "tools/release_files/guide.h"
#include "tools/release_files/release_notes.h"
#include "tools/release_files/screenshots.h"

namespace dh::release {
namespace {

// The sample covers the awkward cases at once: a change that runs over two lines, bold and code
// marks to strip, the characters & and < that XML must escape, and a leap day in a century year.
const char* const kNotes =
    "# Changes\n"
    "\n"
    "What a player notices.\n"
    "\n"
    "## [0.2.0] - 2026-12-24\n"
    "\n"
    "- The **map maker** says which maps the game plays: `dh1_1.map` to\n"
    "  `dh5_5.map`.\n"
    "- Fuel & food < 4 are never sold.\n"
    "\n"
    "## [0.1.0] - 2000-02-29\n"
    "\n"
    "- The first release.\n";

TEST(ReleaseNotesTest, ReadsEveryReleaseNewestFirst) {
  const std::vector<Release> releases = parse_release_notes(kNotes);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].version, "0.2.0");
  EXPECT_EQ(releases[0].changes,
            (std::vector<std::string>{
                "The map maker says which maps the game plays: dh1_1.map to dh5_5.map.",
                "Fuel & food < 4 are never sold."}));
  EXPECT_EQ(releases[1].version, "0.1.0");
  EXPECT_EQ(releases[1].day, 29);
  // Being listed is not enough: 0.1.0 is in the notes too, but it is not the first release there,
  // so asking for it throws.
  EXPECT_NO_THROW(require_newest(releases, "0.2.0"));
  EXPECT_THROW(require_newest(releases, "0.1.0"), NotesError);
}

// The notes give no weekday, so it has to be worked out from the date. The & and < stay as written
// here, since this output is plain text and not XML.
TEST(ReleaseNotesTest, DebianChangelogHasAnEntryPerReleaseWithItsWeekday) {
  const std::string changelog =
      debian_changelog(parse_release_notes(kNotes), "drifthaul", "A B <a@b.example>");
  EXPECT_EQ(changelog,
            "drifthaul (0.2.0) unstable; urgency=medium\n"
            "\n"
            "  * The map maker says which maps the game plays: dh1_1.map to dh5_5.map.\n"
            "  * Fuel & food < 4 are never sold.\n"
            "\n"
            " -- A B <a@b.example>  Thu, 24 Dec 2026 00:00:00 +0000\n"
            "\n"
            "drifthaul (0.1.0) unstable; urgency=medium\n"
            "\n"
            "  * The first release.\n"
            "\n"
            " -- A B <a@b.example>  Tue, 29 Feb 2000 00:00:00 +0000\n");
}

TEST(ReleaseNotesTest, WeekdaysAndLongChangesWrap) {
  struct Case {
    int year, month, day;
    const char* want;
  };
  // The dates try the calendar's turns: the Unix epoch, the day after a leap day, the end of 2100,
  // which is divisible by 4 but no leap year, and a Sunday.
  for (const Case& c :
       {Case{1970, 1, 1, "Thu, 01 Jan 1970"}, Case{2024, 3, 1, "Fri, 01 Mar 2024"},
        Case{2100, 12, 31, "Fri, 31 Dec 2100"}, Case{2027, 1, 3, "Sun, 03 Jan 2027"}}) {
    Release release;
    release.year = c.year;
    release.month = c.month;
    release.day = c.day;
    // The first 16 characters are the weekday and date, as in "Thu, 01 Jan 1970"; the time and
    // zone after them are left out of the comparison.
    EXPECT_EQ(rfc2822_date(release).substr(0, 16), c.want);
  }
  const std::string long_change(30, 'x');
  Release release = parse_release_notes("## [1.0] - 2026-01-01\n- " + long_change + " " +
                                        long_change + " " + long_change + "\n")[0];
  const std::string changelog = debian_changelog({release}, "p", "m <m@m.example>");
  // The bullet's four characters, two words of 30 and a space make 65 columns; the third word
  // would make 96, so it moves to a new line, indented by four to stand under the text.
  EXPECT_NE(changelog.find("  * " + long_change + " " + long_change + "\n    " + long_change),
            std::string::npos)
      << changelog;
}

TEST(ReleaseNotesTest, MalformedNotesNameTheirLine) {
  struct Case {
    const char* notes;
    const char* want;
  };
  const Case cases[] = {
      {"## 0.1.0 - 2026-12-24\n", "CHANGELOG.md:1: a release heading"},
      {"# Changes\n- early\n## [0.1.0] - 2026-12-24\n", "CHANGELOG.md:2: a change before"},
      {"## [0.1.0] - 2026-02-29\n", "CHANGELOG.md:1: no such date"},
      {"## [0.1.0] - 2026-13-01\n", "CHANGELOG.md:1: no such date"},
      {"## [0.1.0] - 2026-12-24\n\nProse.\n", "CHANGELOG.md:3: inside a release"},
      {"# Changes\n", "CHANGELOG.md: no release"},
  };
  for (const Case& c : cases) {
    try {
      parse_release_notes(c.notes);
      // Reached only when the parser accepts the bad notes. It records the failure without
      // stopping, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.notes;
    } catch (const NotesError& error) {
      // rfind from position 0 can match only at the start, so this checks the beginning of the
      // message and leaves the rest of its wording free.
      EXPECT_EQ(std::string(error.what()).rfind(c.want, 0), 0u) << error.what();
    }
  }
}

TEST(ReleaseNotesTest, AppStreamReleasesAreEscaped) {
  const std::string xml = appstream_releases(parse_release_notes(kNotes));
  EXPECT_NE(xml.find("<release version=\"0.2.0\" date=\"2026-12-24\">"), std::string::npos);
  EXPECT_NE(xml.find("<li>Fuel &amp; food &lt; 4 are never sold.</li>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<release version=\"0.1.0\" date=\"2000-02-29\">"), std::string::npos);
}

TEST(ScreenshotsTest, EveryReadmePictureOnceTheFirstTheDefault) {
  // Four pictures and one ordinary link: the link is not a picture and title.png appears twice, so
  // three screenshots remain, in the order of their first appearance.
  const std::string readme =
      "![The command screen](tests/e2e/goldens/command.png)\n"
      "| ![title](tests/e2e/goldens/title.png) | ![map & more](a/b.png) |\n"
      "see [the notes](docs/behaviour.md) and ![again](tests/e2e/goldens/title.png)\n";
  const std::vector<Screenshot> shots = readme_screenshots(readme);
  ASSERT_EQ(shots.size(), 3u);
  // The README's alternative text is "title"; the caption gets a capital first letter.
  EXPECT_EQ(shots[1].caption, "Title");
  EXPECT_EQ(shots[1].path, "tests/e2e/goldens/title.png");
  const std::string xml = appstream_screenshots(shots, "https://example.org/r/");
  const std::size_t first = xml.find("<screenshot type=\"default\">\n      <caption>The command");
  // Were the default screenshot missing, first would be npos, the largest size_t, and this would
  // fail as well.
  EXPECT_LT(first, xml.find("<caption>Title"));
  // The word "default" ends within the first 30 characters of the match, so the search starts
  // beyond it and finds only a second one.
  EXPECT_EQ(xml.find("default", first + 30), std::string::npos);  // one default
  EXPECT_NE(xml.find("<caption>Map &amp; more</caption>"), std::string::npos);
  EXPECT_NE(xml.find("<image>https://example.org/r/a/b.png</image>"), std::string::npos);
}

// The guide takes the README's player sections whole, without their pictures, the Screens and
// Installing parts, or the developers' sections; a README that lost one of them is refused.
TEST(PlayerGuideTest, TakesThePlayersSectionsOfTheReadme) {
  const std::string readme =
      "# Drifthaul\n\nA mining game.\n\n![shot](a.png)\n\n## Quick start\n\nscripts/play.sh\n"
      "## How to play\n\nClick.\n\n### Screens\n\n![title](t.png)\n\n### Window keys\n\n"
      "| F1 | help |\n## Where files live\n\nHere.\n### Installing\n\napt\n"
      "## The map maker\n\nKeys.\n## For developers\n\ncmake\n";
  const std::string guide = player_guide(readme);
  EXPECT_EQ(guide,
            "# Drifthaul: the player's guide\n\nA mining game.\n\n\n"
            "## How to play\n\nClick.\n\n### Window keys\n\n| F1 | help |\n"
            "## Where files live\n\nHere.\n## The map maker\n\nKeys.\n");
  EXPECT_THROW(player_guide("# Drifthaul\n## How to play\n## The map maker\n"), GuideError);
}

}  // namespace
}  // namespace dh::release
