// The windowed programs' command line and the settings file that remembers their window.
#include "toolkit/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/play_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

using test::read_file;

const ProgramInfo kProgram{"drifthaul", "Drifthaul", "Plays the game.",
                           "game",      {},          drifthaul_names()};

// Lays the parsed arguments over default Options, with no environment or settings file involved,
// so a test sees what the command line alone contributes. The arguments come without the program's
// name.
Options from_command_line(const std::vector<std::string>& args) {
  Options options;
  parse_command_line(args).apply_to(options);
  return options;
}

TEST(PlayDirOptionsTest, CommandLineOptions) {
  Options options = from_command_line({});
  EXPECT_FALSE(options.help || options.version || options.square_pixels ||
               options.pause_unfocused || options.integer_scaling || options.fullscreen);
  // Both are optionals, so "not given" stays distinct from any value a user could give.
  EXPECT_FALSE(options.scale || options.play_dir);

  options = from_command_line({"--fullscreen", "--scale", "3", "--square-pixels", "--play-dir",
                               "/tmp/p", "--pause-unfocused"});
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.square_pixels);
  EXPECT_TRUE(options.pause_unfocused);
  EXPECT_EQ(options.play_dir, fs::path("/tmp/p"));

  // A value may follow as the next argument or after an equals sign; the case above uses the first
  // form, this one the second.
  options = from_command_line({"--fullscreen", "--window", "--scale=10", "--play-dir=maps"});
  EXPECT_FALSE(options.fullscreen);  // the last one given
  EXPECT_EQ(options.scale, 10);
  EXPECT_EQ(options.play_dir, fs::path("maps"));
  EXPECT_TRUE(from_command_line({"--integer-scaling"}).integer_scaling);
  EXPECT_TRUE(from_command_line({"--help"}).help);
  EXPECT_TRUE(from_command_line({"--version"}).version);
}

