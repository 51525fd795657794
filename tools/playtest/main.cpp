// playtest: the play-testing player plays one game for a fixed seed and prints what it earned
// day by day, when each kind of upgrade became affordable, and whether the ship lived.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "shell/program_state.h"
#include "shell/title.h"
#include "toolkit/platform.h"
#include "tools/playtest/playtest_player.h"
#include "tools/soak/soak_options.h"
#include "tools/soak/soak_session.h"

namespace {

struct Options {
  unsigned long long seed = 1;
  int days = 60;      // the table and the survival
  int horizon = 240;  // how long to play on for the dearer upgrades
  int minutes = 0;    // 0: play to the horizon
  dh::playtest::Strategy strategy = dh::playtest::Strategy::home;
  bool trace = false;
  std::filesystem::path data_dir;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: playtest [--seed S] [--days N] [--horizon N] [--minutes M]\n"
               "                [--strategy home|travel] [--data DIR] [--trace]\n"
               "  plays to the horizon (240 days) for the upgrades, or for M minutes at the\n"
               "  player's pace, and prints the credits of the first N days (60); home mines\n"
               "  the start sector, travel jumps to a richer one; DIR defaults to data/ beside\n"
               "  the program; --trace prints a line after every scan on standard error\n");
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  options.data_dir = dh::soak::parse_options(
      argc, argv, {"--trace"},
      [&options](const std::string& name, const std::string& value) {
        if (name == "--trace") {
          options.trace = true;
        } else if (name == "--seed") {
          options.seed = std::stoull(value);
        } else if (name == "--days") {
          options.days = std::stoi(value);
        } else if (name == "--horizon") {
          options.horizon = std::stoi(value);
        } else if (name == "--minutes") {
          options.minutes = std::stoi(value);
          if (options.minutes < 1) return false;
        } else if (name == "--strategy") {
          if (value != "home" && value != "travel") return false;
          options.strategy =
              value == "home" ? dh::playtest::Strategy::home : dh::playtest::Strategy::travel;
        } else {
          return false;
        }
        return true;
      },
      usage);
  if (options.days < 1 || options.horizon < options.days) usage();
  return options;
}

// One game under the player, to its last day or its end.
dh::playtest::Report play(const Options& options) {
  dh::soak::GuardedWorkDir dir(options.data_dir);
  dh::playtest::PlayTester player(options.seed, {options.horizon, options.minutes},
                                  options.strategy, options.trace);
  dh::reset_program_state();
  dh::install_backend(&player);
  try {
    dh::run_game();
  } catch (const dh::ProgramEnd&) {
    player.program_ended();
  } catch (const dh::playtest::Finished&) {
  }
  dh::install_backend(nullptr);
  if (!player.fatal_error().empty()) {
    std::fprintf(stderr, "playtest: %s\n", player.fatal_error().c_str());
    std::exit(1);
  }
  dh::playtest::Report report = player.report();
  report.worth = dh::playtest::worth(dh::game);
  return report;
}

void print_table(const dh::playtest::Report& report, int days) {
  std::printf("credits at the start of each day:");
  // Day 0 is included, so 60 days give up to 61 figures: six rows of ten and a last row with day
  // 60 alone. The size test stops the table early when fewer days were recorded.
  for (int d = 0; d <= days && d < static_cast<int>(report.credits_at_day.size()); ++d) {
    if (d % 10 == 0) std::printf("\n  day %3d:", d);
    std::printf("%6d", report.credits_at_day[d]);
  }
  std::printf("\n");
}

void print_upgrades(const dh::playtest::Report& report) {
  std::printf("first day each kind of upgrade was affordable (credits above its price):\n");
  for (std::size_t shop = 0; shop < dh::playtest::kShopNames.size(); ++shop) {
    const int day = report.first_affordable[shop];
    // A negative day marks a kind that never became affordable; day 0 is a real answer.
    const std::string when =
        day < 0 ? "not by day " + std::to_string(report.days_played) : "day " + std::to_string(day);
    std::printf("  %-17s %-22s %s\n", dh::playtest::kShopNames[shop],
                report.first_upgrade[shop].c_str(), when.c_str());
  }
}

int median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

// Answers for a given day from the one report. A game over on day 80 gives "yes" for day 60, since
// 80 is later, but "no" for day 80 or 240.
std::string survival(const dh::playtest::Report& report, int day) {
  if (report.alive || report.end_day > day) return "yes";
  return "no, game over on day " + std::to_string(report.end_day) + " (" + report.end + ")";
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const dh::playtest::Report report = play(options);
  std::printf("playtest seed %llu, data %s\n", options.seed, options.data_dir.string().c_str());
  print_table(report, options.days);
  std::printf(
      "over all %d days: %d scans (%d left with a full hold), ore collected %d for %d "
      "shots, %d shield/armour/hull lost\n",
      report.days_played, report.scans, report.scans_left_full, report.ore_collected,
      report.shots_fired, report.damage_taken);
  std::printf("credits by purpose:");
  for (std::size_t i = 0; i < dh::playtest::kSpending.size(); ++i) {
    std::printf("%s %s %+d", i == 0 ? "" : ",", dh::playtest::kSpending[i], report.spent[i]);
  }
  std::printf("\n");
  print_upgrades(report);
  std::printf("alive after %d days: %s\n", options.days, survival(report, options.days).c_str());
  std::printf("alive after %d days: %s\n", report.days_played,
              survival(report, report.days_played).c_str());
  std::printf("jumps: %d\n", report.jumps);
  if (options.minutes > 0) {
    std::printf("alive at minute %d: %s\n", options.minutes, report.alive ? "yes" : "no");
    std::printf("worth at minute %d: %d\n", options.minutes, report.worth);
    std::printf("clicks per trip: %d\n", median(report.clicks_per_trip));
  }
  return 0;
}
