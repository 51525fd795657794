// What a player hears at the game's events, as the headless program's sound log writes it:
// each case plays a short game and names the sounds that must start, in their order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/support/test_support.h"

namespace dh {
namespace {

struct Cue {
  long long poll = 0;
  std::string what;  // "EVENT SOUND" or "tune NAME"
};

std::vector<Cue> read_cues(const std::string& file) {
  std::ifstream in(file);
  std::vector<Cue> cues;
  Cue cue;
  while (in >> cue.poll && std::getline(in, cue.what)) {
    cue.what = cue.what.substr(1);
    cues.push_back(cue);
  }
  return cues;
}

// The index of each expected cue in order (each after the one before), or -1 from the first
// one missing.
std::vector<long> find_in_order(const std::vector<Cue>& cues,
                                const std::vector<std::string>& wanted) {
  std::vector<long> found;
  std::size_t at = 0;
  for (const std::string& what : wanted) {
    while (at < cues.size() && cues[at].what.rfind(what, 0) != 0) ++at;
    found.push_back(at < cues.size() ? static_cast<long>(at) : -1);
    if (at < cues.size()) ++at;
  }
  return found;
}

std::string listing(const std::vector<Cue>& cues) {
  std::ostringstream out;
  for (const Cue& cue : cues) out << cue.poll << ' ' << cue.what << '\n';
  return out.str();
}

// To the space station east of the ship and into its market.
constexpr const char* kToStation =
    "click \"new game\"\nwait \"navigate\"\nidle 10\n"
    "click \"navigate\"\nclick 172 93\nwait \"exit market\"\nidle 5\n";
// From the station into the small rocks east of it, the button held through the scan.
constexpr const char* kIntoRocks =
    "click \"exit market\"\nwait \"navigate\"\nidle 10\nclick \"navigate\"\npress 187 93\n";

struct Case {
  const char* name;
  std::string script;
  std::vector<std::string> heard;  // in this order, others between them
};

class SoundCues : public ::testing::TestWithParam<Case> {
 protected:
  test::TempWorkDir dir_{true};
};

TEST_P(SoundCues, EachEventPlaysItsSound) {
  const Case& c = GetParam();
  {
    std::ofstream script("cues.script");
    script << "sounds cues.txt\n" << c.script;
  }
  const test::ProgramRun run = test::run_headless_program("game", "cues.script");
  ASSERT_TRUE(run.status == 0 || run.status == 10) << run.log;
  const std::vector<Cue> cues = read_cues("cues.txt");
  const std::vector<long> found = find_in_order(cues, c.heard);
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_GE(found[i], 0) << "not heard in order: " << c.heard[i] << "\n" << listing(cues);
  }
}

const Case kCases[] = {
    {"title_tune_then_silence_in_play",
     "click \"new game\"\nwait \"navigate\"\n",
     {"tune title", "button click", "tune none"}},
    {"market_purchase_refusal_and_sale",
     std::string(kToStation) + "click \"+fuel     2\"\nidle 5\n"
                               "click \"+rock     3\"\nidle 5\n"  // the hold is full of rock
                               "click \"-rock\"\nidle 5\n",
     {"engine engine", "docking dock", "purchase buy", "refused refuse", "sale sell"}},
    {"a_cell_out_of_range_is_refused",
     "click \"new game\"\nwait \"navigate\"\nidle 10\nclick \"navigate\"\nclick 100 20\n",
     {"button click", "refused refuse"}},
    {"hyperspace_jump",
     "click \"new game\"\nwait \"navigate\"\nidle 10\nclick \"hyperspace\"\nclick \"4_3\"\n"
     "wait \"navigate\"\n",
     {"button click", "hyperspace jump"}},
    {"research_started_then_refused_while_it_runs",
     "click \"new game\"\nwait \"navigate\"\nidle 10\nclick \"research\"\n"
     "click \"ship technology\"\nidle 5\nclick \"ship technology\"\nidle 5\n",
     {"purchase buy", "refused refuse"}},
    {"scan_shots_rocks_ore_and_hits_on_each_layer",
     std::string(kToStation) + kIntoRocks +
         "key space\nkey space\nidle 2500000\nkey esc\nrelease\nwait \"navigate\"\n",
     {"tune scan", "shot shot", "shot shot", "rock_destroyed rock", "pickup_ore pickup_ore",
      "hit_shield hit_shield", "hit_armour hit_armour", "hit_hull hit_hull", "tune none"}},
    {"scan_ends_in_the_game_over",
     std::string(kToStation) + kIntoRocks + "idle 6000000\n",
     {"tune scan", "hit_hull", "tune none", "game_over game_over"}},
    {"payday_low_food_and_the_game_over",
     "click \"new game\"\nwait \"navigate\"\nidle 100000000\n",
     {"payday payday", "low_food warning_food", "game_over game_over"}},
};

INSTANTIATE_TEST_SUITE_P(Events, SoundCues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundLog : public ::testing::Test {
 protected:
  test::TempWorkDir dir_{true};
};

// The purchase is heard at the very poll its click was read, with the button's press; a line
// before "sounds" is not logged, and nothing of sound reaches the game's state.
TEST_F(SoundLog, APurchaseIsLoggedAtThePollOfItsClickAndChangesNoState) {
  {
    std::ofstream script("with.script");
    script << "sounds cues.txt\n"
           << kToStation << "click \"+fuel     2\"\nidle 5\nstate with.txt\n";
    std::ofstream plain("without.script");
    plain << kToStation << "click \"+fuel     2\"\nidle 5\nstate without.txt\n";
  }
  ASSERT_EQ(test::run_headless_program("game", "with.script").status, 0);
  ASSERT_EQ(test::run_headless_program("game", "without.script").status, 0);
  const std::vector<Cue> cues = read_cues("cues.txt");
  ASSERT_GE(cues.size(), 2u);
  const Cue& purchase = cues.back();
  EXPECT_EQ(purchase.what, "purchase buy");
  EXPECT_EQ(cues[cues.size() - 2].what, "button click");
  EXPECT_EQ(cues[cues.size() - 2].poll, purchase.poll);
  EXPECT_EQ(test::read_state("with.txt"), test::read_state("without.txt"));
}

TEST_F(SoundLog, AnUnwritableLogIsAScriptError) {
  std::filesystem::create_directory("cues.txt");  // a folder of its name cannot be written
  {
    std::ofstream script("bad.script");
    script << "click \"new game\"\nsounds cues.txt\n";
  }
  const test::ProgramRun run = test::run_headless_program("game", "bad.script");
  EXPECT_EQ(run.status, 2) << run.log;
  EXPECT_NE(run.log.find("line 2: cannot write"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace dh
