#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "core/state_fields.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/pattern_font.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

namespace fs = std::filesystem;
using shell_test::state_fields;
using test::kNewGameSave;
using test::read_file;
using test::write_file;

// Where the state dump's field `name` is kept between sessions (core/state_fields.h).
Kept kept_as(const std::string& name) {
  for (const StateField& field : game_state_fields()) {
    if (name == field.name) return field.kept;
  }
  return Kept::no;  // a trail slot
}

// These texts are drawn and compared as pixels, so they must match the game's wording to the
// letter.
const std::string kSavedText = "game saved";
const std::string kNotSavedText = "game not saved: write failed";

// Pixels of a screen rectangle, to compare what a routine drew with a reference drawing.
// The names of the files in the working directory.
std::set<std::string> file_names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

// Both corners are included and rows run top to bottom: 89,177 to 241,185 gives 153 x 9 = 1377
// values. Two results compare meaningfully only when their rectangles have the same shape.
std::vector<std::uint8_t> pixels(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(screen.at(x, y));
  }
  return out;
}

// The message line's pixels as they would be with only this message drawn on a clear screen.
std::vector<std::uint8_t> message_line_with(const std::string& text, int text_colour) {
  // The reference is drawn on the same global screen that is under test, so the picture is set
  // aside and put back before returning. Without that, a later check in the test would look at the
  // reference instead of the game's drawing.
  const Framebuffer kept = screen;
  screen = Framebuffer{};
  show_message(text, 4, static_cast<std::int16_t>(text_colour));
  auto expected = pixels(89, 177, 241, 185);
  screen = kept;
  return expected;
}

std::vector<std::uint8_t> title_message_with(const std::string& text) {
  const Framebuffer kept = screen;
  screen = Framebuffer{};
  draw_button({.x = 89, .y = 135, .width = 148, .label = text, .style = 4});
  auto expected = pixels(89, 136, 241, 144);
  screen = kept;
  return expected;
}

class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because the following steps build on cleared globals. The sector is
    // then set to the one named in kNewGameSave, which the byte comparison depends on.
    test::reset_globals();
    test::load_pattern_font();
    install_backend(&waits_);
    game.map_file = "DH3_3.MAP";
    set_new_game_values(game);
  }
  // The backend points at waits_, a member of this fixture, so it is uninstalled before the
  // members are destroyed.
  void TearDown() override { install_backend(nullptr); }

  shell_test::WaitRecorder waits_;
  // The tests use bare file names, so they rely on this directory being the current one and
  // starting empty.
  test::TempWorkDir dir_;
};

TEST_F(SaveLoadTest, NewGameSaveMatchesTheFileFormatByteForByte) {
  save_game();
  EXPECT_EQ(read_file("savegame.txt"), kNewGameSave);
  EXPECT_EQ(pixels(89, 177, 241, 185), message_line_with(kSavedText, 14));
  EXPECT_EQ(file_names(), (std::set<std::string>{"savegame.txt", kSaveCompanionFile}))
      << "the save and its companion, no temporary file left behind";
}

// Every saved field away from its new-game value, with the awkward texts.
void fill_saved_fields(GameState& s) {
  // The values include negatives, zero and 32767, the top of the 16-bit range, so a lost sign or a
  // narrowed number shows up after the load.
  s.credits = -1234, s.power = 3, s.score = 32767, s.hp = 7, s.armor = -2, s.fuel = 1;
  s.food = 4, s.shield = 0, s.ammo = 9, s.rock = 70, s.km = 444;
  s.ship = {"ore hauler", "orh", 3};
  // The comma inside the quotes must not split the item, and -32768 is the lowest number a load
  // accepts; the refusal table below rejects -32769.
  s.weapon = {"gun, twin", "tgw", -32768};
  s.armor_kind = {"foam", "fom", 4};
  s.engine = {"ion drive", "ion", 5};
  s.research[kShipTech].level = 3, s.research[kWeaponTech].level = 2,
  s.research[kArmorTech].level = 4, s.research[kEngineTech].level = 6;
  s.crew = 8, s.crew_status = "tired, hungry", s.payrate = 3, s.pay_interval = 12;
  s.last_payday = 33, s.hp_max = 80, s.armor_max = 45, s.fuel_max = 60, s.shield_max = 30;
  s.ammo_max = 55, s.rock_max = 90, s.food_max = 66, s.power_max = 31;
  s.xcor = 10, s.ycor = 1, s.map_file = "DH5_1.MAP", s.days = 35, s.scan_delay = 1234;
  // What the companion beside the save keeps.
  s.total_paid = 420;
  s.research[kWeaponTech].busy = 1, s.research[kWeaponTech].days = 6,
  s.research[kWeaponTech].start = 31;
  // The negative start checks that the companion keeps signs too.
  s.research[kEngineTech].busy = 1, s.research[kEngineTech].days = 24,
  s.research[kEngineTech].start = -3;
}

