// A recording is data: it holds input and its own header, and writes nothing when replayed.
// A test script writes only plain names in the runner's output directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/headless_runs.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/fingerprint.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"
#include "toolkit/recorder.h"
#include "toolkit/session.h"
#include "toolkit/version.h"

namespace fs = std::filesystem;

namespace dh {
namespace {

class RecordingRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  void TearDown() override { test::reset_globals(); }

  static std::string header(const std::string& program = "game") {
    return "recording " + program + " " + program_version() + "\nclock 12:00:00.00\n";
  }
  // Runs the script under the runner; `ran` tells whether the program was started.
  test::RunnerRun run(const std::string& script, const RunnerSetup& setup = {}) {
    test::write_file("script.txt", script);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = run_headless(
        "script.txt",
        [this] {
          ran = true;
          for (;;) read_key();
        },
        [] { return std::string("credits=1\r\n"); }, setup);
    std::string out = ::testing::internal::GetCapturedStdout();
    errors = ::testing::internal::GetCapturedStderr();
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return {status, out.substr(out.rfind('\n') + 1)};
  }

  test::TempWorkDir dir_;
  bool ran = false;
  std::string errors;
};

// Each line that writes a file or reaches the screens' labels, in a recording with its header
// and in one made before recordings had it (clock first): refused whole, nothing run or written.
TEST_F(RecordingRulesTest, ARecordingThatTriesToWriteIsRefusedBeforeAnythingRuns) {
  fs::create_directory("sub");
  const char* writes[] = {
      "state savegame.txt", "shot title.png", "final end.png", "waitshot wait.png",
      "click \"save\"",     "type \"x\"",     "wait \"exit\"", "end"};
  for (const std::string& start : {header(), std::string("clock 12:00:00.00\n")}) {
    for (const char* line : writes) {
      ran = false;
      const test::RunnerRun result = run(start + "keys at-poll\nidle 3\n" + line + "\nidle 1\n");
      EXPECT_EQ(result.status, 2) << line;
      EXPECT_NE(result.last_line.find(std::string("not \"") + line + "\""), std::string::npos)
          << result.last_line;
      EXPECT_FALSE(ran) << line;
    }
  }
  EXPECT_EQ(test::file_count("."), 1u) << "only the script itself";
}

// The same file played as a watched replay is refused by name before the program starts.
TEST_F(RecordingRulesTest, AWatchedReplayRefusesEveryLineARecordingDoesNotHold) {
  for (const std::string& start : {header(), std::string("keys at-poll\n")}) {
    test::write_file("session.script", start + "idle 3\nstate savegame.txt\n");
    SessionOptions options;
    options.replay_file = fs::absolute("session.script");
    test::StubBackend shown;
    try {
      session_backend(shown, options, nullptr);
      ADD_FAILURE() << "a recording that writes was accepted";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what())
                    .find("holds only input, idle, clock and its own header lines, not \"state "
                          "savegame.txt\""),
                std::string::npos)
          << error.what();
    }
  }
}

// One program's recording is refused by the other, naming the program that made it; so is a
// recording of another version.
TEST_F(RecordingRulesTest, ARecordingOfAnotherProgramOrVersionIsRefusedByName) {
  const struct {
    std::string script;
    RunnerSetup setup;
    const char* said;
  } cases[] = {
      {header("mapmaker") + "idle 1\n", {"game", ".", {}}, "a recording of the map maker"},
      {header("game") + "idle 1\n", {"mapmaker", ".", {}}, "a recording of the game (drifthaul)"},
      {"recording game 0.0.1-old\nidle 1\n", {"game", ".", {}}, "made by Drifthaul 0.0.1-old"},
  };
  for (const auto& c : cases) {
    ran = false;
    const test::RunnerRun result = run(c.script, c.setup);
    EXPECT_EQ(result.status, 2) << c.script;
    EXPECT_NE(result.last_line.find(c.said), std::string::npos) << result.last_line;
    EXPECT_FALSE(ran);
  }
  test::write_file("maker.script", header("mapmaker") + "idle 1\n");
  SessionOptions options;
  options.replay_file = fs::absolute("maker.script");
  test::StubBackend shown;
  EXPECT_THROW(session_backend(shown, options, nullptr), DataError);
}