TEST(PlayDirOptionsTest, BadCommandLinesAreRefused) {
  // 0 and 11 lie just outside the allowed 1 to 10. A switch such as --fullscreen takes no value,
  // --help takes no company, and window_width is a key of the settings file, not an option. Each
  // row needs at least one argument, as the failure message prints the first.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},     {"-h"},
      {"game.sav"},         {"--scale"},
      {"--scale", "0"},     {"--scale", "11"},
      {"--scale", "2x"},    {"--scale="},
      {"--play-dir"},       {"--play-dir="},
      {"--fullscreen=yes"}, {"--help", "extra"},
      {"--window_width=5"}, {"--scale", "14"},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(parse_command_line(args), CommandLineError) << args[0];
  }
}

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at a temporary directory for one test.
class PlayDirLaunchTest : public testing::Test {
 protected:
  PlayDirLaunchTest() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    test::set_environment("XDG_CONFIG_HOME", (dir_.path() / "config").string().c_str());
    test::set_environment("XDG_DATA_HOME", (dir_.path() / "data").string().c_str());
  }
  ~PlayDirLaunchTest() override {
    for (const auto& [name, value] : saved_) {
      test::set_environment(name.c_str(), value ? value->c_str() : nullptr);
    }
  }
  fs::path settings() const { return dir_.path() / "config" / "drifthaul" / "settings.txt"; }
  // The real environment for XDG_*, `drifthaul_env` for DRIFTHAUL_*.
  Launch launch(std::vector<const char*> args) {
    args.insert(args.begin(), "drifthaul");
    const auto env = [this](const char* name) -> const char* {
      if (std::string(name).rfind("DRIFTHAUL_", 0) != 0) return std::getenv(name);
      const auto found = drifthaul_env.find(name);
      return found == drifthaul_env.end() ? nullptr : found->second.c_str();
    };
    return prepare_launch(kProgram, static_cast<int>(args.size()), args.data(), out_, errors_, env);
  }
  void write_settings(const std::string& text) {
    fs::create_directories(settings().parent_path());
    std::ofstream(settings()) << text;
  }

  std::map<std::string, std::string> drifthaul_env;

  test::TempWorkDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(PlayDirLaunchTest, HelpVersionAndErrorsEndAtOnce) {
  // A status that is set means the program is to end with it; an empty one means it goes on to
  // open its window.
  EXPECT_EQ(launch({"--help"}).exit_status, 0);
  EXPECT_EQ(out_.str(), usage_text(kProgram));
  EXPECT_NE(out_.str().find("--play-dir DIR"), std::string::npos);

  out_.str("");
  EXPECT_EQ(launch({"--version"}).exit_status, 0);
  // regex_match has to cover the whole output, so extra text before or after the version line
  // fails.
  EXPECT_TRUE(std::regex_match(out_.str(), std::regex("drifthaul [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << out_.str();
  EXPECT_TRUE(errors_.str().empty());

  out_.str("");
  // A refused command line ends with 2 and writes to the error stream only: first the reason, then
  // the usage.
  EXPECT_EQ(launch({"--scale", "99"}).exit_status, 2);
  EXPECT_TRUE(out_.str().empty());
  EXPECT_EQ(errors_.str().find("drifthaul: --scale needs a whole number"), 0u) << errors_.str();
  EXPECT_NE(errors_.str().find(usage_text(kProgram)), std::string::npos);
  // None of these three launches may leave a settings folder behind.
  EXPECT_FALSE(fs::exists(dir_.path() / "config"));
}

TEST_F(PlayDirLaunchTest, CommandLineOverridesTheRememberedSettings) {
  fs::create_directories(settings().parent_path());
  std::ofstream(settings()) << "window_width=800\nwindow_height=600\nfullscreen=yes\n";
  const Launch started = launch({"--window", "--square-pixels", "--play-dir", "here"});
  // Tests for an empty optional: a status of 0 would fail here, because it too ends the program.
  EXPECT_FALSE(started.exit_status);
  // The remembered settings are the file's own, untouched by the command line; the window's are
  // those with the options laid over them. The fields are width, height, fullscreen and square
  // pixels, so --window turns the third off and --square-pixels the fourth on.
  EXPECT_EQ(started.remembered.settings, (WindowSettings{800, 600, true, false}));
  EXPECT_EQ(started.window, (WindowSettings{800, 600, false, true}));
  // A relative play directory is made absolute against the current one. The default is worked out
  // even when another is chosen.
  EXPECT_EQ(started.play_dir.chosen, fs::current_path() / "here");
  EXPECT_EQ(started.play_dir.default_dir, dir_.path() / "data" / "drifthaul");
  EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

// Command line over environment over settings file over defaults, option by option.
TEST_F(PlayDirLaunchTest, EachOptionTakesItsFirstSource) {
  // Each row gives the three sources and the outcome. In the fourth the file says no, the
  // environment on and the command line --window, so the window is not fullscreen.
  const struct {
    const char* settings;
    std::map<std::string, std::string> env;
    std::vector<const char*> args;
    bool fullscreen;
    std::optional<int> scale;
  } cases[] = {
      {"", {}, {}, false, {}},
      {"fullscreen=yes\n", {}, {}, true, {}},
      {"fullscreen=yes\n", {{"DRIFTHAUL_FULLSCREEN", "no"}}, {}, false, {}},
      {"fullscreen=no\n", {{"DRIFTHAUL_FULLSCREEN", "on"}}, {"--window"}, false, {}},
      {"", {{"DRIFTHAUL_FULLSCREEN", "no"}}, {"--fullscreen"}, true, {}},
      {"", {{"DRIFTHAUL_SCALE", "3"}}, {}, false, 3},
      {"", {{"DRIFTHAUL_SCALE", "3"}}, {"--scale", "5"}, false, 5},
      {"", {{"DRIFTHAUL_SCALE", "10"}}, {}, false, 10},
  };
  for (const auto& c : cases) {
    write_settings(c.settings);
    drifthaul_env = c.env;
    const Launch started = launch(c.args);
    EXPECT_EQ(started.window.fullscreen, c.fullscreen) << c.settings << c.args.size();
    EXPECT_EQ(started.options.scale, c.scale) << c.settings << c.args.size();
    // What is remembered follows the file alone: in the third row the environment turns fullscreen
    // off for this run, yet the remembered value stays on.
    EXPECT_EQ(started.remembered.settings.fullscreen,
              std::string(c.settings) == "fullscreen=yes\n");
  }
  EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

TEST_F(PlayDirLaunchTest, EnvironmentValuesThatDoNotFitAreLeftOutWithAWarning) {
  // The same 14 on the command line would end the program; from the environment it costs a warning
  // and the option counts as not given. Yes and no are read in any case, and 1 means yes.
  drifthaul_env = {{"DRIFTHAUL_SCALE", "14"},
                   {"DRIFTHAUL_SQUARE_PIXELS", "maybe"},
                   {"DRIFTHAUL_INTEGER_SCALING", "YES"},
                   {"DRIFTHAUL_PAUSE_UNFOCUSED", "1"}};
  const Launch started = launch({});
  EXPECT_FALSE(started.exit_status);
  EXPECT_FALSE(started.options.scale);  // the one largest scale holds here too
  EXPECT_FALSE(started.options.square_pixels);
  EXPECT_TRUE(started.options.integer_scaling && started.options.pause_unfocused);
  EXPECT_NE(errors_.str().find("DRIFTHAUL_SCALE=\"14\" is not a whole number from 1 to 10"),
            std::string::npos)
      << errors_.str();
  EXPECT_NE(errors_.str().find("DRIFTHAUL_SQUARE_PIXELS=\"maybe\" is not yes or no"),
            std::string::npos)
      << errors_.str();
}

TEST_F(PlayDirLaunchTest, OnlyChangesMadeInTheWindowAreRemembered) {
  // No settings file yet: one is written at the end, even with nothing changed.
  Launch started = launch({"--fullscreen"});
  const WindowSettings opened{1280, 960, true, false};
  finish_launch(started, opened, opened, errors_);
  EXPECT_EQ(load_settings(settings(), errors_).settings, WindowSettings{});

  // The player left fullscreen and resized: both remembered. The command line's fullscreen is
  // not, and neither is its square pixels.
  started = launch({"--fullscreen", "--square-pixels"});
  finish_launch(started, {1280, 800, true, true}, {900, 700, false, true}, errors_);
  EXPECT_EQ(load_settings(settings(), errors_).settings, (WindowSettings{900, 700, false, false}));

  // Nothing changed: the file, comments and all, stays as the player wrote it.
  test::write_file(settings(), "# mine\nfullscreen = on\n");
  started = launch({"--window"});
  finish_launch(started, {1280, 960, false, false}, {1280, 960, false, false}, errors_);
  EXPECT_EQ(read_file(settings()), "# mine\nfullscreen = on\n");
  EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

// The volumes are set in the file and never in the window: a window resized keeps them.
TEST_F(PlayDirLaunchTest, TheVolumesOfTheSettingsFileReachTheSoundAndSurviveAWindowChange) {
  write_settings("sound_volume=30\nmusic_volume=0\n");
  const Launch started = launch({});
  EXPECT_EQ(started.options.sound_volume, 30);
  EXPECT_EQ(started.options.music_volume, 0);
  EXPECT_EQ(launch({"--music-volume", "70"}).options.music_volume, 70);
  finish_launch(started, {1280, 960, false, false}, {900, 700, false, false}, errors_);
  const WindowSettings kept = load_settings(settings(), errors_).settings;
  EXPECT_EQ(kept.width, 900);
  EXPECT_EQ(kept.sound_volume, 30);
  EXPECT_EQ(kept.music_volume, 0);
  EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

TEST(PlayDirSettingsTest, SettingsFileRoundTrips) {
  test::TempWorkDir dir;
  const fs::path file = dir.path() / "config" / "drifthaul" / "settings.txt";
  std::ostringstream warnings;
  // A missing file is an ordinary first start: it is reported as not found and, as the check at
  // the end shows, without a warning.
  EXPECT_EQ(load_settings(file, warnings).file_found, false);
  for (const WindowSettings& settings :
       {WindowSettings{}, WindowSettings{1920, 1080, true, true}, WindowSettings{640, 480}}) {
    // The first save also has to create the config and drifthaul folders, which nothing here has
    // made.
    ASSERT_TRUE(save_settings(file, settings, warnings));
    const LoadedSettings loaded = load_settings(file, warnings);
    EXPECT_TRUE(loaded.file_found);
    EXPECT_EQ(loaded.settings, settings);
  }
  EXPECT_TRUE(warnings.str().empty()) << warnings.str();
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
            1);  // no temporary file left beside it
  EXPECT_NE(read_file(file).find("window_width=640"), std::string::npos);
}

TEST(PlayDirSettingsTest, EditedValuesAreRead) {
  std::ostringstream warnings;
  // Covers what an editor or a person may leave: indented comments, carriage returns, blank lines,
  // spaces around the equals sign, TRUE in capitals and no newline at the end. A repeated key
  // takes its last value, so fullscreen ends up off.
  const WindowSettings settings = parse_settings(
      "  # comment\r\n\r\nwindow_width = 1000\r\nwindow_height=750\nfullscreen=TRUE\n"
      "square_pixels=1\nfullscreen=off",
      "s.txt", warnings);
  EXPECT_EQ(settings, (WindowSettings{1000, 750, false, true})) << warnings.str();
}

TEST(PlayDirSettingsTest, MalformedFileFallsBackToDefaultsWithAWarning) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"fullscreen=yes\nfulscreen=yes\n", 2},
      {"fullscreen=maybe\n", 1},
      {"window_width=-5\n", 1},
      {"window_width=99999\n", 1},
      {"window_height=12px\n", 1},
      {"fullscreen=yes\njust words\n", 2},
      {"=1\n", 1},
  };
  for (const auto& c : cases) {
    std::ostringstream warnings;
    EXPECT_EQ(parse_settings(c.text, "settings.txt", warnings), WindowSettings{}) << c.text;
    const std::string want = "settings.txt, line " + std::to_string(c.line) + ":";
    EXPECT_NE(warnings.str().find(want), std::string::npos) << c.text << warnings.str();
    EXPECT_NE(warnings.str().find("default"), std::string::npos) << warnings.str();
  }

  test::TempWorkDir dir;
  // The text is one long comment with nothing malformed in it, so the warning can come only from
  // its length. The temporary stream closes at the end of the statement, before the file is
  // loaded.
  std::ofstream("settings.txt") << std::string(100000, '#');
  std::ostringstream warnings;
  const LoadedSettings loaded = load_settings(dir.path() / "settings.txt", warnings);
  EXPECT_EQ(loaded.settings, WindowSettings{});
  EXPECT_NE(warnings.str().find("settings.txt"), std::string::npos);
}

// Editors write a byte-order mark at the start of a UTF-8 file: it is no part of the first line.
TEST(PlayDirSettingsTest, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
  test::TempWorkDir dir;
  std::ofstream("settings.txt") << "\xEF\xBB\xBFwindow_width=800\nwindow_height=600\n";
  std::ostringstream warnings;
  EXPECT_EQ(load_settings(dir.path() / "settings.txt", warnings).settings,
            (WindowSettings{800, 600, false, false}));
  EXPECT_EQ(warnings.str(), "");
}

// A FIFO would block the start until someone writes to it, and a device may never end: only a
// regular file is read, and the defaults serve with a warning that says why. (Windows has
// neither FIFOs in the file system nor /dev.)
#ifndef _WIN32
TEST(PlayDirSettingsTest, ASettingsPathThatIsNoRegularFileIsNotRead) {
  test::TempWorkDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  for (const fs::path& file : {dir.path() / "fifo", fs::path("/dev/zero")}) {
    std::ostringstream warnings;
    const LoadedSettings loaded = load_settings(file, warnings);
    EXPECT_EQ(loaded.settings, WindowSettings{}) << file;
    EXPECT_NE(warnings.str().find(file.string() + ": not a regular file"), std::string::npos)
        << warnings.str();
  }
}
#endif

TEST(PlayDirSettingsTest, SettingsFailingToSaveAreAWarning) {
  test::TempWorkDir dir;
  // A plain file where the folder belongs stops the save whatever rights the tests run with; a
  // folder without write permission would not stop root.
  std::ofstream("config") << "a file where the folder should be";
  std::ostringstream warnings;
  // A failed save is reported by the return value and a warning, not by an exception, and the file
  // in the way must survive it.
  EXPECT_FALSE(save_settings(dir.path() / "config" / "settings.txt", {}, warnings));
  EXPECT_NE(warnings.str().find("not saved"), std::string::npos);
  EXPECT_EQ(read_file("config"), "a file where the folder should be");
}

// The usage and the README are made from the same table, so neither can leave an option out.
TEST(PlayDirOptionTableTest, UsageAndReadmeShowEveryRow) {
  const std::string usage = usage_text(kProgram);
  const std::string readme = read_file(fs::path(DH_SOURCE_DIR) / "README.md");
  // The README has to hold the generated table word for word, so a changed option row needs the
  // table pasted in anew.
  EXPECT_NE(readme.find(option_table_markdown()), std::string::npos)
      << "the README's option table differs from `build/option_table markdown`:\n"
      << option_table_markdown();
  for (const OptionRow& row : option_rows()) {
    for (const char* name : {row.command_line, row.command_line_off, row.environment}) {
      // A row may lack some of these names, and searching for a null pointer is undefined.
      if (name != nullptr) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
      }
    }
    if (row.settings_key != nullptr) {
      // Even default settings are written out with every key. The equals sign keeps a key from
      // matching as the beginning of a longer one.
      EXPECT_NE(settings_text({}).find(std::string(row.settings_key) + "="), std::string::npos);
    }
  }
  EXPECT_NE(usage.find("  --scale N          start with a window N times the picture (1 to 10)\n"),
            std::string::npos)
      << usage;
}

TEST(PlayDirSettingsTest, SettingsFileFollowsTheEnvironment) {
  const std::string r = fs::current_path().root_name().string();  // "C:" on Windows
  const struct {
    std::map<std::string, std::string> env;
    std::string want;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", r + "/cfg"}, {"HOME", r + "/home/p"}},
       r + "/cfg/drifthaul/settings.txt"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", r + "/home/p"}},
       r + "/home/p/.config/drifthaul/settings.txt"},
      {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", r + "/home/p"}},
       r + "/home/p/.config/drifthaul/settings.txt"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(settings_file(lookup, drifthaul_names(), SystemFolders{}), fs::path(c.want));
  }
}

}  // namespace
}  // namespace dh
