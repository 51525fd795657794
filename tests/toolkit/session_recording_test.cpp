// A session recorded from a window replays exactly in the runner; the last session's files;
// watching a replay at the window's pace.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/fingerprint.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/recorder.h"
#include "toolkit/replay.h"
#include "toolkit/session.h"
#include "toolkit/virtual_clock.h"

namespace dh {
namespace {

namespace fs = std::filesystem;

// Made on first use: the named keys are defined in another file.
const std::vector<std::string>& some_keys() {
  static const std::vector<std::string> keys = {
      kKeyEscape, kKeyEnter, kKeyBackspace, kKeyUp, kKeyLeft, " ", "a", "7", "#", "\"", "\\", "Z"};
  return keys;
}

// A window as the recorder sees it: at random polls the pointer moves, either button goes
// down or up (both at once now and then) and keys arrive, several at once now and then; a timed
// wait lasts its seconds or is cut short by a key at a random millisecond.
class FakeWindow : public Backend {
 public:
  explicit FakeWindow(std::uint64_t seed) : rng_(seed) {}

  MouseReading read_mouse() override {
    poll();
    return reading_;
  }
  void poll_keys() override { poll(); }
  void set_cursor_visible(bool) override {}
  void wait_seconds(int n) override {
    if (!chance(0.4)) {
      ticks_ += n * kPollsPerSecond;
      return;
    }
    ticks_ += pick(0, n * 1000 - 1) * kTicksPerMillisecond;
    push_keys();
  }
  double clock_seconds() override { return time_of_day(kStart, ticks_); }
  long long ticks() const override { return ticks_; }
  void show_fatal_error(const std::string&) override {}

  static constexpr long long kStart = 3 * 360000 + 1234;  // 03:00:12.34

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  long long pick(long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(rng_);
  }
  void push_keys() {
    for (long long n = pick(1, 3); n > 0; --n) key_queue().push(some_keys()[pick(0, 11)]);
  }
  void poll() {
    ++ticks_;
    if (chance(0.05)) reading_.raw_x = static_cast<int>(2 * pick(0, 319));
    if (chance(0.05)) reading_.raw_y = static_cast<int>(pick(0, 199));
    if (chance(0.02)) reading_.left = !reading_.left;
    if (chance(0.02)) reading_.right = !reading_.right;
    if (chance(0.01)) push_keys();
  }

  std::mt19937_64 rng_;
  MouseReading reading_ = {false, false, 100, 50};
  long long ticks_ = 0;
};

// The probe's state as a state dump would give it: what it saw last.
std::string probe_state;

// A program whose every step depends on what it reads: mouse reads, key reads, polls that leave
// the keys queued, and timed waits. It logs what it saw, with the clock, at every step.
std::vector<std::string> run_probe(int steps) {
  std::mt19937_64 choices(7);
  std::vector<std::string> log;
  for (int i = 0; i < steps; ++i) {
    const unsigned kind = static_cast<unsigned>(choices() % 100);
    std::string seen;
    if (kind < 45) {
      const MouseReading m = backend().read_mouse();
      seen = "mouse " + std::to_string(m.raw_x) + "," + std::to_string(m.raw_y) +
             (m.left ? " down" : " up") + (m.right ? " right down" : "");
    } else if (kind < 75) {
      seen = "key [" + read_key() + "]";
    } else if (kind < 99) {
      backend().poll_keys();
      seen = "poll";
    } else {
      wait_seconds(static_cast<int>(choices() % 3) + 1);
      seen = "wait";
    }
    // Whether a key waits is all the program can tell of the queue (a wait ends at once).
    log.push_back(seen + (key_queue().empty() ? " none waiting" : " keys waiting") + " at " +
                  std::to_string(clock_seconds()));
    probe_state = log.back();
  }
  return log;
}

class SessionRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    dir_ = fs::temp_directory_path() /
           ("dh-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    install_backend(nullptr);
    fs::current_path(previous_);
    if (getenv("DH_KEEP") == nullptr) fs::remove_all(dir_);
    test::reset_globals();
  }

  // Records run_probe under a fake window into the file; returns what the program saw.
  static std::vector<std::string> record(std::uint64_t seed, int steps, const fs::path& file,
                                         std::vector<std::string> data_files = {}) {
    FakeWindow window(seed);
    std::vector<std::string> seen;
    {
      SessionRecorder recorder(window, [&] {
        return RecordingStart{std::make_unique<RecordingFile>(file, RecordingFile::kUnbounded),
                              {"game", data_files, [] { return probe_state; }, {}},
                              nullptr};
      });
      install_backend(&recorder);
      seen = run_probe(steps);
      install_backend(nullptr);
    }
    key_queue().clear();
    return seen;
  }

