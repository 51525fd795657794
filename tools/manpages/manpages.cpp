#include "tools/manpages/manpages.h"

#include "toolkit/headless/script.h"
#include "tools/manpages/roff.h"

namespace dh::man {

namespace {

// Changes a to z and leaves other bytes alone, whatever the locale. header hands it text that has
// already been through roff_text, so a name must not need an escape spelled with letters: \(en
// would turn into \(EN, which is a different escape.
std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Has to open the page, since the .TH line sets up the man macros for what follows. The NAME line
// keeps the form "name \- summary", which the tools that index manual pages look for. The date and
// the version go into quoted arguments without escaping, so neither may contain a double quote.
std::string header(const std::string& name, const std::string& summary,
                   const PageContext& context) {
  // .nh and .ad l: paths and variable names stay whole, lines are not stretched around them.
  return ".TH " + upper_case(roff_text(name)) + " 6 \"" + context.date + "\" \"Drifthaul " +
         context.version + "\" \"Games\"\n.nh\n.ad l\n.SH NAME\n" + roff_text(name) + " \\- " +
         roff_text(summary) + "\n";
}

std::string section(const std::string& title) {
  // The title is not escaped, so it has to be plain words. The line break at the end lets the next
  // piece start with a request, which roff recognises only at the start of a line.
  return ".SH " + title + "\n";
}

// A tagged paragraph: the tag already in roff form, the body as plain text.
std::string item(const std::string& tag, const std::string& body) {
  // .TP takes the single line after it as the tag, so a line break inside the tag would push its
  // remainder into the body. A tag must not start with a dot or an apostrophe either, as roff
  // would read the line as a request; a font change from bold or italic in front avoids that.
  return ".TP\n" + tag + "\n" + roff_paragraphs(body);
}

// Ends by switching to roman, not back to the font before it, so pieces are set side by side and
// not one inside the other. The text is escaped here and must arrive plain; escaping it twice
// would spoil it.
std::string bold(const std::string& text) {
  return "\\fB" + roff_text(text) + "\\fR";
}

// Used for file paths and for values that the reader fills in. It returns to roman just as bold
// does.
std::string italic(const std::string& text) {
  return "\\fI" + roff_text(text) + "\\fR";
}

// "--scale N": the option in bold, its value's name in italics.
std::string option_tag(const std::string& synopsis) {
  // Only the first blank splits the synopsis; further words all belong to the value. For "--scale
  // N" the blank is at index 7, which gives "--scale" and "N".
  const std::size_t space = synopsis.find(' ');
  // An option that takes no value has no blank and is bold throughout. Without this test, npos + 1
  // would wrap to 0 and the whole text would appear twice.
  if (space == std::string::npos) return bold(synopsis);
  return bold(synopsis.substr(0, space)) + " " + italic(synopsis.substr(space + 1));
}

// Lists the options in the order in which the context holds them.
std::string options_section(const PageContext& context) {
  std::string out = section("OPTIONS");
  for (const ManOption& option : context.options) {
    // An empty synopsis marks an entry with no command-line form. It can still turn up among the
    // settings keys or the environment variables, which test fields of their own.
    if (!option.synopsis.empty()) {
      // Nothing is put between help and range, so a range that is not empty has to bring its own
      // separator.
      out += item(option_tag(option.synopsis), option.help + option.range);
    }
  }
  // Running text that follows an item starts with a line break, here and in the other sections;
  // text straight after a heading does not.
  return out + roff_paragraphs(
                   "\nAny other argument prints the usage and ends the program with status 2.\n");
}

std::string window_keys_section() {
  return section("WINDOW KEYS") +
         item(bold("F1"),
              "show the help card over the picture: how to play, the keys and where the files "
              "live (the whole guide is guide.md in share/doc/drifthaul); the program waits, and "
              "any key or click closes the card without reaching it") +
         item(bold("Alt+Enter") + ", " + bold("F11"), "switch borderless fullscreen on and off") +
         item(bold("F12"),
              "save a screenshot as a numbered PNG file in screenshots/ of the play directory "
              "(never overwriting one); the program prints its full path") +
         item("closing the window", "ends the program; progress that was not saved is lost") +
         roff_paragraphs(
             "\nWhile the window is minimised the program is suspended (with "
             "--pause-unfocused also while the window is not focused).\n");
}

std::string play_dir_section(const std::string& what_it_keeps) {
  return section("THE PLAY DIRECTORY") +
         roff_paragraphs(
             "The programs write everything in one directory, the play directory: " +
             what_it_keeps +
             ". It is $XDG_DATA_HOME/drifthaul, or ~/.local/share/drifthaul when XDG_DATA_HOME "
             "is unset or not an absolute path; --play-dir chooses another.\n"
             "\n"
             "The game's data is read in place from the installed data directory, so an update "
             "reaches every player; the play directory holds only the player's files. A sector "
             "map there is read instead of the installed one when the player made or edited it; "
             "a copy that an earlier version put there (equal to a map some version installed) "
             "is passed over, and so is every other data file there. Started in a directory "
             "that holds the game's data (the file system1.fnt), the programs play right there "
             "instead, unless it is the installed data itself.\n"
             "\n"
             "One game and one map maker may play in a play directory at once; a second copy "
             "of either says that the directory is in use, with the first one's pid, and "
             "ends. Nothing is written through a symbolic link there: a save, a map or a "
             "recordings folder that is a link is refused, and stays as it is.\n");
}

// The fixed text ends with "The keys:" and therefore has to stay directly ahead of the loop that
// lists them.
std::string settings_section(const PageContext& context) {
  std::string out =
      section("THE SETTINGS FILE") +
      roff_paragraphs(
          "The window's size, fullscreen state and pixel shape are remembered in "
          "$XDG_CONFIG_HOME/drifthaul/settings.txt, or ~/.config/drifthaul/settings.txt when "
          "XDG_CONFIG_HOME is unset or not an absolute path. The window writes it when the "
          "player changes them. The command line wins over the environment, and both over "
          "the settings file; they hold for one start only. Each line is key=value; a line "
          "that starts with # is a comment. A damaged file gives the defaults and a warning. "
          "The keys:\n");
  for (const ManOption& option : context.options) {
    // Chosen by settings_key alone, so an entry can appear here without a command-line form, and
    // an option with no key is left out.
    if (!option.settings_key.empty()) {
      // Unlike the options section, this one shows value_kind in place of range and supplies the
      // "; " itself, so value_kind must not begin with a separator.
      out += item(bold(option.settings_key), option.help + "; " + option.value_kind);
    }
  }
  return out;
}

// The fixed variables come first, then those that belong to options in context order, then the
// display variables.
std::string environment_section(const PageContext& context) {
  std::string out = section("ENVIRONMENT") +
                    item(bold("XDG_DATA_HOME"), "holds the play directory, drifthaul") +
                    item(bold("HOME"),
                         "the play directory is ~/.local/share/drifthaul and the settings file "
                         "~/.config/drifthaul/settings.txt when the XDG variables are unset");
  out += item(bold("XDG_CONFIG_HOME"), "holds the settings file, drifthaul/settings.txt");
  for (const ManOption& option : context.options) {
    // An option without a variable is skipped; otherwise it would leave an entry with an empty
    // bold tag.
    if (option.environment.empty()) continue;
    // Points the reader to the option with the same effect: the synopsis "--scale N" gives "as
    // --scale N: " before the help. An entry that exists only as a variable gets no such lead, as
    // "as : " would make no sense.
    const std::string as = option.synopsis.empty() ? "" : "as " + option.synopsis + ": ";
    out += item(bold(option.environment), as + option.help + "; " + option.value_kind);
  }
  // Appended after the loop, so these two close the list whatever options the context holds.
  return out +
         item(bold("DISPLAY") + ", " + bold("WAYLAND_DISPLAY"), "the display the window opens on");
}

// `session` names the program's recordings: "game" or "mapmaker".
std::string files_section(const std::string& name, const std::string& session) {
  std::string out =
      section("FILES") +
      item(italic("~/.local/share/drifthaul/"), "the play directory (see above)") +
      item(italic("savegame.txt") + ", " + italic("savegame-extra.txt"),
           "the saved game and its companion (what the save has no place for, such as a "
           "research paid for), in the play directory") +
      item(italic("dhC_R.map"),
           "the sector map of column C and row R (1 to 5), in the play directory") +
      item(italic("/usr/share/games/drifthaul/"),
           "the game's installed data, read in place; for an install under "
           "another prefix, share/games/drifthaul there (found from the program's own "
           "directory, as is share/drifthaul/data of older installs)");
  const std::string last = "last-" + session;
  const std::string recordings =
      "in the play directory: the last session, " + last + ".script, and the one before it, " +
      last + "-previous.script, recorded as scripts that drifthaul-headless " + session +
      " replays exactly and " + name +
      " --replay plays back; such a replay plays in recordings/replay/, a copy made at its "
      "start, so it never replaces your own save or maps. A recording is data: --replay "
      "refuses, before anything plays, a file that holds anything but a recording's lines, "
      "another program's or version's recording, and one whose session started from another "
      "save. A full disk stops the recording (said once, on the terminal and where the "
      "program shows its messages), never the session";
  return out + item(italic("~/.config/drifthaul/settings.txt"), "the settings file (see above)") +
         item(italic("screenshots/"), "the F12 screenshots, in the play directory") +
         item(italic("recordings/"), recordings);
}

// Shared by the two windowed programs. The headless page has a list of its own, because there 2
// also covers script errors and 10 reports a program that ended before its script did.
std::string window_exit_status_section() {
  return section("EXIT STATUS") + item(bold("0"), "the program ended normally") +
         item(bold("1"), "the program failed, for example without its data or a display") +
         item(bold("2"), "the command line was not understood");
}

std::string see_also(const std::string& pages) {
  // Supplies the final line break, which the callers leave off.
  return section("SEE ALSO") + pages + "\n";
}

// .RI alternates roman and italic and joins its arguments without blanks, so "[", "option" and
// "]..." print as [option]... with only the word in italics.
std::string window_synopsis(const std::string& name) {
  return section("SYNOPSIS") + ".B " + roff_text(name) + "\n.RI [ option ]...\n";
}

}  // namespace

std::string game_page(const PageContext& context) {
  return header("drifthaul", "space mining and trading game", context) +
         window_synopsis("drifthaul") + section("DESCRIPTION") +
         roff_paragraphs(
             "Drifthaul is a space mining and trading game in 320\u00d7200 pixels and 256 "
             "colours, played with the mouse, with a keyboard-driven action sequence, the scan "
             "mode.\n"
             "\n"
             "You command a mining ship in a world of 5\u00d75 sectors, each a 10\u00d710 grid "
             "of stars, rocks, moonbases, planets, space stations and the odd boss. Move within "
             "the range of your engine, mine rocks and fight in the scan mode, trade at "
             "stations and moonbases, buy better ships, weapons, armour and engines on planets, "
             "research upgrades, and jump through hyperspace to the next sector. Time passes "
             "while you hesitate: every day the crew eats, and every 14 days it is paid. The "
             "game ends when the hull, the food, the crew or the fuel runs out.\n"
             "\n"
             "\"save game\" on the command screen writes savegame.txt in the play directory; "
             "\"load game\" on the title screen continues from it.\n") +
         section("THE SCAN MODE") +
         item(bold("\u2190") + " " + bold("\u2192"), "move the ship left and right") +
         item(bold("\u2191") + " " + bold("\u2193"),
              "move it up (the scan runs faster) and down (slower)") +
         item(bold("Space"), "fire (one ammunition)") + item(bold("Escape"), "leave the scan") +
         section("OTHER CONTROLS") +
         item(bold("Tab") + ", " + bold("Shift+Tab"),
              "on a screen of buttons, show a yellow frame on the first button and move it "
              "through the buttons in reading order; then the arrows move it to the nearest "
              "button that way, Enter or Space presses the framed button and Escape takes the "
              "screen's way back") +
         item(bold("a gamepad"),
              "in the scan the d-pad or the left stick steers, A fires and B leaves; on the "
              "other screens the d-pad moves the frame, A presses the framed button (with no "
              "frame, it clicks where the pointer is), B takes the way back where the screen "
              "has one and the left stick moves the pointer") +
         options_section(context) + window_keys_section() +
         play_dir_section(
             "the saved game, the sector maps the player made or edited, the recordings and "
             "screenshots") +
         settings_section(context) + window_exit_status_section() + environment_section(context) +
         files_section("drifthaul", "game") +
         see_also(".BR drifthaul\\-mapmaker (6),\n.BR drifthaul\\-headless (6)");
}

std::string mapmaker_page(const PageContext& context) {
  return header("drifthaul-mapmaker", "sector map maker for Drifthaul", context) +
         window_synopsis("drifthaul-mapmaker") + section("DESCRIPTION") +
         roff_paragraphs(
             "The map maker edits the sector maps that drifthaul plays: each of the 5\u00d75 "
             "sectors is a 10\u00d710 grid of cells, stored as dhC_R.map for column C and row "
             "R. It works in the same play directory as the game, so the game plays the maps "
             "you save.\n") +
         section("KEYS") + item(bold("arrows"), "move the cursor (X)") +
         item(bold("0") + " to " + bold("9"),
              "put that tile kind into the cell: 0 blank, 1 stars, 2 small rocks, 3 moonbase, "
              "4 planet, 5 space station, 6 large rocks, 7 boss") +
         item(bold("n"),
              "name a new map: type its column and row; the game plays columns and rows 1 to "
              "5") +
         item(bold("l"), "load a map by its column and row") +
         item(bold("s"), "save the map as dhC_R.map, the file the game reads for that sector") +
         item(bold("e") + ", " + bold("Escape"), "end the map maker (unsaved changes are lost)") +
         item(bold("a gamepad"),
              "the d-pad or the left stick moves the cursor; A is the space bar and B is "
              "Escape") +
         roff_paragraphs(
             "\nAny other key puts 0 into the cell. Names that would leave the play directory "
             "are refused, a map that cannot be read leaves the grid as it was, and a save is "
             "written in full before it replaces the old file.\n") +
         options_section(context) + window_keys_section() +
         play_dir_section("the sector maps the player made or edited and the recordings") +
         settings_section(context) + window_exit_status_section() + environment_section(context) +
         files_section("drifthaul-mapmaker", "mapmaker") +
         see_also(".BR drifthaul (6),\n.BR drifthaul\\-headless (6)");
}

namespace {

// "NAME [MS]": the names of values in italics, the rest as written.
std::string synopsis_roff(const std::string& synopsis) {
  std::string out;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) out += italic(word);
    word.clear();
  };
  for (const char c : synopsis) {
    if (c >= 'A' && c <= 'Z') {
      word += c;
    } else {
      flush();
      out += roff_text(std::string(1, c));
    }
  }
  flush();
  return out;
}

