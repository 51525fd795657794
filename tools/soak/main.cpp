// The long soak: the game and the map maker played by seeded random players, every rule
// checked at every poll. Prints the figures and what was reached; exit status 1 on a fault.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/soak/soak_options.h"
#include "tools/soak/soak_session.h"

namespace {

// With the defaults a run makes 3 x 2,000,000 game polls and 3 x 200,000 map maker polls.
struct Options {
  unsigned long long first_seed = 1;
  int seeds = 3;
  long long game_polls = 2000000;     // per seed
  long long mapmaker_polls = 200000;  // per seed
  std::filesystem::path data_dir;
};

// Status 2 keeps a bad command line apart from the 1 of a fault. It must not return, because
// parse_options() relies on that.
[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: soak [--seeds N] [--first-seed S] [--polls N] [--mapmaker-polls N] "
               "[--data DIR]\n"
               "  --polls and --mapmaker-polls are per seed; DIR defaults to data/ beside the "
               "program\n");
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  // The set of switches is empty, so each name must be followed by a value. The lambda fills the
  // other fields while the call runs; a number that std::stoi and its kin cannot convert throws,
  // and parse_options() turns that into usage().
  options.data_dir = dh::soak::parse_options(
      argc, argv, {},
      [&options](const std::string& name, const std::string& value) {
        if (name == "--seeds") {
          options.seeds = std::stoi(value);
        } else if (name == "--first-seed") {
          options.first_seed = std::stoull(value);
        } else if (name == "--polls") {
          options.game_polls = std::stoll(value);
        } else if (name == "--mapmaker-polls") {
          options.mapmaker_polls = std::stoll(value);
        } else {
          return false;
        }
        return true;
      },
      usage);
  return options;
}

// What the sessions of one program add up to.
struct Totals {
  long long polls = 0;
  dh::soak::Coverage coverage;
};

using Session = dh::soak::SessionResult (*)(std::uint64_t seed, long long polls,
                                            const std::filesystem::path& data_dir);

bool report(const char* program, const dh::soak::SessionResult& r) {
  std::printf("%s seed %llu: %lld polls, %d runs, %.1f s (%.2f M polls/s): %s\n", program,
              static_cast<unsigned long long>(r.seed), r.polls, r.runs, r.seconds,
              r.polls / 1e6 / (r.seconds > 0 ? r.seconds : 1), r.ok ? "ok" : "FAULT");
  if (!r.ok) std::printf("%s\n", r.failure.c_str());
  std::fflush(stdout);
  return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  bool ok = true;
  Totals game, mapmaker;
  // One session of one program for a seed, unless the program has no polls.
  const auto soak_one = [&](const char* program, Session session, unsigned long long seed,
                            long long polls, Totals& totals) {
    // Named on stderr before the session starts, so a hang or crash can be traced to its seed.
    std::fprintf(stderr, "soak: %s seed %llu\n", program, seed);
    if (polls <= 0) return;
    const auto r = session(seed, polls, options.data_dir);
    // report() stands first because && would skip it once ok is false, and later sessions would go
    // unprinted.
    ok = report(program, r) && ok;
    totals.polls += r.polls;
    totals.coverage.merge(r.coverage);
  };
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < options.seeds; ++k) {
    // Consecutive seeds: --first-seed 7 with --seeds 3 plays 7, 8 and 9. A faulty seed can thus be
    // played alone with --seeds 1.
    const unsigned long long seed = options.first_seed + static_cast<unsigned long long>(k);
    soak_one("game", dh::soak::soak_game, seed, options.game_polls, game);
    soak_one("map maker", dh::soak::soak_mapmaker, seed, options.mapmaker_polls, mapmaker);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("\ntotal: %lld game polls and %lld map maker polls over %d seeds in %.1f s: %s\n",
              game.polls, mapmaker.polls, options.seeds, seconds, ok ? "no fault" : "FAULTS");
  std::printf("\ngame coverage\n%s", game.coverage.report().c_str());
  std::printf("\nmap maker coverage\n");
  // MapMakerPlayer itself counts events and neither screens nor labels, so the events are listed
  // here directly.
  for (const auto& [name, count] : mapmaker.coverage.events) {
    std::printf("  [%s] %lld\n", name.c_str(), count);
  }
  return ok ? 0 : 1;
}