  // Replays the recording under the runner; returns what the program saw.
  static std::vector<std::string> replay(const fs::path& file, int steps,
                                         std::vector<std::string>* warnings = nullptr,
                                         std::optional<bool>* end_state_matches = nullptr) {
    HeadlessBackend runner(load_script(file.string()), [] { return probe_state; });
    install_backend(&runner);
    std::vector<std::string> seen = run_probe(steps);
    install_backend(nullptr);
    EXPECT_TRUE(runner.all_done()) << "the replay ended before the recording's last line";
    if (end_state_matches != nullptr) *end_state_matches = runner.end_state_matches();
    if (warnings != nullptr) *warnings = runner.warnings();
    key_queue().clear();
    return seen;
  }

  fs::path dir_;
  fs::path previous_;
};

TEST_F(SessionRecordingTest, ReplaySeesWhatTheRecordedProgramSawAtEveryStep) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<std::string> recorded = record(seed, 30000, "session.script");
    std::optional<bool> same_end;
    const std::vector<std::string> replayed = replay("session.script", 30000, nullptr, &same_end);
    ASSERT_EQ(recorded.size(), replayed.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      ASSERT_EQ(recorded[i], replayed[i]) << "first difference at step " << i;
    }
    EXPECT_EQ(same_end, std::optional<bool>(true));
  }
}

TEST_F(SessionRecordingTest, AReplayThatEndsElsewhereSaysSo) {
  record(8, 3000, "session.script");
  std::string text = test::read_file("session.script");
  const std::size_t end_state = text.rfind("endstate ");
  ASSERT_NE(end_state, std::string::npos) << text;
  text.replace(end_state, text.size() - end_state, "endstate 0123456789abcdef\n");
  test::write_file("session.script", text);
  std::optional<bool> same_end;
  replay("session.script", 3000, nullptr, &same_end);
  EXPECT_EQ(same_end, std::optional<bool>(false));
}

// The title's credits wait before the program's first poll; a key that ends that wait is
// recorded (it crashed the recorder, whose file was opened at the first poll only). Where the
// wait keeps its keys they reach the replayed program's first key reads, behind the recording's
// header lines; where it takes them, neither the session nor its replay ever reads them.
TEST_F(SessionRecordingTest, AKeyThatEndsAWaitBeforeTheFirstPollIsReplayed) {
  class KeyInTheFirstWait : public FakeWindow {
   public:
    using FakeWindow::FakeWindow;
    void wait_seconds(int) override {
      key_queue().push(" ");
      key_queue().push("a");
    }
  };
  const auto program = [] {
    wait_seconds_keeping_key(3);
    const std::string first = read_key();
    const std::string second = read_key();
    wait_seconds(1);
    return first + "|" + second + "|" + read_key() + " at " + std::to_string(clock_seconds());
  };
  std::string recorded;
  {
    KeyInTheFirstWait window(1);
    SessionRecorder recorder(window, [] {
      return RecordingStart{std::make_unique<RecordingFile>("first.txt", RecordingFile::kUnbounded),
                            {"game", {"savegame.txt"}, nullptr, {}},
                            nullptr};
    });
    install_backend(&recorder);
    recorded = program();
    install_backend(nullptr);
  }
  key_queue().clear();
  ASSERT_EQ(recorded.substr(0, 5), " |a| ");
  const std::string file = test::read_file("first.txt");
  EXPECT_NE(file.find("\nwaitkey space 0\nkey a\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nwaitkey space 0\nidle"), std::string::npos) << file;  // "a" went

  // As a replay is run to see its last picture: a final line before the recording.
  test::write_file("replay.txt", "final end.png\n" + test::read_file("first.txt"));
  HeadlessBackend runner(load_script("replay.txt"), nullptr);
  install_backend(&runner);
  EXPECT_EQ(program(), recorded);
  install_backend(nullptr);
}

TEST_F(SessionRecordingTest, RecordingStartsWithTheClockAndKeepsQuietStretchesOnOneLine) {
  record(4, 2000, "session.script");
  const std::string text = test::read_file("session.script");
  EXPECT_NE(text.find("\nclock 03:00:12.34\nkeys at-poll\n"), std::string::npos) << text;
  // No two idle lines in a row: a quiet stretch is one line however long.
  std::size_t at = 0;
  std::string previous;
  while ((at = text.find('\n', at)) != std::string::npos) {
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    if (line.rfind("idle", 0) == 0) {
      EXPECT_NE(previous.rfind("idle", 0), 0u) << "two idle lines in a row";
    }
    previous = line;
    ++at;
  }
}