std::string line_kind_item(const LineKind& kind) {
  const std::string arguments = *kind.synopsis == '\0' ? "" : " " + synopsis_roff(kind.synopsis);
  return item(bold(kind.name) + arguments, kind.help);
}

// The lines a recording may hold, as the table names them once each.
std::string recording_line_names() {
  std::string names;
  for (const LineKind& kind : line_kinds()) {
    if (!kind.in_recording) continue;
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  }
  return names;
}

std::string script_section() {
  std::string out =
      section("SCRIPT LANGUAGE") +
      roff_paragraphs(
          "The script is read line by line; # starts a comment. X and Y are the point the "
          "game's hit test sees (x from \u22121 to 319, y from \u22121 to 200). Texts are in "
          "double quotes; inside them \\\" is a quote and \\\\ a backslash.\n");
  for (const LineKind& kind : line_kinds()) out += line_kind_item(kind);
  return out +
         roff_paragraphs(
             "\nA timed wait (a message shown for a second, the credits, the game-over "
             "statistics, the map maker's two-second messages) passes without a poll, so no "
             "ordinary line runs during it; waitshot and waitkey reach into the next one. Both "
             "idle until the program begins a timed wait. A click or wait for a label "
             "that is never registered, and a waitshot or waitkey with no timed wait, is a "
             "script error after 20,000,000 polls. The script advances only when the program "
             "polls (reads the mouse or a key). A UTF-8 byte-order mark at the start of the "
             "file is skipped.\n"
             "\nA recording holds only these lines: " +
             recording_line_names() + ".\n");
}

}  // namespace