TEST_F(SaveLoadTest, LoadGivesBackEverySavedFieldAndKeepsTheRest) {
  fill_saved_fields(game);
  const auto saved = state_fields(describe_game_state(game));
  save_game();
  EXPECT_EQ(read_file("savegame.txt").substr(0, 7), "-1234,3");

  // What the title pass does before a load, and a run that has moved on meanwhile.
  set_new_game_values(game);
  game.map_file = "DH2_2.MAP";
  game.total_paid = 77, game.days = 90, game.tick_counter = 500, game.clock_minor = 9;
  game.research[kShipTech].busy = 1, game.research[kShipTech].days = 4,
  game.research[kShipTech].start = 88;
  game.trail_count = 1, game.trail_x1[1] = 3, game.panel_drawn = 1, game.crew_refresh_flag = 1;
  const auto before = state_fields(describe_game_state(game));

  waits_.waits.clear();
  ASSERT_TRUE(load_game());
  const auto after = state_fields(describe_game_state(game));
  for (const auto& [name, value] : after) {
    if (kept_as(name) != Kept::no) {
      EXPECT_EQ(value, saved.at(name)) << name;
    } else if (name == "panel_drawn" || name == "trail_count") {
      EXPECT_EQ(value, "0") << name;
    } else {
      EXPECT_EQ(value, before.at(name)) << name;
    }
  }
  EXPECT_EQ(after.size(), before.size() - 1);  // the trail line is gone
  EXPECT_EQ(waits_.waits, std::vector<int>{1});
  // The title's "load game" button, now blue, shows the choice.
  const auto drawn = pixels(130, 121, 194, 129);
  screen = Framebuffer{};
  draw_button({.x = 130, .y = 120, .width = 60, .label = "load game", .style = 1});
  EXPECT_EQ(drawn, pixels(130, 121, 194, 129));
  EXPECT_EQ(click_registry.button_count, 0);
}

// The companion belongs to the very bytes of its save: a save changed by hand, a missing or a
// damaged companion, and the save loads exactly as a save without one (the research and wages
// in memory stay as they are).
TEST_F(SaveLoadTest, ACompanionAppliesOnlyToTheSaveItWasWrittenWith) {
  const auto changed_save = [] {
    std::string text = read_file("savegame.txt");
    text.replace(0, text.find(','), "-1235");
    write_file("savegame.txt", text);
  };
  const struct {
    const char* what;
    std::function<void()> change;  // to the pair of files just written
    bool applied;
  } cases[] = {
      {"the pair as written", [] {}, true},
      {"the save changed by hand", changed_save, false},
      {"a companion of the first form, with one part",
       [] {
         std::string text = read_file(kSaveCompanionFile);
         std::size_t end = 0;
         for (int line = 0; line < 7; ++line) end = text.find("\r\n", end) + 2;
         text.resize(end);
         text.replace(text.find(",2\r\n"), 4, ",1\r\n");
         write_file(kSaveCompanionFile, text);
       },
       true},
      {"no companion", [] { fs::remove(kSaveCompanionFile); }, false},
      {"an empty companion", [] { write_file(kSaveCompanionFile, ""); }, false},
      {"a companion cut short",
       [] {
         const std::string text = read_file(kSaveCompanionFile);
         write_file(kSaveCompanionFile, text.substr(0, text.size() - 9));
       },
       false},
      {"a research neither running nor idle",
       [] {
         std::string text = read_file(kSaveCompanionFile);
         text.replace(text.rfind(",1\r\n"), 5, ",2\r\n");
         write_file(kSaveCompanionFile, text);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill_saved_fields(game);
    save_game();
    c.change();
    set_new_game_values(game);
    game.total_paid = 5;  // what memory holds before the load (a new game keeps its research)
    game.research[kEngineTech] = Research{1, 0, 0, 0};
    ASSERT_TRUE(load_game());
    EXPECT_EQ(game.total_paid, c.applied ? 420 : 5);
    EXPECT_EQ(game.research[kEngineTech].busy, c.applied ? 1 : 0);
    EXPECT_EQ(game.research[kEngineTech].days, c.applied ? 24 : 0);
    EXPECT_EQ(game.research[kEngineTech].start, c.applied ? -3 : 0);
    EXPECT_EQ(game.research[kEngineTech].level, 6) << "the level comes from the save itself";
  }
}

TEST_F(SaveLoadTest, TextsTheRecordFormCannotHoldAreWrittenSoTheyLoadAsWritten) {
  // Inside a quoted item a double quote would end the text and a line break would end the line.
  // Saving turns the quotes into single ones and both CR and LF into a blank, hence the two blanks
  // in "sick  and tired".
  game.weapon.name = "big \"bad\" gun";
  game.crew_status = "sick\r\nand tired";
  // Forty characters is the longest text a load accepts, so the save cuts the 50 down to 40;
  // otherwise the game would refuse its own file.
  game.ship.name = std::string(50, 'n');
  save_game();
  const std::string first = read_file("savegame.txt");
  ASSERT_TRUE(load_game());
  EXPECT_EQ(game.weapon.name, "big 'bad' gun");
  EXPECT_EQ(game.crew_status, "sick  and tired");
  EXPECT_EQ(game.ship.name, std::string(40, 'n'));
  EXPECT_EQ(game.weapon.code, "pgw");  // nothing after the quote shifted
  // The cleaned texts need no further change, so a second save gives the same bytes.
  save_game();
  EXPECT_EQ(read_file("savegame.txt"), first);
}

TEST_F(SaveLoadTest, LoadAcceptsTheSectorNameInAnyCaseAndAFileWithoutLastLineEnd) {
  std::string text = kNewGameSave;
  text.replace(text.find("DH3_3.MAP"), 9, "dh2_4.map");
  text.resize(text.size() - 2);
  write_file("SaveGame.TXT", text);
  ASSERT_TRUE(load_game());
  EXPECT_EQ(game.map_file, "DH2_4.MAP");
  EXPECT_EQ(game.scan_delay, 2000);
}

// A full disk made by lowering the file size limit, which only POSIX systems have.
#ifndef _WIN32
// Runs save_game with the process's file size limit lowered, as on a full disk.
void save_with_file_size_limit(rlim_t bytes) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit low = old;
  low.rlim_cur = bytes;
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  save_game();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous_handler);
}