TEST_F(SessionRecordingTest, ReplayWarnsOfEveryDataFileThatChangedSinceTheRecording) {
  test::write_file("dh3_3.map", "1,2,3\r\n");
  test::write_file("font.bin", "glyphs");
  const std::vector<std::string> recorded =
      record(5, 3000, "session.script", {"dh3_3.map", "font.bin", "savegame.txt"});

  std::vector<std::string> warnings;
  EXPECT_EQ(replay("session.script", 3000, &warnings), recorded);
  EXPECT_TRUE(warnings.empty());

  fs::remove("dh3_3.map");
  test::write_file("DH3_3.MAP", "1,2,4\r\n");  // another map, found whatever its letter case
  fs::remove("font.bin");
  test::write_file("savegame.txt", "a save");
  replay("session.script", 3000, &warnings);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("dh3_3.map differs"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("font.bin is missing"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("savegame.txt is here but was not"), std::string::npos) << warnings[2];
}

TEST_F(SessionRecordingTest, ABoundedRecordingStopsWithACommentAndStillReplays) {
  {
    RecordingFile file("bounded.script", 200);
    for (int i = 0; i < 50; ++i) file.write_line("idle " + std::to_string(i + 1));
  }
  const std::string text = test::read_file("bounded.script");
  EXPECT_LE(text.size(), 200u + 100u);
  EXPECT_NE(text.find("# The recording stops here: it reached its size bound of 200 bytes.\n"),
            std::string::npos);
  EXPECT_EQ(text.find("idle 50"), std::string::npos);
  EXPECT_NO_THROW(load_script("bounded.script"));
}

// Queues one key at its next poll.
class KeyAtPoll : public test::StubBackend {
 public:
  void poll_keys() override {
    if (!key.empty()) key_queue().push(key);
    key.clear();
  }
  std::string key;
};

// One key per session, so the sessions tell apart; the play directory is what the program
// entered by its first poll, or none.
void run_session(KeyAtPoll& shown, const std::string& key, std::optional<fs::path> play_dir) {
  SessionOptions options;
  options.player_files = {"savegame.txt"};
  options.play_dir = [play_dir] { return play_dir; };
  std::unique_ptr<Backend> recorder = session_backend(shown, options, nullptr);
  install_backend(recorder.get());
  shown.key = key;
  backend().poll_keys();
  install_backend(nullptr);
  key_queue().clear();
}

TEST_F(SessionRecordingTest, EachSessionIsTheLastInItsPlayDirAndTheOneBeforeItIsKept) {
  KeyAtPoll shown;
  const fs::path play = fs::absolute("play");
  fs::create_directories(play);
  for (const char* session : {"a", "b", "c"}) run_session(shown, session, play);
  const std::string last = test::read_file(last_session_file(play, {}, "game"));
  const std::string previous = test::read_file(previous_session_file(play, {}, "game"));
  EXPECT_EQ(last_session_file(play, {}, "game"), play / "recordings/last-game.script");
  EXPECT_NE(last.find("start \"savegame.txt\" none"), std::string::npos) << last;
  EXPECT_EQ(test::file_count(play / "recordings"), 2u);
  EXPECT_NE(last.find("\nkey c\n"), std::string::npos) << last;
  EXPECT_NE(previous.find("\nkey b\n"), std::string::npos) << previous;
  EXPECT_FALSE(fs::exists("recordings")) << "the working directory is not the play directory";
}

// A program that could not start (it entered no play directory) leaves no trace.
TEST_F(SessionRecordingTest, ASessionThatEnteredNoPlayDirKeepsNothing) {
  KeyAtPoll shown;
  run_session(shown, "a", std::nullopt);
  EXPECT_EQ(test::file_count("."), 0u);
}

// The shown backend counts its polls and queues the player's keys.
class ShownWindow : public test::StubBackend {
 public:
  void poll_keys() override {
    ++polls;
    if (polls == escape_at) key_queue().push(kKeyEscape);
    if (polls % 1000 == 0) key_queue().push("x");  // the player's key, never the game's
  }
  long long polls = 0;
  long long escape_at = -1;
};

TEST_F(SessionRecordingTest, WatchingAReplayTakesTheRecordedTimeAndIgnoresThePlayer) {
  const std::vector<std::string> recorded = record(6, 20000, "session.script");
  ShownWindow shown;
  std::vector<MouseReading> pointers;
  long long replay_ticks = 0;
  {
    ReplayBackend watching(shown, load_script("session.script"),
                           [&](const MouseReading& m) { pointers.push_back(m); });
    install_backend(&watching);
    EXPECT_EQ(run_probe(20000), recorded);
    replay_ticks = watching.ticks();
    install_backend(nullptr);
  }
  // One shown poll for every poll and for every tick of the recorded waits: real speed.
  EXPECT_EQ(shown.polls, replay_ticks);
  EXPECT_FALSE(pointers.empty());

  key_queue().clear();
  shown.polls = 0;
  shown.escape_at = 500;
  ReplayBackend watching(shown, load_script("session.script"), nullptr);
  install_backend(&watching);
  EXPECT_THROW(run_probe(20000), ProgramEnd);
  EXPECT_EQ(shown.polls, 500);
}

// Watched in a window, a replay on changed data says so again when it has played.
TEST_F(SessionRecordingTest, AWatchedReplayOnOtherDataSaysSoWhenItEnds) {
  test::write_file("dh3_3.map", "1,2,3\r\n");
  test::write_file("session.script", "keys at-poll\ndata \"dh3_3.map\" none\nidle 5\n");
  ShownWindow shown;
  shown.escape_at = 50;  // well after the script's end: the last picture is held till then
  ReplayBackend watching(shown, load_script("session.script"), nullptr);
  install_backend(&watching);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(run_probe(20), ProgramEnd);
  const std::string said = ::testing::internal::GetCapturedStdout();
  const std::string warned = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warned.find("dh3_3.map is here but was not"), std::string::npos) << warned;
  EXPECT_NE(said.find("replay finished (1 data file differs from the recording's: see the "
                      "warnings): Escape"),
            std::string::npos)
      << said;
  install_backend(nullptr);
}