std::string headless_page(const PageContext& context) {
  return header("drifthaul-headless", "run Drifthaul or its map maker under a script", context) +
         section("SYNOPSIS") + ".B drifthaul\\-headless\n[\\fB\\-\\-output\\fR \\fIdir\\fR]\n" +
         ".BR game | mapmaker\n.I script\n.br\n" + ".B drifthaul\\-headless \\-\\-help\n" +
         section("DESCRIPTION") +
         roff_paragraphs(
             "drifthaul-headless runs the game or the map maker with no window, under a "
             "script of input lines, for tests, pictures and demonstrations. Time is virtual: "
             "each poll of the program advances the clock by 1/120000 of a second, and the "
             "time of day starts at 12:00:00, so every run of a script is exactly the same.\n"
             "\n"
             "The runner plays in the directory it was started in, never in the player's play "
             "directory, so a script can never overwrite a player's save or maps. That "
             "directory must hold the game's data (the file system1.fnt): a copy of "
             "/usr/share/games/drifthaul. "
             "Without the data it ends with status 1 and names the directory and the file.\n"
             "\n"
             "The files a script writes (shot, state, final, waitshot, sounds) are plain file "
             "names, "
             "with no / and no .., in the output directory; a file of that name that is a link "
             "is not written through, and the line is a script error.\n"
             "\n"
             "A recording is data. A script whose first line is a recording header (recording "
             "game VERSION; for older recordings, clock) is a recording and may hold only the "
             "lines a recording writes; any other line is refused with its line number before "
             "anything runs, and so is a recording made by the other program or another "
             "version. A recording's start lines name the save it started from: where that "
             "save differs, the replay refuses at once and plays nothing.\n") +
         section("OPTIONS") + item(bold("--help"), "print the usage") +
         item(bold("--output") + " " + italic("dir"),
              "write the script's files in dir (by default the current directory)") +
         script_section() + section("EXIT STATUS") +
         roff_paragraphs("The runner prints one last line, then exits with:\n") +
         item(bold("0"), "every line was carried out (the program may have ended on the last)") +
         item(bold("10"),
              "the program ended (Escape, \"exit game\", game over) before the last line was "
              "carried out; the message names that line") +
         item(bold("2"),
              "a script error: a bad line, a label never registered or a file that cannot be "
              "written, with the line number; also a bad command line") +
         item(bold("1"),
              "the program itself failed, for example with no game data in the current "
              "directory") +
         section("EXAMPLE") +
         roff_paragraphs(
             "A script that starts a game and takes a picture of the command "
             "screen:\n") +
         ".PP\n.nf\n.RS\nwait \"new game\"\nclick \"new game\"\nidle 1000\nshot command.png\n"
         ".RE\n.fi\n" +
         section("ENVIRONMENT") +
         roff_paragraphs(
             "The runner reads no variable of its own; unlike the windowed programs it "
             "ignores XDG_DATA_HOME and HOME, as it never uses the play directory.\n") +
         section("FILES") +
         item(italic("system1.fnt") + " and the other data files",
              "in the current directory, which the runner plays in") +
         item(italic("savegame.txt") + ", " + italic("dhC_R.map"),
              "the saved game and the sector maps there, which the game and the map maker "
              "read and write as they do in a play directory") +
         item(italic("/usr/share/games/drifthaul/"), "the installed data, to copy from") +
         see_also(".BR drifthaul (6),\n.BR drifthaul\\-mapmaker (6)");
}

}  // namespace dh::man
