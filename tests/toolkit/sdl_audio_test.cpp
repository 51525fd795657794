// The window's sound as a player's speakers would get it: the game itself replays a scripted
// purchase on SDL's display-less video driver and its "disk" audio driver, which writes what
// the device plays to a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/audio/synth.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

// New game, navigate, the station east of the ship, one fuel bought; then half a second for
// the purchase's sound to be played before the replay finishes.
constexpr const char* kPurchase =
    "keys at-poll\n"
    "press 98 125\nidle 2\nrelease\nidle 200\n"  // "new game"
    "press 282 15\nidle 2\nrelease\nidle 200\n"  // "navigate"
    "press 172 93\nidle 2\nrelease\nidle 200\n"  // the station's dot
    "press 115 105\nidle 2\nrelease\n"           // "+fuel     2"
    "idle 60000\n";

// Runs the game on the replay until it says it has finished, then ends it as a window manager
// would, and returns the samples the device was given.
std::vector<std::int16_t> play_and_record(const std::vector<std::string>& extra_arguments) {
  test::write_file("purchase.script", kPurchase);
  const fs::path here = fs::current_path();
  const pid_t child = fork();
  if (child == 0) {
    const std::string log = (here / "game.log").string();
    freopen(log.c_str(), "w", stdout);
    dup2(fileno(stdout), 2);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (here / "audio.raw").c_str(), 1);
    setenv("XDG_CONFIG_HOME", here.c_str(), 1);
    setenv("XDG_DATA_HOME", here.c_str(), 1);
    setenv("DRIFTHAUL_MUSIC_VOLUME", "0", 1);  // the effects alone
    std::vector<std::string> args{std::string(DH_BINARY_DIR) + "/game", "--play-dir", ".",
                                  "--replay", "purchase.script"};
    args.insert(args.end(), extra_arguments.begin(), extra_arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The replay's own word that it has finished, however long a loaded machine takes.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (test::read_file("game.log").find("replay finished") == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up || waitpid(child, nullptr, WNOHANG) != 0) {
      ADD_FAILURE() << "the replay never finished:\n" << test::read_file("game.log");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in("audio.raw", std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

struct Burst {
  std::size_t first = 0, last = 0;  // samples
  double seconds() const { return double(last - first) / audio::kSampleRate; }
};

// Stretches of sound at least a tenth of a second apart.
std::vector<Burst> bursts(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t kGap = audio::kSampleRate / 10;
  std::vector<Burst> found;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < 500) continue;
    if (found.empty() || i - found.back().last > kGap) found.push_back({i, i});
    found.back().last = i;
  }
  return found;
}

class WindowSound : public ::testing::Test {
 protected:
  test::TempWorkDir dir_{true};
};

// The engine, the docking and the purchase come seconds apart (the timed waits between them);
// the last is the purchase's chime over its button's click, longer than a click alone.
TEST_F(WindowSound, AScriptedPurchaseIsHeardAfterTheEngineAndTheDocking) {
  const std::vector<std::int16_t> samples = play_and_record({});
  ASSERT_GT(samples.size(), std::size_t{audio::kSampleRate});
  const std::vector<Burst> heard = bursts(samples);
  ASSERT_GE(heard.size(), 3u) << test::read_file("game.log");
  EXPECT_GT(heard.back().seconds(), 0.15);
}

TEST_F(WindowSound, MuteIsSilence) {
  const std::vector<std::int16_t> samples = play_and_record({"--mute"});
  ASSERT_GT(samples.size(), std::size_t{audio::kSampleRate});
  for (const std::int16_t sample : samples) ASSERT_EQ(sample, 0);
}

}  // namespace
}  // namespace dh