TEST_F(SaveLoadTest, FailedWriteKeepsTheOldSaveAndSaysSo) {
  save_game();
  const std::string old_save = read_file("savegame.txt");
  game.credits = 9999;
  screen = Framebuffer{};
  save_with_file_size_limit(16);
  EXPECT_EQ(read_file("savegame.txt"), old_save);
  EXPECT_EQ(pixels(89, 177, 241, 185), message_line_with(kNotSavedText, 15));
  EXPECT_EQ(file_names(), (std::set<std::string>{"savegame.txt", kSaveCompanionFile}))
      << "the temporary file was removed";
}

#endif

TEST_F(SaveLoadTest, SaveIntoAVanishedDirectorySaysSo) {
  fs::create_directory("gone");
  fs::current_path("gone");
  std::error_code error;
  fs::remove(dir_.path() / "gone", error);
  // Windows keeps a folder that is in use: there the case cannot arise.
  if (error || fs::exists(dir_.path() / "gone")) {
    fs::current_path(dir_.path());
    GTEST_SKIP() << "the working directory cannot be removed while in use here";
  }
  save_game();
  fs::current_path(dir_.path());
  EXPECT_EQ(pixels(89, 177, 241, 185), message_line_with(kNotSavedText, 15));
}

// A valid save with every line different from the new game's, to damage one piece at a time.
std::string valid_save() {
  // The lines hold 11, 12, 4, 13 and 5 items, together the 45 saved fields in the order of
  // kSavedFields.
  return "999,25,0,50,20,50,50,25,50,50,3\r\n"
         "\"ore hauler\",\"orh\",2,\"pulse gun\",\"pgw\",1,\"heavy steel\",\"hsa\",1,"
         "\"power core\",\"pce\",1\r\n"
         "2,1,1,1\r\n"
         "1,\"well\",2,14,5,50,20,50,25,50,50,50,25\r\n"
         "4,6,\"DH2_4.MAP\",12,1900\r\n";
}