// A test script writes plain names in the output directory, never through a link.
TEST_F(RecordingRulesTest, ATestScriptWritesOnlyPlainNamesInTheOutputDirectory) {
  for (const char* line : {"shot ../x.png", "state /tmp/x.txt", "final a/b.png", "waitshot .."}) {
    const test::RunnerRun result = run(std::string("idle 1\n") + line + "\n");
    EXPECT_EQ(result.status, 2) << line;
    EXPECT_NE(result.last_line.find("a plain name in the output directory"), std::string::npos)
        << result.last_line;
  }
  fs::create_directory("out");
  RunnerSetup setup;
  setup.output_dir = "out";
  EXPECT_EQ(run("idle 1\nstate s.txt\nshot s.png\n", setup).status, 0);
  EXPECT_EQ(test::read_file("out/s.txt"), "credits=1\r\n");
  EXPECT_TRUE(fs::exists("out/s.png"));
  EXPECT_FALSE(fs::exists("s.txt"));

  test::write_file("target.txt", "kept");
  fs::create_symlink("target.txt", "link.txt");
  const test::RunnerRun linked = run("idle 1\nstate link.txt\n");
  EXPECT_EQ(linked.status, 2);
  EXPECT_EQ(linked.last_line, "headless: script error at line 2: cannot write link.txt");
  EXPECT_EQ(test::read_file("target.txt"), "kept");
}

// A recording names the save it started from: a replay where it differs plays nothing.
TEST_F(RecordingRulesTest, AReplayThatCannotReproduceItsStartPlaysNothing) {
  test::write_file("savegame.txt", "the player's own save");
  const struct {
    const char* start;
    const char* said;
  } cases[] = {
      {"start \"savegame.txt\" none",
       "savegame.txt is here, but the recorded session started "
       "without it"},
      {"start \"savegame.txt\" 0123456789abcdef", "savegame.txt is not the one"},
      {"start \"savegame-extra.txt\" 0123456789abcdef", "savegame-extra.txt is missing"},
  };
  for (const auto& c : cases) {
    const test::RunnerRun result = run(header() + c.start + "\nkeys at-poll\nkey a\nidle 1\n");
    EXPECT_EQ(result.status, 2) << c.start;
    EXPECT_NE(result.last_line.find(std::string("cannot replay: ") + c.said), std::string::npos)
        << result.last_line;
    EXPECT_TRUE(key_queue().empty()) << "the recording's key was played";
    key_queue().clear();
  }
  // The save it names, or none where none is: it replays.
  const std::string fingerprint = "start \"savegame.txt\" " + *file_fingerprint("savegame.txt");
  EXPECT_EQ(run(header() + fingerprint + "\nstart \"other.txt\" none\nidle 1\n").status, 0);
}

