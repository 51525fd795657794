#include "toolkit/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "toolkit/fingerprint.h"
#include "toolkit/headless/script.h"
#include "toolkit/native_files.h"
#include "toolkit/version.h"
#include "toolkit/virtual_clock.h"

namespace dh {

RecordingFile::RecordingFile(const std::filesystem::path& path, long long max_bytes)
    : path_(path), max_bytes_(max_bytes) {
  if (!path.empty()) file_ = open_file(path, "wb");
}

RecordingFile::~RecordingFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void RecordingFile::write_line(const std::string& line) {
  if (file_ == nullptr || full_) return;
  const long long size = static_cast<long long>(line.size()) + 1;
  if (max_bytes_ != kUnbounded && written_ + size > max_bytes_) {
    full_ = true;
    std::fprintf(file_, "# The recording stops here: it reached its size bound of %lld bytes.\n",
                 max_bytes_);
    flush();
    return;
  }
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) return fail();
  written_ += size;
}

void RecordingFile::fail() {
  failure_ = std::strerror(errno);
  std::fclose(file_);
  file_ = nullptr;
}

void RecordingFile::flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) fail();
}

namespace {

struct RunnerPoint {
  int x;
  int y;
  bool operator==(const RunnerPoint&) const = default;
};

// The point the runner's hit test sees for a reading: mx = raw_x / 2 - 1, my = raw_y - 1.
RunnerPoint runner_point(const MouseReading& reading) {
  return {std::clamp(reading.raw_x / 2 - 1, -1, kLargestX),
          std::clamp(reading.raw_y - 1, -1, kLargestY)};
}

// A recording holds only the lines that the runner's table lets it hold.
std::string recording_line(ScriptOp op, const std::string& arguments = {}) {
  const LineKind& kind = line_kind(op);
  if (!kind.in_recording) throw std::logic_error(std::string(kind.name) + " in a recording");
  return arguments.empty() ? std::string(kind.name) : kind.name + (" " + arguments);
}

std::string key_line(const std::string& key) {
  return recording_line(ScriptOp::key, key_argument(key));
}

std::string point_text(const MouseReading& reading) {
  const RunnerPoint point = runner_point(reading);
  return std::to_string(point.x) + " " + std::to_string(point.y);
}

// Compared at every mouse read, so without building the text.
bool same_point(const MouseReading& a, const MouseReading& b) {
  return runner_point(a) == runner_point(b);
}

}  // namespace

SessionRecorder::SessionRecorder(Backend& inner, std::function<RecordingStart()> begin)
    : inner_(inner),
      begin_(std::move(begin)),
      start_hundredths_(std::llround(inner.clock_seconds() * 100.0) -
                        inner.ticks() * 100 / kPollsPerSecond),
      last_(kPointerAtStart) {}

SessionRecorder::~SessionRecorder() {
  finish();
}

void SessionRecorder::start() {
  started_ = true;
  RecordingStart start = begin_();
  file_ = start.file ? std::move(start.file) : std::make_unique<RecordingFile>("", 0);
  state_text_ = start.header.state_text;
  tell_player_ = start.tell_player;
  const std::string& program = start.header.program;
  file_->write_line("# A Drifthaul " + program + " session. Replay it with: headless " + program +
                    " FILE");
  file_->write_line(recording_line(ScriptOp::recording, program + " " + program_version()));
  file_->write_line(recording_line(ScriptOp::clock, time_of_day_text(start_hundredths_)));
  file_->write_line(recording_line(ScriptOp::keys_mode, "at-poll"));
  const auto file_line = [](ScriptOp op, const std::string& name) {
    return recording_line(op, "\"" + name + "\" " + file_fingerprint(name).value_or("none"));
  };
  for (const std::string& name : start.header.data_files) {
    file_->write_line(file_line(ScriptOp::data, name));
  }
  for (const std::string& name : start.header.start_files) {
    file_->write_line(file_line(ScriptOp::start_file, name));
  }
  file_->flush();
  check_file();
}

MouseReading SessionRecorder::read_mouse() {
  if (!started_) start();
  write_keys_kept_from_wait();
  const std::size_t keys_before = key_queue().size();
  const MouseReading reading = inner_.read_mouse();
  note_poll(keys_before, &reading);
  return reading;
}

void SessionRecorder::poll_keys() {
  if (!started_) start();
  write_keys_kept_from_wait();
  const std::size_t keys_before = key_queue().size();
  inner_.poll_keys();
  note_poll(keys_before, nullptr);
}