// Replaces the first match only, so the piece must be long enough to hit the right place: ",3\r\n"
// finds the end of the first line.
std::string with(const std::string& from, const std::string& to) {
  std::string text = valid_save();
  const auto at = text.find(from);
  // EXPECT is used because the ASSERT macros need a function that returns void. A piece that is
  // not found is reported and the text is returned undamaged.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Shows that the undamaged text loads. Without this, the refusals below could have some cause
// other than the damage.
TEST_F(SaveLoadTest, ValidSaveForTheRefusalTableLoads) {
  write_file("savegame.txt", valid_save());
  ASSERT_TRUE(load_game());
  EXPECT_EQ(game.credits, 999);
  EXPECT_EQ(game.scan_delay, 1900);
}

// A save from before the scan's bounds may hold a delay below the floor: it loads clamped.
TEST_F(SaveLoadTest, AScanDelayOutsideItsBoundsLoadsClamped) {
  // 999 and 1000 lie on either side of the lower bound, and 32767 is the largest number that can
  // be read at all. Numbers beyond 16 bits are refused rather than clamped.
  const struct {
    const char* saved;
    std::int16_t loaded;
  } cases[] = {{"-200", kScanDelayFloor},
               {"0", kScanDelayFloor},
               {"999", kScanDelayFloor},
               {"1000", 1000},
               {"32767", kScanDelayCeiling}};
  for (const auto& c : cases) {
    write_file("savegame.txt", with(",1900\r\n", std::string(",") + c.saved + "\r\n"));
    ASSERT_TRUE(load_game()) << c.saved;
    EXPECT_EQ(game.scan_delay, c.loaded) << c.saved;
  }
}

TEST_F(SaveLoadTest, MissingShortOrMalformedSaveChangesNothing) {
  const std::string forty(40, 's');
  const struct {
    const char* what;
    std::optional<std::string> file;
  } cases[] = {
      {"missing file", std::nullopt},
      {"empty file", ""},
      {"ends after line 3", valid_save().substr(0, valid_save().find("1,\"well\""))},
      {"last item missing", with(",1900\r\n", "\r\n")},
      {"item missing mid-line", with("999,25,0,", "999,25,")},
      {"extra item", with(",3\r\n", ",3,4\r\n")},
      {"item moved to the next line", with("\"pce\",1\r\n2,", "\"pce\"\r\n1,2,")},
      {"empty number", with("999,", ",")},
      {"number with letters", with("999,", "99x,")},
      {"number too large", with("999,", "40000,")},
      {"number too small", with("999,", "-32769,")},
      {"unterminated quote", with("\"DH2_4.MAP\"", "\"DH2_4.MAP")},
      {"quote spans lines", with("\"well\"", "\"we\r\nll\"")},
      {"text too long", with("\"well\"", "\"" + forty + "s\"")},
      {"sector column 6", with("DH2_4", "DH6_4")},
      {"sector row 0", with("DH2_4", "DH2_0")},
      {"sector name with a path", with("DH2_4", "../DH2_4")},
      {"sector name with more after it", with("DH2_4.MAP", "DH2_4.MAPS")},
      {"no sector name", with("\"DH2_4.MAP\"", "\"\"")},
      {"xcor 0", with("4,6,", "0,6,")},
      {"xcor 11", with("4,6,", "11,6,")},
      {"ycor 0", with("4,6,", "4,0,")},
      {"ycor 11", with("4,6,", "4,11,")},
      {"ycor negative", with("4,6,", "4,-6,")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("savegame.txt");
    if (c.file) write_file("savegame.txt", *c.file);
    set_new_game_values(game);
    // A successful load clears the trail count and panel_drawn, so nonzero values reveal a load
    // that changed something before refusing.
    game.total_paid = 5, game.trail_count = 2, game.panel_drawn = 1;
    const std::string before = describe_game_state(game);
    screen = Framebuffer{};
    waits_.waits.clear();

    // Some damage sits in the last line, so the load must check the whole file before it stores
    // anything.
    EXPECT_FALSE(load_game());
    EXPECT_EQ(describe_game_state(game), before);
    const std::string message = c.file ? "save file damaged" : "no saved game";
    EXPECT_EQ(pixels(89, 136, 241, 144), title_message_with(message));
    EXPECT_EQ(waits_.waits, std::vector<int>{1});
  }
  // The longest text allowed still loads.
  write_file("savegame.txt", with("\"well\"", "\"" + forty + "\""));
  EXPECT_TRUE(load_game());
  EXPECT_EQ(game.crew_status, forty);
}

// Whether leaving now would lose progress: a new game and a state just saved or loaded lose
// nothing; a change since either does, and so does any progress beside a damaged save.
TEST_F(SaveLoadTest, NothingIsLostAtANewGameOrRightAfterASaveOrALoad) {
  EXPECT_FALSE(has_unsaved_progress(game)) << "a new game, no save on disk";
  game.fuel -= 2;
  EXPECT_TRUE(has_unsaved_progress(game)) << "moved, never saved";
  save_game();
  EXPECT_FALSE(has_unsaved_progress(game)) << "just saved";
  game.credits += 5;
  EXPECT_TRUE(has_unsaved_progress(game)) << "sold something since";
  ASSERT_TRUE(load_game());
  EXPECT_FALSE(has_unsaved_progress(game)) << "just loaded";
  set_new_game_values(game);
  EXPECT_FALSE(has_unsaved_progress(game)) << "back at the title, a save on disk";
}

TEST_F(SaveLoadTest, ProgressBesideADamagedSaveIsUnsaved) {
  write_file("savegame.txt", "not a save\r\n");
  EXPECT_FALSE(has_unsaved_progress(game));
  game.credits += 7;
  EXPECT_TRUE(has_unsaved_progress(game));
}

}  // namespace
}  // namespace dh