// A watched replay plays in its own copy of the play directory: a save the session started
// without is left out of that copy, so the replay starts where the session did.
TEST_F(RecordingRulesTest, AWatchedReplayLeavesOutASaveTheSessionStartedWithout) {
  test::write_file("savegame.txt", "saved after the session began");
  test::write_file("session.script", header() + "start \"savegame.txt\" none\nidle 2\n");
  SessionOptions options;
  options.replay_file = fs::absolute("session.script");
  test::StubBackend shown;
  std::unique_ptr<Backend> replay = session_backend(shown, options, nullptr);
  install_backend(replay.get());
  ::testing::internal::CaptureStdout();
  backend().poll_keys();
  ::testing::internal::GetCapturedStdout();
  install_backend(nullptr);
  EXPECT_FALSE(fs::exists("savegame.txt"));
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// A recording cut short (a killed program, a full disk) replays to its last whole line and
// says where it stopped, wherever the cut fell in its last line.
TEST_F(RecordingRulesTest, ACutRecordingReplaysToItsLastWholeLine) {
  const std::string whole = header() + "keys at-poll\nkey a\nidle 3\n";  // lines 1 to 5
  for (const char* cut : {"idle 12", "pre", "data \"dh3_", "key"}) {
    ran = false;
    const test::RunnerRun result = run(whole + cut);
    EXPECT_EQ(result.status, 0) << cut << ": " << result.last_line;
    EXPECT_EQ(result.last_line,
              "headless: done, 5 lines (the recording is cut short: it stops after line 5)")
        << cut;
    EXPECT_NE(errors.find("line 6 has no end; it replays up to line 5"), std::string::npos)
        << errors;
    EXPECT_TRUE(ran);
  }
  // A test script's last line needs no line end.
  EXPECT_EQ(run("idle 1\nidle 2").last_line, "headless: done, 2 lines");
}

// A line longer than the bound is refused as it is read, before anything runs: reading an
// endless file without a line end stops at the bound instead of filling the memory.
TEST_F(RecordingRulesTest, ALineTooLongIsRefusedAsItIsRead) {
  const std::string long_line = "type \"" + std::string(kLongestScriptLine, 'a') + "\"";
  const test::RunnerRun result = run("idle 1\n" + long_line + "\nidle 1\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.last_line, "headless: script error at line 2: the line is longer than " +
                                  std::to_string(kLongestScriptLine) + " bytes");
  EXPECT_FALSE(ran);
  if (!fs::exists("/dev/zero")) return;
  test::StubBackend shown;
  SessionOptions options;
  options.replay_file = "/dev/zero";
  try {
    session_backend(shown, options, nullptr);
    ADD_FAILURE() << "/dev/zero was taken for a recording";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("line 1: the line is longer than"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// A window whose clock runs with its polls and whose player presses a key now and then.
class PlayingWindow : public test::StubBackend {
 public:
  void poll_keys() override {
    if (++polls % 500 == 0) key_queue().push("a");
  }
  MouseReading read_mouse() override {
    poll_keys();
    return {};
  }
  long long ticks() const override { return polls; }
  long long polls = 0;
};

// A recording that cannot be written (a full disk) stops; the player is told once, in the
// terminal and on the program's message place, and the session plays on.
TEST_F(RecordingRulesTest, AFullDiskStopsTheRecordingOnceAndPlayGoesOn) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
  PlayingWindow window;
  std::vector<std::string> told;
  ::testing::internal::CaptureStderr();
  {
    SessionRecorder recorder(window, [&] {
      return RecordingStart{std::make_unique<RecordingFile>("/dev/full", RecordingFile::kUnbounded),
                            {"game", {}, nullptr, {}},
                            [&](const std::string& text) { told.push_back(text); }};
    });
    install_backend(&recorder);
    for (int i = 0; i < 5 * SessionRecorder::kFlushTicks; ++i) {
      backend().poll_keys();
      while (!key_queue().empty()) key_queue().take_from(0);
    }
    install_backend(nullptr);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(window.polls, 5 * SessionRecorder::kFlushTicks) << "play stopped";
  EXPECT_EQ(told, std::vector<std::string>{"not recording: write failed"});
  const std::string line =
      "cannot write the recording /dev/full (No space left on device): the session is recorded "
      "no further; play goes on\n";
  EXPECT_EQ(said, line);
}

// The last session's pair turns only once the new recording's file is made: a start that
// cannot make it keeps both sessions as they were.
TEST_F(RecordingRulesTest, ALastSessionThatCannotBeMadeKeepsThePairAsItWas) {
  const fs::path play = fs::absolute("play");
  fs::create_directories(play / "recordings");
  test::write_file(last_session_file(play, {}, "game"), "the last session\n");
  test::write_file(previous_session_file(play, {}, "game"), "the one before\n");
  // Something of the new file's name that is no file: it cannot be made.
  fs::create_directories(last_session_file(play, {}, "game").string() + "-new/in-the-way");
  SessionOptions options;
  options.play_dir = [play] { return std::optional<fs::path>(play); };
  PlayingWindow window;
  ::testing::internal::CaptureStderr();
  {
    std::unique_ptr<Backend> recorder = session_backend(window, options, nullptr);
    install_backend(recorder.get());
    backend().poll_keys();
    install_backend(nullptr);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("this session is not recorded"), std::string::npos) << said;
  EXPECT_EQ(test::read_file(last_session_file(play, {}, "game")), "the last session\n");
  EXPECT_EQ(test::read_file(previous_session_file(play, {}, "game")), "the one before\n");
}

}  // namespace
}  // namespace dh
