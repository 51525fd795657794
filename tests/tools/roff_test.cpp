// Text in manual pages shows as written, and the pages cover the option table.
#include <gtest/gtest.h>

#include "tools/manpages/manpages.h"
#include "tools/manpages/roff.h"

namespace dh::man {
namespace {

TEST(RoffTest, TextIsEscapedForGroff) {
  struct Case {
    const char* text;
    const char* want;
  };
  // A dot or single quote at the start of a line would make groff read it as a request, so the
  // zero-width \& goes before it. A backslash becomes \e, because groff would otherwise take it as
  // the start of an escape.
  const Case cases[] = {
      {"--play-dir", "\\-\\-play\\-dir"},
      {"a\\b", "a\\eb"},
      {".local is hidden", "\\&.local is hidden"},
      {"'quoted", "\\&'quoted"},
      {"5\u00d75 sectors \u2014 move \u2190 \u2192", "5\\(mu5 sectors \\(em move \\(<- \\(->"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(roff_text(c.text), c.want) << c.text;
  // A character without a known escape is an error and does not pass through unchanged.
  EXPECT_THROW(roff_text("caf\u00e9"), RoffError);
  // A blank line becomes a .PP request, and the text after it starts a new line, so its leading
  // dot needs escaping again.
  EXPECT_EQ(roff_paragraphs("one\n\n.two\n"), "one\n.PP\n\\&.two\n");
}

TEST(ManPagesTest, PagesListTheTablesVariablesAndSettingsKeys) {
  const PageContext context{"1.2.3", "2026-12-24", window_program_options()};
  const std::string game = game_page(context);
  EXPECT_EQ(game.rfind(".TH DRIFTHAUL 6 \"2026-12-24\" \"Drifthaul 1.2.3\"", 0), 0u);
  for (const std::string& page : {game, mapmaker_page(context)}) {
    for (const char* name : {"DRIFTHAUL_SCALE", "DRIFTHAUL_PLAY_DIR", "window_width",
                             "square_pixels", "XDG_CONFIG_HOME"}) {
      // The name goes through roff_text so that the search uses the same escaped form as the page.
      EXPECT_NE(page.find(std::string("\\fB") + roff_text(name) + "\\fR"), std::string::npos)
          << name;
    }
  }
  const std::string headless = headless_page(context);
  for (const char* status : {"0", "10", "2", "1"}) {
    // The closing \fR keeps status 1 from being found in the entry for 10.
    EXPECT_NE(headless.find(std::string(".TP\n\\fB") + status + "\\fR\n"), std::string::npos)
        << status;
  }
}

}  // namespace
}  // namespace dh::man
