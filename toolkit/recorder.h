// Recording a session as a script of the headless runner, so that it can be replayed exactly.
// The recorder sits between the program and its backend: every call passes through, and the
// input that each poll brings is written down as the line the runner delivers at that poll.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform.h"

namespace dh {

// The script file as it is written: lines go out as they come, the file is flushed at least
// every kFlushTicks of the session, and a file that reaches its size bound ends with a comment
// that says so and takes no more lines.
class RecordingFile {
 public:
  static constexpr long long kUnbounded = -1;
  // An empty path: a file that writes nothing (when the real one could not be opened).
  RecordingFile(const std::filesystem::path& path, long long max_bytes);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  void write_line(const std::string& line);
  void flush();
  // Why a write or a flush failed (a full disk), or empty: a file that failed is closed and
  // takes no more lines.
  const std::string& failure() const { return failure_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void fail();

  std::filesystem::path path_;
  std::string failure_;
  std::FILE* file_ = nullptr;
  long long max_bytes_;
  long long written_ = 0;
  bool full_ = false;
};

// What a recording starts with besides the clock: its program and the fingerprints of the data
// files in the working directory (present or not), checked when the recording is replayed.
struct RecordingHeader {
  std::string program;                  // "game" or "mapmaker"
  std::vector<std::string> data_files;  // names to fingerprint
  // The program's state as the runner's state lines write it; its fingerprint ends the
  // recording (endstate), so a replay can tell that it ended where the session did.
  std::function<std::string()> state_text;
  std::vector<std::string> start_files;  // the player's files the session starts from
};

// The file to write and its header, made at the session's first poll.
struct RecordingStart {
  std::unique_ptr<RecordingFile> file;
  RecordingHeader header;
  // Shows the player, where the program shows its messages, that the recording has stopped.
  std::function<void(const std::string&)> tell_player;
};

// Writes the session to the file that `begin` gives at the first poll (the program has entered
// its working directory by then). Keys are written with "keys at-poll" timing, the pointer and the
// left button at the mouse reads that see them change, quiet polls as one idle line per stretch,
// and a timed wait that a key cut short as a waitkey line.
class SessionRecorder : public Backend {
 public:
  // The file is flushed at least this often (a quarter of a second of the session).
  static constexpr long long kFlushTicks = 30000;

  SessionRecorder(Backend& inner, std::function<RecordingStart()> begin);
  ~SessionRecorder() override;  // finish()

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool visible) override { inner_.set_cursor_visible(visible); }
  void wait_seconds(int n) override;
  double clock_seconds() override { return inner_.clock_seconds(); }
  long long ticks() const override { return inner_.ticks(); }
  void show_fatal_error(const std::string& message) override { inner_.show_fatal_error(message); }

  // Writes the quiet polls since the last input and flushes: the replay ends at the poll where
  // the session ended. Called once the program has ended; later calls do nothing.
  void finish();

 private:
  void start();
  void note_poll(std::size_t keys_before, const MouseReading* reading);
  void write_pending_idle();
  void write_keys_kept_from_wait();
  void maybe_flush();
  // A recording that can no longer be written stops; the player is told once, play goes on.
  void check_file();

  Backend& inner_;
  std::function<RecordingStart()> begin_;
  std::unique_ptr<RecordingFile> file_;
  std::function<std::string()> state_text_;
  std::function<void(const std::string&)> tell_player_;
  bool told_ = false;
  long long start_hundredths_;
  bool started_ = false;
  bool finished_ = false;
  MouseReading last_;           // as the runner holds it: the middle of the screen at the start
  long long pending_idle_ = 0;  // polls since the last input that no line has accounted for
  int full_waits_ = 0;          // timed waits since the last poll that no key cut short
  // The keys after the first of the last wait a key cut short: written at the next poll if
  // the wait left them queued for the program.
  bool wait_keys_unwritten_ = false;
  long long last_flush_ = 0;
  std::vector<std::string> lines_;  // this poll's lines
};

}  // namespace dh