// A replayed program that ends by itself where the session's did ends the replay, and says so
// with the end state; one that ends early or is cut short by Escape says no such thing.
TEST_F(SessionRecordingTest, AWatchedReplayWhoseProgramEndsSaysWhereItEnded) {
  const struct {
    int polls;
    long long escape_at;
    const char* said;
  } cases[] = {
      {5, -1, "replay finished (the end state matches the recording's): the program ended here"},
      {3, -1, ""},
      {5, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.polls);
    probe_state = "the end";
    test::write_file("session.script",
                     "keys at-poll\nidle 5\nendstate " + text_fingerprint(probe_state) + "\n");
    ShownWindow shown;
    shown.escape_at = c.escape_at;
    ::testing::internal::CaptureStdout();
    {
      ReplayBackend watching(shown, load_script("session.script"), nullptr,
                             [] { return probe_state; });
      install_backend(&watching);
      try {
        for (int i = 0; i < c.polls; ++i) backend().poll_keys();
      } catch (const ProgramEnd&) {
      }
      install_backend(nullptr);
    }
    const std::string said = ::testing::internal::GetCapturedStdout();
    if (*c.said == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    key_queue().clear();
  }
}

// A line the watched replay cannot carry out is the replay leaving the session, said as such
// (a message the player reads), not as an internal error.
TEST_F(SessionRecordingTest, AWatchedReplayThatLeavesTheSessionSaysWhere) {
  fs::create_directory("x.png");  // a folder of its name: the line cannot be carried out
  test::write_file("session.script", "keys at-poll\nidle 2\nshot x.png\n");
  ShownWindow shown;
  ReplayBackend watching(shown, load_script("session.script"), nullptr);
  install_backend(&watching);
  try {
    for (int i = 0; i < 5; ++i) backend().poll_keys();
    ADD_FAILURE() << "the replay went on";
  } catch (const DataError& error) {
    const std::string said = error.what();
    EXPECT_NE(said.find("no longer follows the recorded session: at the recording's line 3:"),
              std::string::npos)
        << said;
  }
  install_backend(nullptr);
}

TEST_F(SessionRecordingTest, AFileThatIsNoRecordingIsNamedWhenItIsToBeReplayed) {
  test::write_file("picture.png", "\x89PNG\r\n");
  SessionOptions options;
  options.replay_file = fs::absolute("picture.png");
  ShownWindow shown;
  try {
    session_backend(shown, options, nullptr);
    ADD_FAILURE() << "a picture was taken for a recording";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("picture.png is not a recording that can be replayed"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace dh