// The runner carries out a poll's lines in order: keys and moves at once, then a press or a
// release, which takes the poll; a poll that no such line takes is counted by an idle line.
void SessionRecorder::note_poll(std::size_t keys_before, const MouseReading* reading) {
  full_waits_ = 0;
  lines_.clear();
  for (std::size_t i = keys_before; i < key_queue().size(); ++i) {
    lines_.push_back(key_line(key_queue().at(i)));
  }
  bool takes_poll = false;
  if (reading != nullptr) {
    const bool moved = !same_point(*reading, last_);
    // The right button (a whole load in a market) changes at once, like a move, so it goes
    // first: a left press or release after it still takes this poll.
    if (reading->right != last_.right) {
      lines_.push_back(reading->right ? recording_line(ScriptOp::right_press, point_text(*reading))
                                      : recording_line(ScriptOp::right_release));
    }
    if (reading->left && !last_.left) {
      lines_.push_back(recording_line(ScriptOp::press, point_text(*reading)));
      takes_poll = true;
    } else {
      if (moved) lines_.push_back(recording_line(ScriptOp::move, point_text(*reading)));
      if (!reading->left && last_.left) {
        lines_.push_back(recording_line(ScriptOp::release));
        takes_poll = true;
      }
    }
    last_.left = reading->left;
    last_.right = reading->right;
    last_.raw_x = reading->raw_x;
    last_.raw_y = reading->raw_y;
  }
  if (lines_.empty()) {
    ++pending_idle_;
  } else {
    write_pending_idle();
    for (const std::string& line : lines_) file_->write_line(line);
    pending_idle_ = takes_poll ? 0 : 1;
  }
  maybe_flush();
}

void SessionRecorder::wait_seconds(int n) {
  if (!started_) start();        // a program may wait before its first poll (the title's credits)
  wait_keys_unwritten_ = false;  // the platform dropped them as this wait began
  const std::size_t keys_before = key_queue().size();
  const long long before = inner_.ticks();
  inner_.wait_seconds(n);
  if (key_queue().size() == keys_before) {
    ++full_waits_;  // no line unless a key cuts a wait short before the next poll
    return;
  }
  // A key cut the wait short: the runner delivers it as far into the wait as it came.
  const long long ms = (inner_.ticks() - before) / kTicksPerMillisecond;
  write_pending_idle();
  for (; full_waits_ > 0; --full_waits_) file_->write_line(recording_line(ScriptOp::wait_full));
  // "waitkey NAME MS"; keys that came with it follow at the next poll, before the program
  // can read them, if the wait left them queued (write_keys_kept_from_wait).
  const std::string first = key_argument(key_queue().at(keys_before));
  file_->write_line(recording_line(ScriptOp::wait_key, first + " " + std::to_string(ms)));
  wait_keys_unwritten_ = key_queue().size() > keys_before + 1;
  file_->flush();
  check_file();
}

// The first key stays at the front of the queue with those that came with it, or all are gone.
void SessionRecorder::write_keys_kept_from_wait() {
  if (!wait_keys_unwritten_) return;
  wait_keys_unwritten_ = false;
  for (std::size_t i = 1; i < key_queue().size(); ++i) {
    file_->write_line(key_line(key_queue().at(i)));
  }
}

void SessionRecorder::write_pending_idle() {
  if (pending_idle_ > 0) {
    file_->write_line(recording_line(ScriptOp::idle, std::to_string(pending_idle_)));
  }
  pending_idle_ = 0;
}

void SessionRecorder::maybe_flush() {
  const long long now = inner_.ticks();
  if (now - last_flush_ < kFlushTicks) return;
  last_flush_ = now;
  file_->flush();
  check_file();
}

void SessionRecorder::check_file() {
  if (told_ || file_->failure().empty()) return;
  told_ = true;
  std::cerr << "cannot write the recording " << path_text(file_->path()) << " (" << file_->failure()
            << "): the session is recorded no further; play goes on" << std::endl;
  if (tell_player_) tell_player_("not recording: write failed");
}

void SessionRecorder::finish() {
  if (finished_ || !started_) return;
  finished_ = true;
  write_pending_idle();
  if (state_text_) {
    file_->write_line(recording_line(ScriptOp::end_state, text_fingerprint(state_text_())));
  }
  file_->flush();
  check_file();
}

}  // namespace dh
